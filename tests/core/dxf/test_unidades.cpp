// The units a drawing declares: taken only where the coordinates show they are
// right. Drawings written by ezdxf in each unit, in metres under another
// unit's header, and by GDAL (whose drawings all say "inches").
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Ejecuta.h"
#include "building/ImportaEdificio.h"
#include "dxf/ImportaDxf.h"
#include "dxf/Unidades.h"

using namespace gml;
namespace fs = std::filesystem;

namespace {

const Lineas kX{"447123.4567", "447223.1", "447223.15", "447123.4"};
const Lineas kY{"4078123.1234", "4078123.2", "4078223.9877", "4078223.5"};

struct Unidades : ::testing::Test {
    static inline fs::path carpeta;
    static void SetUpTestSuite() {
        carpeta = prueba::carpetaNueva("unidades");
        const std::string datos = std::string(GML_SOURCE_DIR) + "/tests/core/data/import/";
        for (const std::string& orden :
             {"/usr/bin/python3 " + prueba::comillas(datos + "unidades_dxf.py") + " " + prueba::comillas(carpeta.string()),
              "ogr2ogr -f DXF " + prueba::comillas((carpeta / "gdal.dxf").string()) + " " +
                  prueba::comillas(datos + "poligono.geojson")}) {
            const prueba::Resultado r = prueba::ejecutaJuntos(orden);
            ASSERT_EQ(r.codigo, 0) << orden << "\n" << r.salida;
        }
    }
    static void TearDownTestSuite() { fs::remove_all(carpeta); }
    static std::string ruta(const std::string& nombre) { return (carpeta / nombre).string(); }
};

}  // namespace

TEST_F(Unidades, CoordenadasPasadasAMetrosSoloCuandoHaceFalta) {
    const struct {
        const char* archivo;
        const char* aviso;
    } casos[] = {
        {"unidades_4.dxf", "El dibujo está en milímetros: se han pasado las coordenadas a metros."},
        {"unidades_5.dxf", "El dibujo está en centímetros: se han pasado las coordenadas a metros."},
        {"unidades_14.dxf", "El dibujo está en decímetros: se han pasado las coordenadas a metros."},
        {"unidades_7.dxf", "El dibujo está en kilómetros: se han pasado las coordenadas a metros."},
        {"unidades_1.dxf", "El dibujo está en pulgadas: se han pasado las coordenadas a metros."},
        {"unidades_2.dxf", "El dibujo está en pies: se han pasado las coordenadas a metros."},
        {"unidades_6.dxf", ""},
        // metres under another unit's header stay metres
        {"metros_con_1.dxf", ""},
        {"metros_con_2.dxf", ""},
        {"metros_con_4.dxf", ""},
        {"metros_con_5.dxf", ""},
        {"metros_con_7.dxf", ""},
        {"metros_con_14.dxf", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        // The parcel editor's hatch.
        const ParcelaDxf p = parcelaDeDibujo(leeDibujoDxf(ruta(c.archivo), dxf::Sombreados));
        EXPECT_EQ(p.MX, kX);
        EXPECT_EQ(p.MY, kY);
        EXPECT_EQ(p.aviso, c.aviso);
        // The building editor's polyline, columns written as read or from the points.
        for (const dxf::Lectura que : {dxf::Columnas, dxf::Polilineas}) {
            dxf::Dibujo d = leeDibujoDxf(ruta(c.archivo), que);
            EXPECT_EQ(d.avisoUnidades, c.aviso);
            const auto partes = polilineasDeDibujo(std::move(d));
            ASSERT_EQ(partes.size(), 1u);
            EXPECT_EQ(partes[0].first, kX);
            EXPECT_EQ(partes[0].second, kY);
        }
    }
    // The batch tool's building import names the drawing in its notice.
    ImportacionesEdificio imp;
    imp.dxf = {ruta("unidades_4.dxf")};
    Edificaciones lista;
    EXPECT_EQ(importaConstrucciones(imp, lista),
              std::vector<std::string>{"El dibujo \"" + ruta("unidades_4.dxf") +
                                       "\" está en milímetros: se han pasado las coordenadas a metros."});
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].coorx, kX);
}

TEST_F(Unidades, GdalDiceInchesYSonMetros) {
    dxf::Dibujo d = leeDibujoDxf(ruta("gdal.dxf"), dxf::Sombreados);
    EXPECT_EQ(d.unidades, 1);  // "inches"
    EXPECT_EQ(d.avisoUnidades, "");
    const ParcelaDxf p = parcelaDeDibujo(d);
    EXPECT_EQ(p.MX, (Lineas{"447123.4568", "447223.1", "447223.15", "447123.4", "447123.4568"}));
    EXPECT_EQ(p.aviso, "");
}

TEST_F(Unidades, NiMetrosNiLaUnidadDeclaradaSeRechazaNombrandola) {
    const std::string mensaje =
        "El dibujo dice estar en milímetros ($INSUNITS 4), pero sus coordenadas no son metros UTM de España ni lo "
        "son pasadas de milímetros a metros: revise las unidades y las coordenadas del dibujo.";
    for (const dxf::Lectura que : {dxf::Sombreados, dxf::Columnas}) {
        try {
            leeDibujoDxf(ruta("local_4.dxf"), que);
            ADD_FAILURE();
        } catch (const dxf::ErrorDibujo& e) {
            EXPECT_EQ(e.what(), mensaje);
        }
    }
    // Without a unit, or in metres, the coordinates are left to the checks
    // that know the zone.
    dxf::Dibujo d;
    d.polilineas = {{{1, 2}, {3, 4}}};
    for (const int unidades : {0, 6}) {
        d.unidades = unidades;
        dxf::pasaAMetros(d);
        EXPECT_EQ(d.polilineas[0][1].x, 3);
    }
    // Degrees are named as such.
    d.polilineas = {{{-3.7, 40.4}, {-3.6, 40.5}}};
    d.unidades = 1;
    try {
        dxf::pasaAMetros(d);
        ADD_FAILURE();
    } catch (const dxf::ErrorDibujo& e) {
        EXPECT_NE(std::string(e.what()).find("parecen grados de longitud y latitud"), std::string::npos);
    }
}

TEST(ZonaUtm, PlausibleEnEspana) {
    const struct {
        double x, y;
        bool parece;
    } casos[] = {
        {447123, 4078123, true},     // Granada, zone 30
        {1'020'000, 4'650'000, true},  // Catalonia in zone 30, stretched
        {350'000, 3'120'000, true},  // Tenerife, zone 28
        {290'000, 3'910'000, true},  // Melilla
        {447123, 3'500'000, false},  // the sea south of Spain
        {447'123'456, 4'078'123'456, false},
        {447.123, 4078.123, false},
        {1'466'938, 13'379'669, false},  // Granada in feet
    };
    for (const auto& c : casos) EXPECT_EQ(dxf::pareceUtmEspana(c.x, c.y), c.parece) << c.x << " " << c.y;
}

TEST(UnidadesDeCabecera, SoloCuentaLaCabeceraAntesDeLasEntidades) {
    // Millimetres declared before the entities scale them; a header after
    // them changes nothing (the columns already written would not agree).
    const std::string poli = "0\nLWPOLYLINE\n10\n447123456.7\n20\n4078123456.7\n10\n447123500\n20\n4078123500\n";
    const std::string cabecera = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n";
    const std::string entidades = "0\nSECTION\n2\nENTITIES\n" + poli + "0\nENDSEC\n";
    for (const dxf::Lectura que : {dxf::Columnas, dxf::Polilineas}) {
        std::istringstream antes(cabecera + entidades + "0\nEOF\n");
        const auto a = polilineasDeDibujo(dxf::leeDibujo(antes, que));
        EXPECT_EQ(a.at(0).first, (Lineas{"447123.4567", "447123.5"}));
        std::istringstream despues(entidades + cabecera + "0\nEOF\n");
        const auto d = polilineasDeDibujo(dxf::leeDibujo(despues, que));
        EXPECT_EQ(d.at(0).first, (Lineas{"447123456.7", "447123500"}));
    }
}

TEST(UnidadesDeCabecera, ColumnasComoDeLosPuntos) {
    // The building editor writes columns as it reads when the first vertex is
    // already metres; otherwise from the points once scaled. Both readings
    // give the same columns whichever polyline comes first.
    const std::string cabecera = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    const std::string metros = "0\nLWPOLYLINE\n10\n447123.4567\n20\n4078123.5\n10\n447124\n20\n4078124\n";
    const std::string milimetros = "0\nLWPOLYLINE\n10\n447123456.7\n20\n4078123456.7\n10\n447123500\n20\n4078123500\n";
    const std::string fin = "0\nENDSEC\n0\nEOF\n";
    for (const std::string& cuerpo : {metros + milimetros, milimetros + metros, milimetros, metros}) {
        SCOPED_TRACE(cuerpo);
        std::istringstream a(cabecera + cuerpo + fin), b(cabecera + cuerpo + fin);
        EXPECT_EQ(polilineasDeDibujo(dxf::leeDibujo(a, dxf::Columnas)),
                  polilineasDeDibujo(dxf::leeDibujo(b, dxf::Polilineas)));
    }
    std::istringstream solo(cabecera + milimetros + fin);
    EXPECT_EQ(polilineasDeDibujo(dxf::leeDibujo(solo, dxf::Columnas)).at(0).first, (Lineas{"447123.4567", "447123.5"}));
    std::istringstream mezcla(cabecera + milimetros + metros + fin);
    EXPECT_EQ(polilineasDeDibujo(dxf::leeDibujo(mezcla, dxf::Columnas)).at(0).first,
              (Lineas{"447123456.7", "447123500"}));  // some vertex is metres: nothing scaled
}
