#include "building/EscribeEdificio.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "app/Errores.h"
#include "app/Textos.h"
#include "building/ListaEdif.h"
#include "building/TablasEdificio.h"
#include "coords/Columnas.h"
#include "coords/Numeros.h"
#include "building/ValidaEdificio.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"

namespace gml {

namespace {

constexpr const char* plantillaEdificios = "BASE_EDIFICIOS.XML";
constexpr const char* plantillaPiscinas = "BASE_PISCINAS.XML";

// Ends the write after its message was shown; nothing is saved.
struct SinEscribir {};

std::string_view recorta(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// A whole number, blanks around it allowed.
std::optional<long long> leeEntero(std::string_view texto) {
    std::string_view t = recorta(texto);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long long valor = 0;
    auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), valor);
    if (t.empty() || ec != std::errc() || fin != t.data() + t.size()) return std::nullopt;
    return valor;
}

void compruebaEntero(const std::string& texto, long long minimo, const char* mensaje, Prompts& p) {
    const auto n = leeEntero(texto);
    if (!n || *n < minimo) {
        p.message(mensaje);
        throw SinEscribir{};
    }
}

// Sets an element's text; a value replaces a nil mark the template may carry.
void ponValor(pugi::xml_node n, std::string_view valor) {
    if (!n) return;
    ponTexto(n, valor);
    if (!valor.empty()) {
        n.remove_attribute("xsi:nil");
        n.remove_attribute("nilReason");
    }
}

std::string posicion(int k) { return std::to_string(k + 1); }

// A stored coordinate text as the file takes it: its first decimal comma
// becomes a point (in `copia` when there is one, so that the list is untouched).
std::string_view conPunto(std::string_view v, std::string& copia) {
    const auto c = v.find(',');
    if (c == std::string_view::npos) return v;
    copia = v;
    copia[c] = '.';
    return copia;
}

// The next non-empty line of a column from position i on (moved past it).
std::optional<std::string_view> siguienteLinea(const Lineas& columna, std::size_t& i) {
    while (i < columna.size() && columna[i].empty()) ++i;
    if (i < columna.size()) return columna[i++];
    return std::nullopt;
}

// The values of one vertex of a ring text (" X Y"), without the blanks a
// value may carry around it.
std::pair<std::string_view, std::string_view> valoresVertice(std::string_view segmento) {
    constexpr std::string_view blancos = " \t\r\n";
    const std::size_t ix = segmento.find_first_not_of(blancos), fx = segmento.find_first_of(blancos, ix);
    const std::size_t iy = segmento.find_first_not_of(blancos, fx), fy = segmento.find_first_of(blancos, iy);
    return {segmento.substr(ix, fx - ix), segmento.substr(iy, fy == std::string_view::npos ? fy : fy - iy)};
}

// The ring text of a construction, " X Y X Y ...", from its stored lists. Like
// the shown construction, a decimal comma becomes a point, empty lines are left
// out and the ring is closed; every value must read as a number. An exterior
// ring (and a pool) runs clockwise, an interior one counter-clockwise, from the
// same first vertex. No text when the construction has no vertices. The lists
// are read in place, each value once: its number decides the orientation.
std::optional<std::string> textoAnillo(const EdifProp& e, int k, bool exterior, char separador, Prompts& p) {
    const std::size_t n = lineasNoVacias(e.coorx);
    if (lineasNoVacias(e.coory) < n) {
        p.message("Error. La edificación " + posicion(k) + " tiene menos coordenadas Y que X.");
        throw SinEscribir{};
    }
    if (n == 0) return std::nullopt;
    std::string texto, copiaX, copiaY, primeraX, primeraY;
    std::string_view x, y;
    std::vector<PuntoXY> puntos;
    std::vector<std::size_t> inicios;  // where each vertex starts in the text
    puntos.reserve(n + 1);
    inicios.reserve(n + 2);
    texto.reserve((e.coorx.front().size() + e.coory.front().size() + 2) * (n + 1));
    std::size_t ix = 0, iy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        x = conPunto(*siguienteLinea(e.coorx, ix), copiaX);
        y = conPunto(*siguienteLinea(e.coory, iy), copiaY);
        puntos.push_back({MiStrToFloat(x, separador), MiStrToFloat(y, separador)});
        if (i == 0) {
            primeraX = x;
            primeraY = y;
        }
        inicios.push_back(texto.size());
        texto.append(1, ' ').append(x).append(1, ' ').append(y);
    }
    if (primeraX != x || primeraY != y) {
        inicios.push_back(texto.size());
        texto.append(1, ' ').append(primeraX).append(1, ' ').append(primeraY);
        puntos.push_back(puntos.front());
    }
    if (!anilloAlReves(puntos, exterior)) return texto;
    // The other orientation: the same ring reversed after its first vertex, its
    // values as a position list splits them.
    inicios.push_back(texto.size());
    const std::size_t m = puntos.size();
    std::string alReves;
    alReves.reserve(texto.size());
    auto anade = [&](std::size_t v) {
        const auto [vx, vy] = valoresVertice(std::string_view(texto).substr(inicios[v], inicios[v + 1] - inicios[v]));
        alReves.append(1, ' ').append(vx).append(1, ' ').append(vy);
    };
    anade(0);
    for (std::size_t v = m - 2; v >= 1; --v) anade(v);
    anade(m - 1);
    return alReves;
}

void anadeAnillo(pugi::xml_node patch, const char* cual, const std::string& texto) {
    patch.append_child(cual).append_child("gml:LinearRing").append_child("gml:posList").text().set(texto.c_str());
}

void avisaSinCoordenadas(int k, Prompts& p) {
    p.message("¡Atención! La edificación " + posicion(k) + " no tiene coordenadas y no se incluye en el GML.");
}

// Builds the patches; returns the positions of the pools, in list order.
std::vector<int> anadeRecintos(const Edificaciones& lista, pugi::xml_node patches, char separador, Prompts& p) {
    std::vector<int> piscinas;
    const int n = static_cast<int>(lista.size());
    int k = 0;
    while (k < n) {
        const EdifProp& c = lista[static_cast<std::size_t>(k)];
        if (c.tipo == "Piscina") {
            piscinas.push_back(k++);
            continue;
        }
        if (lista.front().e_i != "Exterior") {
            p.message("Error. La primera edificación debe ser exterior.");
            throw SinEscribir{};
        }
        if (c.e_i == "Interior") {
            p.message("¡Atención! La edificación " + posicion(k) +
                      " es interior pero no sigue a ninguna edificación exterior y no se incluye en el GML.");
            ++k;
            continue;
        }
        if (c.e_i != "Exterior") {
            p.message("La edificación " + posicion(k) + " no está marcada como interior ni exterior.");
            ++k;
            continue;
        }
        const auto exterior = textoAnillo(c, k, true, separador, p);
        if (!exterior) {
            avisaSinCoordenadas(k++, p);
            continue;
        }
        ++k;
        pugi::xml_node patch = patches.append_child("gml:PolygonPatch");
        anadeAnillo(patch, "gml:exterior", *exterior);
        // The interior rings that follow, whatever their type.
        while (k < n && lista[static_cast<std::size_t>(k)].e_i == "Interior") {
            if (const auto interior = textoAnillo(lista[static_cast<std::size_t>(k)], k, false, separador, p))
                anadeAnillo(patch, "gml:interior", *interior);
            else
                avisaSinCoordenadas(k, p);
            ++k;
        }
    }
    return piscinas;
}

}  // namespace

bool escribeEdificio(FormEdificio& f, Edificaciones& lista, int elemActual, DocumentosEdificio docs,
                     const Dialogo& SDArchivoGML, char separador, Prompts& p) {
    pugi::xml_document& doc = docs.XMLDocument1;
    // 1. Both templates afresh.
    cargaPlantilla(doc, plantillaEdificios, docs.carpetaEdificios);
    cargaPlantilla(docs.XMlPiscina, plantillaPiscinas, docs.carpetaPiscinas);
    pugi::xml_node patches = buscaNodo("gml:patches", doc);
    if (!patches || CuentaOcurrencias("gml:featureMember", doc) < 2)
        throw Error(std::string("Error. La plantilla \"") + plantillaEdificios +
                    "\" debe tener un elemento gml:patches y al menos dos gml:featureMember.");

    try {
        // 2-4. Tidy the shown columns and the total area.
        limpiaComas(f.editor.MX, f.editor.MY, p);
        limpiaCoordenadas(f.editor.MX, f.editor.MY);
        const std::string epsg = codigoEPSG(f.CBHuso);
        const bool superficieNumero = normalizaSuperficie(f.ESuptot, separador);

        // 5. Checks, in order.
        if (!compruebaColumnas(f.editor.MX, f.editor.MY, p)) return false;
        if (recorta(f.ESuptot).empty()) {
            p.message("Error. Debe rellenar la superficie total construida de las edificaciones.");
            return false;
        }
        if (!superficieNumero) {
            p.message(textos::superficieNoNumero);
            return false;
        }
        const std::string& ref = f.ERefCatas;
        if (!compruebaCaracteres(ref)) {
            p.message(textos::caracteresReferencia);
            return false;
        }
        if (recorta(f.ENInmueble).empty()) {
            p.message("Error. Debe rellenar el número de inmuebles que hay en el edificio.");
            return false;
        }
        compruebaEntero(f.ENInmueble, 1, "Error. El número de inmuebles debe de ser un entero mayor o igual a 1.", p);
        compruebaEntero(f.ENViv, 0, "Error. El número de viviendas debe de ser un entero mayor o igual a 0.", p);
        compruebaEntero(f.ENSobreRas, 1,
                        "Error. El número de plantas sobre rasante debe de ser un entero mayor o igual a 1.", p);

        // 6-7. Close the shown ring and store the whole editor into the current construction.
        cierraPoligono(f.editor.MX, f.editor.MY, p);
        ListaElementos sinLista;
        ListaEdif l{lista, elemActual, sinLista, f.editor, p};
        GuardaElem(l);

        // 8. The building's values.
        const std::string ns = f.RBRefCatas ? "ES.SDGC.BU" : "ES.LOCAL.BU";
        ponAtributo(buscaNodo("bu-ext2d:Building", doc), "gml:id", ns + "." + ref);
        if (const auto codigo = codigoEstado(f.CBEstado))
            ponValor(buscaNodo("bu-core2d:conditionOfConstruction", doc), *codigo);
        const pugi::xml_node inicio = buscaNodo("bu-core2d:beginning", doc);
        const pugi::xml_node fin = buscaNodo("bu-core2d:end", doc);
        if (inicio || fin) {
            const std::string fecha = fechaHoraArchivo(f.EFechaConstruc);
            ponValor(inicio, fecha);
            ponValor(fin, fecha);
        }
        ponValor(buscaNodo("base:localId", doc), ref);
        ponValor(buscaNodo("base:namespace", doc), ns);
        ponValor(buscaNodo("bu-ext2d:value", doc), f.ESuptot);
        if (const auto codigo = codigoUso(f.CBUso)) ponValor(buscaNodo("bu-ext2d:currentUse", doc), *codigo);
        ponValor(buscaNodo("bu-ext2d:numberOfBuildingUnits", doc), f.ENInmueble);
        ponValor(buscaNodo("bu-ext2d:numberOfDwellings", doc), f.ENViv);
        ponValor(buscaNodo("bu-ext2d:numberOfFloorsAboveGround", doc), f.ENSobreRas);
        if (pugi::xml_node superficie = buscaNodo("gml:Surface", doc)) {
            ponAtributo(superficie, "gml:id", "Surface_" + ns + "." + ref);
            ponAtributo(superficie, "srsName", "URN:OGC:DEF:CRS:EPSG::" + epsg);
        }

        // 9. Patches, and the pools noted on the way.
        const std::vector<int> piscinas = anadeRecintos(lista, patches, separador, p);

        // 10. Members: the placeholder emptied, then one member per pool.
        pugi::xml_node segundo = buscaOcurrencia("gml:featureMember", doc, 2);
        while (segundo.first_child()) segundo.remove_child(segundo.first_child());
        int k = 0;
        for (int i : piscinas) {
            const auto anillo = textoAnillo(lista[static_cast<std::size_t>(i)], i, true, separador, p);
            if (!anillo) {
                avisaSinCoordenadas(i, p);
                continue;
            }
            const std::string id = ref + "_PI." + std::to_string(++k);
            pugi::xml_document& pis = docs.XMlPiscina;
            cargaPlantilla(pis, plantillaPiscinas, docs.carpetaPiscinas);
            pugi::xml_node miembro = buscaNodo("gml:featureMember", pis);
            pugi::xml_node coleccion = buscaNodo("gml:FeatureCollection", doc);
            if (!miembro || !coleccion)
                throw Error(std::string("Error. Las plantillas \"") + plantillaPiscinas + "\" y \"" +
                            plantillaEdificios + "\" deben tener un gml:featureMember y un gml:FeatureCollection.");
            ponValor(buscaNodo("base:localId", pis), id);
            ponValor(buscaNodo("base:namespace", pis), ns);
            if (pugi::xml_node poligono = buscaNodo("gml:Polygon", pis)) {
                ponAtributo(poligono, "gml:id", "Polygon_" + ns + "." + id);
                ponAtributo(poligono, "srsName", "urn:ogc:def:crs:EPSG::" + epsg);
            }
            ponValor(buscaNodo("gml:posList", pis), *anillo);
            ponAtributo(buscaNodo("bu-ext2d:OtherConstruction", pis), "gml:id", ns + "." + id);
            mueveNodo(miembro, coleccion);
        }
    } catch (const SinEscribir&) {
        return false;
    }

    // The validator's checks, then where to save it.
    if (!p.revisaHallazgos(validaEdificio(f, lista, elemActual, separador))) return false;
    const auto ruta = p.chooseSaveFile(SDArchivoGML);
    if (!ruta) return false;
    guardaDocumento(doc, *ruta);
    return true;
}

}  // namespace gml
