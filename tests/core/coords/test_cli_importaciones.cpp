// The batch tool's imports, run as a user would: a parcel from a drawing's
// hatch, a building's constructions from drawings' polylines and LIST text with
// their marks, each file read back with "leer".
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "DibujosDxf.h"
#include "Ejecuta.h"
#include "app/Textos.h"

namespace fs = std::filesystem;
using prueba::comillas;
using V = std::vector<std::string>;

namespace {

class CliImportaciones : public ::testing::Test {
protected:
    static inline fs::path dir;

    static void SetUpTestSuite() {
        dir = prueba::carpetaNueva("cli_importaciones");
        ASSERT_EQ(escribeDibujosDxf(dir.string()), "");
        fs::copy_file(dir / "ezdxf_hatch.dxf", dir / "HATCH.DXF");
        // One vertex more precise than the drawings keep; LIST values are taken as written.
        prueba::escribe(dir / "list.txt",
                        "LWPOLYLINE  Layer: \"0\"\r\n"
                        "          at point  X=447123.45678  Y=4078123.12345  Z=   0.0000\r\n"
                        "          at point  X=447223.1  Y=4078123.2  Z=   0.0000\r\n"
                        "          at point  X=447223.15  Y=4078223.987654  Z=   0.0000\r\n");
        prueba::escribe(dir / "sin_vertices.txt", "LWPOLYLINE  Layer: \"0\"\r\n");
        prueba::escribe(dir / "almacen.txt", "448000 4078000\r\n448030 4078000\r\n448030 4078030\r\n448000 4078000\r\n");
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    void TearDown() override {
        fs::remove(dir / "p.gml");
        fs::remove(dir / "e.gml");
    }

    // Runs the tool in the folder of the drawings.
    static prueba::Resultado cli(const std::string& argumentos) {
        return prueba::ejecuta(comillas(GML_CLI) + " " + argumentos, dir);
    }
    static std::string edificio(const std::string& importaciones) {
        return "edificio -o e.gml --ref 9620123VK0192B --fecha 01/03/2005 --inmuebles 2 --viviendas 0 --plantas 3 "
               "--sup-total 1234,5 " +
               importaciones;
    }
};

}  // namespace

// The hatch's outline rounded to four decimals (a fifth decimal of 5 does not
// round up), closed when the drawing left it open.
TEST_F(CliImportaciones, ParcelaDelSombreadoDeUnDibujo) {
    struct Caso {
        const char* dibujo;
        V avisos;
    };
    const Caso casos[] = {
        {"ezdxf_hatch.dxf", {gml::textos::poligonoCerrado}},
        {"gdal_hatch.dxf", {}},  // GDAL closes the ring itself
        {"HATCH.DXF", {gml::textos::poligonoCerrado}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dibujo);
        auto r = cli(std::string("parcela ") + c.dibujo + " -o p.gml --ref 1234567AB1234C");
        EXPECT_EQ(r.codigo, 0) << r.error;
        EXPECT_EQ(r.errores, c.avisos);
        r = cli("leer p.gml");
        EXPECT_EQ(r.codigo, 0) << r.error;
        EXPECT_EQ(r.salida,
                  "referencia: 1234567AB1234C\ntipo: catastral\nsuperficie: 10027.6993\nhuso: 30\n"
                  "447123.4568 4078123.1234\n447123.4 4078223.5\n447223.15 4078223.9877\n447223.1 4078123.2\n"
                  "447123.4568 4078123.1234\n");  // written clockwise from the same first vertex
        fs::remove(dir / "p.gml");
    }
}

// Each polyline, then each LIST file, one construction in that order before
// those of the command line; the marks give their kinds. Read back, the pools
// come after the buildings.
TEST_F(CliImportaciones, EdificioDeDibujosYListas) {
    struct Caso {
        const char* nombre;
        std::string importaciones;
        V avisos;  // about the first construction, the one the editor would show
        V fragmentos;  // of what "leer" shows
    };
    const Caso casos[] = {
        {"marcas",
         "--dxf ezdxf_polilineas.dxf --marcas E,I,P",
         {gml::textos::poligonoCerrado},
         {"Edificaciones: 3\n",
          "Edificación 1: Nueva Edificacion 1\n  Tipo: Edificación\n  Int. / Ext.: Exterior\n  Vértices: 5\n"
          "    447000.5 4078000.25\n    447000.5 4078100.75\n    447100.5 4078100.75\n",  // clockwise
          "Edificación 2: Nueva Edificacion 2\n  Tipo: Edificación\n  Int. / Ext.: Interior\n  Vértices: 4\n"
          "    447010.5 4078010.5\n",
          "Edificación 3: 9620123VK0192B_PI.1\n  Tipo: Piscina\n  Int. / Ext.: Exterior\n  Vértices: 4\n"
          "    447050.1234 4078050.9876\n    447060.5 4078060.5\n    447060.5 4078050.9876\n"}},
        // All exterior, the courtyard and the pool overlap the house: saved only with --forzar.
        {"sin marcas, todas exteriores",
         "--dxf gdal_polilineas.dxf --forzar",
         {},
         {"Edificaciones: 3\n", "Edificación 2: Nueva Edificacion 2\n  Tipo: Edificación\n  Int. / Ext.: Exterior\n",
          "Edificación 3: Nueva Edificacion 3\n  Tipo: Edificación\n  Int. / Ext.: Exterior\n  Vértices: 4\n"
          "    447050.1234 4078050.9876\n"}},
        {"dibujo, LIST y orden",
         "--exterior almacen.txt --list list.txt --dxf gdal_polilineas.dxf --marcas " + comillas("e, i,P ,E"),
         {},
         {"Edificaciones: 5\n",
          "Edificación 2: Nueva Edificacion 2\n  Tipo: Edificación\n  Int. / Ext.: Interior\n",
          "Edificación 3: Nueva Edificacion 3\n  Tipo: Edificación\n  Int. / Ext.: Exterior\n  Vértices: 4\n"
          "    447123.45678 4078123.12345\n    447223.15 4078223.987654\n    447223.1 4078123.2\n"
          "    447123.45678 4078123.12345\n",  // clockwise
          "Edificación 4: Nueva Edificacion 4\n  Tipo: Edificación\n  Int. / Ext.: Exterior\n  Vértices: 4\n"
          "    448000 4078000\n",
          "Edificación 5: 9620123VK0192B_PI.1\n  Tipo: Piscina\n  Int. / Ext.: Exterior\n"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto r = cli(edificio(c.importaciones));
        ASSERT_EQ(r.codigo, 0) << r.error;
        for (const std::string& aviso : c.avisos)
            EXPECT_NE(r.error.find(aviso), std::string::npos) << aviso << "\n---\n" << r.error;
        if (c.avisos.empty()) EXPECT_EQ(r.error.find(gml::textos::poligonoCerrado), std::string::npos) << r.error;
        r = cli("leer e.gml");
        ASSERT_EQ(r.codigo, 0) << r.error;
        for (const std::string& f : c.fragmentos)
            EXPECT_NE(r.salida.find(f), std::string::npos) << f << "\n---\n" << r.salida;
        fs::remove(dir / "e.gml");
    }
}

// Which hatch is loaded, and what was left out, in one message; arcs and
// blocks placed; R12 polylines as constructions.
TEST_F(CliImportaciones, SombreadoElegidoYLoQueSeDejaFuera) {
    struct Caso {
        std::string args;
        V avisos;
        std::string vertices;
    };
    const std::string cuadrado = "447000 4078000\n447000 4078030\n447040 4078030\n447040 4078000\n447000 4078000\n";  // written clockwise
    const Caso casos[] = {
        // the island a hole, counter-clockwise after the clockwise exterior;
        // each ring closed with its own message
        {"isla.dxf",
         {std::string("Contorno exterior: ") + gml::textos::poligonoCerrado,
          std::string("Hueco 1: ") + gml::textos::poligonoCerrado},
         cuadrado + "hueco: 1\n447010 4078010\n447020 4078010\n447020 4078020\n447010 4078020\n447010 4078010\n"},
        {"tres_hatches.dxf --sombreado 2",
         {"El dibujo tiene 3 sombreados: se ha cargado el segundo; los otros 2 no se han cargado.",
          gml::textos::poligonoCerrado},
         "447100 4078000\n447100 4078030\n447140 4078030\n447140 4078000\n447100 4078000\n"},
        {"semilla.dxf", {gml::textos::poligonoCerrado}, cuadrado},
        {"gdal_hueco.dxf",
         {},
         "440172 4078000\n440172 4078030\n440181 4078030\n440181 4078000\n440172 4078000\n"
         "hueco: 1\n440174 4078010\n440176 4078010\n440176 4078020\n440174 4078020\n440174 4078010\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args);
        auto r = cli("parcela " + c.args + " -o p.gml --ref 1234567AB1234C");
        ASSERT_EQ(r.codigo, 0) << r.error;
        EXPECT_EQ(r.errores, c.avisos);
        r = cli("leer p.gml");
        EXPECT_NE(r.salida.find(c.vertices), std::string::npos) << r.salida;
        fs::remove(dir / "p.gml");
    }
    // The half circle on top of the hatch: its area within the 2 cm rule.
    auto r = cli("parcela bordes_arco.dxf -o p.gml");
    ASSERT_EQ(r.codigo, 0) << r.error;
    r = cli("leer p.gml");
    const std::size_t p = r.salida.find("superficie: ");
    ASSERT_NE(p, std::string::npos);
    const double superficie = std::stod(r.salida.substr(p + 12));
    EXPECT_NEAR(superficie, 1200 + M_PI * 200, 1.0);
    EXPECT_LT(superficie, 1200 + M_PI * 200);
    fs::remove(dir / "p.gml");

    // The block's squares are marked only to be told apart; the fourth is not
    // inside the third, which the check before saving reports.
    r = cli(edificio("--dxf r12.dxf --dxf bloques.dxf --marcas E,I,E,I --forzar"));
    ASSERT_EQ(r.codigo, 0) << r.error;
    r = cli("leer e.gml");
    for (const char* f : {"Edificaciones: 4\n", "    447010 4078010\n    447020 4078010\n", "    446970 4078040\n",
                          "    447105 4078005\n    447125 4078005\n"})
        EXPECT_NE(r.salida.find(f), std::string::npos) << f << "\n---\n" << r.salida;
}

TEST_F(CliImportaciones, ErroresNoEscribenNada) {
    struct Caso {
        std::string args;
        int codigo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"parcela ezdxf_polilineas.dxf -o p.gml", 1,
         "El dibujo \"ezdxf_polilineas.dxf\" no tiene sombreados (HATCH); tiene 3 polilíneas: cárguelo desde el editor "
         "de edificios o sombréelo."},
        {"parcela binario.dxf -o p.gml", 1, "El dibujo \"binario.dxf\" está guardado como DXF binario"},
        {"parcela tres_hatches.dxf -o p.gml --sombreado 4", 1,
         "El dibujo \"tres_hatches.dxf\" tiene 3 sombreados: no hay sombreado 4."},
        {"parcela tres_hatches.dxf -o p.gml --sombreado 0", 2, "--sombreado necesita el número de un sombreado"},
        {"parcela tres_hatches.dxf -o p.gml --sombreado uno", 2, "--sombreado necesita el número de un sombreado"},
        {"parcela almacen.txt -o p.gml --sombreado 2", 2, "--sombreado sólo sirve con un dibujo .dxf."},
        {"parcela falta.dxf -o p.gml", 1, "Error al cargar el fichero."},
        {edificio("--dxf ezdxf_polilineas.dxf --marcas E,I"), 1,
         "Hay 3 construcciones importadas y 2 marcas: debe haber una marca por construcción."},
        {edificio("--dxf ezdxf_polilineas.dxf --marcas E,X,P"), 1,
         "Marca desconocida \"X\": use E (exterior), I (interior) o P (piscina)."},
        {edificio("--dxf ezdxf_polilineas.dxf --marcas I,E,E"), 1, "Error. La primera edificación debe ser exterior."},
        {edificio("--dxf ezdxf_hatch.dxf"), 1,
         "El dibujo \"ezdxf_hatch.dxf\" no tiene polilíneas (LWPOLYLINE o POLYLINE); tiene 1 sombreado: cárguelo desde "
         "el editor de parcelas o dibuje cada construcción como una polilínea cerrada."},
        {edificio("--list sin_vertices.txt"), 1, "El archivo \"sin_vertices.txt\" no tiene ninguna línea con \"X=\"."},
        {edificio("--list falta.txt"), 1, "falta.txt"},
        {edificio("--marcas E --exterior almacen.txt"), 2, "--marcas necesita --dxf o --list.\nUso: generador-gml-cli"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args);
        const auto r = cli(c.args);
        EXPECT_EQ(r.codigo, c.codigo) << r.error;
        EXPECT_NE(r.error.find(c.mensaje), std::string::npos) << r.error;
        EXPECT_FALSE(fs::exists(dir / "p.gml"));
        EXPECT_FALSE(fs::exists(dir / "e.gml"));
    }
}
