#include "building/LeeEdificio.h"

#include "building/TablasEdificio.h"
#include "app/Errores.h"
#include "xml/Documento.h"
#include "xml/PosList.h"
#include "xml/Geometria.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace gml {

namespace {

constexpr const char* preguntaSobreescribir =
    "Al cargar un nuevo GML se van a sobreescribir los datos que se muestran actualmente. ¿Desea continuar?";
constexpr const char* fechaPorDefecto = "01/01/2000";

// The building's fields, each the first element of its name below the
// building (as buscaNodo finds it).
enum Campo {
    cLocalId, cLocalIdSinPrefijo, cNamespace, cNamespaceSinPrefijo, cValor, cInmuebles, cViviendas, cPlantas,
    cInicio, cInicioVersion, cEstado, cUso, numeroCampos
};
constexpr std::array<std::string_view, numeroCampos> nombresCampos{
    "base:localId", "localId", "base:namespace", "namespace", "bu-ext2d:value",
    "bu-ext2d:numberOfBuildingUnits", "bu-ext2d:numberOfDwellings", "bu-ext2d:numberOfFloorsAboveGround",
    "bu-core2d:beginning", "bu-core2d:beginLifespanVersion", "bu-core2d:conditionOfConstruction",
    "bu-ext2d:currentUse"};
using Campos = std::array<pugi::xml_node, numeroCampos>;

// Notes `n` when it is the first element of the name of a field.
void anotaCampo(Campos& c, pugi::xml_node n) {
    const std::string_view nombre = n.name();
    for (std::size_t k = 0; k < numeroCampos; ++k)
        if (!c[k] && nombre == nombresCampos[k]) c[k] = n;
}

// The first element after the subtree of `n` in document order; empty when
// the subtree reaches the end of the document.
pugi::xml_node trasSubarbol(pugi::xml_node n, pugi::xml_node doc) {
    pugi::xml_node m = siguienteNodo(n, doc, false);
    while (m && m.type() != pugi::node_element) m = siguienteNodo(m, doc);
    return m;
}

// The first element of a name, or of the name without prefix when there is none.
pugi::xml_node primero(const Campos& c, Campo nombre, Campo sinPrefijo) { return c[nombre] ? c[nombre] : c[sinPrefijo]; }

// A count of the building: present, its text ("1" when empty); missing, "1" with a message.
void leeCuenta(pugi::xml_node n, std::string& campo, const char* mensaje, Prompts& p) {
    if (n) {
        campo = textoNodo(n);
        if (campo.empty()) campo = "1";
    } else {
        p.message(mensaje);
        campo = "1";
    }
}

void leeFecha(const Campos& c, std::string& campo, Prompts& p) {
    pugi::xml_node n = c[cInicio];
    if (!n || textoNodo(n).empty()) n = c[cInicioVersion];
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

// What the building part of a file yields, read before anything changes.
struct Lectura {
    std::vector<EdifProp> construcciones;
    int recintos = 0;      // rings of the building
    int piscinas = 0;      // pools
    std::optional<std::string> huso;
    pugi::xml_node edificio;  // the first building, if any
    Campos campos;            // its fields (of the whole document without a building)
};

// A construction from a ring: its positions as written, its name given later.
EdifProp construccion(pugi::xml_node anillo, const char* tipo, const char* e_i) {
    EdifProp e{0, "", tipo, e_i, {}, {}};
    if (anillo) leePosiciones(anillo, e.coorx, e.coory);
    return e;
}

// The zone of a polygon's reference system; a system the cadastre does not
// take stops the load.
void anotaHuso(Lectura& l, pugi::xml_node poligono) {
    const std::string_view srs = srsDe(poligono);
    if (srs.empty()) return;
    std::string huso = husoDeCodigo(codigoSrs(srs));
    if (!l.huso) l.huso = std::move(huso);
}

// A pool: the exterior ring of its first polygon (or its first position list)
// and its identifier as its name.
EdifProp piscina(Lectura& l, pugi::xml_node n) {
    const std::vector<PoligonoGml> ps = poligonosDe(n);
    pugi::xml_node anillo = ps.empty() ? buscaGml(n, "posList") : ps.front().exterior;
    if (!ps.empty()) anotaHuso(l, ps.front().nodo);
    EdifProp e = construccion(anillo, "Piscina", "Exterior");
    pugi::xml_node id = buscaNodo("base:localId", n);
    if (id) e.nombre = textoNodo(id);
    return e;
}

// One walk over the document, in document order, for what the editor takes:
// - the building: the first Building element (without any, the whole document);
// - its fields: the first element of each name below it;
// - its rings: those of the polygons below it, but not inside a pool of
//   another namespace than GML nor inside another polygon, in order;
// - the pools: every OtherConstruction not inside another, read after the
//   building's rings, in order.
Lectura leeGeometria(pugi::xml_node doc, const ContenidoGml& contenido) {
    Lectura l;
    l.construcciones.reserve(static_cast<std::size_t>(contenido.anillos + contenido.construcciones));
    std::vector<pugi::xml_node> piscinas;
    piscinas.reserve(static_cast<std::size_t>(contenido.construcciones));
    // Whether the walk is inside each kind of subtree, and the first element after it.
    bool buscaEdificio = contenido.edificios > 0, enEdificio = !buscaEdificio, saltando = false, enPiscina = false;
    pugi::xml_node finEdificio, finSalto, finPiscina;
    Recorrido r(doc);
    for (pugi::xml_node n = r.siguiente(); n; n = r.siguiente()) {
        if (enEdificio && n == finEdificio) enEdificio = false;
        if (saltando && n == finSalto) saltando = false;
        if (enPiscina && n == finPiscina) enPiscina = false;
        const std::string_view local = r.local();
        if (buscaEdificio && local == "Building") {
            buscaEdificio = false;
            enEdificio = true;
            l.edificio = n;
            finEdificio = trasSubarbol(n, doc);
            continue;
        }
        if (!enPiscina && local == "OtherConstruction") {
            piscinas.push_back(n);
            enPiscina = true;
            finPiscina = trasSubarbol(n, doc);
        }
        if (!enEdificio) continue;
        anotaCampo(l.campos, n);
        if (saltando) continue;
        if (local == "OtherConstruction" && !r.esGml(local)) {
            saltando = true;
            finSalto = trasSubarbol(n, doc);
        } else if (r.esGml("PolygonPatch") || r.esGml("Polygon")) {
            const PoligonoGml p = poligonosDe(n).front();
            anotaHuso(l, n);
            if (p.exterior) l.construcciones.push_back(construccion(p.exterior, "Edificación", "Exterior"));
            for (pugi::xml_node i : p.interiores)
                l.construcciones.push_back(construccion(i, "Edificación", "Interior"));
            l.recintos += (p.exterior ? 1 : 0) + static_cast<int>(p.interiores.size());
            saltando = true;
            finSalto = trasSubarbol(n, doc);
        }
    }
    for (pugi::xml_node n : piscinas) l.construcciones.push_back(piscina(l, n));
    l.piscinas = static_cast<int>(piscinas.size());
    return l;
}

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
    const pugi::xml_node doc = XMLCarga;
    const ContenidoGml contenido = contenidoGml(doc);
    if (contenido.tipo == TipoGml::Parcela) throw Error(mensajeOtroTipo(TipoGml::Parcela));
    // The editor holds one building: the first, with every pool of the file.
    Lectura l = leeGeometria(doc, contenido);
    const pugi::xml_node edificio = l.edificio;
    if (!l.huso)  // a surface without polygons still names its system
        if (pugi::xml_node s = buscaGml(edificio ? edificio : doc, "Surface"))
            if (const std::string_view srs = srsDe(s); !srs.empty()) l.huso = husoDeCodigo(codigoSrs(srs));

    f.editor.MX.clear();
    f.editor.MY.clear();
    LBElementos = ListaElementos{};
    lista.clear();

    const int P = l.recintos, S = l.piscinas;
    p.message(P >= 1 ? "He encontrado " + std::to_string(P) + " recintos en el edificio."
                     : "¡Error! No se ha encontrado ninguna geometría de edificio.");
    if (contenido.edificios > 1)
        p.message("¡Atención! El GML tiene " + std::to_string(contenido.edificios) +
                  " edificios y el editor solo puede representar uno: se ha cargado el primero; " +
                  (contenido.edificios == 2 ? std::string("el otro no se ha cargado.")
                                            : "los otros " + std::to_string(contenido.edificios - 1) +
                                                  " no se han cargado."));
    p.message(S >= 1 ? "He encontrado " + std::to_string(S) + " piscinas en el GML." : "No se han encontrado piscinas.");

    const Campos& c = l.campos;
    if (pugi::xml_node n = primero(c, cLocalId, cLocalIdSinPrefijo)) f.ERefCatas = textoNodo(n);
    if (pugi::xml_node n = primero(c, cNamespace, cNamespaceSinPrefijo)) f.RBRefCatas = textoNodo(n) == "ES.SDGC.BU";
    if (c[cValor]) {
        f.ESuptot = textoNodo(c[cValor]);
    } else {
        p.message("No he podido encontrar la superficie total.");
        f.ESuptot = "0";
    }
    leeCuenta(c[cInmuebles], f.ENInmueble, "No he podido encontrar el número de inmuebles. Por defecto se rellena a 1.",
              p);
    leeCuenta(c[cViviendas], f.ENViv, "No he podido encontrar el número de viviendas. Por defecto se rellena a 1.", p);
    leeCuenta(c[cPlantas], f.ENSobreRas,
              "No he podido encontrar el número de plantas sobre rasante. Por defecto se rellena a 1.", p);
    leeFecha(c, f.EFechaConstruc, p);
    if (l.huso) f.CBHuso = *l.huso;
    if (auto estado = estadoDeCodigo(textoNodo(c[cEstado]))) f.CBEstado = *estado;
    if (auto uso = usoDeCodigo(textoNodo(c[cUso]))) f.CBUso = *uso;

    LBElementos.entradas.reserve(l.construcciones.size());
    for (std::size_t i = 0; i < l.construcciones.size(); ++i) {
        EdifProp& e = l.construcciones[i];
        e.id = static_cast<int>(i) + 1;
        if (e.nombre.empty()) e.nombre = nombreNuevaEdificacion(e.id);
        LBElementos.entradas.push_back(e.nombre);
    }
    lista = std::move(l.construcciones);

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
