// New parcels compared with the cadastral ones, built from the cadastre's own
// parcels: the same parcel, a vertex moved, a split, a join, a strip taken
// from a neighbour, a gap, rounding, a kept parcel moved; through the core and
// through `comparar` (text and JSON).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "ComparacionPrueba.h"
#include "Ejecuta.h"
#include "app/Errores.h"
#include "coords/Numeros.h"
#include "parcel/ComparaParcela.h"
#include "validacion/Bibliotecas.h"
#include "validacion/Comparacion.h"
#include "validacion/ComparacionTextos.h"

namespace {

using namespace prueba;
using gml::ResultadoComparacion;

// The whole report as text: hay() searches it, and the checks print it when they fail.
std::string todo(const ResultadoComparacion& r) { return gml::textoComparacion(r); }

bool hay(const ResultadoComparacion& r, const std::string& texto) {
    return todo(r).find(texto) != std::string::npos;
}

// Takes the cadastral side from a sample file. With no list of affected parcels the comparison has
// to find them by itself.
ResultadoComparacion compara(const std::vector<ParcelaComparada>& nuevas, const std::string& archivo,
                             const std::vector<std::string>& afectadas = {}) {
    return gml::comparaConCatastro(nuevas, catastro(archivo), afectadas);
}

TEST(Comparacion, LaMismaParcelaCoincideYEsUnaSubsanacion) {
    // The new parcel is read from the same sample it is compared with, so reference and outline
    // are both equal and no difference can come from the input.
    const ParcelaComparada a = parcela(kMulti29, "1943512TP7114S");
    const ResultadoComparacion r = compara({a}, kMulti29);
    EXPECT_EQ(r.afectadas, std::vector<std::string>{"1943512TP7114S"});
    EXPECT_EQ(r.cambio, "Subsanación de discrepancias");
    EXPECT_TRUE(r.contornoCoincide) << todo(r);
    EXPECT_TRUE(hay(r, "El contorno exterior coincide con el catastral (±1 cm)"));
    EXPECT_TRUE(r.vecinas.empty()) << todo(r);
    // An ASSERT, because the lines below index the first element and must not run on an empty
    // list.
    ASSERT_EQ(r.conservadas.size(), 1u);
    EXPECT_TRUE(r.conservadas[0].juzgada);
    EXPECT_TRUE(r.conservadas[0].dentro);
    EXPECT_FALSE(r.conservadas[0].rustica);
    EXPECT_TRUE(hay(r, "dentro de la tolerancia de identidad"));
    EXPECT_TRUE(r.correcta) << todo(r);
    // Every parcel of a block against itself: each kept parcel one for one,
    // each held to the identity tolerance.
    const ResultadoComparacion todas = gml::comparaConCatastro(catastro(kMulti29), catastro(kMulti29), {});
    // With all 29 parcels on both sides the change is no longer one parcel for one, and its name
    // differs from the single case above.
    EXPECT_EQ(todas.cambio, "Reparcelación");
    EXPECT_EQ(todas.conservadas.size(), 29u);
    for (const auto& k : todas.conservadas) EXPECT_TRUE(k.juzgada && k.dentro) << k.referencia;
    EXPECT_TRUE(todas.correcta) << todo(todas);
    // The stated and the computed area of the cadastral parcel are both told.
    EXPECT_TRUE(hay(r, "Superficie de la parcela catastral 1943512TP7114S: indicada 520 m², calculada")) << todo(r);
}

TEST(Comparacion, UnVerticeMovido3CmSeNombraConSuDistancia) {
    ParcelaComparada a = parcela(kUrbana, "8429105VK1882N");
    Anillo& ring = a.superficies[0].exterior;
    // The distance reported is to the cadastral contour, not to the vertex's old place. The shift
    // therefore has to take the corner a full 0.03 m off the outline; sliding it along a side
    // would give less. 3 cm is beyond the ±1 cm within which contours coincide.
    const std::size_t i = esquinaConvexa(ring);
    ring = saca(ring, i, 0.03);
    const ResultadoComparacion r = compara({a}, kUrbana);
    EXPECT_FALSE(r.contornoCoincide);
    EXPECT_FALSE(r.correcta);
    ASSERT_FALSE(r.vertices.empty()) << todo(r);
    EXPECT_TRUE(r.vertices[0].nuevo);
    // The report numbers vertices from 1, while i is an index from 0.
    EXPECT_EQ(r.vertices[0].vertice, static_cast<int>(i) + 1);
    EXPECT_NEAR(r.vertices[0].distancia, 0.03, 1e-6);
    EXPECT_TRUE(hay(r, "El vértice " + std::to_string(i + 1) +
                           " de la parcela nueva 8429105VK1882N está a 0.03 m del contorno catastral."))
        << todo(r);
    // The list runs from the farthest vertex to the nearest, ties allowed, which is why the moved
    // corner could be looked for at position 0.
    for (std::size_t k = 1; k < r.vertices.size(); ++k) EXPECT_GE(r.vertices[k - 1].distancia, r.vertices[k].distancia);
}

TEST(Comparacion, UnaParcelaPartidaEnDosCoincideYSusAreasSuman) {
    const ParcelaComparada a = parcela(kMulti29, "2041508TP7124S");
    // The cut is made on a plain four-cornered parcel: five points, as a ring repeats its first
    // one at the end.
    ASSERT_EQ(a.superficies[0].exterior.size(), 5u);
    const auto [p1, p2] = parte(a.superficies[0].exterior);
    struct Caso {
        std::string ref1, ref2, cambio;
    };
    // The same two halves are compared twice and nothing but the references changes. If one half
    // keeps the cadastral reference the change is a segregation; if both are new it is a division.
    for (const Caso& c : {Caso{"2041508TP7124S", "NUEVA-2", "Segregación"}, Caso{"NUEVA-1", "NUEVA-2", "División"}}) {
        const ResultadoComparacion r = compara({nueva(c.ref1, p1), nueva(c.ref2, p2)}, kMulti29);
        EXPECT_EQ(r.afectadas, std::vector<std::string>{"2041508TP7124S"}) << c.cambio;
        EXPECT_EQ(r.cambio, c.cambio);
        EXPECT_TRUE(r.contornoCoincide) << todo(r);
        // The halves share their cut exactly, so their areas must add up to the old one but for
        // floating-point error.
        EXPECT_NEAR(r.sumaNuevas, r.sumaAfectadas, 1e-6);
        EXPECT_TRUE(r.sinCubrir.empty() && r.solapes.empty()) << todo(r);
        // The parcel that keeps the reference in a segregation is not held to
        // the identity tolerance: it changes by the segregation itself.
        for (const auto& k : r.conservadas) EXPECT_FALSE(k.juzgada);
        EXPECT_TRUE(r.correcta) << todo(r);
    }
}

TEST(Comparacion, DosParcelasUnidasSonUnaAgregacionOUnaAgrupacion) {
    const ParcelaComparada a = parcela(kMulti29, "2041508TP7124S"), b = parcela(kMulti29, "2041506TP7124S");
    const Anillo juntas = une({a.superficies[0].exterior, b.superficies[0].exterior});
    // The joined outline is the same in both rounds; keeping one of the old references makes it an
    // Agregación, a new reference an Agrupación. The first pair spells out its type because the
    // second, a bare brace list, gives the compiler nothing to deduce it from.
    for (const auto& [ref, cambio] : {std::pair<std::string, std::string>{"2041508TP7124S", "Agregación"},
                                      {"JUNTAS", "Agrupación"}}) {
        const ResultadoComparacion r = compara({nueva(ref, juntas)}, kMulti29);
        EXPECT_EQ(r.cambio, cambio) << todo(r);
        EXPECT_TRUE(hay(r, cambio + ": 2 parcelas catastrales afectadas y una parcela nueva")) << todo(r);
        // Vectors are compared element by element, so the order of the affected parcels is checked
        // too, not just which they are.
        EXPECT_EQ(r.afectadas, (std::vector<std::string>{"2041508TP7124S", "2041506TP7124S"}));
        EXPECT_TRUE(r.contornoCoincide) << todo(r);
        EXPECT_TRUE(r.correcta) << todo(r);
    }
}

// The new parcel keeps its reference but reaches into the parcel beside it. Without a list that
// neighbour must not count as affected: it is reported apart, with the area taken from it, and the
// result is not correct.
TEST(Comparacion, UnaFranjaDeLaColindanteSeNombraConSuArea) {
    const ParcelaComparada a = conFranja();
    const ResultadoComparacion r = compara({a}, kMulti29);
    EXPECT_EQ(r.afectadas, std::vector<std::string>{"2041508TP7124S"});
    ASSERT_EQ(r.vecinas.size(), 1u) << todo(r);
    EXPECT_EQ(r.vecinas[0].parcelas.front(), "2041506TP7124S");
    const double area = r.vecinas[0].area;
    // Guards the checks below: a strip of almost no area would pass them without proving that the
    // neighbour's loss is found.
    EXPECT_GT(area, 5);
    // The expected text is built with the report's own formatter from the area just computed, so
    // this checks that the figure is told, not what it amounts to.
    EXPECT_TRUE(hay(r, "Las parcelas nuevas toman " + gml::comparacion::m2(area)))
        << todo(r);
    EXPECT_TRUE(hay(r, "de la parcela colindante 2041506TP7124S")) << todo(r);
    // All the land gained comes from that one neighbour, so the total gain and the neighbour's
    // entry must agree to a hundredth of a square metre.
    EXPECT_NEAR(r.areaGanada, r.vecinas[0].area, 0.01);
    EXPECT_FALSE(r.correcta);
}

TEST(Comparacion, LasAfectadasSeEncuentranConYSinLista) {
    const ParcelaComparada a = conFranja();
    // Without the list the neighbour is only overlapped; listed, it is affected.
    EXPECT_EQ(compara({a}, kMulti29).afectadas, std::vector<std::string>{"2041508TP7124S"});
    const ResultadoComparacion r = compara({a}, kMulti29, {"2041506TP7124S"});
    // The parcel found by its own reference comes first and the listed one after it.
    EXPECT_EQ(r.afectadas, (std::vector<std::string>{"2041508TP7124S", "2041506TP7124S"}));
    EXPECT_TRUE(r.vecinas.empty()) << todo(r);
    // Two affected cadastral parcels and one new parcel that keeps a reference: the same rule as
    // for a join.
    EXPECT_EQ(r.cambio, "Agregación");
    // Once the neighbour counts as affected, the part of it outside the strip is land the new
    // parcel does not cover, and it shows up as lost area.
    EXPECT_GT(r.areaPerdida, 1);
    // A new parcel with a new reference over a cadastral one finds it by what it covers.
    const ResultadoComparacion s = compara({nueva("OTRA", parcela(kMulti25, "33049A07801375").superficies[0].exterior)},
                                           kMulti25);
    // OTRA is no cadastral reference, so the match can come from nothing but the ground it covers.
    EXPECT_EQ(s.afectadas, std::vector<std::string>{"33049A07801375"});
    // A listed reference that the cadastral files do not hold is an error, not something to pass
    // over in silence.
    EXPECT_THROW(compara({a}, kMulti29, {"9999999XX9999X"}), gml::Error);
    // The parcel's own file and its neighbours' file both hold it: it counts once.
    const auto dos = gml::leeParcelasComparadas({muestra(kMulti29), muestra(kMulti29)});
    // The cadastral list holds the parcel twice. Were both copies counted, the affected list would
    // have two entries and the affected area would double.
    const ResultadoComparacion d = gml::comparaConCatastro({parcela(kMulti29, "1943512TP7114S")}, dos, {});
    EXPECT_EQ(d.afectadas, std::vector<std::string>{"1943512TP7114S"});
    EXPECT_TRUE(d.correcta) << todo(d);
}

TEST(Comparacion, UnHuecoEntreDosParcelasNuevasSeNombra) {
    const ParcelaComparada a = parcela(kMulti29, "2041508TP7124S");
    // The second argument sets the two halves 0.5 m apart, leaving a strip inside the old parcel
    // that neither covers.
    const auto [p1, p2] = parte(a.superficies[0].exterior, 0.5);
    const ResultadoComparacion r = compara({nueva("NUEVA-1", p1), nueva("NUEVA-2", p2)}, kMulti29);
    ASSERT_EQ(r.sinCubrir.size(), 1u) << todo(r);
    // A gap is described by the new parcels on its sides, in the order they were given.
    EXPECT_EQ(r.sinCubrir[0].parcelas, (std::vector<std::string>{"NUEVA-1", "NUEVA-2"}));
    EXPECT_TRUE(hay(r, "entre las parcelas nuevas NUEVA-1 y NUEVA-2")) << todo(r);
    EXPECT_FALSE(r.correcta);
}

TEST(Comparacion, LosSolapesEntreNuevasSeNombran) {
    const ParcelaComparada a = parcela(kMulti29, "2041508TP7124S");
    auto [p1, p2] = parte(a.superficies[0].exterior, -1);  // unchanged
    const Anillo grande = a.superficies[0].exterior;       // the second one over all of it
    // NUEVA-1 is a part of the parcel and NUEVA-2 the whole of it. Together they leave nothing
    // uncovered and take nothing from outside, so it is the overlap that must make the result
    // wrong.
    const ResultadoComparacion r = compara({nueva("NUEVA-1", p1), nueva("NUEVA-2", grande)}, kMulti29);
    ASSERT_EQ(r.solapes.size(), 1u) << todo(r);
    EXPECT_TRUE(hay(r, "Las parcelas nuevas NUEVA-1 y NUEVA-2 se solapan en")) << todo(r);
    EXPECT_FALSE(r.correcta);
}

TEST(Comparacion, UnaParcelaConservadaMovidaSeJuzgaConLaToleranciaDeSuClase) {
    struct Caso {
        const char* archivo;
        const char* ref;
        bool rustica, dentro;
    };
    // The shift of 0.6 m used below lies between the two tolerances, 0.5 m for urban parcels and 2
    // m for rustic ones, so the same move must fail for the first and pass for the second.
    for (const Caso& c : {Caso{kUrbana, "8429105VK1882N", false, false}, Caso{kMulti25, "33049A07801375", true, true}}) {
        ParcelaComparada a = parcela(c.archivo, c.ref);
        a.superficies[0].exterior = mueve(a.superficies[0].exterior, 0.6, 0);
        const ResultadoComparacion r = compara({a}, c.archivo);
        ASSERT_EQ(r.conservadas.size(), 1u) << todo(r);
        const auto& k = r.conservadas[0];
        EXPECT_EQ(k.rustica, c.rustica) << c.ref;
        EXPECT_DOUBLE_EQ(k.tolerancia, c.rustica ? 2.0 : 0.5);
        EXPECT_GT(k.desplazamiento, 0.5) << todo(r);
        // No point of an outline moved by 0.6 m can end up farther than that from the old outline;
        // the small addition allows for rounding.
        EXPECT_LE(k.desplazamiento, 0.6 + 1e-9);
        EXPECT_EQ(k.dentro, c.dentro) << todo(r);
        EXPECT_EQ(hay(r, "fuera de la tolerancia de identidad"), !c.dentro) << todo(r);
        // This holds for the rustic parcel as well: being within the identity tolerance does not
        // make the comparison correct when the contour has moved.
        EXPECT_FALSE(r.correcta);
    }
}

// Holes are compared each with its counterpart; a hole of the new parcels
// inside the cadastral contour is land left uncovered.
TEST(Comparacion, LosHuecosSeComparanConSuPareja) {
    // A square of 100 m a side, and below it a hole of 20 by 20 m well inside, hence the 400 m²
    // expected in the checks. The two rings run in opposite directions.
    const Anillo exterior{{440000, 4470000}, {440000, 4470100}, {440100, 4470100}, {440100, 4470000}, {440000, 4470000}};
    const Anillo hueco{{440040, 4470040}, {440060, 4470040}, {440060, 4470060}, {440040, 4470060}, {440040, 4470040}};
    // Builds a parcel with the same outer ring every time, so that the holes are the one thing
    // that can differ between the two sides.
    auto con = [&](const std::string& ref, std::vector<Anillo> huecos) {
        ParcelaComparada p = nueva(ref, exterior);
        p.superficies[0].huecos = std::move(huecos);
        return p;
    };
    const std::vector<ParcelaComparada> cat{con("1234567VK1234N", {hueco})};
    struct Caso {
        const char* nombre;
        std::vector<Anillo> huecosNuevos;
        const char* texto;
        bool correcta;
    };
    // The hole is kept, then dropped, then moved. The 5 cm of the last case exceed the ±1 cm
    // allowed, so the two holes are still compared with each other but do not coincide.
    const std::vector<Caso> casos = {
        {"el mismo", {hueco}, "coincide con el hueco 1 de las parcelas nuevas (±1 cm)", true},
        {"cubierto", {}, "El hueco 1 del contorno catastral (400.00 m²) no es un hueco de las parcelas nuevas: lo cubren.",
         false},
        {"movido 5 cm", {mueve(hueco, 0.05, 0)}, "no coincide con el hueco 1 de las parcelas nuevas", false},
    };
    for (const Caso& c : casos) {
        const ResultadoComparacion r = gml::comparaConCatastro({con("1234567VK1234N", c.huecosNuevos)}, cat, {});
        EXPECT_TRUE(hay(r, c.texto)) << c.nombre << "\n" << todo(r);
        EXPECT_TRUE(r.contornoCoincide) << c.nombre;  // the outer contour, holes apart
        EXPECT_EQ(r.correcta, c.correcta) << c.nombre << "\n" << todo(r);
    }
    // A hole in the new parcel where the cadastral one has none.
    const ResultadoComparacion r = gml::comparaConCatastro({con("1234567VK1234N", {hueco})}, {con("1234567VK1234N", {})}, {});
    // The opposite of the covered hole: the cadastral parcel is solid, so the new parcel's hole is
    // reported as ground left uncovered, with its full area.
    ASSERT_EQ(r.sinCubrir.size(), 1u) << todo(r);
    EXPECT_NEAR(r.sinCubrir[0].area, 400, 1e-6);
    EXPECT_TRUE(hay(r, "junto a la parcela nueva 1234567VK1234N")) << todo(r);
}

TEST(Comparacion, ReferenciaRustica) {
    EXPECT_TRUE(gml::referenciaRustica("33049A07801375"));
    EXPECT_FALSE(gml::referenciaRustica("8429105VK1882N"));
    // Text too short to be a reference is simply not rustic; it raises no error.
    EXPECT_FALSE(gml::referenciaRustica("ABC"));
    // Spaces, commas and semicolons all separate, and several in a row, or some at the ends, give
    // no empty entries.
    EXPECT_EQ(gml::listaReferencias(" A, B;C  D,,"), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST(Comparacion, HusosDistintosSeRechazanNombrandolos) {
    const ParcelaComparada a = parcela(kUrbana, "8429105VK1882N");
    // A try block instead of EXPECT_THROW, because the message is checked as well: it must name
    // the zones of both sides and the file the other zone comes from. If nothing is thrown, FAIL
    // ends the test.
    try {
        gml::comparaConCatastro({a}, catastro("wfs_cp4_single_6362209CF9666S_25831.gml"), {});
        FAIL() << "debía rechazarse";
    } catch (const gml::Error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("huso 30"), std::string::npos) << m;
        EXPECT_NE(m.find("wfs_cp4_single_6362209CF9666S_25831.gml, huso 31"), std::string::npos) << m;
    }
}

TEST(Comparacion, LaParcelaDelEditorConSusHuecos) {
    gml::FormParcela f;
    f.ERefCatas = "EDITOR";
    f.CBHuso = "30";
    f.MX = gml::partirLineas("0\n100\n100\n0\n");
    f.MY = gml::partirLineas("0\n0\n\n100\n100\n");  // an empty line is dropped, as the writer does
    f.huecos.push_back({gml::partirLineas("10\n20\n20\n10\n"), gml::partirLineas("10,5\n10,5\n20\n20\n")});
    // The comma is the decimal sign of the form's numbers, so the hole's 10,5 must come out as
    // 10.5.
    const ParcelaComparada p = gml::parcelaComparadaDe(f, ',');
    ASSERT_EQ(p.superficies.size(), 1u);
    // The form has four corners and does not repeat the first; the fifth point is the closing one
    // added by the conversion. Had the blank line in MY been kept, the y values would no longer
    // pair with the x values.
    EXPECT_EQ(p.superficies[0].exterior.size(), 5u);
    ASSERT_EQ(p.superficies[0].huecos.size(), 1u);
    EXPECT_DOUBLE_EQ(p.superficies[0].huecos[0][0].y, 10.5);
    // An empty line may be dropped, but a line that is not a number must stop the conversion:
    // leaving it out would silently change the outline.
    f.MX = gml::partirLineas("0\nx\n100\n0\n");
    EXPECT_THROW(gml::parcelaComparadaDe(f, ','), gml::Error);
}

// The batch tool: the report on standard output, exit 0 only when right.
class CompararCli : public ::testing::Test {
protected:
    std::filesystem::path dir = prueba::carpetaNueva("comparar");
    // Writes the parcels as a GML file with the given number of decimals and returns its path
    // already quoted, ready to be joined into a command line.
    std::string escribe(const std::string& nombre, const std::vector<ParcelaComparada>& v, int decimales = 2) {
        prueba::escribe(dir / nombre, gmlDe(v, decimales));
        return prueba::comillas((dir / nombre).string());
    }
    // The arguments go in as they are, so callers must quote paths themselves.
    prueba::Resultado comparar(const std::string& args) {
        return prueba::ejecuta(prueba::comillas(GML_CLI) + " comparar " + args);
    }
};

TEST_F(CompararCli, TextoYJsonConSuCodigoDeSalida) {
    const std::string cat = prueba::comillas(muestra(kMulti29));
    const ParcelaComparada a = parcela(kMulti29, "2041508TP7124S");
    // Two splits of one parcel: p1 and p2 meet along the cut, g1 and g2 are 0.5 m apart. The first
    // must be accepted and the second refused.
    const auto [p1, p2] = parte(a.superficies[0].exterior);
    const auto [g1, g2] = parte(a.superficies[0].exterior, 0.5);
    ParcelaComparada movida = parcela(kUrbana, "8429105VK1882N");
    const std::size_t i = esquinaConvexa(movida.superficies[0].exterior);
    movida.superficies[0].exterior = saca(movida.superficies[0].exterior, i, 0.03);
    struct Caso {
        std::string nombre, args;
        int codigo;
        std::vector<std::string> textos;
    };
    // The calls to escribe() run while this list is built, so the files exist before the first
    // command. Two cases share franja.gml, which does no harm as both write the same parcel. The
    // split is written with three decimals instead of the usual two, to keep rounding well under
    // the 1 cm tolerance.
    const std::vector<Caso> casos = {
        {"la misma", escribe("misma.gml", {parcela(kMulti29, "1943512TP7114S")}) + " --catastro " + cat, 0,
         {"El contorno exterior coincide con el catastral (±1 cm)", "Subsanación de discrepancias",
          "dentro de la tolerancia de identidad"}},
        {"vértice a 3 cm", escribe("vertice.gml", {movida}) + " --catastro " + prueba::comillas(muestra(kUrbana)), 1,
         {"El vértice " + std::to_string(i + 1) + " de la parcela nueva 8429105VK1882N está a 0.03 m"}},
        {"partida, 3 decimales", escribe("p1.gml", {nueva("NUEVA-1", p1)}, 3) + " " +
                                     escribe("p2.gml", {nueva("NUEVA-2", p2)}, 3) + " --catastro " + cat,
         0, {"División", "El contorno exterior coincide con el catastral (±1 cm)"}},
        {"hueco de 0.5 m", escribe("hueco.gml", {nueva("NUEVA-1", g1), nueva("NUEVA-2", g2)}) + " --catastro " + cat, 1,
         {"entre las parcelas nuevas NUEVA-1 y NUEVA-2"}},
        {"franja con --afectadas", escribe("franja.gml", {conFranja()}) + " --catastro " + cat +
                                         " --afectadas 2041506TP7124S",
         1, {"Parcela catastral afectada 2041506TP7124S", "Agregación"}},
        {"franja sin --afectadas", escribe("franja.gml", {conFranja()}) + " --catastro " + cat, 1,
         {"Las parcelas nuevas toman", "de la parcela colindante 2041506TP7124S"}},
        {"unidas", escribe("juntas.gml", {nueva("JUNTAS", une({parcela(kMulti29, "2041508TP7124S").superficies[0].exterior,
                                                               parcela(kMulti29, "2041506TP7124S").superficies[0].exterior}))}) +
                       " --catastro " + cat,
         0, {"Agrupación: 2 parcelas catastrales afectadas"}},
        {"movida 0.6 m", escribe("movida.gml", {nueva("8429105VK1882N", mueve(parcela(kUrbana, "8429105VK1882N").superficies[0].exterior, 0.6, 0))}) +
                             " --catastro " + prueba::comillas(muestra(kUrbana)),
         1, {"fuera de la tolerancia de identidad"}},
    };
    for (const Caso& c : casos) {
        const auto t = comparar(c.args);
        EXPECT_EQ(t.codigo, c.codigo) << c.nombre << "\n" << t.salida << t.error;
        for (const std::string& s : c.textos) EXPECT_NE(t.salida.find(s), std::string::npos) << c.nombre << ": " << s << "\n" << t.salida;
        // The same command again as JSON: the output format must not change the exit code.
        const auto j = comparar(c.args + " --json");
        EXPECT_EQ(j.codigo, c.codigo) << c.nombre;
        // With exceptions turned off, broken JSON gives a discarded value instead of a throw, so
        // the check below can show what the tool printed.
        const auto datos = nlohmann::json::parse(j.salida, nullptr, false);
        ASSERT_FALSE(datos.is_discarded()) << c.nombre << "\n" << j.salida;
        EXPECT_EQ(datos["correcta"].get<bool>(), c.codigo == 0) << c.nombre;
        EXPECT_EQ(datos["informe"]["hallazgos"].size(), std::count(t.salida.begin(), t.salida.end(), '\n') - 1)
            << c.nombre;  // one row a line, then the outcome
    }
    // The 3-decimal split differs from the cadastre only by rounding.
    const auto redondeo = nlohmann::json::parse(
        comparar(escribe("r1.gml", {nueva("NUEVA-1", p1)}, 3) + " " + escribe("r2.gml", {nueva("NUEVA-2", p2)}, 3) +
                 " --catastro " + cat + " --json")
            .salida);
    // Rounding to a millimetre moves points too little to be listed as displaced vertices, and the
    // thin slivers it may leave along the cut must not be told as gaps or overlaps.
    EXPECT_TRUE(redondeo["vertices"].empty());
    EXPECT_TRUE(redondeo["sin_cubrir"].empty() && redondeo["solapes"].empty());
    EXPECT_NEAR(redondeo["diferencia"].get<double>(), 0, 0.01);
    // A coordinate out of all measure still gives a report that reads.
    ParcelaComparada lejos = parcela(kUrbana, "8429105VK1882N");
    // Multiplying two such values goes past the range of a double, about 1.8e308, so areas and
    // distances may become infinite or not a number, which JSON has no way to write.
    lejos.superficies[0].exterior[3].x = 1e300;
    const auto absurda = comparar(escribe("lejos.gml", {lejos}, 2) + " --catastro " +
                                  prueba::comillas(muestra(kUrbana)) + " --json");
    // A parcel this far off is a wrong result, code 1, not a mistake in how the tool was called,
    // code 2.
    EXPECT_EQ(absurda.codigo, 1) << absurda.error;
    EXPECT_FALSE(nlohmann::json::parse(absurda.salida, nullptr, false).is_discarded()) << absurda.salida;
}

TEST_F(CompararCli, ErroresDeUso) {
    const std::string cat = prueba::comillas(muestra(kMulti29));
    EXPECT_EQ(comparar(cat).codigo, 2);                       // no --catastro
    EXPECT_EQ(comparar("--catastro " + cat).codigo, 2);       // no new parcels
    EXPECT_EQ(comparar(cat + " --catastro").codigo, 2);       // no cadastral files
    // An unknown option is refused even where the command expects more file names, instead of
    // being taken for one of them.
    EXPECT_EQ(comparar(cat + " --catastro " + cat + " --otra").codigo, 2);
    const auto falta = comparar(prueba::comillas((dir / "no.gml").string()) + " --catastro " + cat);
    // The command itself is well formed, so a file that does not exist gives 1 and not 2, and the
    // message has to say which file it was.
    EXPECT_EQ(falta.codigo, 1);
    EXPECT_NE(falta.error.find("no.gml"), std::string::npos) << falta.error;
}

}  // namespace
