#include "building/LeeEdificio.h"

#include "building/TablasEdificio.h"
#include "xml/Documento.h"
#include "xml/PosList.h"

namespace gml {

namespace {

constexpr const char* preguntaSobreescribir =
    "Al cargar un nuevo GML se van a sobreescribir los datos que se muestran actualmente. ¿Desea continuar?";
constexpr const char* fechaPorDefecto = "01/01/2000";

// The first element of a name, or of the name without prefix when there is none.
pugi::xml_node primero(pugi::xml_node doc, const char* nombre, const char* sinPrefijo = nullptr) {
    pugi::xml_node n = buscaNodo(nombre, doc);
    if (!n && sinPrefijo) n = buscaNodo(sinPrefijo, doc);
    return n;
}

// A count of the building: present, its text ("1" when empty); missing, "1" with a message.
void leeCuenta(pugi::xml_node doc, const char* nombre, std::string& campo, const char* mensaje, Prompts& p) {
    if (pugi::xml_node n = buscaNodo(nombre, doc)) {
        campo = textoNodo(n);
        if (campo.empty()) campo = "1";
    } else {
        p.message(mensaje);
        campo = "1";
    }
}

void leeFecha(pugi::xml_node doc, std::string& campo, Prompts& p) {
    pugi::xml_node n = buscaNodo("bu-core2d:beginning", doc);
    if (!n || textoNodo(n).empty()) n = buscaNodo("bu-core2d:beginLifespanVersion", doc);
    if (!n) {
        p.message(
            "No he podido encontrar la fecha de construcción del edificio. Por defecto se rellena a 1 de enero del "
            "año 2000.");
        campo = fechaPorDefecto;
        return;
    }
    const std::string valor = textoNodo(n);
    campo = valor.empty() ? fechaPorDefecto : fechaEditor(valor);
}

// The zone: the last two characters of the reference system of the building's
// surface, or of the first polygon in a file of pools. Unchanged without one.
void leeHuso(pugi::xml_node doc, std::string& CBHuso) {
    pugi::xml_node n = buscaNodo("gml:Surface", doc);
    if (!n) n = buscaNodo("gml:Polygon", doc);
    const std::string srs = n.attribute("srsName").value();
    if (srs.empty()) return;
    CBHuso = srs.size() >= 2 ? srs.substr(srs.size() - 2) : srs;
}

struct Constructor {
    Edificaciones& lista;
    ListaElementos& lb;

    void anade(pugi::xml_node elemento, const std::string& nombre, const char* tipo, const char* e_i) {
        const int id = static_cast<int>(lista.size()) + 1;
        EdifProp e{id, nombre.empty() ? nombreNuevaEdificacion(id) : nombre, tipo, e_i, {}, {}};
        if (pugi::xml_node pos = buscaNodo("gml:posList", elemento)) partePosList(textoNodo(pos), e.coorx, e.coory);
        lista.push_back(std::move(e));
        lb.entradas.push_back(lista.back().nombre);
    }
    void anadeAnillos(pugi::xml_node patch, const char* cual, const char* e_i) {
        const int n = CuentaOcurrencias(cual, patch);
        for (int j = 1; j <= n; ++j) anade(buscaOcurrencia(cual, patch, j), "", "Edificación", e_i);
    }
};

}  // namespace


bool cargaEdificio(FormEdificio& f, Edificaciones& lista, int& elemActual, ListaElementos& LBElementos,
                   pugi::xml_document& XMLCarga, const Dialogo& ODArchivoGML, Prompts& p) {
    if ((lista.size() > 2 || f.editor.MX.size() >= 2) && !p.confirm(preguntaSobreescribir)) return false;
    const auto ruta = p.chooseOpenFile(ODArchivoGML);
    if (!ruta) return false;
    cargaDocumento(XMLCarga, *ruta);  // a file that is not XML stops here, with nothing changed
    leeEdificio(XMLCarga, f, lista, LBElementos, p);
    elemActual = 0;
    return true;
}

void leeEdificio(const pugi::xml_document& XMLCarga, FormEdificio& f, Edificaciones& lista,
                 ListaElementos& LBElementos, Prompts& p) {
    f.editor.MX.clear();
    f.editor.MY.clear();
    LBElementos = ListaElementos{};
    lista.clear();
    const pugi::xml_node doc = XMLCarga;

    const int P = CuentaOcurrencias("gml:PolygonPatch", doc);
    const int I = CuentaOcurrencias("gml:interior", doc);
    const int S = CuentaOcurrencias("bu-ext2d:OtherConstruction", doc);
    p.message(P + I >= 1 ? "He encontrado " + std::to_string(P + I) + " recintos en el edificio."
                         : "¡Error! No se ha encontrado ninguna geometría de edificio.");
    p.message(S >= 1 ? "He encontrado " + std::to_string(S) + " piscinas en el GML." : "No se han encontrado piscinas.");

    if (pugi::xml_node n = primero(doc, "base:localId", "localId")) f.ERefCatas = textoNodo(n);
    if (pugi::xml_node n = primero(doc, "base:namespace", "namespace")) f.RBRefCatas = textoNodo(n) == "ES.SDGC.BU";
    if (pugi::xml_node n = buscaNodo("bu-ext2d:value", doc)) {
        f.ESuptot = textoNodo(n);
    } else {
        p.message("No he podido encontrar la superficie total.");
        f.ESuptot = "0";
    }
    leeCuenta(doc, "bu-ext2d:numberOfBuildingUnits", f.ENInmueble,
              "No he podido encontrar el número de inmuebles. Por defecto se rellena a 1.", p);
    leeCuenta(doc, "bu-ext2d:numberOfDwellings", f.ENViv,
              "No he podido encontrar el número de viviendas. Por defecto se rellena a 1.", p);
    leeCuenta(doc, "bu-ext2d:numberOfFloorsAboveGround", f.ENSobreRas,
              "No he podido encontrar el número de plantas sobre rasante. Por defecto se rellena a 1.", p);
    leeFecha(doc, f.EFechaConstruc, p);
    leeHuso(doc, f.CBHuso);
    if (auto estado = estadoDeCodigo(textoNodo(buscaNodo("bu-core2d:conditionOfConstruction", doc))))
        f.CBEstado = *estado;
    if (auto uso = usoDeCodigo(textoNodo(buscaNodo("bu-ext2d:currentUse", doc)))) f.CBUso = *uso;

    Constructor c{lista, LBElementos};
    for (int k = 1; k <= P; ++k) {
        pugi::xml_node patch = buscaOcurrencia("gml:PolygonPatch", doc, k);
        c.anadeAnillos(patch, "gml:exterior", "Exterior");
        c.anadeAnillos(patch, "gml:interior", "Interior");
    }
    for (int k = 1; k <= S; ++k) {
        pugi::xml_node pis = buscaOcurrencia("bu-ext2d:OtherConstruction", doc, k);
        c.anade(pis, textoNodo(buscaNodo("base:localId", pis)), "Piscina", "Exterior");
    }

    // The first construction current, selected and shown; a file without any
    // leaves the single construction of a cleared list.
    if (lista.empty()) {
        lista.push_back(EdifProp{1, nombrePrimeraEdificacion, "", "", {}, {}});
        LBElementos.entradas = {nombrePrimeraEdificacion};
    }
    LBElementos.seleccion = 0;
    const EdifProp& e = lista.front();
    f.editor = FormEdificacion{e.nombre, e.tipo, e.e_i, e.coorx, e.coory};
}

}  // namespace gml
