#include "building/LeeEdificio.h"

#include "app/Textos.h"

#include "building/TablasEdificio.h"
#include "app/Errores.h"
#include "xml/Documento.h"
#include "xml/PosList.h"
#include "xml/Geometria.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace gml {

// A construction where the walk finds it: the element its positions are read
// from (a ring, or what a pool gives), its type and mark, and for a pool the
// element of its name. The streamed reading keeps positions written as one
// two-dimensional position list (as every building file the program writes
// has them) as that text, viewed in the loaded document: `texto` set and
// `nodo` empty. They are read again from there, without walking the tree.
struct ConstruccionesEdificio::Anillo {
    enum Clase : std::uint8_t { exterior, interior, piscina };
    Anillo(pugi::xml_node n, Clase c, pugi::xml_node nom = {}) : nodo(n), nombre(nom), clase(c) {}
    pugi::xml_node nodo;
    pugi::xml_node nombre;
    const char* texto = nullptr;
    std::uint32_t longitud = 0;
    Clase clase;
};

namespace {

using textos::preguntaSobreescribir;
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

using Anillo = ConstruccionesEdificio::Anillo;

// The construction of `a` into `e`, its columns as written (its storage reused).
void leeAnillo(const Anillo& a, EdifProp& e) {
    e.tipo = a.clase == Anillo::piscina ? "Piscina" : "Edificación";
    e.e_i = a.clase == Anillo::interior ? "Interior" : "Exterior";
    e.coorx.clear();
    e.coory.clear();
    if (a.texto) partePosiciones(std::string_view(a.texto, a.longitud), 2, e.coorx, e.coory);
    else if (a.nodo) leePosiciones(a.nodo, e.coorx, e.coory);
    e.nombre = a.nombre ? textoNodo(a.nombre) : std::string();
}

// How an element states srsDimension: not at all, "2", or any other way
// (which the full reading of positions takes or refuses).
enum class Dimension { ninguna, dos, otra };
Dimension dimensionPropia(pugi::xml_node n) {
    const pugi::xml_attribute a = n.attribute("srsDimension");
    if (!a) return Dimension::ninguna;
    return std::string_view(a.value()) == "2" ? Dimension::dos : Dimension::otra;
}

// The first srsDimension from `n` up through its ancestors, up to `hasta`
// (not included; an empty node goes up to the top).
Dimension dimensionHasta(pugi::xml_node n, pugi::xml_node hasta) {
    for (; n && n != hasta && n.type() == pugi::node_element; n = n.parent())
        if (const Dimension d = dimensionPropia(n); d != Dimension::ninguna) return d;
    return Dimension::ninguna;
}

// Finds where the positions of each ring are written. The srsDimension a
// position list inherits is looked up through its ancestors; the part above
// the ring's polygon (which all the patches of a surface share) is remembered
// from the ring before.
class PosicionesAnillo {
public:
    // `a.texto` set when the positions of `a.nodo` are one two-dimensional
    // position list holding a single text (or none); otherwise `a` is left to
    // the full reading.
    void resuelve(Anillo& a) {
        if (!a.nodo) return;
        const pugi::xml_node lista = esElementoGml(a.nodo, "posList") ? a.nodo : buscaGml(a.nodo, "posList");
        if (!lista) return;
        const std::string_view texto = textoDirecto(lista);
        if ((texto.empty() && lista.first_child()) || texto.size() > UINT32_MAX) return;
        const pugi::xml_node poligono = a.nodo.parent(), arriba = poligono.parent();
        Dimension d = dimensionHasta(lista, arriba);
        if (d == Dimension::ninguna && arriba && arriba.type() == pugi::node_element) {
            if (arriba != arriba_) {
                arriba_ = arriba;
                dimensionArriba_ = dimensionHasta(arriba, {});
            }
            d = dimensionArriba_;
        }
        if (d == Dimension::otra) return;
        a.texto = texto.empty() ? "" : texto.data();
        a.longitud = static_cast<std::uint32_t>(texto.size());
        a.nodo = {};
    }

private:
    pugi::xml_node arriba_;
    Dimension dimensionArriba_ = Dimension::ninguna;
};

// Its place in the list: the id is its position from 1; without a name of its
// own, that of a new construction.
void numera(EdifProp& e, std::size_t i) {
    e.id = static_cast<int>(i) + 1;
    if (e.nombre.empty()) e.nombre = nombreNuevaEdificacion(e.id);
}

// What the building part of a file yields, read before anything changes. The
// positions of each construction are read when the walk meets it, so a file
// that cannot be read stops at the same place whatever keeps them.
struct Lectura {
    int recintos = 0;      // rings of the building
    int piscinas = 0;      // pools
    std::optional<std::string> huso;
    std::string_view srs;  // the last system read, as written
    pugi::xml_node edificio;  // the first building, if any
    Campos campos;            // its fields (of the whole document without a building)
};
using AlLeer = std::function<void(const Anillo&)>;

// The zone of a polygon's reference system; a system the cadastre does not
// take stops the load.
void anotaHuso(Lectura& l, pugi::xml_node poligono) {
    const std::string_view srs = srsDe(poligono);
    if (srs.empty() || (l.huso && srs == l.srs)) return;  // the system of the polygon before, already taken
    l.srs = srs;
    std::string huso = husoDeCodigo(codigoSrs(srs));
    if (!l.huso) l.huso = std::move(huso);
}

// A pool: the exterior ring of its first polygon (or its first position list)
// and its identifier as its name.
Anillo piscina(Lectura& l, pugi::xml_node n) {
    const std::vector<PoligonoGml> ps = poligonosDe(n);
    pugi::xml_node anillo = ps.empty() ? buscaGml(n, "posList") : ps.front().exterior;
    if (!ps.empty()) anotaHuso(l, ps.front().nodo);
    return {anillo, Anillo::piscina, buscaNodo("base:localId", n)};
}

// One walk over the document, in document order, for what the editor takes:
// - the building: the first Building element (without any, the whole document);
// - its fields: the first element of each name below it;
// - its rings: those of the polygons below it, but not inside a pool of
//   another namespace than GML nor inside another polygon, in order;
// - the pools: every OtherConstruction not inside another, read after the
//   building's rings, in order.
// Each construction goes to `anota` in that order.
Lectura leeGeometria(pugi::xml_node doc, const ContenidoGml& contenido, const AlLeer& anota) {
    Lectura l;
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
            if (p.exterior) anota({p.exterior, Anillo::exterior});
            for (pugi::xml_node i : p.interiores) anota({i, Anillo::interior});
            l.recintos += (p.exterior ? 1 : 0) + static_cast<int>(p.interiores.size());
            saltando = true;
            finSalto = trasSubarbol(n, doc);
        }
    }
    for (pugi::xml_node n : piscinas) anota(piscina(l, n));
    l.piscinas = static_cast<int>(piscinas.size());
    return l;
}

// The whole reading but the list: the walk, then the zone of a surface without
// polygons. Throws, with nothing changed, for a file that cannot be read.
Lectura leeTodo(pugi::xml_node doc, const ContenidoGml& contenido, const AlLeer& anota) {
    if (contenido.tipo == TipoGml::Parcela) throw Error(mensajeOtroTipo(TipoGml::Parcela));
    // The editor holds one building: the first, with every pool of the file.
    Lectura l = leeGeometria(doc, contenido, anota);
    const pugi::xml_node edificio = l.edificio;
    if (!l.huso)  // a surface without polygons still names its system
        if (pugi::xml_node s = buscaGml(edificio ? edificio : doc, "Surface"))
            if (const std::string_view srs = srsDe(s); !srs.empty()) l.huso = husoDeCodigo(codigoSrs(srs));
    return l;
}

// The load's messages and the building's fields.
void rellena(const Lectura& l, const ContenidoGml& contenido, FormEdificio& f, Prompts& p) {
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
}

// The single construction of a list read from a file without any.
EdifProp construccionVacia() { return EdifProp{1, nombrePrimeraEdificacion, "", "", {}, {}}; }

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
    Edificaciones leidas;
    leidas.reserve(static_cast<std::size_t>(contenido.anillos + contenido.construcciones));
    const Lectura l = leeTodo(doc, contenido, [&](const Anillo& a) { leeAnillo(a, leidas.emplace_back()); });

    f.editor.MX.clear();
    f.editor.MY.clear();
    LBElementos = ListaElementos{};
    lista.clear();
    rellena(l, contenido, f, p);

    LBElementos.entradas.reserve(leidas.size());
    for (std::size_t i = 0; i < leidas.size(); ++i) {
        numera(leidas[i], i);
        LBElementos.entradas.push_back(leidas[i].nombre);
    }
    lista = std::move(leidas);

    // The first construction current, selected and shown; a file without any
    // leaves the single construction of a cleared list.
    if (lista.empty()) {
        lista.push_back(construccionVacia());
        LBElementos.entradas = {nombrePrimeraEdificacion};
    }
    LBElementos.seleccion = 0;
    const EdifProp& e = lista.front();
    f.editor = FormEdificacion{e.nombre, e.tipo, e.e_i, e.coorx, e.coory};
}

ConstruccionesEdificio::ConstruccionesEdificio(const pugi::xml_document& XMLCarga, FormEdificio& f, Prompts& p)
    : ConstruccionesEdificio(XMLCarga, contenidoGml(XMLCarga), f, p) {}

ConstruccionesEdificio::ConstruccionesEdificio(const pugi::xml_document& XMLCarga, const ContenidoGml& contenido,
                                               FormEdificio& f, Prompts& p) {
    const pugi::xml_node doc = XMLCarga;
    anillos_.reserve(static_cast<std::size_t>(contenido.anillos + contenido.construcciones));
    // Every construction kept as its element is read once here, into the same
    // place, so that the file is refused now if it cannot be read; one kept as
    // a two-dimensional list's text always can be.
    EdifProp prueba;
    PosicionesAnillo posiciones;
    const Lectura l = leeTodo(doc, contenido, [&](const Anillo& a) {
        Anillo& guardado = anillos_.emplace_back(a);
        posiciones.resuelve(guardado);
        if (!guardado.texto) leeAnillo(guardado, prueba);
    });
    rellena(l, contenido, f, p);
}

ConstruccionesEdificio::~ConstruccionesEdificio() = default;

std::size_t ConstruccionesEdificio::size() const { return anillos_.empty() ? 1 : anillos_.size(); }

void ConstruccionesEdificio::lee(std::size_t i, EdifProp& e) const {
    if (anillos_.empty()) {
        e = construccionVacia();
        return;
    }
    leeAnillo(anillos_.at(i), e);
    numera(e, i);
}

}  // namespace gml
