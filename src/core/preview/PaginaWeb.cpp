#include "preview/PaginaWeb.h"

#include <filesystem>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/Errores.h"
#include "coords/Medidas.h"
#include "coords/Numeros.h"

namespace gml {

namespace {

// The map library as laid out beside the program and its pages.
const char* const kBibliotecaLocal = "leaflet@1.2.0/dist/leaflet.js";

const char* const kDistintoNumero = "Error. Debe haber el mismo número de coordenadas en X que en Y.";
const char* const kSinCentro =
    "Error. No hay coordenadas X e Y en la edificación que se está editando: no se puede centrar el mapa.";

// {LIB}, {ORTHO} and {CADASTRE} are the endpoints, {EPSG} the zone's code,
// {DEF} its projection and {SRI_*} the map library's integrity hashes; the tags
// "<#...>" are left for the page producer.
const char* const kCabecera[] = {
    "<!DOCTYPE html>",
    "<html>",
    "<head>",
    "\t<meta charset=\"UTF-8\">",
    "\t<title>WMS Leaflet</title>",
    "\t<link rel=\"stylesheet\" href=\"{LIB}/leaflet@1.2.0/dist/leaflet.css\" integrity=\"{SRI_CSS}\" crossorigin=\"\" />",
    "\t<style>",
    "",
    "\t\tbody {",
    "\t\t\tpadding: 0;",
    "\t\t\tmargin: 0;",
    "\t\t}",
    "\t\thtml, body, #map {",
    "\t\t\theight: 100%;",
    "\t\t\twidth: 100%;",
    "\t\t}",
    "",
    "\t\t.leaflet-popup-content-wrapper {",
    "\t\t\twidth: 420px;",
    "\t\t\theight: 400px;",
    "\t\t}",
    "",
    "\t\tiframe {",
    "\t\t\twidth: 400px;",
    "\t\t\theight: 350px;",
    "\t\t}",
    "\t</style>",
    "</head>",
    "<body>",
    "\t<script src=\"{LIB}/leaflet@1.2.0/dist/leaflet.js\" integrity=\"{SRI_JS}\" crossorigin=\"\"></script>",
    "\t<script src=\"leaflet.wms.js\"></script>",
    "\t<script src=\"./Proj4Leaflet/lib/proj4-compressed.js\"></script>",
    "\t<script src=\"./Proj4Leaflet/src/proj4leaflet.js\"></script>",
    "",
    "\t<div id =\"map\"> </div>",
    "\t<script>",
    "",
    "",
    "\t\tvar map = L.map('map');",
    "",
    "\t\tvar foto = L.tileLayer.wms(\"{ORTHO}/wms-inspire/pnoa-ma?SERVICE=WMS&\", {",
    "\t\t\tlayers: \"OI.OrthoimageCoverage\",//nombre de la capa (ver get capabilities)",
    "\t\t\tformat: 'image/jpeg',",
    "\t\t\ttransparent: true,",
    "\t\t\tmaxZoom: 30,",
    "\t\t\tversion: '1.3.0',//wms version (ver get capabilities)",
    "\t\t\tattribution: \"PNOA WMS. Cedido por © Instituto Geográfico Nacional de España\"",
    "\t\t}).addTo(map);",
    "",
    "\t\tvar pnoa = L.tileLayer.wms(\"{CADASTRE}/Cartografia/WMS/ServidorWMS.aspx?\", {",
    "\t\t\tlayers: \"Catastro\",//nombre de la capa (ver get capabilities)",
    "\t\t\tstyles: 'ELFCadastre',",
    "\t\t\tformat: 'image/jpeg',",
    "\t\t\ttransparent: true,",
    "\t\t\topacity: 0.6,",
    "\t\t\tmaxZoom: 30",
    "\t\t}).addTo(map);",
    "",
    "",
    "\t\tproj4.defs('EPSG:{EPSG}', '{DEF}');",
    "",
    "",
};

const char* const kPoligono[] = {
    "\t\tvar <#var_poligono> = {",
    "\t\t\t\"type\": \"Feature\", \"geometry\": { \"type\": \"Polygon\", \"color\" : \"red\", \"coordinates\":",
    "\t\t\t[[<#coordenadas>]] },",
    "\t\t\t'properties': {",
    "\t\t\t\t'name': 'Parcela',",
    "\t\t\t\t'enlace':'{CADASTRE}/Cartografia/INSPIRE/spadgcwms.aspx?service=wms&request=getfeatureinfo&srs=epsg:{EPSG}"
    "&width=50&height=50&FORMAT=image/png&query_Layers=BU.BUILDING&bbox=<#box>&i=25&j=25',",
    "\t\t\t\t'color':'red',",
    "\t\t\t},",
    "\t\t\t'crs': {",
    "\t\t\t\t'type': 'name',",
    "\t\t\t\t'properties': {",
    "\t\t\t\t\t'name': 'urn:ogc:def:crs:EPSG::{EPSG}'",
    "\t\t\t\t}",
    "\t\t\t}",
    "\t\t};",
    "",
    "\t\tL.Proj.geoJson(<#var_poligono>, {",
    "\t\t\tstyle: function (feature) {",
    "\t\t\t\treturn {color: feature.properties.color};",
    "\t\t\t}",
    "\t\t})",
    "\t\t.on('click', function() {window.open(<#var_poligono>.properties.enlace);",
    "",
    "\t\t}).addTo(map);",
};

const char* const kPie[] = {
    "",
    "\t\tvar utm=\"+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs\";",
    "\t\tvar EPSG=\"{DEF}\";",
    "",
    "\t\tvar cadena = \"\" + proj4(EPSG,utm,<#centro>);",
    "\t\tvar coorx = \"\"+cadena.slice(cadena.indexOf(\",\")+1,cadena.length);",
    "\t\tvar coory = \"\"+cadena.slice(0,cadena.indexOf(\",\"));",
    "\t\tmap.setView( [coorx,coory], 18);",
    "",
    "\t</script>",
    "\t<script>",
    "\t\t// Una línea de texto sobre el mapa cuando no se llega a la biblioteca del mapa o a sus servicios.",
    "\t\tfunction avisoMapa(texto) {",
    "\t\t\tif (document.getElementById('aviso')) return;",
    "\t\t\tvar aviso = document.createElement('div');",
    "\t\t\taviso.id = 'aviso';",
    "\t\t\taviso.style.cssText = 'position: absolute; top: 0; left: 0; right: 0; z-index: 1000; padding: 6px; "
    "background: #fff3cd; font: 16px sans-serif;';",
    "\t\t\taviso.textContent = texto;",
    "\t\t\tdocument.body.appendChild(aviso);",
    "\t\t}",
    "\t\tif (!window.L) {",
    "\t\t\tavisoMapa('No se ha podido cargar la biblioteca del mapa: compruebe la conexión a Internet.');",
    "\t\t} else if (typeof foto !== 'undefined' && typeof pnoa !== 'undefined') {",
    "\t\t\tvar sinServicio = function () {",
    "\t\t\t\tavisoMapa('No se puede conectar con los servicios de mapas (ortofoto y catastro): compruebe la "
    "conexión a Internet.');",
    "\t\t\t};",
    "\t\t\tfoto.on('tileerror', sinServicio);",
    "\t\t\tpnoa.on('tileerror', sinServicio);",
    "\t\t}",
    "\t</script>",
    "</body>",
    "</html>",
};

// The map library comes from another host: the browser runs it only when its
// bytes are those of the published release.
const char* const kSriCss =
    "sha512-M2wvCLH6DSRazYeZRIm1JnYyh22purTM+FDB5CsyxtQJYeKq83arPe5wgbNmcFXGqiSH2XR8dT/fJISVA1r/zQ==";
const char* const kSriJs =
    "sha512-lInM/apFSqyy1o6s89K4iQUKg6ppXEgsVxT35HbzUupEVRh2Eu9Wdl4tHj7dZO0s1uvplcYGmt3498TtHq+log==";

// Colours of the exterior constructions on the page of the whole building, in turn.
const char* const kColores[] = {"#FF0000", "#00FF00", "#0000FF", "#FF00FF", "#004000", "#FFFF00", "#FF8080",
                                "#804040", "#808000", "#008080", "#408080", "#8080FF", "#FF8000", "#0080FF",
                                "#80FF80", "#400000", "#C00000", "#FF80FF", "#8000FF", "#00C020"};

void reemplaza(std::string& texto, std::string_view de, std::string_view a) {
    for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + a.size()))
        texto.replace(p, de.size(), a);
}

template <std::size_t N>
void anade(std::string& texto, const char* const (&lineas)[N]) {
    for (const char* l : lineas) {
        texto += l;
        texto += "\r\n";
    }
}

std::string rellena(std::string texto, const ExtremosMapa& e, const std::string& epsg) {
    // A copy of the library beside the page is loaded as it is: the integrity
    // check is for a library that comes from another host.
    if (e.lib.find("://") == std::string::npos) {
        reemplaza(texto, " integrity=\"{SRI_CSS}\" crossorigin=\"\"", "");
        reemplaza(texto, " integrity=\"{SRI_JS}\" crossorigin=\"\"", "");
    }
    reemplaza(texto, "{SRI_CSS}", kSriCss);
    reemplaza(texto, "{SRI_JS}", kSriJs);
    reemplaza(texto, "{LIB}", e.lib);
    reemplaza(texto, "{ORTHO}", e.orto);
    reemplaza(texto, "{CADASTRE}", e.catastro);
    reemplaza(texto, "{EPSG}", epsg);
    reemplaza(texto, "{DEF}", definicionProyeccion(epsg));
    return texto;
}

// The value of a map host setting: the address of the page's code and
// services, written into the page as it is, so nothing but a scheme, a host
// and a port is taken.
std::string ajuste(const char* variable, const char* porDefecto) {
    const char* v = std::getenv(variable);
    std::string r = (v && *v) ? v : porDefecto;
    while (!r.empty() && r.back() == '/') r.pop_back();
    if (!esServidorWeb(r))
        throw Error(std::string("Error. La variable ") + variable + " vale \"" + r +
                    "\", que no es la dirección de un servidor web: se admite sólo http:// o https:// seguido del "
                    "nombre del servidor y, si acaso, su puerto (por ejemplo \"https://unpkg.com\" o "
                    "\"http://127.0.0.1:8000\"). Corríjala o bórrela para usar la dirección de siempre.");
    return r;
}

// The page as it is made: kept whole, or handed on in pieces through
// `escribe` so that a large page is never held in memory.
class SalidaPagina {
public:
    explicit SalidaPagina(const EscribeBytes* escribe = nullptr) : escribe_(escribe) {}
    std::string& texto() { return texto_; }
    // Hands on what has gathered once it is enough for one write.
    void tramo() {
        if (escribe_ && texto_.size() >= kTramo) vacia();
    }
    void vacia() {
        if (!escribe_) return;
        (*escribe_)(texto_);
        texto_.clear();
    }
    std::string acaba() {
        vacia();
        return std::move(texto_);
    }

private:
    static constexpr std::size_t kTramo = 1 << 16;
    const EscribeBytes* escribe_;
    std::string texto_;
};

// What a tag is replaced with, written straight into the page.
using EtiquetaEn = std::function<void(std::string_view nombre, SalidaPagina& salida)>;

// The page producer itself (see produceContenido).
void produce(std::string_view plantilla, const EtiquetaEn& etiqueta, SalidaPagina& s) {
    std::size_t p = 0;
    while (p < plantilla.size()) {
        const std::size_t inicio = plantilla.find("<#", p);
        const std::size_t fin = inicio == std::string_view::npos ? inicio : plantilla.find('>', inicio + 2);
        if (fin == std::string_view::npos) {
            s.texto() += plantilla.substr(p);
            break;
        }
        s.texto() += plantilla.substr(p, inicio - p);
        // The name ends at the first blank; what follows it up to ">" is ignored.
        std::string_view dentro = plantilla.substr(inicio + 2, fin - inicio - 2);
        const std::size_t blanco = dentro.find_first_of(" \t\r\n");
        etiqueta(dentro.substr(0, blanco), s);
        s.tramo();
        p = fin + 1;
    }
}

bool esCifra(char c) { return c >= '0' && c <= '9'; }

// Whether a coordinate is already written as the page writes its number (a
// point, at most 15 significant digits, no zeros that the number would drop,
// no exponent): then the text itself goes into the page. Fifteen digits come
// back unchanged from the nearest double, so the text is what writing the
// number would give, and it is always a number for MiStrToFloat.
bool escritoComoEnPagina(std::string_view t) {
    std::size_t i = t.size() > 1 && t[0] == '-' ? 1 : 0;
    const std::size_t inicioEntero = i;
    while (i < t.size() && esCifra(t[i])) ++i;
    const std::size_t enteros = i - inicioEntero;
    if (enteros == 0 || (enteros > 1 && t[inicioEntero] == '0')) return false;
    if (i == t.size()) return t[inicioEntero] != '0' && enteros <= 15;  // a whole number (not 0)
    if (t[i] != '.' || i + 1 == t.size() || t.back() == '0') return false;
    const std::size_t inicioDecimales = ++i;
    while (i < t.size() && esCifra(t[i])) ++i;
    if (i != t.size()) return false;
    const std::size_t decimales = i - inicioDecimales;
    if (t[inicioEntero] != '0') return enteros + decimales <= 15;
    // 0.000ddd: at most four zeros before the first digit (0.00001 is written
    // as it is, 0.000001 with an exponent).
    const std::size_t ceros = t.find_first_not_of('0', inicioDecimales) - inicioDecimales;
    return ceros <= 4 && decimales - ceros <= 15;
}

// A coordinate as the page's script reads it: a number with a point.
void anadeNumero(std::string& r, std::string_view texto, char separador) {
    if (escritoComoEnPagina(texto))
        r += texto;
    else
        r += textoNumeroPunto(MiStrToFloat(texto, separador));
}

// A whole number (as the box's corners are): its digits, as the general number
// text writes them below 15 digits.
void anadeEntero(std::string& r, double d) {
    if (std::abs(d) >= 1e15) {
        r += textoNumeroPunto(d);
        return;
    }
    char b[24];
    const auto fin = std::to_chars(b, b + sizeof b, static_cast<long long>(d)).ptr;
    r.append(b, fin);
}

void anadeCaja(std::string& r, const std::vector<Punto>& v) {
    double minX = 99999999, minY = 99999999, maxX = 0, maxY = 0;
    for (const Punto& p : v) {
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    bool primero = true;
    for (double d : {minX, minY, maxX, maxY}) {
        if (!primero) r += ',';
        primero = false;
        anadeEntero(r, std::nearbyint(d));
    }
}

void anadeCentro(std::string& r, const FormMapa& f) {
    if (f.MX.empty() || f.MY.empty()) throw Error(kSinCentro);
    r += '[';
    anadeNumero(r, f.MX[0], f.separador);
    r += ", ";
    anadeNumero(r, f.MY[0], f.separador);
    r += ']';
}

void PageProducer1HTMLTag(std::string_view etiqueta, const FormMapa& f, Prompts& prompts, std::string& r) {
    if (mismaEtiqueta(etiqueta, "var_poligono")) {
        r += "poligono1";
    } else if (mismaEtiqueta(etiqueta, "coordenadas")) {
        if (f.MX.size() != f.MY.size()) {
            prompts.message(kDistintoNumero);
            return;
        }
        for (std::size_t i = 0; i < f.MX.size(); ++i) {
            r += i ? ", [" : "[";
            anadeNumero(r, f.MX[i], f.separador);
            r += ", ";
            anadeNumero(r, f.MY[i], f.separador);
            r += ']';
        }
    } else if (mismaEtiqueta(etiqueta, "box")) {
        r += calculaBox(f.MX, f.MY, f.separador);
    } else if (mismaEtiqueta(etiqueta, "centro")) {
        anadeCentro(r, f);
    }
}

// The fixed text of each construction's polygon on the page of the whole
// building, around its number, coordinates, box and colour; the parts that
// name the services and the zone are made once for the page.
struct TextoPoligono {
    static constexpr std::string_view inicio = "var poligono";
    static constexpr std::string_view geometria =
        " = {\"type\": \"Feature\", \"geometry\": { \"type\": \"Polygon\", \"color\" : \"red\", "
        "\"coordinates\":[[";
    std::string enlace;  // from the end of the coordinates to the box
    static constexpr std::string_view color = "&i=25&j=25',  'color': '";
    std::string crs;     // from the colour to the first repeat of the number
    static constexpr std::string_view estilo =
        ", {style: function (feature) {return {color: feature.properties.color};} }).on('click', function() "
        "{window.open(poligono";
    static constexpr std::string_view fin = ".properties.enlace)}).addTo(map);";

    TextoPoligono(const std::string& epsg, const ExtremosMapa& e)
        : enlace("]] }, 'properties': { 'name': 'Parcela',  'enlace':'" + e.catastro +
                 "/Cartografia/INSPIRE/spadgcwms.aspx?service=wms&request=getfeatureinfo&srs=epsg:" + epsg +
                 "&width=50&height=50&FORMAT=image/png&query_Layers=BU.BUILDING&bbox="),
          crs("',}, 'crs': {'type': 'name', 'properties': { 'name': 'urn:ogc:def:crs:EPSG::" + epsg +
              "' } } }; L.Proj.geoJson(poligono") {}
};

// One construction's polygon on the page of the whole building; its link
// carries the box of that construction. `v` holds its vertices as numbers.
void fragmento(std::string& r, std::size_t i, const EdifProp& c, const std::vector<Punto>& v, char separador,
               const char* color, const TextoPoligono& t) {
    char numero[24];
    const std::string_view n(numero, static_cast<std::size_t>(std::to_chars(numero, numero + sizeof numero, i).ptr - numero));
    r += t.inicio;
    r += n;
    r += t.geometria;
    for (std::size_t k = 0; k < v.size(); ++k) {
        r += k ? ", [" : "[";
        anadeNumero(r, c.coorx[k], separador);
        r += ", ";
        anadeNumero(r, c.coory[k], separador);
        r += "] ";
    }
    r += t.enlace;
    anadeCaja(r, v);
    r += t.color;
    r += color;
    r += t.crs;
    r += n;
    r += t.estilo;
    r += n;
    r += t.fin;
}

// Every construction's polygon, in the list's order, each handed on once written.
void bucle(const FormMapa& f, const RecorreEdificaciones& recorre, const std::string& epsg, const ExtremosMapa& e,
           SalidaPagina& s) {
    std::size_t i = 0, turno = 0;
    const TextoPoligono texto(epsg, e);
    recorre([&](const EdifProp& c) {
        const auto vertices = leeVertices(c.coorx, c.coory, f.separador);
        const char* color;
        if (c.e_i == "Interior")
            color = "#FFFFFF";
        else if (c.tipo == "Piscina")
            color = "#00FFFF";
        else
            color = kColores[turno++ % std::size(kColores)];
        fragmento(s.texto(), i++, c, vertices, f.separador, color, texto);
        s.tramo();
    });
}

void PageProducer2HTMLTag(std::string_view etiqueta, const FormMapa& f, const RecorreEdificaciones& recorre,
                          const std::string& epsg, const ExtremosMapa& e, SalidaPagina& s) {
    if (mismaEtiqueta(etiqueta, "bucle"))
        bucle(f, recorre, epsg, e, s);
    else if (mismaEtiqueta(etiqueta, "centro"))
        anadeCentro(s.texto(), f);
}

void produceEdificio(const FormMapa& form, const RecorreEdificaciones& recorre, const ExtremosMapa& extremos,
                     SalidaPagina& s) {
    const std::string epsg = codigoEPSG(form.CBHuso);
    produce(plantillaMapa2(extremos, epsg),
            [&](std::string_view n, SalidaPagina& salida) {
                PageProducer2HTMLTag(n, form, recorre, epsg, extremos, salida);
            },
            s);
}

}  // namespace

bool esServidorWeb(std::string_view url) {
    auto empieza = [&](std::string_view esquema) {
        if (url.size() < esquema.size()) return false;
        for (std::size_t i = 0; i < esquema.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != esquema[i]) return false;
        url.remove_prefix(esquema.size());
        return true;
    };
    if (!empieza("https://") && !empieza("http://")) return false;
    std::size_t i = 0;
    if (!url.empty() && url[0] == '[') {
        // An IPv6 address between brackets.
        const std::size_t cierre = url.find(']');
        if (cierre == std::string_view::npos || cierre < 3) return false;
        for (char c : url.substr(1, cierre - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        i = cierre + 1;
    } else {
        while (i < url.size() && (std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '-' || url[i] == '.'))
            ++i;
        if (i == 0 || url[0] == '.' || url[0] == '-') return false;
    }
    if (i == url.size()) return true;
    if (url[i] != ':') return false;
    const std::string_view puerto = url.substr(i + 1);
    unsigned numero = 0;
    const auto [p, e] = std::from_chars(puerto.data(), puerto.data() + puerto.size(), numero);
    return !puerto.empty() && e == std::errc() && p == puerto.data() + puerto.size() && puerto[0] != '+' &&
           numero >= 1 && numero <= 65535;
}

ExtremosMapa extremosMapa() {
    return {ajuste("GML_MAPA_LIB", "https://unpkg.com"), ajuste("GML_MAPA_ORTO", "https://www.ign.es"),
            ajuste("GML_MAPA_CATASTRO", "https://ovc.catastro.meh.es")};
}

void usaBibliotecaLocal(ExtremosMapa& extremos, const std::string& carpetaPagina) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(carpetaPagina) / kBibliotecaLocal, ec)) extremos.lib = ".";
}

bool mismaEtiqueta(std::string_view a, std::string_view b) {
    auto minuscula = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return minuscula(x) == minuscula(y); });
}

std::string produceContenido(std::string_view plantilla, const ManejadorEtiqueta& etiqueta) {
    SalidaPagina s;
    produce(plantilla, [&](std::string_view nombre, SalidaPagina& salida) { salida.texto() += etiqueta(nombre); }, s);
    return s.acaba();
}

std::string definicionProyeccion(const std::string& epsg) {
    if (epsg == "32628") return "+proj=utm +zone=28 +datum=WGS84 +units=m +no_defs";
    const std::string huso = epsg.size() >= 2 ? epsg.substr(epsg.size() - 2) : "30";
    return "+proj=utm +zone=" + huso + " +ellps=GRS80 +towgs84=0,0,0,0,0,0,0 +units=m +no_defs";
}

std::string plantillaMapa1(const ExtremosMapa& extremos, const std::string& epsg) {
    std::string t;
    anade(t, kCabecera);
    anade(t, kPoligono);
    anade(t, kPie);
    return rellena(std::move(t), extremos, epsg);
}

std::string plantillaMapa2(const ExtremosMapa& extremos, const std::string& epsg) {
    std::string t;
    anade(t, kCabecera);
    t += "<#bucle>\r\n";
    anade(t, kPie);
    return rellena(std::move(t), extremos, epsg);
}

std::string calculaBox(const Lineas& MX, const Lineas& MY, char separador) {
    std::string r;
    anadeCaja(r, leeVertices(MX, MY, separador));
    return r;
}

std::string paginaConstruccion(const FormMapa& form, const ExtremosMapa& extremos, Prompts& prompts) {
    const std::string epsg = codigoEPSG(form.CBHuso);
    SalidaPagina s;
    produce(plantillaMapa1(extremos, epsg),
            [&](std::string_view n, SalidaPagina& salida) { PageProducer1HTMLTag(n, form, prompts, salida.texto()); },
            s);
    return s.acaba();
}

std::string paginaEdificio(const FormMapa& form, const ExtremosMapa& extremos, Prompts&) {
    SalidaPagina s;
    produceEdificio(
        form, [&](const std::function<void(const EdifProp&)>& cada) { std::for_each(form.Edificaciones.begin(), form.Edificaciones.end(), cada); },
        extremos, s);
    return s.acaba();
}

void escribePaginaEdificio(const FormMapa& form, const RecorreEdificaciones& recorre, const ExtremosMapa& extremos,
                           const EscribeBytes& escribe) {
    SalidaPagina s(&escribe);
    produceEdificio(form, recorre, extremos, s);
    s.vacia();
}

}  // namespace gml
