// Containment of points and polygons, and the building editor's report.
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "building/Contencion.h"

using namespace gml;
using V = std::vector<std::string>;

namespace {
// The same square with and without the repeated first point. The point test must answer alike for
// both, so callers may pass either form.
const std::vector<Punto> kCuadrado{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
const std::vector<Punto> kCuadradoAbierto{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Its left and right sides slope, which tries the boundary rule on edges that are not vertical.
const std::vector<Punto> kTriangulo{{0, 0}, {10, 0}, {5, 10}};
// Strictly inside the square, so none of its vertices depends on how a boundary point is judged.
const std::vector<Punto> kPequeno{{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};
}  // namespace

// Boundary points are not all treated alike: the left and bottom sides count as outside, the right
// and top sides as inside. For this square a point is inside when 0 < x <= 10 and 0 < y <= 10, so
// of the four corners just (10, 10) is inside. The values with a millionth of difference show that
// no tolerance is applied.
TEST(Contencion, PuntoEnPoligonoConSusEmpates) {
    struct Caso { Punto p; bool dentro; };
    const Caso cuadrado[] = {
        {{5, 5}, true},   {{0, 5}, false},  {{5, 0}, false},   {{0, 0}, false}, {{10, 0}, false},
        {{0, 10}, false}, {{10, 5}, true},  {{5, 10}, true},   {{10, 10}, true}, {{11, 5}, false},
        {{-1, 5}, false}, {{5, 10.000001}, false}, {{9.999999, 0.000001}, true},
    };
    // Closing the ring adds an edge of zero length from (0, 0) to itself, which must not change
    // any answer.
    for (const auto* poligono : {&kCuadrado, &kCuadradoAbierto})
        for (const Caso& c : cuadrado) {
            SCOPED_TRACE(testing::Message() << poligono->size() << " vértices: (" << c.p.x << ", " << c.p.y << ")");
            EXPECT_EQ(PunEnPoligono(*poligono, c.p), c.dentro);
        }
    // At y = 5 the sides are at x = 2.5 and x = 7.5, and the same rule holds: the left one is out,
    // the right one in. At the apex (5, 10) both sides meet, so no width is left and the point is
    // outside.
    const Caso triangulo[] = {{{5, 5}, true}, {{5, 10}, false}, {{5, 0}, false}, {{0, 5}, false},
                               {{2.5, 5}, false}, {{7.5, 5}, true}};  // left side outside, right side inside
    for (const Caso& c : triangulo) {
        SCOPED_TRACE(testing::Message() << "triángulo: (" << c.p.x << ", " << c.p.y << ")");
        EXPECT_EQ(PunEnPoligono(kTriangulo, c.p), c.dentro);
    }
    // a ray through a vertex where the boundary turns: local top and bottom keep the parity
    const std::vector<Punto> diamante{{0, 5}, {5, 0}, {10, 5}, {5, 10}};
    // The level y = 5 passes through the two vertices (0, 5) and (10, 5). Counting a vertex twice,
    // once for each edge that meets there, would give the wrong side for this point or the next.
    EXPECT_FALSE(PunEnPoligono(diamante, {-1, 5}));
    EXPECT_TRUE(PunEnPoligono(diamante, {1, 5}));
    // This point is level with the top vertex (5, 10) but to its left; touching that vertex must
    // not count as a crossing.
    EXPECT_FALSE(PunEnPoligono(diamante, {4, 10}));
    // A ring without vertices contains no point.
    EXPECT_FALSE(PunEnPoligono({}, {0, 0}));
}

TEST(Contencion, PoligonoEnPoligono) {
    // The first argument is the container and the second the polygon looked for inside it.
    EXPECT_TRUE(PoligonoenPoligono(kCuadrado, kPequeno));
    EXPECT_FALSE(PoligonoenPoligono(kPequeno, kCuadrado));
    EXPECT_FALSE(PoligonoenPoligono(kCuadrado, kCuadrado));  // its bottom-left vertex lies on its own boundary
    // With no vertices to fail the test, an empty polygon counts as contained. The report
    // therefore has to leave out constructions without vertices, which one of its cases below
    // checks.
    EXPECT_TRUE(PoligonoenPoligono(kCuadrado, {}));
    EXPECT_FALSE(PoligonoenPoligono({}, kPequeno));
    // only vertices are tested: an edge that leaves through a notch does not count
    const std::vector<Punto> u{{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 3}, {4, 3}, {4, 10}, {0, 10}};
    // The four vertices lie in the two arms of the U, at x = 2 and x = 8, while the edges between
    // them cross the gap from x = 4 to x = 6. The answer is still true.
    EXPECT_TRUE(PoligonoenPoligono(u, {{2, 5}, {8, 5}, {8, 6}, {2, 6}}));
}

namespace {
// The id is 0 for each construction made here, so the numbers in the expected messages come from
// the position in the list, counted from 1.
EdifProp construccion(const char* ei, Lineas x, Lineas y) {
    return EdifProp{0, "c", "Edificación", ei, std::move(x), std::move(y)};
}
// The texts of kCuadrado and kPequeno as the editor holds them, followed by a triangle that is far
// from both and not closed.
const EdifProp kGrande = construccion("Exterior", {"0", "10", "10", "0", "0"}, {"0", "0", "10", "10", "0"});
const EdifProp kDentro = construccion("Interior", {"2", "4", "4", "2", "2"}, {"2", "2", "4", "4", "2"});
const EdifProp kFuera = construccion("Exterior", {"20", "30", "30"}, {"0", "0", "10"});
}  // namespace

TEST(Contencion, InformeDelEditorDeEdificios) {
    struct Caso { const char* nombre; Edificaciones lista; V mensajes; };
    EdifProp grandeComa = kGrande;
    // A decimal comma in a stored coordinate: "10,0" must be read as ten although '.' is the
    // separator passed, so this copy still contains kDentro.
    grandeComa.coorx.cambia(1, "10,0");
    // A message needs a construction marked exactly "Interior" and another one that contains it.
    // Equal exteriors give none, and two equal interiors give none about each other. Constructions
    // without vertices are passed over but keep their place in the numbering, so kDentro is number
    // 4 in that case.
    const Caso casos[] = {
        {"interior dentro de un exterior, no dentro de sí mismo", {kGrande, kDentro},
         {"La edificación 2 está dentro de la edificación 1"}},
        {"solo exteriores", {kGrande, kFuera, kGrande}, {}},
        {"una sola construcción interior", {kDentro}, {}},
        {"dentro de dos, en el orden de la lista", {kGrande, kFuera, kDentro, grandeComa},
         {"La edificación 3 está dentro de la edificación 1", "La edificación 3 está dentro de la edificación 4"}},
        {"dos interiores", {kDentro, kGrande, kDentro},
         {"La edificación 1 está dentro de la edificación 2", "La edificación 3 está dentro de la edificación 2"}},
        {"sin vértices no participa", {construccion("Interior", {}, {}), kGrande, construccion("Exterior", {}, {}), kDentro},
         {"La edificación 4 está dentro de la edificación 2"}},
        {"la marca debe ser exactamente Interior", {kGrande, construccion("interior", kDentro.coorx, kDentro.coory)}, {}},
    };
    // New prompts for each case, so the messages of one do not add to the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ScriptedPrompts p;
        informeContencion(c.lista, '.', p);
        EXPECT_EQ(p.avisos(), c.mensajes);
    }
}

// The broken construction comes last, so the pair formed by 2 and 1 has been reported before it is
// reached. The report is shown as it goes and not gathered first, and the exception does not take
// back what was shown.
TEST(Contencion, InformeSeDetieneEnUnTextoQueNoEsNumero) {
    EdifProp malo = kGrande;
    malo.coory.cambia(2, "diez");
    EdifProp corto = kGrande;
    // Five X and four Y: a missing coordinate stops the report in the same way as a text that is
    // not a number.
    corto.coory.pop_back();
    for (const EdifProp& roto : {malo, corto}) {
        ScriptedPrompts p;
        EXPECT_THROW(informeContencion({kGrande, kDentro, roto}, '.', p), Error);
        EXPECT_EQ(p.avisos(), V{"La edificación 2 está dentro de la edificación 1"});  // shown before stay shown
    }
}
