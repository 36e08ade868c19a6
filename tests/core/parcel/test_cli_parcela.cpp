// The batch tool's "parcela" and "leer", run as a user would run them.
#include <gtest/gtest.h>

#include <filesystem>

#include "Ejecuta.h"
#include "app/Textos.h"

namespace fs = std::filesystem;
using V = std::vector<std::string>;

namespace {

const std::string kCli = GML_CLI;

// Each test runs the tool as a separate process inside a folder of its own, so it sees what a user
// would see: the exit code, the two output streams and the files left behind. Relative names such
// as p.gml resolve in that folder, and tests can reuse them without colliding.
class CliParcela : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The folder takes the running test's name, so a fixture sharing this prefix must not
        // repeat a test name.
        dir = prueba::carpetaNueva(std::string("cli_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path archivo(const std::string& nombre, const std::string& texto) {
        prueba::escribe(dir / nombre, texto);
        return dir / nombre;
    }
    // Runs the tool in the test's folder, which holds no template.
    prueba::Resultado cli(const std::string& argumentos) { return prueba::ejecuta(prueba::comillas(kCli) + " " + argumentos, dir); }
};

// Despite its name, a 10.5 by 20.5 rectangle. It is left open and has one decimal comma and CRLF
// line ends, so a successful run reports two notices: commas replaced, then outline closed.
const std::string kCuadrado = "447000 4078000\r\n447010,5 4078000\r\n447010.5 4078020.5\r\n447000 4078020.5\r\n";

}  // namespace

TEST_F(CliParcela, ParcelaYLeerDeVuelta) {
    archivo("c.txt", kCuadrado);
    auto r = cli("parcela c.txt -o p.gml --ref 1234567AB1234C");
    EXPECT_EQ(r.codigo, 0) << r.error;
    // Notices go to the error stream even when the exit code is 0, in the order the steps happen.
    EXPECT_EQ(r.errores, (V{gml::textos::comasSustituidas, gml::textos::poligonoCerrado}));
    EXPECT_EQ(r.salida, "");

    r = cli("leer p.gml");
    EXPECT_EQ(r.codigo, 0) << r.error;
    EXPECT_TRUE(r.errores.empty());
    // The area is 10.5 × 20.5 = 215.25. Without --otra and --huso the type is catastral and the
    // zone 30. The input runs counterclockwise, so the order is reversed while the first vertex
    // stays first.
    EXPECT_EQ(r.salida,
              "referencia: 1234567AB1234C\ntipo: catastral\nsuperficie: 215.25\nhuso: 30\n"
              "447000 4078000\n447000 4078020.5\n447010.5 4078020.5\n447010.5 4078000\n447000 4078000\n");  // clockwise

    // the surface as given, a new reference, another zone: in zone 28 the
    // outline falls outside Spain, so nothing is saved unless --forzar
    const std::string antes = prueba::leeTodo(dir / "p.gml");
    r = cli("parcela c.txt --otra -o p.gml --huso 28 --sup 1234,56789 --ref NUEVA");
    EXPECT_EQ(r.codigo, 1) << r.error;
    EXPECT_NE(r.error.find("fuera de España"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("La superficie indicada (1234.5679 m²) no coincide con el área del contorno (215.25 m²)"),
              std::string::npos)
        << r.error;
    // A refused save must leave the previous file's content as it was.
    EXPECT_EQ(prueba::leeTodo(dir / "p.gml"), antes);
    r = cli("parcela c.txt --otra -o p.gml --huso 28 --sup 1234,56789 --ref NUEVA --forzar");
    EXPECT_EQ(r.codigo, 0) << r.error;
    r = cli("leer p.gml");
    // Compares only the header, up to the first coordinate. The given area wins over the computed
    // one, rounded to four decimals: 1234,56789 becomes 1234.5679.
    EXPECT_EQ(r.salida.substr(0, r.salida.find("447000")),
              "referencia: NUEVA\ntipo: otra\nsuperficie: 1234.5679\nhuso: 28\n");
    EXPECT_NE(prueba::leeTodo(dir / "p.gml").find("EPSG/0/32628"), std::string::npos);
}

TEST_F(CliParcela, ComprobacionesQueFallan) {
    archivo("dos.txt", "1 1\n2 2\n");
    archivo("alineados.txt", "0 0\n1 1\n2 2\n");
    archivo("c.txt", kCuadrado);
    struct Caso {
        const char* argumentos;
        V errores;  // empty: only check that there is one line
    };
    // The expected lines also pin the order of the checks: a bad area or reference stops the run
    // before the outline is closed, so no closing notice appears, while an output folder that
    // doesn't exist is only noticed after both notices.
    const Caso casos[] = {
        {"parcela dos.txt -o p.gml", {gml::textos::minimoTresCoordenadas}},
        {"parcela dos.txt -o p.gml --sup 3", {gml::textos::minimoTresCoordenadas}},
        {"parcela c.txt -o p.gml --sup abc", {gml::textos::comasSustituidas, gml::textos::superficieNoNumero}},
        {"parcela c.txt -o p.gml --ref 'A B'", {gml::textos::comasSustituidas, gml::textos::caracteresReferencia}},
        // the validator's findings, then the refusal to save
        {"parcela alineados.txt -o p.gml",
         {gml::textos::poligonoCerrado,
          "Error | Contorno | 0 0 | El anillo no tiene área: todos sus vértices están en una misma línea.", "",
          "Error. No se guarda el archivo porque la comprobación ha encontrado errores; corríjalos o use --forzar "
          "para guardarlo de todos modos."}},
        {"parcela no_existe.txt -o p.gml", {""}},
        {"parcela c.txt -o no_hay/p.gml", {gml::textos::comasSustituidas, gml::textos::poligonoCerrado, ""}},
        {"leer no_existe.gml", {""}},
        {"leer c.txt", {""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos);
        auto r = cli(c.argumentos);
        EXPECT_EQ(r.codigo, 1);
        // Must stop here on a mismatch, since the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(r.errores.size(), c.errores.size()) << r.error;
        for (std::size_t i = 0; i < c.errores.size(); ++i)
            if (!c.errores[i].empty()) EXPECT_EQ(r.errores[i], c.errores[i]);
        EXPECT_FALSE(fs::exists(dir / "p.gml"));
        EXPECT_EQ(r.salida, "");
    }
}

// Misuse of the command line exits with 2, unlike the 1 of bad data. The last case names two files
// that don't exist and still gets 2, so arguments are counted before anything is opened.
TEST_F(CliParcela, ErroresDeUso) {
    archivo("c.txt", kCuadrado);
    for (const char* argumentos : {"parcela c.txt", "parcela -o p.gml", "parcela c.txt otra.txt -o p.gml",
                                   "parcela c.txt -o p.gml --zona 30", "parcela c.txt -o p.gml --ref", "leer",
                                   "leer a.gml b.gml"}) {
        SCOPED_TRACE(argumentos);
        auto r = cli(argumentos);
        EXPECT_EQ(r.codigo, 2);
        ASSERT_FALSE(r.errores.empty());
        EXPECT_NE(r.error.find("Uso: generador-gml-cli"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "p.gml"));
    }
}

// The template of the working directory comes before the program's own.
TEST_F(CliParcela, PlantillaDeLaCarpetaDeTrabajo) {
    archivo("c.txt", kCuadrado);
    std::string plantilla = prueba::leeTodo(fs::path(GML_SOURCE_DIR) / "templates" / "BASE_PARCELAS.XML");
    // Marks the template inside its first comment, which leaves the elements alone yet shows up in
    // the saved file. The template must contain a comment, or replace throws.
    plantilla.replace(plantilla.find("<!--"), 4, "<!--PROPIA ");
    archivo("BASE_PARCELAS.XML", plantilla);
    auto r = cli("parcela c.txt -o p.gml");
    EXPECT_EQ(r.codigo, 0) << r.error;
    EXPECT_NE(prueba::leeTodo(dir / "p.gml").find("<!--PROPIA "), std::string::npos);

    // A malformed template in the working folder is an error naming it; the tool does not fall
    // back to its own.
    archivo("BASE_PARCELAS.XML", "<roto>");
    r = cli("parcela c.txt -o q.gml");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.error.find("BASE_PARCELAS.XML"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "q.gml"));
}

TEST_F(CliParcela, LeerVariasParcelasAvisa) {
    auto r = cli("leer " + prueba::comillas(std::string(GML_SHARED_DIR) + "/samples/parcel/wfs_cp4_multi29_25830.gml"));
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.errores, (V{"¡Atención! GML con varias geometrias definidas. Sólo se cargará la primera.",
                            "¡Atención! GML con varias superficies definidas. Sólo se cargará la primera."}));
    // Comparing the whole output proves that no parcel after the first is printed.
    EXPECT_EQ(r.salida,
              "referencia: 2041508TP7124S\ntipo: catastral\nsuperficie: 970\nhuso: 30\n"
              "271863.9 4814037.88\n271857.19 4814056.72\n271902.87 4814073.01\n271909.59 4814054.17\n"
              "271863.9 4814037.88\n");
}
