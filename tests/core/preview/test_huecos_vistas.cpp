// Holes in what shows parcels: the multi-file preview draws each hole in the
// pen of its parcel, numbers its vertices and puts no label at it; the map
// page of a parcel gives every hole as a further ring of its polygon.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "Ejecuta.h"
#include "preview/Dibujo.h"
#include "preview/VistaMultiple.h"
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
