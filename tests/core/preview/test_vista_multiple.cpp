/*
 * Checks the preview that draws many rings at one shared scale, from parcel XML, sample files or
 * building lists. Helpers build the input text, a loader turns it into a TablaAux with one row per
 * vertex, and dibujaTodos draws from that table while writing pixels and text anchors back into
 * it. The functions that add vertex numbers, references and areas read those results, so they come
 * after dibujaTodos on the same table. Small cases are compared by exact pixels and cells, large
 * generated ones by a single hash of the drawing operations.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Ejecuta.h"
#include "app/Errores.h"
#include "preview/Encuadre.h"
#include "preview/VistaMultiple.h"
#include "xml/Documento.h"

using namespace gml;
using T = OpDibujo::Tipo;
namespace fs = std::filesystem;

namespace {

// A parcel file as the cadastre serves it now (`member`, `localId` in a default
// namespace) or in the older form (`gml:featureMember`, `base:localId`).
std::string superficie(const std::string& posList) {
    // The coordinate text goes in untouched, so a test can pass leading blanks, tabs, line breaks
    // or an odd count of numbers and have the loader meet them as they are.
    return "<gml:surfaceMember><gml:Surface><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>"
           "<gml:posList srsDimension=\"2\">" + posList + "</gml:posList>"
           "</gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember>";
}

// An empty area or reference leaves its whole element out instead of writing an empty one, which
// is how the tests get parcels lacking either. Each entry of anillos becomes a surface of its own
// within the same parcel, hence a separate ring in the table. The area is given as a bare number;
// the table is expected to show it with " m2" added.
std::string parcela(bool actual, const std::string& ref, const std::string& area, const std::vector<std::string>& anillos) {
    std::string s = "<cp:CadastralParcel>";
    if (!area.empty()) s += "<cp:areaValue uom=\"m2\">" + area + "</cp:areaValue>";
    s += "<cp:geometry><gml:MultiSurface>";
    for (const auto& a : anillos) s += superficie(a);
    s += "</gml:MultiSurface></cp:geometry>";
    if (!ref.empty())
        s += actual ? "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\"><localId>" +
                          ref + "</localId></Identifier></cp:inspireId>"
                    : "<cp:inspireId><base:Identifier><base:localId>" + ref +
                          "</base:localId></base:Identifier></cp:inspireId>";
    return s + "</cp:CadastralParcel>";
}

// The flag should match the one given to parcela: the older root is the one that declares the base
// prefix its identifiers use, while the newer identifiers carry their own default namespace.
std::string archivo(bool actual, const std::vector<std::string>& parcelas) {
    std::string s = actual ? "<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\" "
                             "xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:cp=\"cp\">"
                           : "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:cp=\"cp\" "
                             "xmlns:base=\"base\">";
    for (const auto& p : parcelas) s += actual ? "<member>" + p + "</member>" : "<gml:featureMember>" + p + "</gml:featureMember>";
    return s + (actual ? "</FeatureCollection>" : "</gml:FeatureCollection>");
}

// A 10 m square, and below a 20 m square starting at its eastern edge; both repeat the first
// vertex at the end. Together they span 30 m by 20 m, so the width sets the scale. The pixel
// values expected further down depend on these numbers.
const std::string cuadroA = "500000 4100000 500010 4100000 500010 4100010 500000 4100010 500000 4100000";
const std::string cuadroB = "500010 4100000 500030 4100000 500030 4100020 500010 4100020 500010 4100000";

class VistaMultiple : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this initializer runs again before
    // each one, and TearDown removes the folder afterwards.
    fs::path dir = prueba::carpetaNueva("vista_multiple");
    void TearDown() override { fs::remove_all(dir); }
    // Returns the full path because the tests both load the file by it and look for it inside
    // error messages.
    std::string guarda(const std::string& nombre, const std::string& texto) {
        prueba::escribe(dir / nombre, texto);
        return (dir / nombre).string();
    }
    // Collects the rows that carry an anchor, X in column 8 and Y in column 9, in row order and so
    // in ring order. Column 9 is converted without a check: a row with X but no Y would make
    // std::stoi throw.
    static std::vector<std::pair<int, int>> anclas(const TablaAux& t) {
        std::vector<std::pair<int, int>> r;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (!t.celda(i, 8).empty()) r.emplace_back(std::stoi(t.celda(i, 8)), std::stoi(t.celda(i, 9)));
        return r;
    }
};

// Every drawing operation, texts included, reduced to one number (FNV-1a).
std::uint64_t huellaOps(const gml::Dibujo& d) {
    // The start value, the multiplier and the text format below are all baked into the stored
    // fingerprints; changing one of them invalidates the whole set. The multiplication is meant to
    // wrap, which is well defined for unsigned integers.
    std::uint64_t h = 1469598103934665603ULL;
    // Going through unsigned char keeps the bytes of accented letters positive, so the result does
    // not depend on whether plain char is signed.
    auto mezcla = [&](const std::string& s) { for (unsigned char c : s) { h ^= c; h *= 1099511628211ULL; } };
    // The blanks and the line break keep neighbouring fields apart, so 1 and 23 do not hash like
    // 12 and 3. The type enters as its enumerator's number: reordering Tipo changes the
    // fingerprints even if the picture stays the same.
    for (const auto& op : d.ops)
        mezcla(std::to_string(static_cast<int>(op.tipo)) + " " + std::to_string(op.x) + " " + std::to_string(op.y) + " " +
               std::to_string(op.color) + " " + op.texto + "\n");
    return h;
}
// n constructions: rectangles of varied sizes on a grid, some without id or
// vertices, some X texts with a decimal comma.
gml::Edificaciones construccionesPrueba(int n) {
    // Everything derives from i, with no random source, so a given n yields the same list on each
    // run.
    gml::Edificaciones l;
    for (int i = 0; i < n; ++i) {
        // Columns repeat after 37 buildings, with a small fractional shift in X. For i = 38:
        // column 1, row 1, x = 447000.25 + 13.5 + 0.999 = 447014.749 and y = 4078000.75 + 11.25 =
        // 4078012.
        const double x = 447000.25 + (i % 37) * 13.5 + (i % 5) * 0.333, y = 4078000.75 + (i / 37) * 11.25;
        const double a = 3 + (i % 7), b = 2 + (i % 4);
        // Buildings 5, 18, 31 and so on get id 0, which the loader leaves out; the rest get i + 1,
        // which is positive.
        gml::EdifProp e{i % 13 == 5 ? 0 : i + 1, "E" + std::to_string(i), "Edificación", "Exterior", {}, {}};
        // Buildings 9, 26, 43 and so on keep empty columns and therefore give no ring.
        if (i % 17 != 9) {
            // Four corners and the first one again. Equal numbers print as equal text, so these
            // rings are already closed when loaded.
            const double px[] = {x, x + a, x + a, x, x}, py[] = {y, y, y + b, y + b, y};
            for (int k = 0; k < 5; ++k) {
                std::string sx = std::to_string(px[k]), sy = std::to_string(py[k]);
                // Just the X text is changed, so such a building mixes a comma in X with a point
                // in Y, and both separators passed to dibujaTodos have to cope with that. The swap
                // needs the point std::to_string writes in the default C locale.
                if (i % 3 == 1) sx[sx.find('.')] = ',';
                e.coorx.push_back(sx);
                e.coory.push_back(sy);
            }
        }
        l.push_back(std::move(e));
    }
    return l;
}
// A parcel file of n parcels (every third without area, every fifth of two surfaces).
std::string parcelasPrueba(int n) {
    std::string s = "<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\" xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:cp=\"cp\">";
    // For i = 13 this gives one surface at x = 500120, y = 4100030, an area of 191 and the
    // reference REF13X.
    for (int i = 0; i < n; ++i) {
        s += "<member><cp:CadastralParcel>";
        if (i % 3) s += "<cp:areaValue uom=\"m2\">" + std::to_string(100 + i * 7) + "</cp:areaValue>";
        s += "<cp:geometry><gml:MultiSurface>";
        // In parcels with two surfaces the second is moved 17 m east and 3 m north, so its ring
        // differs from the first. With n = 30 there are six such parcels and 36 rings.
        for (int k = 0; k < (i % 5 == 0 ? 2 : 1); ++k) {
            const int x = 500000 + (i % 10) * 40 + k * 17, y = 4100000 + (i / 10) * 30 + k * 3;
            s += "<gml:surfaceMember><gml:Surface><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList>";
            // A five-cornered outline, 15 to 18 m wide, ending on its first vertex. The loop
            // leaves a blank after the last pair, so the loader must not take it for another
            // value.
            for (auto [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {15 + i % 4, 0}, {15 + i % 4, 12}, {4, 20}, {0, 12}, {0, 0}})
                s += std::to_string(x + dx) + " " + std::to_string(y + dy) + " ";
            s += "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember>";
        }
        s += "</gml:MultiSurface></cp:geometry><cp:inspireId><Identifier xmlns=\"b\"><localId>REF" + std::to_string(i) +
             "X</localId></Identifier></cp:inspireId></cp:CadastralParcel></member>";
    }
    return s + "</FeatureCollection>";
}

}  // namespace

// The pictures and texts of many rings stay those of the first version of the
// table, whose fingerprints these are: buildings at both separators (with the
// vertex numbers), parcel files with their numbers, references and areas.
TEST(VistaMultipleHuellas, MismoDibujoEnVariosTamanos) {
    // The two hashes of a row are not comparable with each other: punto includes the vertex
    // numbers, coma covers the outlines alone.
    struct Caso { int n; std::uint64_t punto, coma; };
    const Caso edificios[] = {{1, 13281171815742597538ULL, 14331876614776140248ULL},
                              {40, 3752716223969608624ULL, 9059228098357321028ULL},
                              {1000, 5798383602303508856ULL, 15766062422957894282ULL},
                              {5000, 11305765443062606895ULL, 12519551238359479131ULL}};
    for (const Caso& c : edificios) {
        SCOPED_TRACE(c.n);
        TablaAux t = cargaEdificaciones(construccionesPrueba(c.n));
        Dibujo d = dibujaTodos(t, '.');
        // Appends to the same drawing, using the pixels dibujaTodos has just stored in the table.
        anadePuntos(d, t);
        EXPECT_EQ(huellaOps(d), c.punto);
        // A newly loaded table, because the first drawing has already written its results into t.
        TablaAux t2 = cargaEdificaciones(construccionesPrueba(c.n));
        EXPECT_EQ(huellaOps(dibujaTodos(t2, ',')), c.coma);
    }
    const std::pair<int, std::uint64_t> parcelas[] = {
        {1, 7890469356822506991ULL}, {30, 8674212137872159643ULL}, {400, 5993400770914228494ULL}};
    for (const auto& [n, huella] : parcelas) {
        SCOPED_TRACE(n);
        pugi::xml_document doc;
        cargaDocumentoTexto(doc, parcelasPrueba(n), "p.gml");
        TablaAux t;
        anadeParcelas(doc, "p.gml", t);
        Dibujo d = dibujaTodos(t, '.');
        anadePuntos(d, t);
        // The order of these calls is part of the fingerprint: adding areas before references
        // would give the same texts but another hash.
        anadeReferencias(d, t);
        anadeSuperficies(d, t);
        EXPECT_EQ(huellaOps(d), huella);
    }
}

// Closing for the drawing: an open ring gets its first vertex again, and
// draws as the same ring typed closed; a closed one, a single vertex or
// columns of different length are left as they are.
TEST(CargaEdificaciones, CerradasParaElDibujo) {
    auto e = [](int id, Lineas x, Lineas y) { return EdifProp{id, "", "", "", x, y}; };
    // Ring 1 is open, ring 2 is a single vertex, ring 3 is already closed and ring 4 has two X for
    // three Y. Ring 1 is the one that should grow when closing is asked for.
    const Edificaciones abiertas{e(1, {"0", "10", "10"}, {"0", "0", "10"}), e(2, {"5"}, {"5"}),
                                 e(3, {"20", "30", "30", "20"}, {"0", "0", "10", "0"}),
                                 e(4, {"40", "50"}, {"0", "0", "7"})};
    const Edificaciones cerradas{e(1, {"0", "10", "10", "0"}, {"0", "0", "10", "0"}), e(2, {"5"}, {"5"}),
                                 e(3, {"20", "30", "30", "20"}, {"0", "0", "10", "0"}),
                                 e(4, {"40", "50"}, {"0", "0", "7"})};
    // The second argument asks for closing. The rows are then 4 + 1 + 4 + 2 = 11: ring 4 counts by
    // its X column and its surplus Y gets no row. Row 3 is the vertex added to ring 1.
    TablaAux a = cargaEdificaciones(abiertas, true), c = cargaEdificaciones(cerradas);
    ASSERT_EQ(a.size(), 11u);
    EXPECT_EQ(a.x(3), "0");
    EXPECT_EQ(a.y(3), "0");
    EXPECT_EQ(huellaOps(dibujaTodos(a, '.')), huellaOps(dibujaTodos(c, '.')));
    // Closing is off by default, which leaves ring 1 with three rows and the total at 10.
    EXPECT_EQ(cargaEdificaciones(abiertas).size(), 10u);
}

namespace {
}  // namespace

TEST(ColorAnillo, RojoEnElByteBajoYVueltaA24Bits) {
    struct Caso { int k; unsigned r, g, b; };
    // The colour is k times 34986, cut to 24 bits. For k = 2 that is 69972, or 0x011154: red 0x54
    // = 84, green 0x11 = 17, blue 1.
    const Caso casos[] = {{1, 170, 136, 0}, {2, 84, 17, 1}, {3, 254, 153, 1}, {4, 168, 34, 2}, {5, 82, 171, 2}};
    for (const Caso& c : casos) {
        const std::uint32_t v = colorAnillo(c.k);
        EXPECT_EQ(v & 0xFF, c.r);
        EXPECT_EQ((v >> 8) & 0xFF, c.g);
        // Left unmasked on purpose of the check: a stray bit above the 24 colour bits would make
        // this comparison fail too.
        EXPECT_EQ(v >> 16, c.b);
    }
    // The last ring before the wrap: 479 × 34986 = 16758294 still fits below 16777216, while 480 ×
    // 34986 = 16793280 exceeds it and comes out as 16064.
    EXPECT_EQ(colorAnillo(479), 479u * 34986u);
    EXPECT_EQ(colorAnillo(480), 480u * 34986u - 0x1000000u);
}

// Two files with one parcel each, in both forms: one scale for both, a colour each.
TEST_F(VistaMultiple, DosArchivosEnUnaEscala) {
    const std::string a = guarda("a.gml", archivo(false, {parcela(false, "AAA", "100", {cuadroA})}));
    const std::string b = guarda("b.gml", archivo(true, {parcela(true, "BBBBB", "400", {" " + cuadroB})}));
    pugi::xml_document doc;
    // Ring numbers run on from one file to the next in the order of the list, so the second file's
    // parcel is ring 2 and starts at row 5.
    TablaAux t = cargaArchivos({a, b}, doc);
    ASSERT_EQ(t.size(), 10u);
    EXPECT_EQ(t.celda(0, 0), "1");
    EXPECT_EQ(t.celda(5, 0), "2");
    EXPECT_EQ(t.celda(0, 6), "AAA");
    EXPECT_EQ(t.celda(0, 7), "100 m2");
    EXPECT_EQ(t.celda(5, 6), "BBBBB");
    EXPECT_EQ(t.celda(5, 7), "400 m2");
    EXPECT_EQ(t.celda(5, 4), "500010");  // the leading blank is not a value
    // Reference and area stand in the ring's first row; the row after it has none.
    EXPECT_EQ(t.celda(1, 6), "");

    // The scale is 350 / 30 = 11.67 pixels per metre. The 20 m height takes 233 pixels, so the
    // picture is centred by moving it up 58: the bottom edge goes from 370 to 312.
    const Dibujo d = dibujaTodos(t, '.');
    // 30 m across: x 500000 → 20, 500010 → 137, 500030 → 370; y 4100000 → 312, …10 → 195, …20 → 79
    std::vector<std::tuple<T, int, int, std::uint32_t>> ops;
    for (const auto& op : d.ops) ops.emplace_back(op.tipo, op.x, op.y, op.color);
    // One clearing for the whole picture, then per ring a colour, a move to its first vertex and a
    // line to each later one, the repeated first vertex included.
    const std::vector<std::tuple<T, int, int, std::uint32_t>> esperadas{
        {T::Limpia, 0, 0, 0},      {T::Color, 0, 0, colorAnillo(1)}, {T::Mueve, 20, 312, 0},
        {T::Linea, 137, 312, 0},   {T::Linea, 137, 195, 0},          {T::Linea, 20, 195, 0},
        {T::Linea, 20, 312, 0},    {T::Color, 0, 0, colorAnillo(2)}, {T::Mueve, 137, 312, 0},
        {T::Linea, 370, 312, 0},   {T::Linea, 370, 79, 0},           {T::Linea, 137, 79, 0},
        {T::Linea, 137, 312, 0}};
    EXPECT_EQ(ops, esperadas);
    // The vertex count in column 1 runs through the whole table and does not restart at the second
    // ring; columns 2 and 3 hold the pixel.
    EXPECT_EQ(t.celda(9, 1), "10");
    EXPECT_EQ(t.celda(9, 2), "137");
    EXPECT_EQ(t.celda(9, 3), "312");
    // The anchors match the middle of each ring's pixel box with halves rounded to even: (20 +
    // 137) / 2 = 78.5 gives 78, and (195 + 312) / 2 = 253.5 gives 254.
    EXPECT_EQ(anclas(t), (std::vector<std::pair<int, int>>{{78, 254}, {254, 196}}));
    EXPECT_TRUE(t.celda(3, 8).empty());

    Dibujo ref;
    anadeReferencias(ref, t);
    // One font operation and then a text per reference, which is why the texts start at index 1.
    ASSERT_EQ(ref.ops.size(), 3u);
    EXPECT_EQ(ref.ops[0].texto, "Courier New");
    // The shift to the left is 6 pixels times half the length, halves rounded to even: three
    // letters give 1.5, so 2, and five give 2.5, also 2, hence 12 for both. References sit 10
    // pixels above the anchor and areas 10 below.
    EXPECT_EQ(std::tuple(ref.ops[1].x, ref.ops[1].y, ref.ops[1].texto), std::tuple(78 - 12, 244, std::string("AAA")));
    EXPECT_EQ(std::tuple(ref.ops[2].x, ref.ops[2].y, ref.ops[2].texto), std::tuple(254 - 12, 186, std::string("BBBBB")));
    Dibujo sup;
    anadeSuperficies(sup, t);
    ASSERT_EQ(sup.ops.size(), 3u);
    EXPECT_EQ(std::tuple(sup.ops[2].x, sup.ops[2].y, sup.ops[2].texto), std::tuple(254 - 18, 206, std::string("400 m2")));
}

// One parcel of two surfaces: two rings, two colours, each numbered from 1,
// the parcel's texts at both anchors.
TEST_F(VistaMultiple, ParcelaDeDosSuperficies) {
    const std::string a = guarda("dos.gml", archivo(true, {parcela(true, "P1", "500", {cuadroA, cuadroB})}));
    pugi::xml_document doc;
    TablaAux t = cargaArchivos({a}, doc);
    ASSERT_EQ(t.size(), 10u);
    EXPECT_EQ(t.celda(5, 0), "2");
    EXPECT_EQ(t.celda(5, 6), "P1");
    EXPECT_EQ(t.celda(5, 7), "500 m2");
    const Dibujo d = dibujaTodos(t, ',');
    EXPECT_EQ(std::count_if(d.ops.begin(), d.ops.end(), [](const OpDibujo& o) { return o.tipo == T::Color; }), 2);

    Dibujo n;
    // Ten rows give eight numbers: the closing vertex of each ring gets none, as it would land on
    // top of the "1". The numbers are placed at the vertex pixel itself.
    anadePuntos(n, t);
    std::vector<std::tuple<std::string, int, int>> numeros;
    for (const auto& op : n.ops) numeros.emplace_back(op.texto, op.x, op.y);
    EXPECT_EQ(numeros, (std::vector<std::tuple<std::string, int, int>>{{"1", 20, 312},
                                                                       {"2", 137, 312},
                                                                       {"3", 137, 195},
                                                                       {"4", 20, 195},
                                                                       {"1", 137, 312},
                                                                       {"2", 370, 312},
                                                                       {"3", 370, 79},
                                                                       {"4", 137, 79}}));
    Dibujo r;
    anadeReferencias(r, t);
    ASSERT_EQ(r.ops.size(), 3u);
    EXPECT_EQ(r.ops[1].texto, "P1");
    EXPECT_EQ(r.ops[2].texto, "P1");
    EXPECT_EQ(std::pair(r.ops[2].x, r.ops[2].y), std::pair(254 - 6, 186));
}

// Each member's texts are its own; what yields no ring takes no number.
TEST_F(VistaMultiple, CadaMiembroConLoSuyo) {
    const std::string sinGeometria = "<cp:CadastralParcel><cp:areaValue>9</cp:areaValue></cp:CadastralParcel>";
    // Of these five members the first and the last yield a ring, so the last becomes ring 2. The
    // reference of the building and that of the empty surface must not slip into a neighbour's
    // row. The last outline also mixes line breaks, tabs, double blanks and a trailing blank as
    // separators.
    const std::string texto = archivo(
        false, {parcela(false, "", "100", {cuadroA}),                                 // no reference
                "<gml:Building><base:localId>EDIF</base:localId></gml:Building>",     // not a parcel
                sinGeometria,                                                         // nothing to draw
                "<cp:CadastralParcel><cp:geometry><gml:MultiSurface><gml:surfaceMember/></gml:MultiSurface>"
                "</cp:geometry><cp:inspireId><base:localId>VACIA</base:localId></cp:inspireId></cp:CadastralParcel>",
                parcela(false, "SEGUNDA", "", {"500010\n4100000\t500030 4100000\r\n500030  4100020 500010 4100000 "})});
    const std::string a = guarda("varios.gml", texto);
    pugi::xml_document doc;
    TablaAux t = cargaArchivos({a}, doc);
    // Five rows of the closed square and four of the second ring, which the loader leaves open.
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(t.celda(0, 6), "");
    EXPECT_EQ(t.celda(0, 7), "100 m2");
    EXPECT_EQ(t.celda(5, 0), "2");
    EXPECT_EQ(t.celda(5, 6), "SEGUNDA");
    EXPECT_EQ(t.celda(5, 7), "");
    EXPECT_EQ(t.celda(6, 4), "500030");
    EXPECT_EQ(t.celda(7, 5), "4100020");

    // The drawing itself is not needed here; the call is made for the anchors it stores, which the
    // texts below use.
    dibujaTodos(t, '.');
    Dibujo r;
    anadeReferencias(r, t);
    ASSERT_EQ(r.ops.size(), 2u);  // the first parcel has none to show
    EXPECT_EQ(r.ops[1].texto, "SEGUNDA");
    Dibujo s;
    anadeSuperficies(s, t);
    ASSERT_EQ(s.ops.size(), 2u);
    EXPECT_EQ(s.ops[1].texto, "100 m2");
}

TEST_F(VistaMultiple, ArchivosQueNoSePuedenDibujar) {
    pugi::xml_document doc;
    const std::string roto = guarda("roto.gml", "<gml:FeatureCollection><gml:featureMember>");
    const std::string impar = guarda("impar.gml", archivo(true, {parcela(true, "I", "1", {"1 2 3 4 5"})}));
    const std::string bueno = guarda("bueno.gml", archivo(true, {parcela(true, "B", "1", {cuadroA})}));
    const std::string falta = (dir / "no_existe.gml").string();
    // A broken XML, an odd count of coordinates and an absent file. The good file goes first in
    // the list, so the message has to name the one that failed and not simply the first.
    for (const std::string& ruta : {roto, impar, falta}) {
        try {
            cargaArchivos({bueno, ruta}, doc);
            ADD_FAILURE() << ruta;
        } catch (const ErrorArchivo& e) {
            EXPECT_NE(std::string(e.what()).find(ruta), std::string::npos) << e.what();
        }
    }
    // nothing to draw, zero extent, a coordinate that is not a number
    TablaAux vacia;
    // EXPECT_THROW looks at the type alone, so the inner catch compares the message and throws
    // again for the macro to see.
    EXPECT_THROW(
        try { dibujaTodos(vacia, '.'); } catch (const Error& e) {
            EXPECT_STREQ(e.what(), sinPoligonos);
            throw;
        },
        Error);
    // Every point is (5, 5), one of them written as 5.0: the extent is measured on the numbers,
    // not on the text.
    TablaAux punto = cargaArchivos({guarda("p.gml", archivo(true, {parcela(true, "P", "0", {"5 5 5 5 5.0 5"})}))}, doc);
    EXPECT_THROW(
        try { dibujaTodos(punto, '.'); } catch (const Error& e) {
            EXPECT_STREQ(e.what(), sinExtension);
            throw;
        },
        Error);
    // Loading accepts the letter, since six values still make three pairs; the conversion to
    // numbers, and so the error, waits until dibujaTodos.
    TablaAux letra = cargaArchivos({guarda("l.gml", archivo(true, {parcela(true, "L", "0", {"0 0 1 1 2 x"})}))}, doc);
    EXPECT_THROW(dibujaTodos(letra, '.'), ErrorConversion);
    // a file without parcels adds nothing
    EXPECT_TRUE(cargaArchivos({guarda("nada.gml", "<FeatureCollection/>")}, doc).empty());
}

TEST(VistaMultipleMuestras, ArchivosDelCatastro) {
    const std::string carpeta = std::string(GML_SHARED_DIR) + "/samples/parcel/";
    // A null area or a zero filasPrimero means that sample is not checked for it.
    struct Caso { const char* archivo; std::size_t anillos; const char* ref; const char* area; std::size_t filasPrimero; };
    const Caso casos[] = {
        {"wfs_cp4_single_6362209CF9666S_25831.gml", 1, "6362209CF9666S", "1041.63 m2", 24},  // one pair a line
        {"wfs_cp4_multi29_25830.gml", 29, "2041508TP7124S", nullptr, 0},
        {"userv3_multi4_25830.gml", 4, "F-92235", "4220 m2", 23},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        pugi::xml_document doc;
        TablaAux t = cargaArchivos({carpeta + c.archivo}, doc);
        // The ring number in the last row doubles as the count of rings, because numbering starts
        // at 1 without gaps.
        EXPECT_EQ(t.celda(t.size() - 1, 0), std::to_string(c.anillos));
        EXPECT_EQ(t.anillos().size(), c.anillos);
        EXPECT_EQ(t.celda(0, 6), c.ref);
        if (c.area) EXPECT_EQ(t.celda(0, 7), c.area);
        // Comparing fin with a row count works because the first ring starts at row 0.
        if (c.filasPrimero) EXPECT_EQ(t.anillos()[0].fin, c.filasPrimero);
        dibujaTodos(t, '.');
        // Whatever the shape of the parcels, the vertices have to stay within the 350-pixel
        // drawing square, its edges included.
        for (const TablaAux::Pixel& p : t.pixeles()) {
            const int px = p.x, py = p.y;
            EXPECT_TRUE(px >= 20 && px <= 370 && py >= 20 && py <= 370) << px << "," << py;
        }
    }
}

TEST(CargaEdificaciones, LasQueTomanParte) {
    auto e = [](int id, std::string nombre, Lineas x, Lineas y) { return EdifProp{id, nombre, "", "", x, y}; };
    // Taking part needs a positive id and at least one vertex, so "A" and "B abierta" remain. They
    // keep the order of the list, not that of their ids.
    const Edificaciones lista{
        e(3, "A", {"500000", "500010", "500010", "500000", "500000"}, {"4100000", "4100000", "4100010", "4100010", "4100000"}),
        e(0, "sin id", {"1", "2"}, {"1", "2"}),
        e(2, "vacía", {}, {}),
        e(-1, "negativo", {"1"}, {"1"}),
        e(1, "B abierta", {"500010", "500030", "500030", "500010"}, {"4100000", "4100000", "4100020", "4100020"}),
    };
    TablaAux t = cargaEdificaciones(lista);
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(t.celda(4, 0), "1");
    EXPECT_EQ(t.celda(5, 0), "2");
    EXPECT_EQ(t.celda(5, 4), "500010");
    EXPECT_EQ(t.celda(8, 5), "4100020");
    EXPECT_TRUE(t.celda(0, 6).empty());
    const Dibujo d = dibujaTodos(t, '.');
    std::vector<std::uint32_t> colores;
    int lineas = 0;
    for (const auto& op : d.ops) {
        if (op.tipo == T::Color) colores.push_back(op.color);
        if (op.tipo == T::Linea) ++lineas;
    }
    // Colours follow the ring number: the building with id 3 gets the colour of ring 1.
    EXPECT_EQ(colores, (std::vector<std::uint32_t>{colorAnillo(1), colorAnillo(2)}));
    EXPECT_EQ(lineas, 4 + 3);  // the second is left open
    // The last operation is a line to the open ring's fourth vertex, (500010, 4100020), and not
    // back to its first.
    EXPECT_EQ(d.ops.back().x, 137);
    EXPECT_EQ(d.ops.back().y, 79);

    EXPECT_TRUE(cargaEdificaciones({e(1, "vacía", {}, {})}).empty());
    // An X without its Y is an error, unlike the surplus Y accepted in the closing test above.
    EXPECT_THROW(cargaEdificaciones({e(1, "corta", {"1", "2", "3"}, {"1", "2"})}), Error);
}
