// The batch tool's "mapa": the page of a building file or of a parcel file,
// written without opening it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "Ejecuta.h"
#include "app/Archivos.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using prueba::comillas;

namespace {

// Runs "mapa" without the variables that move the page's scripts and services
// (in `carpeta` when given).
prueba::Resultado mapa(const std::string& argumentos, const fs::path& carpeta = {}) {
    // The variables are removed even if the machine running the tests has them set; otherwise the
    // fixed addresses expected in the pages would depend on the environment.
    return prueba::ejecutaJuntos("env -u GML_MAPA_LIB -u GML_MAPA_ORTO -u GML_MAPA_CATASTRO " +
                                 comillas(GML_CLI) + " mapa " + argumentos, carpeta);
}

// Gives the first group of every match, in the order of the text. The pattern needs at least one
// group: without it each match would still be counted, but as an empty string.
std::vector<std::string> todas(const std::string& texto, const std::string& patron) {
    std::vector<std::string> r;
    const std::regex re(patron);
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), re); it != std::sregex_iterator(); ++it)
        r.push_back((*it)[1]);
    return r;
}

const std::string kMuestras = std::string(GML_SHARED_DIR) + "/samples/";

// Each test gets its own fixture, with the folder made before it and removed after it, also when
// an ASSERT ends the test early.
class MapaCli : public ::testing::Test {
protected:
    fs::path carpeta;
    void SetUp() override { carpeta = prueba::carpetaNueva("mapa_cli"); }
    void TearDown() override { fs::remove_all(carpeta); }
    std::string ruta(const char* nombre) const { return (carpeta / nombre).string(); }
};

}  // namespace

TEST_F(MapaCli, EdificioConTodasSusConstrucciones) {
    struct Caso { const char* archivo; const char* epsg; std::vector<std::string> colores; const char* centro; };
    // An empty list of colours or a null centre means that the value is not checked for that file;
    // the rest of the checks still apply to it.
    const Caso casos[] = {
        {"building/bu2_single_9642901VK3794B_25830.gml", "25830", {"#FF0000", "#FFFFFF", "#FFFFFF"},
         "[439552.56, 4474021.21]"},
        {"building/bu2_single_with_pool_25830.gml", "25830", {"#FF0000", "#00FFFF"}, nullptr},
        {"building/atom_bu2_buildings_canarias_32628.gml", "32628", {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const auto r = mapa(comillas(kMuestras + c.archivo) + " -o " + comillas(ruta("pagina.html")));
        ASSERT_EQ(r.codigo, 0) << r.salida;
        const std::string pagina = gml::leeArchivo(ruta("pagina.html"));
        EXPECT_THAT(pagina, HasSubstr("proj4.defs('EPSG:" + std::string(c.epsg) + "'"));
        EXPECT_THAT(pagina, HasSubstr("https://unpkg.com/leaflet@1.2.0/dist/leaflet.js"));
        // The last nine characters are the seven of the closing tag plus CR and LF, so a page cut
        // short or written with plain line feeds fails here.
        EXPECT_EQ(pagina.substr(pagina.size() - 9), "</html>\r\n");
        const auto colores = todas(pagina, "'color': '(#[0-9A-F]{6})'");
        if (!c.colores.empty()) EXPECT_EQ(colores, c.colores);
        // Each polygon variable goes with one colour, so the two counts must agree even where the
        // colours themselves are not listed. The building with a pool gives two of each.
        EXPECT_EQ(todas(pagina, "var (poligono[0-9]+) = ").size(), colores.size());
        if (c.centro) EXPECT_THAT(pagina, HasSubstr(std::string("proj4(EPSG,utm,") + c.centro + ");"));
    }
}

TEST_F(MapaCli, ParcelaConSuPrimerAnillo) {
    // Its position list holds one pair per line.
    const auto r =
        mapa(comillas(kMuestras + "parcel/wfs_cp4_single_6362209CF9666S_25831.gml") + " -o " + comillas(ruta("p.html")));
    ASSERT_EQ(r.codigo, 0) << r.salida;
    const std::string pagina = gml::leeArchivo(ruta("p.html"));
    EXPECT_THAT(pagina, HasSubstr("var poligono1 = {"));
    EXPECT_THAT(pagina, HasSubstr("proj4.defs('EPSG:25831'"));
    // The page writes numbers, not the texts of the file: 396357.3510 4566097.0940 comes out
    // without its final zeros.
    EXPECT_THAT(pagina, HasSubstr("[[[396357.351, 4566097.094], "));
    // A pair counts when a comma or the end of the ring follows it; the second alternative is what
    // catches the last one. The 24 include the closing vertex.
    EXPECT_EQ(todas(pagina, "(\\[[0-9.]+, [0-9.]+\\])(, |\\]\\])").size(), 24u);  // every pair of the ring
}

TEST_F(MapaCli, ErroresSinPagina) {
    // The last number has a letter in it, so the file is well-formed XML and fails only when its
    // coordinates are converted.
    prueba::escribe(ruta("malo.gml"),
                    "<?xml version=\"1.0\"?>\n<FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\">"
                    "<gml:Surface srsName=\"urn:ogc:def:crs:EPSG::25830\"><gml:posList>447000 4078000 "
                    "447010 4078000 447010 4078x10</gml:posList></gml:Surface></FeatureCollection>\n");
    prueba::escribe(ruta("vacio.gml"), "<?xml version=\"1.0\"?>\n<FeatureCollection/>\n");
    prueba::escribe(ruta("p.html"), "anterior");
    // Code 1 is for an input that cannot be turned into a page, and the message quotes the text
    // that is not a number.
    auto r = mapa(comillas(ruta("malo.gml")) + " -o " + comillas(ruta("p.html")));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_THAT(r.salida, HasSubstr("'4078x10'"));
    r = mapa(comillas(ruta("vacio.gml")) + " -o " + comillas(ruta("p.html")));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_THAT(r.salida, HasSubstr("Error."));
    EXPECT_EQ(gml::leeArchivo(ruta("p.html")), "anterior");  // nothing written over the old page
    // Code 2 is for an incomplete command line, here without -o and next without an input. This
    // same file gave 1 above, so the arguments are checked before the file's contents.
    EXPECT_EQ(mapa(comillas(ruta("malo.gml"))).codigo, 2);
    EXPECT_EQ(mapa("-o " + comillas(ruta("p.html"))).codigo, 2);
    // A missing input file is an error of the data, with code 1, because the command line itself
    // is complete.
    EXPECT_EQ(mapa(comillas(ruta("no_existe.gml")) + " -o " + comillas(ruta("p.html"))).codigo, 1);
}

TEST_F(MapaCli, LosScriptsDelMapaJuntoALaPagina) {
    // The scripts (and the copy of the map library) where the tool is run, as
    // a user has them beside the program.
    const char* const scripts[] = {"leaflet.wms.js", "Proj4Leaflet/lib/proj4-compressed.js",
                                   "Proj4Leaflet/src/proj4leaflet.js"};
    const fs::path origen = carpeta / "origen";
    auto crea = [](const fs::path& ruta, const std::string& texto) {
        fs::create_directories(ruta.parent_path());
        prueba::escribe(ruta, texto);
    };
    for (const char* s : scripts) crea(origen / s, "de origen");
    // The library is put within reach as well, so that the last check means something: finding a
    // copy must not change the address the page loads it from.
    crea(origen / "leaflet@1.2.0/dist/leaflet.js", "biblioteca");
    for (const char* c : {"sin_scripts", "propios", "error"}) fs::create_directories(carpeta / c);
    // Both texts are nine characters long, so comparing sizes could not tell the user's scripts
    // from those of origen; only their contents show whether they were overwritten.
    for (const char* s : scripts) crea(carpeta / "propios" / s, "mi propio");  // newer, of the same size
    prueba::escribe(carpeta / "malo.gml", "<?xml version=\"1.0\"?>\n<FeatureCollection/>\n");
    const std::string edificio = kMuestras + "building/bu2_single_with_pool_25830.gml";

    struct Caso { std::string entrada; const char* carpeta; int codigo; const char* scripts; };
    const Caso casos[] = {
        {edificio, "sin_scripts", 0, "de origen"},  // copied from where they are found
        {edificio, "propios", 0, "mi propio"},      // the folder's own are kept
        {ruta("malo.gml"), "error", 1, nullptr},    // no page, nothing copied
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carpeta);
        const fs::path junto = carpeta / c.carpeta;
        // The tool runs inside origen but writes its page in another folder, which keeps the place
        // where scripts are found apart from the place they are copied to. The paths given must
        // therefore not depend on the working directory.
        const auto r = mapa(comillas(c.entrada) + " -o " + comillas((junto / "p.html").string()), origen);
        EXPECT_EQ(r.codigo, c.codigo) << r.salida;
        for (const char* s : scripts) {
            SCOPED_TRACE(s);
            if (c.scripts)
                EXPECT_EQ(prueba::leeTodo(junto / s), c.scripts);
            else
                EXPECT_FALSE(fs::exists(junto / s));
        }
    }
    // The page is the same as before: the map library still comes from its host.
    EXPECT_THAT(gml::leeArchivo(ruta("sin_scripts/p.html")), HasSubstr("https://unpkg.com/leaflet@1.2.0/dist/leaflet.js"));
}

TEST_F(MapaCli, EdificioConUnNumeroMaloNoCambiaLaPaginaAnterior) {
    // The page of a building is written as it is made: a coordinate that is not
    // a number, far into the file, leaves the old page as it was and no
    // temporary file behind.
    std::string recintos;
    // The patches lie on a grid 20 m apart, 100 to a row. Number 4000 falls at x = 447000 and y =
    // 4078800, and its second vertex gets the bad text, so 4000 good patches come before the
    // failure.
    for (int i = 0; i < 5000; ++i) {
        const std::string x = std::to_string(447000 + (i % 100) * 20), y = std::to_string(4078000 + (i / 100) * 20);
        const std::string y2 = i == 4000 ? "4078x10" : y;
        recintos += "<gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList>" + x + " " + y + " " + x + " " +
                    y2 + " " + x + " " + y + "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch>";
    }
    // The bu-ext2d Building element makes this a building file, whose page is produced in a
    // different way from a parcel's.
    prueba::escribe(ruta("grande.gml"),
                    "<?xml version=\"1.0\"?>\n<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                    "xmlns:bu-ext2d=\"http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0\"><gml:featureMember>"
                    "<bu-ext2d:Building><gml:Surface srsName=\"urn:ogc:def:crs:EPSG::25830\"><gml:patches>" +
                        recintos + "</gml:patches></gml:Surface></bu-ext2d:Building></gml:featureMember>"
                                   "</gml:FeatureCollection>\n");
    // The page has a folder to itself, away from grande.gml, so that anything else found there
    // afterwards was left by the tool.
    fs::create_directories(carpeta / "paginas");
    prueba::escribe(carpeta / "paginas" / "p.html", "anterior");
    const auto r = mapa(comillas(ruta("grande.gml")) + " -o " + comillas(ruta("paginas/p.html")));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_THAT(r.salida, HasSubstr("'4078x10'"));
    EXPECT_EQ(gml::leeArchivo(ruta("paginas/p.html")), "anterior");
    std::vector<std::string> archivos;
    for (const auto& e : fs::directory_iterator(carpeta / "paginas")) archivos.push_back(e.path().filename().string());
    // With a single name expected, the unspecified order of a directory listing does not matter.
    EXPECT_EQ(archivos, std::vector<std::string>{"p.html"});
}
