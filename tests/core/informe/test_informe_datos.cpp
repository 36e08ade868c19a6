// The report's numbers and rings, before any page: azimuths to the second,
// two decimals with the comma, the vertices as written without the closing
// repetition, the areas of holes and of a building's footprint.
#include <gtest/gtest.h>

#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "informe/Datos.h"
#include "informe/Listado.h"
#include "informe/Maquetacion.h"
#include "informe/Pdf.h"
#include "informe/Sha256.h"

using namespace gml;
using namespace gml::informe;

// Checks the report from its smallest pieces up to the finished outputs. Number formatting and
// hashing come first, then a ring built from two columns of text, then the sections that parcel
// and building forms turn into, then the drawing scale. The last two tests pass the resulting
// DatosInforme to the PDF writer and to the text listing. The tests share no state, and the one
// that writes to disk makes its own folder and removes it.
TEST(InformeNumeros, AzimutDosDecimalesYSistema) {
    struct {
        double grados;
        const char* texto;
    } azimuts[] = {
        {0, "0° 00′ 00″"},           {90, "90° 00′ 00″"},        {123.7516667, "123° 45′ 06″"},
        {359.99999, "0° 00′ 00″"},   {359.9997, "359° 59′ 59″"}, {45.5, "45° 30′ 00″"},
        {0.000138, "0° 00′ 00″"},    {0.000139, "0° 00′ 01″"},
    };
    // Rounding is done on whole seconds before splitting into degrees and minutes. 359.99999° is
    // 1295999.96″, which rounds to a full turn and wraps to 0°, while 0.000138° is 0.497″ and
    // 0.000139° is 0.5004″, either side of the half second.
    for (const auto& c : azimuts) EXPECT_EQ(textoAzimut(c.grados), c.texto) << c.grados;
    EXPECT_EQ(dosDecimales(1234.5651), "1234,57");
    EXPECT_EQ(dosDecimales(2.675), "2,67");  // the double is a hair below 2.675
    EXPECT_EQ(dosDecimales(0.004), "0,00");
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(dosDecimales(-0.001), "0,00");
    EXPECT_EQ(dosDecimales(25), "25,00");
    EXPECT_EQ(nombreSistema("25830"), "ETRS89 / UTM zona 30N");
    EXPECT_EQ(nombreSistema("25829"), "ETRS89 / UTM zona 29N");
    EXPECT_EQ(nombreSistema("32628"), "WGS 84 / UTM zona 28N");
    EXPECT_EQ(nombreSistema("4083"), "REGCAN95 / UTM zona 28N");
    // An unknown code gives an empty name, not an exception.
    EXPECT_EQ(nombreSistema("9999"), "");
}

TEST(InformeNumeros, Sha256) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits in the first padding block.
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(InformeAnillo, VerticesComoEstanEscritosSinLaRepeticionFinal) {
    // A 30 × 40 rectangle typed with a comma, a point, blanks and empty lines, closed.
    const Lineas MX{"447000,5", "447030.50", "", " 447030.5", "447000.5", "447000.5"};
    // The empty lines fall at different positions in the two columns, so x and y pair up correctly
    // only once blanks are dropped. That leaves five values in each, and the fifth point closes
    // the ring although its x is typed with the other decimal separator.
    const Lineas MY{"4100000", "4100000", "4100040,125", "", "4100040.125", "4100000"};
    const AnilloInforme a = anilloInforme(MX, MY, ',', "Exterior");
    ASSERT_EQ(a.vertices.size(), 4u);
    EXPECT_EQ(a.vertices[0].x, "447000,5");
    // The trailing zero survives: the text is kept as typed with only the separator changed, not
    // printed again from the number.
    EXPECT_EQ(a.vertices[1].x, "447030,50");
    EXPECT_EQ(a.vertices[2].x, "447030,5");
    EXPECT_EQ(a.vertices[2].y, "4100040,125");
    // Distance and azimuth belong to the side that leaves the vertex towards the next one.
    EXPECT_NEAR(a.vertices[0].distancia, 30, 1e-9);
    EXPECT_NEAR(a.vertices[1].distancia, 40.125, 1e-9);
    EXPECT_NEAR(a.vertices[3].distancia, 40.125, 1e-9);  // the last side goes back to the first vertex
    // Azimuths run clockwise from north, so this ring goes east, north, west and south.
    EXPECT_EQ(textoAzimut(a.vertices[0].azimut), "90° 00′ 00″");
    EXPECT_EQ(textoAzimut(a.vertices[1].azimut), "0° 00′ 00″");
    EXPECT_EQ(textoAzimut(a.vertices[2].azimut), "270° 00′ 00″");
    EXPECT_EQ(textoAzimut(a.vertices[3].azimut), "180° 00′ 00″");
    // The ring runs anticlockwise and the area is still positive.
    EXPECT_NEAR(a.area, 30 * 40.125, 1e-6);
    EXPECT_NEAR(a.perimetro, 2 * (30 + 40.125), 1e-9);
}

TEST(InformeAnillo, ColumnasQueNoSonUnAnillo) {
    EXPECT_THROW(anilloInforme(Lineas{"1", "2", "3"}, Lineas{"1", "2"}, '.', "Exterior"), Error);
    EXPECT_THROW(anilloInforme(Lineas{"1", "2", "1"}, Lineas{"1", "2", "1"}, '.', "Exterior"), Error);  // two vertices
    // The columns match in length here, so the bad number itself is what is rejected, with its own
    // exception type.
    EXPECT_THROW(anilloInforme(Lineas{"1", "2", "x"}, Lineas{"1", "2", "3"}, '.', "Exterior"), ErrorConversion);
    try {
        anilloInforme(Lineas{"1", "2"}, Lineas{"1", "2"}, '.', "Exterior");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Error. Debe haber al menos tres coordenadas X e Y.");
    }
}

TEST(InformeAnillo, ParcelaConHuecoYEdificioConPatioYPiscina) {
    FormParcela f;
    f.ERefCatas = "REF1";
    f.MX = {"0", "100", "100", "0"};
    f.MY = {"0", "0", "100", "100"};
    // The hole turns the same way as the outer ring, so subtracting it cannot depend on the
    // direction of the vertices.
    f.huecos.push_back({Lineas{"10", "20", "20", "10"}, Lineas{"10", "10", "20", "20"}});
    const DatosInforme p = datosParcela(f, '.');
    ASSERT_EQ(p.secciones.size(), 1u);
    ASSERT_EQ(p.secciones[0].anillos.size(), 2u);
    EXPECT_EQ(p.secciones[0].anillos[1].nombre, "Hueco 1");
    EXPECT_NEAR(superficieNeta(p.secciones[0]), 10000 - 100, 1e-9);
    EXPECT_EQ(p.nombreSistema, "ETRS89 / UTM zona 30N");

    // The construction on screen is measured as the editor shows it, not as last stored.
    FormEdificio e;
    // Differs from the 9900 measured below, so a net area copied from this field would be noticed.
    e.ESuptot = "9500";
    e.editor = {"Piscina", "Piscina", "Exterior", Lineas{"200", "210", "210", "200"}, Lineas{"0", "0", "5", "5"}};
    Edificaciones lista(3);
    lista[0] = {1, "Casa", "Edificación", "Exterior", Lineas{"0", "100", "100", "0"}, Lineas{"0", "0", "100", "100"}};
    lista[1] = {2, "Patio", "Edificación", "Interior", Lineas{"10", "20", "20", "10"}, Lineas{"10", "10", "20", "20"}};
    // The stored copy has no coordinates, so the pool's 50 m² can only come from the editor.
    lista[2] = {3, "Vieja", "Piscina", "Exterior", Lineas{}, Lineas{}};
    // The 2 is a zero-based position in the list, not the construction's number, which is 3.
    const DatosInforme b = datosEdificio(e, lista, 2, '.');
    ASSERT_EQ(b.secciones[0].anillos.size(), 3u);
    EXPECT_EQ(b.secciones[0].anillos[2].clase, ClaseAnillo::Piscina);
    EXPECT_EQ(b.secciones[0].anillos[1].detalle, "Edificación, Interior");
    // 10000 less the patio's 100; the pool is left out and totalled apart.
    EXPECT_NEAR(superficieNeta(b.secciones[0]), 9900, 1e-9);
    EXPECT_NEAR(superficiePiscinas(b.secciones[0]), 50, 1e-9);
}

TEST(InformeEscala, RedondaYQueCabe) {
    struct {
        double v;
        double r;
    } casos[] = {{1, 1}, {1.01, 2}, {2.2, 2.5}, {3, 5}, {501, 1000}, {625, 1000}, {1000, 1000}, {2400, 2500}, {0.3, 0.5}};
    // The steps are 1, 2, 2.5 and 5 times a power of ten, and a value already on a step stays.
    // Passing false drops the 2.5, so 2.2 goes up to 5.
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(redondoPorArriba(c.v), c.r) << c.v;
    EXPECT_DOUBLE_EQ(redondoPorArriba(2.2, false), 5);

    SeccionInforme s;
    s.anillos.push_back(anilloInforme(Lineas{"500000", "500100", "500100", "500000"},
                                      Lineas{"4100000", "4100000", "4100050", "4100050"}, '.', "Exterior"));
    // Taking metres into millimetres, the width needs 100000 / 160 = 625 and the height 50000 / 98
    // = 510. The larger one rules and rounds up to 1000.
    const Encaje e = encaje(s, 160, 98);
    EXPECT_DOUBLE_EQ(e.escala, 1000);
    EXPECT_DOUBLE_EQ(e.centroX, 500050);
    EXPECT_DOUBLE_EQ(e.centroY, 4100025);
    SeccionInforme punto;
    punto.anillos.push_back({});
    // Three identical vertices have no extent, so no scale can be worked out.
    punto.anillos[0].vertices.resize(3);
    EXPECT_THROW(encaje(punto, 160, 98), Error);
    // Far beyond any projected coordinate: said, not drawn.
    SeccionInforme lejos;
    lejos.anillos.push_back(anilloInforme(Lineas{"1e300", "2e300", "2e300"}, Lineas{"0", "0", "1e300"}, '.', "Exterior"));
    EXPECT_THROW(encaje(lejos, 160, 98), Error);
}

TEST(InformePdf, CancelarNoDejaArchivoYLoDejaComoEstaba) {
    const auto carpeta = prueba::carpetaNueva("informe_cancela");
    FormParcela f;
    f.MX = {"0", "100", "100", "0"};
    f.MY = {"0", "0", "100", "100"};
    const DatosInforme d = datosParcela(f, '.');
    ScriptedPrompts p;
    guardaInformePdf(d, (carpeta / "a.pdf").string(), &p);
    EXPECT_GT(p.progresos, 0);
    EXPECT_EQ(p.finesProgreso, 1);
    const std::string antes = prueba::leeTodo(carpeta / "a.pdf");
    ASSERT_EQ(antes.substr(0, 5), "%PDF-");
    // The new reference makes the second report differ from the first, so an overwrite would show
    // in the comparison.
    f.ERefCatas = "OTRA";
    ScriptedPrompts cancela;
    cancela.cancelarEn = 1;
    EXPECT_THROW(guardaInformePdf(datosParcela(f, '.'), (carpeta / "a.pdf").string(), &cancela), Cancelado);
    // Progress is closed once even when the save ends by exception.
    EXPECT_EQ(cancela.finesProgreso, 1);
    EXPECT_EQ(prueba::leeTodo(carpeta / "a.pdf"), antes);
    EXPECT_THROW(guardaInformePdf(d, (carpeta / "b.pdf").string(), &cancela), Cancelado);
    EXPECT_FALSE(std::filesystem::exists(carpeta / "b.pdf"));
    std::filesystem::remove_all(carpeta);
}

TEST(InformeListado, NombresQueUnaHojaTomariaPorFormulasYCamposConPuntoYComa) {
    FormEdificio e;
    e.ERefCatas = "=HYPERLINK(\"http://x\";\"y\")";
    Edificaciones lista(2);
    lista[0] = {1, "-Casa; norte", "Edificación", "Exterior", Lineas{"0", "10", "10"}, Lineas{"0", "0", "-5.5"}};
    lista[1] = {2, "Patio", "Edificación", "Interior", Lineas{"1", "2", "2"}, Lineas{"-1", "-1", "-2"}};
    // With -1 no construction is taken from the editor, and both rings are read from the list.
    const std::string t = textoListado(datosEdificio(e, lista, -1, '.'));
    EXPECT_EQ(t.substr(0, 3), "\xEF\xBB\xBF");
    // A leading = or - in a name gets an apostrophe, inner quotes are doubled, and the field is
    // quoted. After the names come vertex number, x, y, side length and azimuth.
    EXPECT_NE(t.find("\r\n\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";\"'-Casa; norte\";1;0;0;10,00;90° 00′ 00″\r\n"),
              std::string::npos)
        << t;
    // From (2, -2) back to (1, -1) the side is √2 long and heads north-west.
    EXPECT_NE(t.find(";Patio;3;2;-2;1,41;315° 00′ 00″\r\n"), std::string::npos) << t;  // numbers keep their sign
    EXPECT_NE(t.find(";-5,5;"), std::string::npos);
}
