// The batch tool's "edificio" and "leer" of building files, run as a user would.
#include <gtest/gtest.h>

#include "Ejecuta.h"

namespace fs = std::filesystem;
using prueba::comillas;

namespace {

// Fixture that runs the command-line tool in a folder of its own, named after the running test.
// SetUp leaves four coordinate files there, edificio() builds a command line that refers to them
// by bare name, and cli() runs the tool with that folder as its working directory. The output file
// therefore lands in the same folder, where the tests look for it or check that it is absent.
class OrdenEdificio : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The folder is named after the current test, so two tests of this fixture do not write
        // into the same place.
        dir = prueba::carpetaNueva(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Rings as coordinate files: an exterior with a courtyard, a pool and a second exterior.
        prueba::escribe(dir / "casa.txt",
                       "447000.5 4078000.5\r\n447100.5 4078000.5\r\n447100.5 4078100.5\r\n447000.5 4078100.5\r\n");
        // This ring, like the two below, repeats its first point at the end, while casa.txt above
        // stops at its fourth corner. That difference is why a run using all four files gives
        // exactly one closing notice.
        prueba::escribe(dir / "patio.txt", "447040 4078040\r\n447060 4078040\r\n447060 4078060\r\n447040 4078040\r\n");
        prueba::escribe(dir / "piscina.txt", "447200 4078000\r\n447210 4078000\r\n447210 4078005\r\n447200 4078000\r\n");
        prueba::escribe(dir / "almacen.txt", "448000 4078000\r\n448030 4078000\r\n448030 4078030\r\n448000 4078000\r\n");
    }
    void TearDown() override {
        // After a failed check the folder stays on disk, so the inputs and the written GML can be
        // looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Runs the tool in the test's folder (no templates there: they come from the tool's own folder).
    prueba::Resultado cli(const std::string& args) {
        // The tool's path is quoted but args is not: it has to be split by the shell into separate
        // options, so a caller quotes any path inside it, as LeerUnArchivoDelCatastro does.
        return prueba::ejecutaJuntos(comillas(GML_CLI) + " " + args, dir);
    }
    // A command with the general data filled in and no construction. The extra text goes at the
    // end, so the position of an option found in edificio() is the same in edificio("--exterior
    // casa.txt"); the replacements in FallosYErroresDeUso depend on that.
    std::string edificio(const std::string& cambios = "") {
        return "edificio -o salida.gml --ref 9620123VK0192B --huso 30 --estado Proyectado --uso Oficinas "
               "--fecha 01/03/2005 --inmuebles 2 --viviendas 0 --plantas 3 --sup-total 1234,5 " +
               cambios;
    }
};

TEST_F(OrdenEdificio, EscribeElEdificioYLeerLoMuestra) {
    // The pool is given before the second exterior on purpose: the file keeps the exteriors and
    // interiors together and the pool comes back last, as construction 4.
    const auto r = cli(edificio("--exterior casa.txt --interior patio.txt --piscina piscina.txt --exterior almacen.txt"));
    ASSERT_EQ(r.codigo, 0) << r.salida;
    // The whole output is compared, so a second notice or a stray warning would also fail here.
    EXPECT_EQ(r.salida, "Se ha cerrado el polígono añadiendo la primera coordenada.\n");
    const fs::path salida = dir / "salida.gml";
    ASSERT_TRUE(fs::exists(salida));
    // Complaints that name openAirPool, and the summary line saying the file fails to validate,
    // are let through. Any other complaint fails the test with its own text.
    for (const std::string& q : prueba::quejasEsquema("bu2.xsd", {salida}))
        if (q.find("'openAirPool'") == std::string::npos && q.find("fails to validate") == std::string::npos)
            ADD_FAILURE() << q;

    // Reading back what was just written checks both commands against each other: 3 rings in the
    // building plus 1 pool must give "Edificaciones: 4", and the typed area "1234,5" returns as
    // 1234.5.
    const auto l = cli("leer salida.gml");
    ASSERT_EQ(l.codigo, 0) << l.salida;
    // Each fragment is searched for separately, so the order between fragments is not checked,
    // while a fragment of several lines fixes those lines as neighbours. casa.txt had 4 points and
    // shows 5 vertices because it was closed; almacen.txt already had its repeated point and stays
    // at 4.
    for (const char* linea : {"He encontrado 3 recintos en el edificio.\n", "He encontrado 1 piscinas en el GML.\n",
                              "Referencia: 9620123VK0192B\n", "Tipo de referencia: Referencia Catastral\n",
                              "Huso: 30\n", "Estado: Proyectado\n", "Uso principal: Oficinas\n",
                              "Fecha construcción: 01/03/2005\n", "Nº Inmuebles: 2\n", "Nº Viviendas: 0\n",
                              "Plantas sobre rasante: 3\n", "Sup. Construida Total: 1234.5\n", "Edificaciones: 4\n",
                              "Edificación 1: Nueva Edificacion 1\n  Tipo: Edificación\n  Int. / Ext.: Exterior\n"
                              "  Vértices: 5\n    447000.5 4078000.5\n    447000.5 4078100.5\n",  // clockwise
                              "Edificación 2: Nueva Edificacion 2\n  Tipo: Edificación\n  Int. / Ext.: Interior\n",
                              "Edificación 3: Nueva Edificacion 3\n  Tipo: Edificación\n  Int. / Ext.: Exterior\n"
                              "  Vértices: 4\n    448000 4078000\n",
                              "Edificación 4: 9620123VK0192B_PI.1\n  Tipo: Piscina\n  Int. / Ext.: Exterior\n"})
        EXPECT_NE(l.salida.find(linea), std::string::npos) << linea << "\n---\n" << l.salida;
}

TEST_F(OrdenEdificio, LeerUnArchivoDelCatastro) {
    const auto l = cli("leer " + comillas(GML_SHARED_DIR "/samples/building/bu2_single_9642901VK3794B_25830.gml"));
    ASSERT_EQ(l.codigo, 0) << l.salida;
    // The three lines are searched for as one text, so they must follow one another in this order.
    EXPECT_NE(l.salida.find("Referencia: 9642901VK3794B\nTipo de referencia: Referencia Catastral\nHuso: 30\n"),
              std::string::npos)
        << l.salida;
    EXPECT_NE(l.salida.find("Edificaciones: 3\n"), std::string::npos);
    EXPECT_NE(l.salida.find("Edificación 3: Nueva Edificacion 3\n  Tipo: Edificación\n  Int. / Ext.: Interior\n"),
              std::string::npos);
}

// Exit code 1 stands for data the tool refuses or a file it cannot use, and 2 for a badly formed
// command. Neither may leave an output file behind.
TEST_F(OrdenEdificio, FallosYErroresDeUso) {
    struct Caso {
        const char* nombre;
        std::string args;
        int codigo;
        const char* mensaje;
    };
    // The replacements are by position and length: "--inmuebles 2" has 13 characters and the date
    // has 10. A change to the base command in edificio() must keep those two texts, or the find
    // and the length no longer match.
    const Caso casos[] = {
        {"comprobación", edificio("--exterior casa.txt").replace(edificio().find("--inmuebles 2"), 13, "--inmuebles 0"),
         1, "Error. El número de inmuebles debe de ser un entero mayor o igual a 1."},
        {"primera interior", edificio("--interior patio.txt --exterior casa.txt"), 1,
         "Error. La primera edificación debe ser exterior."},
        {"fecha", edificio("--exterior casa.txt").replace(edificio().find("01/03/2005"), 10, "2005-03-01"), 1,
         "'2005-03-01' no es una fecha válida"},
        {"archivo que falta", edificio("--exterior nada.txt"), 1, "nada.txt"},
        {"sin construcciones", edificio(), 2, "edificio necesita al menos una construcción"},
        {"sin fecha", "edificio -o s.gml --ref R --inmuebles 1 --viviendas 1 --plantas 1 --sup-total 1 --exterior casa.txt",
         2, "Falta la opción --fecha."},
        {"opción desconocida", edificio("--exterior casa.txt --patio patio.txt"), 2, "Argumento inesperado: --patio."},
        {"sin valor", edificio("--exterior casa.txt --piscina"), 2, "Falta el valor de --piscina."},
    };
    // All the cases share one folder, since SetUp runs once for the test. A file left by one case
    // would make the later ones fail as well.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = cli(c.args);
        EXPECT_EQ(r.codigo, c.codigo) << r.salida;
        EXPECT_NE(r.salida.find(c.mensaje), std::string::npos) << r.salida;
        EXPECT_FALSE(fs::exists(dir / "salida.gml"));
        // The case without a date writes its own command with "-o s.gml", so both output names are
        // checked.
        EXPECT_FALSE(fs::exists(dir / "s.gml"));
    }
}

}  // namespace
