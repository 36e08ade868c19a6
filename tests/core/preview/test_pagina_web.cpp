// The web map page: the tag replacer, the two templates, the coordinates and
// boxes written into the page, the colours and the zone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <regex>

#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "coords/Medidas.h"
#include "coords/Numeros.h"
#include "preview/PaginaWeb.h"

using namespace gml;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Three different hosts, so that an address found in the page tells which field it came from. The
// page is only examined as text here and nothing is requested.
const ExtremosMapa kExtremos{"https://lib.example", "https://orto.example", "https://catastro.example"};

// Two vertices, with no constructions in the list. The decimals are chosen for the rounding of the
// box: 447001.5 and 4078012.5 are exact halves, while the other two are not. The texts keep their
// decimal point even when the separator is a comma, so both signs must be readable under either
// setting.
FormMapa formEjemplo(char sep = '.') {
    FormMapa f;
    f.MX = {"447001.5", "447010.6"};
    f.MY = {"4078000.4", "4078012.5"};
    f.CBHuso = "30";
    f.separador = sep;
    return f;
}

// The first two fields are the same for every construction, since these tests tell them apart by
// type, kind and coordinates.
EdifProp construccion(std::string tipo, std::string ei, Lineas x, Lineas y) {
    return EdifProp{0, "c", std::move(tipo), std::move(ei), std::move(x), std::move(y)};
}

// Splits on CR LF pairs only: a lone LF stays inside its line and then shows up as a wrong count
// or text. After the loop p is just past the last pair, so any text left over makes the check
// fail.
std::vector<std::string> lineasCrLf(const std::string& pagina) {
    std::vector<std::string> r;
    std::size_t p = 0;
    for (std::size_t q; (q = pagina.find("\r\n", p)) != std::string::npos; p = q + 2) r.push_back(pagina.substr(p, q - p));
    EXPECT_EQ(p, pagina.size()) << "la última línea también acaba en CR LF";
    return r;
}

// A text of only blanks has no first character to keep, and is returned as empty before the
// positions are used in a subtraction.
std::string recorta(const std::string& s) {
    const auto a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Returns the first group of each match in order of appearance, so the pattern must contain at
// least one pair of parentheses.
std::vector<std::string> todas(const std::string& texto, const std::string& patron) {
    std::vector<std::string> r;
    const std::regex re(patron);
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), re); it != std::sregex_iterator(); ++it)
        r.push_back((*it)[1]);
    return r;
}

}  // namespace

TEST(PaginaWebProductor, EtiquetasSinDistinguirMayusculasYDesconocidasVacias) {
    // The answer for "box" is itself written as a tag: if replacements were searched again, it
    // would not survive in the result. The two spellings also show that what follows the name
    // inside the tag does not prevent the match, and the unknown "otra" leaves nothing between c
    // and d.
    const auto pagina = produceContenido("a<#Box>b<#BOX x=1>c<#otra>d<#sin cierre", [](std::string_view n) {
        return mismaEtiqueta(n, "box") ? std::string("<#box>") : std::string();
    });
    // a replacement is not searched again; an unclosed tag stays as it is
    EXPECT_EQ(pagina, "a<#box>b<#box>cd<#sin cierre");
}

TEST(PaginaWeb, CajaYCoordenadasDelEjemplo) {
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
        FormMapa f = formEjemplo(sep);
        // Index 1 is the second line. The new text has the value of the old one, so the expected
        // page is the same for both separators.
        f.MX.cambia(1, "447010,6");  // a decimal comma is read as a number and written with a point
        // Each limit is rounded to a whole metre: 447001.5 goes to 447002, 4078000.4 to 4078000,
        // 447010.6 to 447011 and 4078012.5 to 4078012, the even neighbour. The order is lowest X,
        // lowest Y, highest X, highest Y.
        EXPECT_EQ(calculaBox(f.MX, f.MY, sep), "447002,4078000,447011,4078012");
        ScriptedPrompts p;
        const auto pagina = paginaConstruccion(f, kExtremos, p);
        // Nothing was shown to the user, since both columns have the same number of lines.
        EXPECT_TRUE(p.registro.empty());
        // The polygon keeps the decimals as typed in value; only the box used for the query is
        // rounded.
        EXPECT_THAT(pagina, HasSubstr("[[[447001.5, 4078000.4], [447010.6, 4078012.5]]] },"));
        EXPECT_THAT(pagina, HasSubstr("&bbox=447002,4078000,447011,4078012&i=25&j=25',"));
        // The centre of the map is the first vertex, not the middle of the box.
        EXPECT_THAT(pagina, HasSubstr("var cadena = \"\" + proj4(EPSG,utm,[447001.5, 4078000.4]);"));
        EXPECT_THAT(pagina, HasSubstr("var poligono1 = {"));
        EXPECT_THAT(pagina, HasSubstr("L.Proj.geoJson(poligono1, {"));
        EXPECT_THAT(pagina, HasSubstr("window.open(poligono1.properties.enlace);"));
    }
    // halves go to the even whole number, both ways
    EXPECT_EQ(calculaBox({"0.5", "2.5", "-1.5"}, {"1.5", "3.5", "7"}, '.'), "-2,2,2,7");
}

TEST(PaginaWeb, LasDosPlantillasLineaALinea) {
    ScriptedPrompts p;
    const auto una = lineasCrLf(paginaConstruccion(formEjemplo(), kExtremos, p));
    const auto todas = lineasCrLf(paginaEdificio(formEjemplo(), kExtremos, p));
    ASSERT_EQ(una.size(), 118u);
    ASSERT_EQ(todas.size(), 95u);
    // Both templates begin with the same 62 lines.
    for (std::size_t i = 0; i < 62; ++i) EXPECT_EQ(todas[i], una[i]) << "línea " << i + 1;
    EXPECT_EQ(todas[62], "");  // the empty list: no polygon
    for (std::size_t i = 63; i < 95; ++i) EXPECT_EQ(todas[i], una[i + 23]) << "línea " << i + 1;
    // a few fixed lines, whatever their indentation
    struct L { std::size_t n; const char* texto; };
    // The numbers count from 1, as an editor shows them, hence the n - 1 when the line is looked
    // up. The library's tags are compared whole, hash included, because a hash that does not match
    // the file stops the browser from using it.
    for (L l : {L{6, "<link rel=\"stylesheet\" href=\"https://lib.example/leaflet@1.2.0/dist/leaflet.css\" "
                     "integrity=\"sha512-M2wvCLH6DSRazYeZRIm1JnYyh22purTM+FDB5CsyxtQJYeKq83arPe5wgbNmcFXGqiSH2XR8dT/"
                     "fJISVA1r/zQ==\" crossorigin=\"\" />"},
                L{8, ""},
                L{30, "<script src=\"https://lib.example/leaflet@1.2.0/dist/leaflet.js\" integrity=\"sha512-lInM/"
                      "apFSqyy1o6s89K4iQUKg6ppXEgsVxT35HbzUupEVRh2Eu9Wdl4tHj7dZO0s1uvplcYGmt3498TtHq+log==\" "
                      "crossorigin=\"\"></script>"},
                L{31, "<script src=\"leaflet.wms.js\"></script>"},
                L{41, "var foto = L.tileLayer.wms(\"https://orto.example/wms-inspire/pnoa-ma?SERVICE=WMS&\", {"},
                L{47, "attribution: \"PNOA WMS. Cedido por © Instituto Geográfico Nacional de España\""},
                L{50, "var pnoa = L.tileLayer.wms(\"https://catastro.example/Cartografia/WMS/ServidorWMS.aspx?\", {"},
                L{69, "'color':'red',"},
                L{88, "var utm=\"+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs\";"},
                L{94, "map.setView( [coorx,coory], 18);"}, L{96, "</script>"}, L{97, "<script>"},
                L{116, "</script>"}, L{118, "</html>"}})
        EXPECT_EQ(recorta(una[l.n - 1]), l.texto) << "línea " << l.n;
}

TEST(PaginaWeb, ElHusoDelEditor) {
    struct Caso { const char* huso; const char* epsg; const char* definicion; };
    // Zones 29 to 31 use the ETRS89 codes, 258 followed by the zone, on the GRS80 ellipsoid. Zone
    // 28 goes with WGS84 and 32628, so its code cannot be formed by the same rule.
    const Caso casos[] = {
        {"30", "25830", "+proj=utm +zone=30 +ellps=GRS80 +towgs84=0,0,0,0,0,0,0 +units=m +no_defs"},
        {"29", "25829", "+proj=utm +zone=29 +ellps=GRS80 +towgs84=0,0,0,0,0,0,0 +units=m +no_defs"},
        {"31", "25831", "+proj=utm +zone=31 +ellps=GRS80 +towgs84=0,0,0,0,0,0,0 +units=m +no_defs"},
        {"28", "32628", "+proj=utm +zone=28 +datum=WGS84 +units=m +no_defs"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.huso);
        FormMapa f = formEjemplo();
        f.CBHuso = c.huso;
        // With an empty list the building page would have no polygon, and so neither the query
        // address nor the crs name checked below.
        f.Edificaciones = {construccion("Edificación", "Exterior", f.MX, f.MY)};
        ScriptedPrompts p;
        for (const auto& pagina : {paginaConstruccion(f, kExtremos, p), paginaEdificio(f, kExtremos, p)}) {
            const std::string epsg = c.epsg, def = c.definicion;
            EXPECT_THAT(pagina, HasSubstr("proj4.defs('EPSG:" + epsg + "', '" + def + "');"));
            EXPECT_THAT(pagina, HasSubstr("var EPSG=\"" + def + "\";"));
            EXPECT_THAT(pagina, HasSubstr("&srs=epsg:" + epsg + "&width=50"));
            EXPECT_THAT(pagina, HasSubstr("'name': 'urn:ogc:def:crs:EPSG::" + epsg + "'"));
            EXPECT_THAT(pagina, Not(HasSubstr("NAD83")));
            // Outside zone 30 its code must not remain anywhere, which would show that some place
            // in the template was not given the zone chosen.
            if (epsg != "25830") EXPECT_THAT(pagina, Not(HasSubstr("25830")));
        }
    }
}

TEST(PaginaWeb, DistintoNumeroDeLineas) {
    const std::string aviso = "Error. Debe haber el mismo número de coordenadas en X que en Y.";
    {  // more Y lines: the message, and a page with an empty polygon
        FormMapa f = formEjemplo();
        f.MY.push_back("4078020");
        ScriptedPrompts p;
        const auto pagina = paginaConstruccion(f, kExtremos, p);
        // The message is shown once, though the polygon and the box are both made from the same
        // two lists.
        EXPECT_EQ(p.avisos(), std::vector<std::string>{aviso});
        EXPECT_THAT(pagina, HasSubstr("[[]] },"));
        // The box goes through the X lines and takes the Y of each, so the third Y is left out and
        // the box is the one of the two complete pairs.
        EXPECT_THAT(pagina, HasSubstr("bbox=447002,4078000,447011,4078012&"));
    }
    {  // fewer Y lines: the message, then the box cannot be made: no page
        FormMapa f = formEjemplo();
        f.MX.push_back("447020");
        ScriptedPrompts p;
        // Here the third X has no Y to go with it. The message must still come before the error,
        // which is checked after the throw.
        EXPECT_THROW(paginaConstruccion(f, kExtremos, p), Error);
        EXPECT_EQ(p.avisos(), std::vector<std::string>{aviso});
    }
}

TEST(PaginaWeb, TextoQueNoEsNumeroNoHacePagina) {
    // Begins with a valid number and goes on with text that would close the list of coordinates
    // and add code to the page. A reader that stopped at the end of the number would accept it, so
    // the whole text has to be required to be numeric.
    const std::string malo = "447001.5]]},{}];alert(1);//";
    struct Caso { Lineas x, y; Edificaciones lista; };
    const Caso casos[] = {
        {{"447001.5", malo}, {"4078000.4", "4078012.5"}, {}},                 // in the columns
        {{malo}, {"4078000.4"}, {}},                                          // the centre
        {{"1"}, {"2"}, {construccion("Edificación", "Exterior", {"1", malo}, {"2", "3"})}},  // a stored list
    };
    for (const Caso& c : casos) {
        FormMapa f = formEjemplo();
        f.MX = c.x;
        f.MY = c.y;
        f.Edificaciones = c.lista;
        ScriptedPrompts p;
        // The two functions share a signature, so either fits in the pointer. A case with a stored
        // list needs the building page, as the construction page draws from the columns.
        auto hace = c.lista.empty() ? paginaConstruccion : paginaEdificio;
        try {
            hace(f, kExtremos, p);
            ADD_FAILURE() << "se esperaba un error de conversión";
        } catch (const ErrorConversion& e) {
            // The error must quote the text as typed, so that the user can find it among the
            // coordinates. An error of another type is not caught here and fails the test.
            EXPECT_THAT(e.what(), HasSubstr(malo));
        }
    }
}

TEST(PaginaWeb, SinCoordenadasParaCentrarNoHayPagina) {
    // Tries each column empty in turn. The list of constructions is empty as well, so the error
    // can come only from the lack of a first vertex to centre on.
    for (bool vacioX : {true, false}) {
        FormMapa f = formEjemplo();
        (vacioX ? f.MX : f.MY).clear();
        ScriptedPrompts p;
        EXPECT_THROW(paginaEdificio(f, kExtremos, p), Error);
    }
}

TEST(PaginaWeb, EdificioSinConstruccionesTieneLasCapasYElCentro) {
    ScriptedPrompts p;
    const auto pagina = paginaEdificio(formEjemplo(), kExtremos, p);
    EXPECT_THAT(pagina, Not(HasSubstr("poligono")));
    // No tag is left unreplaced, not even the one for the list of polygons when that list is
    // empty.
    EXPECT_THAT(pagina, Not(HasSubstr("<#")));
    EXPECT_THAT(pagina, HasSubstr("layers: \"OI.OrthoimageCoverage\""));
    EXPECT_THAT(pagina, HasSubstr("layers: \"Catastro\""));
    EXPECT_THAT(pagina, HasSubstr("proj4(EPSG,utm,[447001.5, 4078000.4]);"));
}

TEST(PaginaWeb, ColoresDeLasConstrucciones) {
    FormMapa f = formEjemplo();
    const Lineas x{"447000", "447010", "447010"}, y{"4078000", "4078000", "4078010"};
    // Adds 21 outer buildings, with a hole after the second, a pool after the fourth and a pool's
    // hole after the fifth, which makes 24 polygons. They are placed between buildings to show
    // that they do not use up a colour: the building after each one gets the next in the series.
    for (int i = 0; i < 21; ++i) {
        f.Edificaciones.push_back(construccion("Edificación", "Exterior", x, y));
        if (i == 1) f.Edificaciones.push_back(construccion("Edificación", "Interior", x, y));
        if (i == 3) f.Edificaciones.push_back(construccion("Piscina", "Exterior", x, y));
        if (i == 4) f.Edificaciones.push_back(construccion("Piscina", "Interior", x, y));  // interior first
    }
    ScriptedPrompts p;
    const auto colores = todas(paginaEdificio(f, kExtremos, p), "'color': '(#[0-9A-F]{6})'");
    // Holes are white whatever their type, so the hole of a pool is white and not the pool's
    // #00FFFF. The first twenty buildings get twenty different colours and the twenty-first gets
    // #FF0000 again, like the first.
    const std::vector<std::string> esperados = {
        "#FF0000", "#00FF00", "#FFFFFF", "#0000FF", "#FF00FF", "#00FFFF", "#004000", "#FFFFFF", "#FFFF00",
        "#FF8080", "#804040", "#808000", "#008080", "#408080", "#8080FF", "#FF8000", "#0080FF", "#80FF80",
        "#400000", "#C00000", "#FF80FF", "#8000FF", "#00C020", "#FF0000"};
    EXPECT_EQ(colores, esperados);
}

TEST(PaginaWeb, CadaPoligonoConSuCajaYSusCoordenadas) {
    FormMapa f = formEjemplo(',');
    // The first building has decimal commas, which must come out as points, since a comma would
    // split one coordinate into two.
    f.Edificaciones = {construccion("Edificación", "Exterior", {"447000,25", "447100", "447100"}, {"4078000", "4078000", "4078050,5"}),
                       construccion("Piscina", "Exterior", {"447010", "447020"}, {"4078010", "4078020", "sobra"})};
    ScriptedPrompts p;
    const auto pagina = paginaEdificio(f, kExtremos, p);
    // The polygons are numbered from 0 in list order, and the name is repeated in the variable,
    // the drawing call and the click handler, so each outline opens its own query. The whole text
    // is compared because a change in any separator would alter it. The highest Y, 4078050.5,
    // appears as it is in the polygon and as 4078050 in the box.
    EXPECT_THAT(pagina, HasSubstr("var poligono0 = {\"type\": \"Feature\", \"geometry\": { \"type\": \"Polygon\", "
                                  "\"color\" : \"red\", \"coordinates\":[[[447000.25, 4078000] , [447100, 4078000] , "
                                  "[447100, 4078050.5] ]] }, 'properties': { 'name': 'Parcela',  'enlace':'"
                                  "https://catastro.example/Cartografia/INSPIRE/spadgcwms.aspx?service=wms&"
                                  "request=getfeatureinfo&srs=epsg:25830&width=50&height=50&FORMAT=image/png&"
                                  "query_Layers=BU.BUILDING&bbox=447000,4078000,447100,4078050&i=25&j=25',  'color': "
                                  "'#FF0000',}, 'crs': {'type': 'name', 'properties': { 'name': "
                                  "'urn:ogc:def:crs:EPSG::25830' } } }; L.Proj.geoJson(poligono0, {style: function "
                                  "(feature) {return {color: feature.properties.color};} }).on('click', function() "
                                  "{window.open(poligono0.properties.enlace)}).addTo(map);var poligono1 = {"));
    // One box for each polygon, made from its own vertices and not from the form's columns.
    EXPECT_EQ(todas(pagina, "bbox=([0-9,]+)&"),
              (std::vector<std::string>{"447000,4078000,447100,4078050", "447010,4078010,447020,4078020"}));
    // a stored Y list shorter than its X list stops the page
    f.Edificaciones[1].coory = {"4078010"};
    EXPECT_THROW(paginaEdificio(f, kExtremos, p), Error);
}

TEST(PaginaWeb, ExtremosPorDefectoYDelEntorno) {
    const char* variables[] = {"GML_MAPA_LIB", "GML_MAPA_ORTO", "GML_MAPA_CATASTRO"};
    // Clears what the environment of the run may already hold, so that the defaults are really the
    // ones tested.
    for (const char* v : variables) unsetenv(v);
    ExtremosMapa e = extremosMapa();
    EXPECT_EQ(e.lib, "https://unpkg.com");
    EXPECT_EQ(e.orto, "https://www.ign.es");
    EXPECT_EQ(e.catastro, "https://ovc.catastro.meh.es");
    // The final slash is dropped, since the page's paths are joined to the address with a slash of
    // their own.
    setenv("GML_MAPA_LIB", "http://127.0.0.1:8000/", 1);
    setenv("GML_MAPA_ORTO", "http://127.0.0.1:8001", 1);
    setenv("GML_MAPA_CATASTRO", "", 1);  // empty: the default
    e = extremosMapa();
    EXPECT_EQ(e.lib, "http://127.0.0.1:8000");
    EXPECT_EQ(e.orto, "http://127.0.0.1:8001");
    EXPECT_EQ(e.catastro, "https://ovc.catastro.meh.es");
    // The environment belongs to the whole process, so values left here would reach any later test
    // that calls extremosMapa.
    for (const char* v : variables) unsetenv(v);
}

TEST(PaginaWeb, LasDireccionesDelMapaSonSoloServidorYPuerto) {
    // Accepted forms at the edges: a scheme in capitals, an IPv6 address in brackets and the
    // highest port, 65535.
    for (const char* bien : {"https://unpkg.com", "http://127.0.0.1:8000", "HTTPS://www.ign.es", "http://[::1]:8080",
                             "https://ovc.catastro.meh.es", "http://localhost:65535"})
        EXPECT_TRUE(esServidorWeb(bien)) << bien;
    // The address is placed between quotes in the page's tags and scripts, so a quote in it would
    // end the attribute or string early. The rest are near misses: a path, a user name, a query, a
    // blank, ports 0 and 65536, a port with a sign, a missing scheme, a name that starts with a
    // dot and a bracket that is not closed.
    for (const char* mal : {"\"></script><script>alert(1)</script>", "https://unpkg.com\"><script>",
                            "javascript:alert(1)", "ftp://unpkg.com", "https://", "https://unpkg.com/leaflet",
                            "https://usuario@unpkg.com", "https://unpkg.com:0", "https://unpkg.com:65536",
                            "https://unpkg.com:+80", "https://unpkg.com?x=1", "https://un pkg.com", "//unpkg.com",
                            "https://.com", "http://[::1"})
        EXPECT_FALSE(esServidorWeb(mal)) << mal;

    setenv("GML_MAPA_ORTO", "https://www.ign.es\"></script><script>alert(1)</script>", 1);
    try {
        extremosMapa();
        ADD_FAILURE() << "se admitió una dirección con código";
    } catch (const Error& e) {
        // The text names the variable and repeats its value unchanged, so the user knows which one
        // to correct; a bad value is refused and not silently replaced by the default.
        EXPECT_EQ(std::string(e.what()),
                  "Error. La variable GML_MAPA_ORTO vale \"https://www.ign.es\"></script><script>alert(1)</script>\", "
                  "que no es la dirección de un servidor web: se admite sólo http:// o https:// seguido del nombre "
                  "del servidor y, si acaso, su puerto (por ejemplo \"https://unpkg.com\" o "
                  "\"http://127.0.0.1:8000\"). Corríjala o bórrela para usar la dirección de siempre.");
    }
    unsetenv("GML_MAPA_ORTO");
}

TEST(PaginaWeb, LaCopiaDeLaBibliotecaJuntoALaPagina) {
    const auto carpeta = prueba::carpetaNueva("biblioteca_local");
    ExtremosMapa e = kExtremos;
    // The folder is still empty, so the address has to stay as it was.
    usaBibliotecaLocal(e, carpeta.string());
    EXPECT_EQ(e.lib, "https://lib.example") << "sin copia, la del servidor";

    std::filesystem::create_directories(carpeta / "leaflet@1.2.0" / "dist");
    // The content is not the library's: the presence of leaflet.js is enough to switch to the
    // copy, and the stylesheet is not needed for that.
    prueba::escribe(carpeta / "leaflet@1.2.0" / "dist" / "leaflet.js", "// copia");
    usaBibliotecaLocal(e, carpeta.string());
    EXPECT_EQ(e.lib, ".");
    ScriptedPrompts p;
    for (const std::string& pagina : {paginaConstruccion(formEjemplo(), e, p), paginaEdificio(formEjemplo(), e, p)}) {
        EXPECT_THAT(pagina, HasSubstr("<link rel=\"stylesheet\" href=\"./leaflet@1.2.0/dist/leaflet.css\" />"));
        EXPECT_THAT(pagina, HasSubstr("<script src=\"./leaflet@1.2.0/dist/leaflet.js\"></script>"));
        // The tags for the copy carry no hash, unlike those that point to a server.
        EXPECT_THAT(pagina, Not(HasSubstr("integrity")));
    }
    std::filesystem::remove_all(carpeta);
}

TEST(PaginaWeb, NumerosEscritosComoLosEscribeElPrograma) {
    // Texts of every shape: each coordinate goes into the page as the general
    // number text of its value, however it was typed.
    std::mt19937_64 azar(20261215);
    // Makes a run of n digits; when asked, the first is taken from 1 to 9 so that the number does
    // not start with a zero.
    auto cifras = [&](int n, bool primeraNoCero) {
        std::string r;
        for (int i = 0; i < n; ++i) r += static_cast<char>('0' + ((i == 0 && primeraNoCero) ? 1 + azar() % 9 : azar() % 10));
        return r;
    };
    // Fixed cases that chance might miss: negative zero, small values near the change to exponent
    // notation, leading zeros, a plus sign, blanks around the number, and 15 and 16 digits, around
    // the limit of what a double keeps exactly.
    std::vector<std::string> textos = {"0",       "-0",        "0.0",          "5",          "-5",       "0.5",
                                       "0.00001", "0.000001",  "-0.00001234",  "100",        "100.50",   "007.5",
                                       "+5",      "1.5e3",     "1E-7",         "447000,25",  " 12.5",    "12.5\t",
                                       "123456789012345", "1234567890123456", "12345678901234.5", "1234567890123.45",
                                       "999999999999999", "0.1234567890123456", "4078000.75", "-447000.25"};
    for (int i = 0; i < 20000; ++i) {
        // Up to 17 whole digits and 11 decimals, more than a double can hold, so that the rounding
        // of the written text is tested too. One in four is negative, one in ten of those with
        // decimals uses a comma, and one in twenty has an exponent from -15 to 14.
        const int enteros = static_cast<int>(azar() % 18), decimales = static_cast<int>(azar() % 12);
        std::string t = azar() % 4 ? "" : "-";
        t += enteros ? cifras(enteros, azar() % 8 != 0) : "0";
        if (decimales) t += (azar() % 10 ? "." : ",") + cifras(decimales, false);
        if (azar() % 20 == 0) t += "e" + std::to_string(static_cast<int>(azar() % 30) - 15);
        textos.push_back(t);
    }
    for (const char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
        FormMapa f = formEjemplo(sep);
        f.MX.clear();
        f.MY.clear();
        std::string esperado;
        for (const std::string& t : textos) {
            double v = 0;
            // Texts the program does not accept with this separator are left out of the form, as a
            // single one would stop the whole page.
            try {
                v = MiStrToFloat(t, sep);
            } catch (const ErrorConversion&) {
                continue;
            }
            f.MX.push_back(t);
            f.MY.push_back(t);
            // The same text serves as X and Y, so each vertex is its value twice. The expected
            // text is built from the value and not from what was typed: "100.50" and "007.5" must
            // lose their extra zeros.
            esperado += (esperado.empty() ? "[" : ", [") + textoNumeroPunto(v) + ", " + textoNumeroPunto(v) + "]";
        }
        // Makes sure that most of the more than 20000 texts were accepted; otherwise the
        // comparison could pass with hardly anything in it.
        ASSERT_GT(f.MX.size(), 15000u);
        ScriptedPrompts p;
        EXPECT_THAT(paginaConstruccion(f, kExtremos, p), HasSubstr("[[" + esperado + "]]"));
        // The boxes are whole metres, from the numbers: large, small and negative.
        for (const auto& [x, y] : {std::pair<Lineas, Lineas>{{"1e15", "-2.5e16"}, {"0.5", "-1.5"}},
                                   {{"-447000.5", "-3"}, {"4078000.49", "12"}},
                                   {{"123456789012345.6"}, {"-0.2"}}}) {
            // The expected box is worked out again from the numbers that leeVertices reads, apart
            // from calculaBox, so the two can be compared.
            const auto vertices = leeVertices(x, y, sep);
            double minX = 99999999, minY = 99999999, maxX = 0, maxY = 0;
            for (const Punto& q : vertices) {
                minX = std::min(minX, q.x), minY = std::min(minY, q.y);
                maxX = std::max(maxX, q.x), maxY = std::max(maxY, q.y);
            }
            // std::nearbyint follows the current rounding mode, by default to the even neighbour
            // on a half: -447000.5 gives -447000.
            EXPECT_EQ(calculaBox(x, y, sep), textoNumeroPunto(std::nearbyint(minX)) + "," +
                                                 textoNumeroPunto(std::nearbyint(minY)) + "," +
                                                 textoNumeroPunto(std::nearbyint(maxX)) + "," +
                                                 textoNumeroPunto(std::nearbyint(maxY)));
        }
    }
}

TEST(PaginaWeb, LaPaginaDeUnEdificioGrandeSaleATrozos) {
    // Written piece by piece for the batch tool, the page is the same as the
    // editor's, and no piece holds much of it.
    for (const char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
        FormMapa f = formEjemplo(sep);
        auto t = [sep](double v) { return textoNumero(v, sep); };
        for (int i = 0; i < 3000; ++i) {
            // Lays the constructions out in 50 rows of 60. The steps and sizes have decimals that
            // binary represents exactly, so the texts are short and the same on both routes.
            const double x = 447000.25 + (i % 60) * 20, y = 4078000.5 + (i / 60) * 20.125;
            const char* tipo = i % 50 == 7 ? "Piscina" : "Edificación";
            // Number 7 is both a pool and a hole and number 57 is a pool but not a hole, so the
            // four combinations of type and kind all occur.
            f.Edificaciones.push_back(construccion(tipo, i % 4 == 3 ? "Interior" : "Exterior",
                                                   {t(x), t(x + 10), t(x + 10.5), t(x)}, {t(y), t(y), t(y + 9.75), t(y)}));
        }
        ScriptedPrompts p;
        const std::string entera = paginaEdificio(f, kExtremos, p);
        // Hands over the constructions one at a time, so the writer can work without being given a
        // list. It refers to f and does not copy it, and so the bad coordinate put in further down
        // is seen by this same function.
        const RecorreEdificaciones recorre = [&](const std::function<void(const EdifProp&)>& cada) {
            for (const EdifProp& e : f.Edificaciones) cada(e);
        };
        std::string atrozos;
        std::size_t trozos = 0, mayor = 0;
        // Each piece is a view, so it is copied into the result at once instead of being kept.
        escribePaginaEdificio(f, recorre, kExtremos, [&](std::string_view trozo) {
            atrozos += trozo;
            ++trozos;
            mayor = std::max(mayor, trozo.size());
        });
        EXPECT_EQ(atrozos, entera);
        EXPECT_GT(trozos, 10u);
        // Without this, a writer that built the whole page and then cut off a few small pieces
        // would pass the count above.
        EXPECT_LT(mayor, entera.size() / 10);

        // A coordinate that is not a number stops it partway, with the same error.
        f.Edificaciones[2000].coory.cambia(1, "4078x");
        EXPECT_THROW(paginaEdificio(f, kExtremos, p), ErrorConversion);
        EXPECT_THROW(escribePaginaEdificio(f, recorre, kExtremos, [](std::string_view) {}), ErrorConversion);
    }
}
