// The quick test of a simple ring: it may leave a ring to GEOS, but a ring it
// calls simple must be one GEOS finds valid.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "validacion/Bibliotecas.h"
#include "validacion/Modelo.h"

using namespace gml::validacion;

namespace {

using Puntos = std::vector<Vertice>;

Puntos cerrado(Puntos p) {
    p.push_back(p.front());
    return p;
}

// GEOS's verdict on the polygon of one ring.
bool validoParaGeos(const Puntos& p) {
    const ApiGeos& g = geos();
    GEOSContextHandle_t h = g.GEOS_init_r();
    std::vector<double> xy;
    for (const Vertice& v : p) {
        xy.push_back(v.x);
        xy.push_back(v.y);
    }
    bool valido = false;
    if (GEOSCoordSequence* s = g.GEOSCoordSeq_copyFromBuffer_r(h, xy.data(), static_cast<unsigned>(p.size()), 0, 0))
        if (GEOSGeometry* r = g.GEOSGeom_createLinearRing_r(h, s)) {
            GEOSGeometry* pol = g.GEOSGeom_createPolygon_r(h, r, nullptr, 0);
            valido = pol && g.GEOSisValid_r(h, pol) == 1;
            if (pol) g.GEOSGeom_destroy_r(h, pol);
        }
    g.GEOS_finish_r(h);
    return valido;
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
    // settles it, and finds the two teeth swapped, whose edges cross.
    Puntos zigzag;
    for (int i = 0; i < 40000; ++i) {
        const double t = 2 * M_PI * i / 40000, r = 500 + (i % 2) * 0.5;
        zigzag.push_back({450000 + r * std::cos(t), 4400000 + r * std::sin(t)});
    }
    EXPECT_TRUE(anilloSimple(cerrado(zigzag)));
    EXPECT_TRUE(anilloSimple(cerrado(zigzag), true));
    std::swap(zigzag[1001], zigzag[1003]);
    EXPECT_FALSE(anilloSimple(cerrado(zigzag)));
    EXPECT_FALSE(anilloSimple(cerrado(zigzag), true));
    EXPECT_FALSE(validoParaGeos(cerrado(zigzag)));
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
            for (Vertice& v : p) v = {std::round(v.x), std::round(v.y)};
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
        }
        ++comparados;
    }
    EXPECT_GT(simples, 100);  // the test does settle the easy ones
}
