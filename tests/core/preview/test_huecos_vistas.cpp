// Holes in what shows parcels: the multi-file preview draws each hole in the
// pen of its parcel, numbers its vertices and puts no label at it; the map
// page of a parcel gives every hole as a further ring of its polygon.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "Ejecuta.h"
#include "preview/Dibujo.h"
#include "ScriptedPrompts.h"
#include "preview/VistaMultiple.h"
#include "preview/VistaPrevia.h"
#include "xml/Documento.h"

using namespace gml;
namespace fs = std::filesystem;

namespace {
const std::string kReal = std::string(GML_SHARED_DIR) + "/realdata/interop2/gml/";
}

TEST(HuecosVistas, VistaMultipleDibujaLosHuecos) {
    pugi::xml_document d;
    TablaAux t = cargaArchivos({kReal + "atom_cp4_hole2_40146A00105199_25830.gml",
                                kReal + "atom_cp4_adjacent_6555501UL7465N_25830.gml"},
                               d);
    ASSERT_EQ(t.anillos().size(), 4u);  // exterior, its 2 holes, the other parcel
    EXPECT_FALSE(t.anillos()[0].hueco);
    EXPECT_TRUE(t.anillos()[1].hueco);
    EXPECT_TRUE(t.anillos()[2].hueco);
    EXPECT_FALSE(t.anillos()[3].hueco);
    Dibujo dib = dibujaTodos(t, '.');
    // one pen per parcel: the holes keep their parcel's
    std::vector<std::uint32_t> colores;
    for (const OpDibujo& op : dib.ops)
        if (op.tipo == OpDibujo::Tipo::Color) colores.push_back(op.color);
    EXPECT_EQ(colores, (std::vector<std::uint32_t>{colorAnillo(1), colorAnillo(2)}));
    int trazos = 0;
    for (const OpDibujo& op : dib.ops) trazos += op.tipo == OpDibujo::Tipo::Mueve;
    EXPECT_EQ(trazos, 4);
    // the reference once per parcel, at its exterior
    Dibujo refs;
    anadeReferencias(refs, t);
    int textos = 0;
    for (const OpDibujo& op : refs.ops) textos += op.tipo == OpDibujo::Tipo::Texto;
    EXPECT_EQ(textos, 2);
    const std::size_t finExterior = t.anillos()[0].fin;
    EXPECT_NE(t.celda(finExterior - 1, 8), "");
    EXPECT_EQ(t.celda(t.anillos()[1].fin - 1, 8), "");
    EXPECT_EQ(t.celda(finExterior, 6), "");  // no reference on a hole's first row
    // each hole's vertices numbered from 1
    Dibujo puntos;
    anadePuntos(puntos, t);
    std::vector<std::string> numeros;
    for (const OpDibujo& op : puntos.ops)
        if (op.tipo == OpDibujo::Tipo::Texto) numeros.push_back(op.texto);
    ASSERT_GT(numeros.size(), finExterior);
    EXPECT_EQ(numeros[finExterior - 1], "1");

    // the first ring of a file, for "vista", comes with its holes
    const AnilloParcela a = primerAnillo(kReal + "atom_cp4_hole3_40146A00505002_25830.gml");
    EXPECT_EQ(a.huecos.size(), 3u);
    EXPECT_EQ(a.superficie, "4590 m2");
}

// The map page of a parcel with holes: one polygon whose rings are the
// exterior and then each hole, as GeoJSON writes a polygon with holes.
TEST(HuecosVistas, MapaDeUnaParcelaConHuecos) {
    const fs::path dir = prueba::carpetaNueva("mapa_huecos");
    const auto r = prueba::ejecutaJuntos("env -u GML_MAPA_LIB -u GML_MAPA_ORTO -u GML_MAPA_CATASTRO " +
                                         prueba::comillas(GML_CLI) + " mapa " +
                                         prueba::comillas(kReal + "atom_cp4_hole3_40146A00505002_25830.gml") + " -o " +
                                         prueba::comillas((dir / "m.html").string()),
                                         dir);
    ASSERT_EQ(r.codigo, 0) << r.salida;
    const std::string pagina = prueba::leeTodo(dir / "m.html");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(pagina, m, std::regex(R"("coordinates":\s*\[\[(.*)\]\] \},)"))) << pagina;
    const std::string anillos = m[1];
    std::size_t separaciones = 0;
    for (std::size_t p = anillos.find("]], [["); p != std::string::npos; p = anillos.find("]], [[", p + 1)) ++separaciones;
    EXPECT_EQ(separaciones, 3u);  // exterior, then 3 holes
    EXPECT_NE(anillos.find("[376352.6, 4543032.7]"), std::string::npos);  // a vertex of the first hole
    fs::remove_all(dir);
}

// The preview of the parcel editor, at its size and enlarged: the hole drawn
// on the exterior's scale and its vertices numbered from 1.
TEST(HuecosVistas, VistaDeLaParcelaYAmpliada) {
    auto cuenta = [](const Dibujo& d, OpDibujo::Tipo t) {
        int n = 0;
        for (const OpDibujo& op : d.ops) n += op.tipo == t;
        return n;
    };
    FormParcela f;
    f.MX = std::vector<std::string>{"447000", "447100", "447100", "447000"};
    f.MY = std::vector<std::string>{"4078000", "4078000", "4078100", "4078100"};
    FormParcela sin = f;
    f.huecos.push_back({std::vector<std::string>{"447040", "447060", "447060"},
                        std::vector<std::string>{"4078040", "4078040", "4078060"}});
    ScriptedPrompts p;
    const VistaPoligono v = dibujaParcela(f, "9800 m2", '.', p);
    const VistaPoligono w = dibujaParcela(sin, "10000 m2", '.', p);
    EXPECT_EQ(cuenta(v.dibujo, OpDibujo::Tipo::Mueve), 2);
    ASSERT_EQ(v.huecos.size(), 1u);
    EXPECT_EQ(v.huecos[0].size(), 4u);  // closed
    EXPECT_EQ(f.huecos[0].MX.size(), 4u);
    // the hole's corner (447040, 4078040) where the exterior's scale puts it
    EXPECT_EQ(v.huecos[0][0].px, v.SGAux[0].px + 140);
    for (bool puntos : {false, true}) {
        const Dibujo a = dibujaAmpliado(v, 780, puntos, false, false), b = dibujaAmpliado(w, 780, puntos, false, false);
        EXPECT_EQ(cuenta(a, OpDibujo::Tipo::Mueve) - cuenta(b, OpDibujo::Tipo::Mueve), 1);
        EXPECT_EQ(cuenta(a, OpDibujo::Tipo::Texto) - cuenta(b, OpDibujo::Tipo::Texto), puntos ? 3 : 0);
    }
}

// A parcel is known by its element, whatever the prefixes and the envelope.
TEST(HuecosVistas, VistaMultipleConOtrosPrefijos) {
    pugi::xml_document d;
    cargaDocumentoTexto(d, R"(<wfs:FeatureCollection xmlns:wfs="http://www.opengis.net/wfs/2.0" xmlns:g="http://www.opengis.net/gml/3.2" xmlns:c="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:b="http://inspire.ec.europa.eu/schemas/base/3.3"><wfs:member><c:CadastralParcel><c:areaValue>99</c:areaValue><c:geometry><g:Polygon srsName="EPSG:25830"><g:exterior><g:LinearRing><g:posList>0 0 0 9 9 9 9 0 0 0</g:posList></g:LinearRing></g:exterior></g:Polygon></c:geometry><c:inspireId><b:Identifier><b:localId>P1</b:localId></b:Identifier></c:inspireId></c:CadastralParcel></wfs:member></wfs:FeatureCollection>)",
                        "prefijos.gml");
    TablaAux t;
    anadeParcelas(d, "prefijos.gml", t);
    ASSERT_EQ(t.anillos().size(), 1u);
    EXPECT_EQ(t.anillos()[0].referencia, "P1");
    EXPECT_EQ(t.anillos()[0].superficie, "99 m2");
    EXPECT_EQ(t.size(), 5u);
}
