// The batch tool with parcels that have holes, and with files of other kinds:
// "parcela" from a hatch with islands (GDAL's drawing of a real parcel with 3
// holes) and with --hueco, "leer" printing each hole, "vista" drawing them,
// and "leer" of the cadastre's zoning and building parts and of GDAL's GML.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "Ejecuta.h"
#include "app/Textos.h"

namespace fs = std::filesystem;
using V = std::vector<std::string>;

namespace {

const std::string kCli = GML_CLI;
const fs::path kReal = fs::path(GML_SHARED_DIR) / "realdata" / "interop2";

class CliHuecos : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = prueba::carpetaNueva(std::string("cli_huecos_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }
    prueba::Resultado cli(const std::string& argumentos) {
        return prueba::ejecuta(prueba::comillas(kCli) + " " + argumentos, dir);
    }
    // The lines of "leer" after "hueco: N" up to the next hole or the end.
    static std::vector<std::size_t> verticesPorHueco(const std::string& salida) {
        std::vector<std::size_t> r;
        std::istringstream s(salida);
        for (std::string l; std::getline(s, l);) {
            if (l.rfind("hueco: ", 0) == 0) r.push_back(0);
            else if (!r.empty()) ++r.back();
        }
        return r;
    }
};

const std::string kCuadrado = "447000 4078000\n447100 4078000\n447100 4078100\n447000 4078100\n447000 4078000\n";
const std::string kHueco = "447040 4078040\n447040 4078060\n447060 4078060\n447060 4078040\n447040 4078040\n";

}  // namespace

// GDAL's drawing of the cadastre's parcel with 3 holes: the outer path and its
// 3 islands as holes, the area the parcel's (4,590.43 m², not the 5,089.45 m²
// of the exterior alone), a file valid for the schemas; "leer" prints the
// same holes as the cadastre's own file holds.
TEST_F(CliHuecos, SombreadoConTresHuecos) {
    auto r = cli("parcela " + prueba::comillas((kReal / "dxf" / "gdal_hatch_3holes_40146A00505002.dxf").string()) +
                 " -o p.gml --ref 40146A00505002");
    ASSERT_EQ(r.codigo, 0) << r.error;
    EXPECT_EQ(r.errores, V{});
    r = cli("leer p.gml");
    ASSERT_EQ(r.codigo, 0) << r.error;
    EXPECT_NE(r.salida.find("superficie: 4590.4367\n"), std::string::npos) << r.salida;
    const auto propios = cli("leer " + prueba::comillas((kReal / "gml" / "atom_cp4_hole3_40146A00505002_25830.gml").string()));
    ASSERT_EQ(propios.codigo, 0) << propios.error;
    EXPECT_EQ(verticesPorHueco(r.salida), verticesPorHueco(propios.salida));
    EXPECT_EQ(verticesPorHueco(r.salida).size(), 3u);
    if (prueba::hayPrograma("xmllint")) EXPECT_EQ(prueba::quejasEsquema("cp4-wfs.xsd", {dir / "p.gml"}), V{});
    if (prueba::hayPrograma("ogrinfo")) {
        const auto o = prueba::ejecuta("ogrinfo -ro -oo WRITE_GFS=NO -sql 'SELECT OGR_GEOM_AREA AS area FROM "
                                       "CadastralParcel' " + prueba::comillas((dir / "p.gml").string()));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(o.salida, m, std::regex(R"(area \(Real\) = ([0-9.]+))"))) << o.salida;
        EXPECT_NEAR(std::stod(m[1]), 4590.4367, 1e-3);
    }
}

// --hueco adds a hole from a coordinate file (repeatable); the stated area is
// checked against the exterior less the holes; a hole that fails its checks
// is named and nothing is written.
TEST_F(CliHuecos, HuecoDesdeArchivoDeCoordenadas) {
    prueba::escribe(dir / "c.txt", kCuadrado);
    prueba::escribe(dir / "h.txt", kHueco);
    prueba::escribe(dir / "h2.txt", "447010 4078010\n447012 4078010\n447012 4078012\n447010 4078012\n");
    auto r = cli("parcela c.txt --hueco h.txt --hueco h2.txt -o p.gml --otra --ref H");
    ASSERT_EQ(r.codigo, 0) << r.error;
    EXPECT_EQ(r.errores, V{"Hueco 2: " + std::string(gml::textos::poligonoCerrado)});
    r = cli("leer p.gml");
    EXPECT_EQ(r.salida, "referencia: H\ntipo: otra\nsuperficie: 9596\nhuso: 30\n"
                        "447000 4078000\n447000 4078100\n447100 4078100\n447100 4078000\n447000 4078000\n"
                        "hueco: 1\n447040 4078040\n447060 4078040\n447060 4078060\n447040 4078060\n447040 4078040\n"
                        "hueco: 2\n447010 4078010\n447012 4078010\n447012 4078012\n447010 4078012\n447010 4078010\n");

    // the area of the exterior alone is not the parcel's: the checks say so
    r = cli("parcela c.txt --hueco h.txt -o q.gml --otra --ref H --sup 10000");
    EXPECT_NE(r.error.find("no coincide con el área del contorno (9600 m²)"), std::string::npos) << r.error;
    fs::remove(dir / "q.gml");

    prueba::escribe(dir / "malo.txt", "447040 4078040\n447060 4078040\n");
    r = cli("parcela c.txt --hueco malo.txt -o q.gml --ref H");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.error.find("Hueco 1: " + std::string(gml::textos::minimoTresCoordenadas)), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(dir / "q.gml"));
}

// "vista" of a parcel with holes draws every ring: one line per ring.
TEST_F(CliHuecos, VistaDibujaLosHuecos) {
    auto r = cli("vista " + prueba::comillas((kReal / "gml" / "atom_cp4_hole3_40146A00505002_25830.gml").string()) +
                 " -o v.svg --superficie");
    ASSERT_EQ(r.codigo, 0) << r.error;
    const std::string svg = prueba::leeTodo(dir / "v.svg");
    std::size_t lineas = 0;
    for (std::size_t p = svg.find("<polyline"); p != std::string::npos; p = svg.find("<polyline", p + 1)) ++lineas;
    EXPECT_EQ(lineas, 4u);
    EXPECT_NE(svg.find("4590 m2"), std::string::npos);
    // from coordinates, the area is the exterior's less the holes'
    prueba::escribe(dir / "c.txt", kCuadrado);
    r = cli("vista c.txt -o w.svg --superficie");
    ASSERT_EQ(r.codigo, 0) << r.error;
    EXPECT_NE(prueba::leeTodo(dir / "w.svg").find("10000 m2"), std::string::npos);
}

// Each file read for what it is: the cadastre's zoning and building parts are
// refused, saying what they are (exit 1); GDAL's GML of buildings (plain
// polygons) is read with one message that it holds no cadastral parcel or
// building (exit 0); CP 4.0 inside a gml:FeatureCollection is a parcel.
TEST_F(CliHuecos, CadaArchivoPorLoQueEs) {
    struct Caso {
        const char* archivo;
        int codigo;
        const char* error;    // the start of what it says
        const char* salida;   // the start of what it prints
    };
    const Caso casos[] = {
        {"atom_cp4_zoning_40146.gml", 1, "El archivo es una zonificación catastral (CadastralZoning), no una parcela", ""},
        {"atom_bu2_buildingpart_38023_32628.gml", 1,
         "El archivo es un conjunto de partes de edificio (BuildingPart), no una parcela", ""},
        {"ogr_gml2_building_32628.gml", 0,
         "¡Atención! El archivo no contiene ninguna parcela catastral ni ningún edificio, sólo polígonos",
         "referencia: \ntipo: catastral\nsuperficie: \nhuso: 28\n357482.185 3124144.98\n"},
        {"user_cp4_gmlfc_FR-34400_25830.gml", 0, "",
         "referencia: FR-34400\ntipo: otra\nsuperficie: 16189\nhuso: 30\n662585.11 4212531.34\n"},
        {"atom_bu2_building_40146.gml", 0, "¡Atención! El GML tiene 246 edificios", "Referencia: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const auto r = cli("leer " + prueba::comillas((kReal / "gml" / c.archivo).string()));
        EXPECT_EQ(r.codigo, c.codigo) << r.error;
        if (*c.error) EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        else EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.salida.rfind(c.salida, 0), 0u) << r.salida.substr(0, 200);
        if (c.codigo != 0) EXPECT_EQ(r.salida, "");
    }
}
