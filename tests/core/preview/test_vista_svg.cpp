// The batch tool's "vista": the preview written as SVG, end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>

#include "Ejecuta.h"
#include "preview/Svg.h"
#include "preview/VistaMultiple.h"

namespace fs = std::filesystem;

namespace {

// Fixture for the tests that run the batch tool. GoogleTest builds a new fixture object for each
// test, so the folder is set up anew each time, and TearDown deletes it with whatever the test and
// the tool wrote there.
class Vista : public ::testing::Test {
protected:
    fs::path dir = prueba::carpetaNueva("vista_svg");
    void TearDown() override { fs::remove_all(dir); }

    // Returns the full path as a string, so that a call can stand directly inside the argument
    // list given to vista().
    std::string guarda(const std::string& nombre, const std::string& texto) {
        prueba::escribe(dir / nombre, texto);
        return (dir / nombre).string();
    }
    // Each argument is quoted by itself, so that a text such as A<B&C, whose signs mean something
    // to a shell, reaches the tool as one argument.
    prueba::Resultado vista(const std::vector<std::string>& args) {
        std::string orden = prueba::comillas(GML_CLI) + " vista";
        for (const auto& a : args) orden += " " + prueba::comillas(a);
        return prueba::ejecuta(orden);
    }
    // The outline's points and the texts (x, y of their background, text).
    struct Svg {
        std::vector<std::string> trazos;
        std::vector<std::tuple<int, int, std::string>> textos;
    };
    // Reads back the parts of the drawing the tests compare. A file that does not load is noted as
    // a failure but does not stop the test: pugixml then hands out empty nodes, the loop finds
    // nothing and both lists stay empty.
    static Svg lee(const std::string& ruta) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(ruta.c_str()));
        Svg s;
        const pugi::xml_node svg = doc.child("svg");
        EXPECT_STREQ(svg.attribute("viewBox").value(), "0 0 390 390");
        for (pugi::xml_node n : svg.children()) {
            if (std::string(n.name()) == "polyline") s.trazos.push_back(n.attribute("points").value());
            if (std::string(n.name()) == "text") {
                // The nearest rect before the text is taken as its background, so the pairing
                // depends on the order of the elements in the file. With no rect before it the
                // position would read as 0, 0.
                const pugi::xml_node fondo = n.previous_sibling("rect");
                // pugixml has already undone the XML escapes here, which is why the label is
                // compared as plain A<B&C.
                s.textos.emplace_back(fondo.attribute("x").as_int(), fondo.attribute("y").as_int(), n.text().get());
            }
        }
        return s;
    }
};

}  // namespace

TEST_F(Vista, ArchivoDeCoordenadasConSusRotulos) {
    // A rectangle of 100 by 50 m given by its four corners, without repeating the first, so that
    // the closing notice looked for below has a cause.
    const std::string entrada =
        guarda("r.txt", "500000 4100000\r\n500100 4100000\r\n500100 4100050\r\n500000 4100050\r\n");
    const std::string salida = (dir / "r.svg").string();
    const prueba::Resultado r = vista({entrada, "-o", salida, "--puntos", "--referencia", "A<B&C", "--superficie"});
    ASSERT_EQ(r.codigo, 0) << r.error;
    EXPECT_NE(r.error.find("Se ha cerrado el polígono añadiendo la primera coordenada."), std::string::npos);
    const Svg s = lee(salida);
    // The 100 m of width fill x from 20 to 370, which is 3.5 units a metre, so the 50 m of height
    // take 175 units, from 108 to 283. SVG's y grows downwards: the southern side has the larger
    // y.
    EXPECT_EQ(s.trazos, std::vector<std::string>{"20,283 370,283 370,108 20,108 20,283"});
    // Point labels sit 2 units right of and below their vertex: 20,283 gives 22,285. The closing
    // point gets no fifth label. The area is 100 x 50 = 5000.
    EXPECT_EQ(s.textos, (std::vector<std::tuple<int, int, std::string>>{{22, 285, "1"},
                                                                        {372, 285, "2"},
                                                                        {372, 110, "3"},
                                                                        {22, 110, "4"},
                                                                        {183, 186, "A<B&C"},
                                                                        {171, 206, "5000 m2"}}));
    // without options: the bare outline
    ASSERT_EQ(vista({entrada, "-o", salida}).codigo, 0);
    EXPECT_TRUE(lee(salida).textos.empty());
}

TEST_F(Vista, PrimerAnilloDeUnArchivoDeParcela) {
    const std::string entrada = std::string(GML_SHARED_DIR) + "/samples/parcel/wfs_cp4_single_8429105VK1882N_25830.gml";
    const std::string salida = (dir / "p.svg").string();
    const prueba::Resultado r = vista({entrada, "-o", salida, "--superficie"});
    ASSERT_EQ(r.codigo, 0) << r.error;
    EXPECT_EQ(r.error, "");  // the ring is closed in the file
    const Svg s = lee(salida);
    ASSERT_EQ(s.trazos.size(), 1u);
    // 23 spaces separate 24 points, the repeated first one included.
    EXPECT_EQ(std::count(s.trazos[0].begin(), s.trazos[0].end(), ' '), 23);
    ASSERT_EQ(s.textos.size(), 1u);
    EXPECT_EQ(std::get<2>(s.textos[0]), "572 m2");  // the file's own area
}

TEST_F(Vista, FallosSinArchivoDeSalida) {
    // One output path serves all the cases, so a file left by any of them would also show up in
    // the checks after it.
    const std::string salida = (dir / "x.svg").string();
    struct Caso {
        std::vector<std::string> args;
        int codigo;
        const char* mensaje;
    };
    // The input files are all written while this array is built, before the first run. In the
    // first case 1.0 and 1 are the same number, so three lines give a single place. The last case
    // has good coordinates but no output option, hence code 2 instead of 1.
    const Caso casos[] = {
        {{guarda("punto.txt", "1 1\r\n1 1\r\n1.0 1\r\n"), "-o", salida}, 1, "todos los puntos coinciden"},
        {{guarda("letra.txt", "1 1\r\n2 x\r\n1 3\r\n"), "-o", salida}, 1, "La línea 2 del archivo de coordenadas ('2 x')"},
        {{guarda("vacio.txt", ""), "-o", salida}, 1, "no contiene coordenadas"},
        {{guarda("mal.gml", "<FeatureCollection><member>"), "-o", salida}, 1, "no es un XML válido"},
        {{(dir / "falta.txt").string(), "-o", salida}, 1, "falta.txt"},
        {{guarda("ok.txt", "0 0\r\n1 0\r\n1 1\r\n")}, 2, "-o"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const prueba::Resultado r = vista(c.args);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_NE(r.error.find(c.mensaje), std::string::npos) << r.error;
        EXPECT_FALSE(fs::exists(salida));
    }
}

TEST(TextoSvg, ColoresDeLosAnillos) {
    gml::TablaAux t = gml::cargaEdificaciones(
        {{1, "a", "", "", {"0", "10", "10"}, {"0", "0", "10"}}, {2, "b", "", "", {"20", "30", "30"}, {"0", "0", "10"}}});
    const std::string s = gml::textoSvg(gml::dibujaTodos(t, '.'));
    // The first ring holds the smallest x of both, so its points start at the left margin, 20.
    // That ties this colour to that ring.
    EXPECT_NE(s.find("stroke=\"#aa8800\" stroke-width=\"1\" points=\"20,"), std::string::npos) << s;
    EXPECT_NE(s.find("stroke=\"#541101\""), std::string::npos) << s;
}
