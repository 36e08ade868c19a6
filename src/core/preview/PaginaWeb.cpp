#include "preview/PaginaWeb.h"

#include <filesystem>

#include <algorithm>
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

std::string ajuste(const char* variable, const char* porDefecto) {
    const char* v = std::getenv(variable);
    std::string r = (v && *v) ? v : porDefecto;
    while (!r.empty() && r.back() == '/') r.pop_back();
    return r;
}

// A coordinate as the page's script reads it: a number with a point.
std::string numero(const std::string& texto, char separador) {
    return textoNumeroPunto(MiStrToFloat(texto, separador));
}

std::string par(const Punto& p) { return "[" + textoNumeroPunto(p.x) + ", " + textoNumeroPunto(p.y) + "]"; }

std::string caja(const std::vector<Punto>& v) {
    double minX = 99999999, minY = 99999999, maxX = 0, maxY = 0;
    for (const Punto& p : v) {
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    std::string r;
    for (double d : {minX, minY, maxX, maxY}) {
        if (!r.empty()) r += ',';
        r += textoNumeroPunto(std::nearbyint(d));
    }
    return r;
}

std::string centro(const FormMapa& f) {
    if (f.MX.empty() || f.MY.empty()) throw Error(kSinCentro);
    return "[" + numero(f.MX[0], f.separador) + ", " + numero(f.MY[0], f.separador) + "]";
}

std::string PageProducer1HTMLTag(std::string_view etiqueta, const FormMapa& f, Prompts& prompts) {
    if (mismaEtiqueta(etiqueta, "var_poligono")) return "poligono1";
    if (mismaEtiqueta(etiqueta, "coordenadas")) {
        if (f.MX.size() != f.MY.size()) {
            prompts.message(kDistintoNumero);
            return "";
        }
        std::string r;
        for (std::size_t i = 0; i < f.MX.size(); ++i) {
            if (i) r += ", ";
            r += "[" + numero(f.MX[i], f.separador) + ", " + numero(f.MY[i], f.separador) + "]";
        }
        return r;
    }
    if (mismaEtiqueta(etiqueta, "box")) return calculaBox(f.MX, f.MY, f.separador);
    if (mismaEtiqueta(etiqueta, "centro")) return centro(f);
    return "";
}

// One construction's polygon on the page of the whole building; its link
// carries the box of that construction.
std::string fragmento(std::size_t i, const std::vector<Punto>& v, const std::string& color, const std::string& epsg,
                      const ExtremosMapa& e) {
    const std::string n = std::to_string(i);
    std::string r = "var poligono" + n + " = {";
    r += "\"type\": \"Feature\", \"geometry\": { \"type\": \"Polygon\", \"color\" : \"red\", \"coordinates\":";
    r += "[[";
    for (std::size_t k = 0; k < v.size(); ++k) r += (k ? ", " : "") + par(v[k]) + " ";
    r += "]] },";
    r += " 'properties': {";
    r += " 'name': 'Parcela', ";
    r += " 'enlace':'" + e.catastro + "/Cartografia/INSPIRE/spadgcwms.aspx?service=wms&request=getfeatureinfo&srs=epsg:" +
         epsg + "&width=50&height=50&FORMAT=image/png&query_Layers=BU.BUILDING&bbox=" + caja(v) + "&i=25&j=25', ";
    r += " 'color': '" + color + "',";
    r += "}, 'crs': {'type': 'name', 'properties': { 'name': 'urn:ogc:def:crs:EPSG::" + epsg + "' } } }; ";
    r += "L.Proj.geoJson(poligono" + n + ", {";
    r += "style: function (feature) {return {color: feature.properties.color};";
    r += "} }).on('click', function() {window.open(poligono" + n + ".properties.enlace)";
    r += "}).addTo(map);";
    return r;
}

std::string bucle(const FormMapa& f, const std::string& epsg, const ExtremosMapa& e) {
    std::string r;
    std::size_t turno = 0;
    for (std::size_t i = 0; i < f.Edificaciones.size(); ++i) {
        const EdifProp& c = f.Edificaciones[i];
        const auto vertices = leeVertices(c.coorx, c.coory, f.separador);
        std::string color;
        if (c.e_i == "Interior")
            color = "#FFFFFF";
        else if (c.tipo == "Piscina")
            color = "#00FFFF";
        else
            color = kColores[turno++ % std::size(kColores)];
        r += fragmento(i, vertices, color, epsg, e);
    }
    return r;
}

std::string PageProducer2HTMLTag(std::string_view etiqueta, const FormMapa& f, const std::string& epsg,
                                 const ExtremosMapa& e) {
    if (mismaEtiqueta(etiqueta, "bucle")) return bucle(f, epsg, e);
    if (mismaEtiqueta(etiqueta, "centro")) return centro(f);
    return "";
}

}  // namespace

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
    std::string r;
    std::size_t p = 0;
    while (p < plantilla.size()) {
        const std::size_t inicio = plantilla.find("<#", p);
        const std::size_t fin = inicio == std::string_view::npos ? inicio : plantilla.find('>', inicio + 2);
        if (fin == std::string_view::npos) {
            r += plantilla.substr(p);
            break;
        }
        r += plantilla.substr(p, inicio - p);
        // The name ends at the first blank; what follows it up to ">" is ignored.
        std::string_view dentro = plantilla.substr(inicio + 2, fin - inicio - 2);
        const std::size_t blanco = dentro.find_first_of(" \t\r\n");
        r += etiqueta(dentro.substr(0, blanco));
        p = fin + 1;
    }
    return r;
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
    return caja(leeVertices(MX, MY, separador));
}

std::string paginaConstruccion(const FormMapa& form, const ExtremosMapa& extremos, Prompts& prompts) {
    const std::string epsg = codigoEPSG(form.CBHuso);
    return produceContenido(plantillaMapa1(extremos, epsg),
                            [&](std::string_view n) { return PageProducer1HTMLTag(n, form, prompts); });
}

std::string paginaEdificio(const FormMapa& form, const ExtremosMapa& extremos, Prompts&) {
    const std::string epsg = codigoEPSG(form.CBHuso);
    return produceContenido(plantillaMapa2(extremos, epsg),
                            [&](std::string_view n) { return PageProducer2HTMLTag(n, form, epsg, extremos); });
}

}  // namespace gml
