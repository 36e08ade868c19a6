// The quick test of a simple ring: it may leave a ring to GEOS, but a ring it
// calls simple must be one GEOS finds valid.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GeosPrueba.h"
#include "validacion/Modelo.h"

using namespace gml::validacion;
using prueba::validoParaGeos;

namespace {

using Puntos = std::vector<Vertice>;

Puntos cerrado(Puntos p) {
    p.push_back(p.front());
    return p;
}

// A star-shaped outline: vertices at growing angles around a centre, at a
// wavy distance give or take `ruido`. Always simple.
Puntos estrella(std::mt19937& azar, int n, double radio, double ruido) {
    std::uniform_real_distribution<double> d(-ruido, ruido);
    Puntos p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, r = radio * (1 + 0.2 * std::sin(7 * a)) + d(azar);
        p.push_back({500000 + r * std::cos(a), 4400000 + r * std::sin(a)});
    }
    return cerrado(p);
}

}  // namespace

TEST(AnilloSimple, CasosConocidos) {
    struct Caso {
        const char* nombre;
        Puntos puntos;
        bool simple;
    };
    const Caso casos[] = {
        {"cuadrado", cerrado({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), true},
        {"vértices en medio de un lado recto", cerrado({{0, 0}, {0, 5}, {0, 10}, {5, 10}, {10, 10}, {10, 0}}), true},
        {"vértice repetido", cerrado({{0, 0}, {0, 10}, {0, 10}, {10, 10}, {10, 0}}), true},
        {"coordenadas UTM de decimales", cerrado({{725123.31, 4372001.07}, {725140.12, 4372003.95}, {725138.4, 4371990.2}}),
         true},
        {"pajarita", cerrado({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), false},
        {"ocho que se toca en un vértice", cerrado({{0, 0}, {5, 5}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}), false},
        {"vértice sobre otro lado", cerrado({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {6, 0}, {5, 10}, {4, 0}}), false},
        {"pico que vuelve sobre sus pasos", cerrado({{0, 0}, {0, 10}, {10, 10}, {15, 10}, {12, 10}, {10, 0}}), false},
        {"todos en línea", cerrado({{0, 0}, {5, 0}, {10, 0}}), false},
        {"dos vértices", cerrado({{0, 0}, {5, 0}}), false},
        {"coordenada no numérica", cerrado({{0, 0}, {0, NAN}, {10, 10}}), false},
        // Products of such tiny differences lose their sign: GEOS itself errs.
        {"coordenada diminuta", cerrado({{1.2142e-319, 0}, {0, 0}, {0, -3.05e136}}), false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(anilloSimple(c.puntos), c.simple) << c.nombre;
        EXPECT_EQ(anilloSimple(c.puntos, true), c.simple) << c.nombre << ", barriendo";
        if (c.simple) EXPECT_TRUE(validoParaGeos(c.puntos)) << c.nombre;
    }
}

TEST(AnilloSimple, ContornosGrandes) {
    std::mt19937 azar(7);
    for (int n : {49, 1000, 20000}) {
        // Vertices about as far from each other as from their neighbours' line.
        const double paso = 2 * M_PI * 300 / n;
        Puntos p = estrella(azar, n, 300, paso);
        EXPECT_TRUE(anilloSimple(p)) << n;
        EXPECT_TRUE(anilloSimple(p, true)) << n;
        // One vertex pulled across the centre makes its two edges cross others.
        std::swap(p[static_cast<std::size_t>(n / 4)], p[static_cast<std::size_t>(3 * n / 4)]);
        EXPECT_FALSE(anilloSimple(p)) << n;
        EXPECT_FALSE(anilloSimple(p, true)) << n;
        // A vertex of the far side moved onto an edge: they touch.
        Puntos q = estrella(azar, n, 300, paso);
        const auto k = static_cast<std::size_t>(n / 2);
        q[k] = {(q[0].x + q[1].x) / 2, (q[0].y + q[1].y) / 2};
        if (validoParaGeos(q)) continue;  // the midpoint was not exactly on the edge
        EXPECT_FALSE(anilloSimple(q)) << n;
        EXPECT_FALSE(anilloSimple(q, true)) << n;
    }
    // A comb: long teeth across many cells of the grid (too many: the answer
    // is left to GEOS); its base moved up across every tooth.
    Puntos peine;
    for (int i = 0; i < 200; ++i) {
        peine.push_back({i * 2.0, 0});
        peine.push_back({i * 2.0, 1000});
        peine.push_back({i * 2.0 + 1, 1000});
        peine.push_back({i * 2.0 + 1, 0});
    }
    peine.push_back({399, -10});
    peine.push_back({0, -10});
    EXPECT_TRUE(validoParaGeos(cerrado(peine)));
    EXPECT_TRUE(anilloSimple(cerrado(peine), true));
    peine[peine.size() - 2].y = peine.back().y = 500;
    EXPECT_FALSE(anilloSimple(cerrado(peine)));
    EXPECT_FALSE(anilloSimple(cerrado(peine), true));
    // A ring that zigzags along itself, its vertices much closer than the
    // zigzag is wide (too many edges side by side for the tree): the sweep
    // settles it, and finds the two teeth swapped, whose edges cross (near
    // the start and near the end of the ring), at two sizes.
    for (int n : {40000, 300000}) {
        Puntos zigzag;
        for (int i = 0; i < n; ++i) {
            const double t = 2 * M_PI * i / n, r = 500 + (i % 2) * 0.5;
            zigzag.push_back({450000 + r * std::cos(t), 4400000 + r * std::sin(t)});
        }
        EXPECT_TRUE(anilloSimple(cerrado(zigzag))) << n;
        EXPECT_TRUE(anilloSimple(cerrado(zigzag), true)) << n;
        for (const std::size_t k : {std::size_t{1001}, static_cast<std::size_t>(n) - 7}) {
            Puntos cruzado = zigzag;
            std::swap(cruzado[k], cruzado[k + 2]);
            EXPECT_FALSE(anilloSimple(cerrado(cruzado))) << n << ", " << k;
            EXPECT_FALSE(anilloSimple(cerrado(cruzado), true)) << n << ", " << k;
            EXPECT_FALSE(validoParaGeos(cerrado(cruzado))) << n << ", " << k;
        }
    }
}

// The sweep meets the vertices sorted left to right, then bottom to top. A
// band zigzagging up between two columns and down between two others puts
// thousands of vertices on one x, told apart by y alone; the same band is
// tried on both sides of 0 (with 0 written as -0 on some vertices), and at
// huge and tiny sizes. Each band is simple; two of its vertices swapped
// make its edges cross; a vertex moved onto another's place makes it touch
// itself there.
TEST(AnilloSimple, BarridoConMuchosVerticesEnUnaX) {
    struct Caso {
        const char* nombre;
        double origen, escala;
        bool ceroNegativo;
    };
    const Caso casos[] = {
        {"a la derecha del 0", 0, 1, false},
        {"con -0 y 0 en una columna", 0, 1, true},
        {"a la izquierda del 0", -7, 1, true},
        {"en UTM", 450000, 1, false},
        {"enorme", 0, 1e90, true},
        {"diminuto", -7, 1e-90, true},
    };
    for (const Caso& c : casos) {
        const int alto = 3000;
        auto x = [&](double columna, int i) {
            const double v = (c.origen + columna) * c.escala;
            return v == 0 && c.ceroNegativo && i % 4 == 1 ? -0.0 : v;
        };
        Puntos banda;
        for (int i = 0; i < alto; ++i) banda.push_back({x(i % 2, i), i * c.escala});
        for (int i = alto; i-- > 0;) banda.push_back({x(5 + i % 2, i), (i + 0.5) * c.escala});
        const Puntos simple = cerrado(banda);
        EXPECT_TRUE(anilloSimple(simple, true)) << c.nombre;
        EXPECT_TRUE(validoParaGeos(simple)) << c.nombre;
        Puntos cruzada = banda;
        std::swap(cruzada[1000], cruzada[1002]);
        EXPECT_FALSE(anilloSimple(cerrado(cruzada), true)) << c.nombre << ", cruzada";
        Puntos tocada = banda;
        tocada[1500] = tocada[1700];
        EXPECT_FALSE(anilloSimple(cerrado(tocada), true)) << c.nombre << ", tocada";
        EXPECT_FALSE(validoParaGeos(cerrado(tocada))) << c.nombre << ", tocada";
    }
    // A vertex at 0 and another at -0 on one place: the ring touches itself.
    const Puntos ocho = cerrado({{0, 0}, {5, 5}, {10, 0}, {10, 10}, {-0.0, 5}, {0, 10}, {-5, 5}, {0.0, 5}, {-5, 0}});
    EXPECT_FALSE(anilloSimple(ocho, true));
    EXPECT_FALSE(validoParaGeos(ocho));
}

// Random rings on a small grid of whole numbers touch, overlap and cross in
// every way; none may be called simple unless GEOS agrees.
TEST(AnilloSimple, NuncaLlamaSimpleLoQueGeosRechaza) {
    std::mt19937 azar(11);
    int simples = 0, comparados = 0;
    for (int vuelta = 0; vuelta < 4000; ++vuelta) {
        const int n = 3 + static_cast<int>(azar() % (vuelta % 2 ? 8 : 70));
        const int lado = 2 + static_cast<int>(azar() % 12);
        Puntos p;
        if (vuelta % 3 == 0) {
            p = estrella(azar, n, lado / 2.0, lado / 3.0);
            for (Vertice& v : p) v = {std::round(v.x) - 500000, std::round(v.y) - 4400000};
            p.back() = p.front();
        } else {
            for (int i = 0; i < n; ++i)
                p.push_back({static_cast<double>(azar() % lado), static_cast<double>(azar() % lado)});
            p = cerrado(p);
        }
        const bool simple = anilloSimple(p);
        // The sweep alone settles at least as many, all of them right too.
        const bool barriendo = anilloSimple(p, true);
        if (simple) EXPECT_TRUE(barriendo) << "vuelta " << vuelta;
        if (simple || barriendo) {
            ++simples;
            ASSERT_TRUE(validoParaGeos(p)) << "vuelta " << vuelta;
            // Its way round, from the turn at its leftmost vertex, agrees with
            // the sign of its area (exact here: small whole numbers).
            double doble = 0;
            for (std::size_t i = 0; i + 1 < p.size(); ++i) doble += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
            const auto ccw = antihorarioSimple(p);
            ASSERT_TRUE(ccw.has_value()) << "vuelta " << vuelta;
            EXPECT_EQ(*ccw, doble > 0) << "vuelta " << vuelta;
        }
        ++comparados;
    }
    EXPECT_GT(simples, 100);  // the test does settle the easy ones
}

// Surfaces with holes (a construction and its patios).
TEST(AnilloSimple, SuperficiesConHuecos) {
    const Puntos casa = cerrado({{0, 0}, {0, 20}, {20, 20}, {20, 0}});
    auto cuadrado = [](double x, double y, double lado) {
        return cerrado({{x, y}, {x + lado, y}, {x + lado, y + lado}, {x, y + lado}});
    };
    struct Caso {
        const char* nombre;
        std::vector<Puntos> huecos;
        bool simple;
    };
    const Caso casos[] = {
        {"un patio dentro", {cuadrado(5, 5, 4)}, true},
        {"dos patios apartados", {cuadrado(2, 2, 4), cuadrado(12, 12, 4)}, true},
        {"patio fuera de la casa", {cuadrado(30, 5, 4)}, false},
        {"patio que cruza la fachada", {cuadrado(18, 5, 4)}, false},
        {"patio que toca la fachada en un vértice", {cerrado({{20, 10}, {15, 12}, {15, 8}})}, false},
        {"patio dentro de otro patio", {cuadrado(2, 2, 10), cuadrado(4, 4, 2)}, false},
        {"dos patios con un lado común", {cuadrado(2, 2, 4), cuadrado(6, 2, 4)}, false},
        {"patio que se corta a sí mismo", {cerrado({{5, 5}, {9, 9}, {9, 5}, {5, 9}})}, false},
    };
    for (const Caso& c : casos) {
        std::vector<const Puntos*> huecos;
        for (const Puntos& h : c.huecos) huecos.push_back(&h);
        EXPECT_EQ(superficieSimple(casa, huecos), c.simple) << c.nombre;
        if (c.simple) EXPECT_TRUE(validoParaGeos(casa, c.huecos)) << c.nombre;
    }
    // Random small holes in a random star: never called simple unless GEOS agrees.
    std::mt19937 azar(5);
    int simples = 0;
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        Puntos exterior = estrella(azar, 3 + static_cast<int>(azar() % 12), 10, 4);
        for (Vertice& v : exterior) v = {std::round(v.x), std::round(v.y)};
        exterior.back() = exterior.front();
        std::vector<Puntos> huecos;
        for (int k = 0, n = 1 + static_cast<int>(azar() % 3); k < n; ++k) {
            Puntos h;
            for (int i = 0, m = 3 + static_cast<int>(azar() % 4); i < m; ++i)
                h.push_back({500000 + static_cast<double>(azar() % 21) - 10, 4400000 + static_cast<double>(azar() % 21) - 10});
            huecos.push_back(cerrado(h));
        }
        std::vector<const Puntos*> punteros;
        for (const Puntos& h : huecos) punteros.push_back(&h);
        if (superficieSimple(exterior, punteros)) {
            ++simples;
            ASSERT_TRUE(validoParaGeos(exterior, huecos)) << "vuelta " << vuelta;
        }
    }
    EXPECT_GT(simples, 50);
}

// Where a point lies against a ring, with the boundary told apart: a table of
// the awkward places (vertices, each kind of edge, a ray through a vertex),
// then random rings and points compared with exact integer arithmetic, also
// at UTM magnitudes with points a hair off an edge.
TEST(PosicionEnAnillo, ComoLaAritmeticaExacta) {
    const Puntos l = cerrado({{0, 0}, {0, 10}, {5, 10}, {5, 5}, {10, 5}, {10, 0}});  // an L, clockwise
    struct Caso {
        const char* nombre;
        Vertice q;
        Posicion esperada;
    };
    const Caso casos[] = {
        {"dentro", {2, 2}, Posicion::Dentro},
        {"en el hueco de la L", {7, 7}, Posicion::Fuera},
        {"lejos", {-3, 20}, Posicion::Fuera},
        {"en un vértice", {5, 5}, Posicion::Borde},
        {"en un lado horizontal", {7, 5}, Posicion::Borde},
        {"en un lado vertical", {0, 3}, Posicion::Borde},
        {"a la altura de un vértice, fuera", {-1, 10}, Posicion::Fuera},
        {"a la altura de un vértice, dentro", {3, 5}, Posicion::Dentro},
        {"en la prolongación de un lado", {12, 5}, Posicion::Fuera},
    };
    for (const Caso& c : casos) EXPECT_EQ(posicionEnAnillo(l, c.q), c.esperada) << c.nombre;
    const Puntos rombo = cerrado({{0, 0}, {4, 4}, {8, 0}, {4, -4}});
    EXPECT_EQ(posicionEnAnillo(rombo, {2, 2}), Posicion::Borde) << "en un lado inclinado";
    EXPECT_EQ(posicionEnAnillo(rombo, {2, 1}), Posicion::Dentro);
    EXPECT_EQ(posicionEnAnillo(rombo, {2, 3}), Posicion::Fuera);

    // The exact answer, coordinates in 1/1024 units from (ox, oy).
    auto exacta = [](const Puntos& r, Vertice q, double ox, double oy) {
        auto e = [&](double v, double o) { return static_cast<__int128>(std::llround((v - o) * 1024)); };
        bool dentro = false;
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            const __int128 ax = e(r[i].x, ox), ay = e(r[i].y, oy), bx = e(r[i + 1].x, ox), by = e(r[i + 1].y, oy);
            const __int128 qx = e(q.x, ox), qy = e(q.y, oy);
            const __int128 cruz = (bx - ax) * (qy - ay) - (by - ay) * (qx - ax);
            if (cruz == 0 && qx >= std::min(ax, bx) && qx <= std::max(ax, bx) && qy >= std::min(ay, by) &&
                qy <= std::max(ay, by))
                return Posicion::Borde;
            if ((ay > qy) != (by > qy) && (by > ay) == (cruz > 0)) dentro = !dentro;
        }
        return dentro ? Posicion::Dentro : Posicion::Fuera;
    };
    std::mt19937 azar(13);
    int bordes = 0;
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        // Small grids, tangled rings included; then the same at UTM sizes, in 1/1024 m.
        const bool utm = vuelta % 2 == 1;
        const double ox = utm ? 450000 : 0, oy = utm ? 4400000 : 0, paso = utm ? 1.0 / 1024 : 1;
        const int lado = 3 + static_cast<int>(azar() % 10);
        Puntos r;
        for (int i = 0, n = 3 + static_cast<int>(azar() % 8); i < n; ++i)
            r.push_back({ox + paso * static_cast<double>(azar() % lado), oy + paso * static_cast<double>(azar() % lado)});
        r = cerrado(r);
        for (int k = 0; k < 20; ++k) {
            Vertice q{ox + paso * static_cast<double>(azar() % lado), oy + paso * static_cast<double>(azar() % lado)};
            if (k % 4 == 0) {
                // A point on or a hair beside one of its edges.
                const Vertice& a = r[azar() % (r.size() - 1)];
                q = {a.x + paso * static_cast<double>(static_cast<int>(azar() % 3) - 1), a.y};
            }
            const Posicion esperada = exacta(r, q, ox, oy);
            bordes += esperada == Posicion::Borde;
            ASSERT_EQ(posicionEnAnillo(r, q), esperada) << "vuelta " << vuelta << ", punto " << k;
        }
    }
    EXPECT_GT(bordes, 500);
}
