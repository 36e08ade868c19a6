#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "app/Textos.h"
#include "coords/Numeros.h"
#include "preview/Dibujo.h"
#include "preview/Encuadre.h"
#include "preview/Svg.h"
#include "preview/VistaPrevia.h"

using namespace gml;
using L = Lineas;
using V = std::vector<std::string>;
using T = OpDibujo::Tipo;

namespace {
// The outline as (px, py) points, in drawing order.
std::vector<std::pair<int, int>> trazo(const Dibujo& d) {
    std::vector<std::pair<int, int>> r;
    for (const auto& op : d.ops)
        if (op.tipo == T::Mueve || op.tipo == T::Linea) r.emplace_back(op.x, op.y);
    return r;
}
// The points the rows of the vertex table draw: a run of rows on one pixel is
// one point (the first line after the pen is moved always counts).
std::vector<std::pair<int, int>> puntosDeLasFilas(const std::vector<FilaVertice>& filas) {
    std::vector<std::pair<int, int>> r;
    for (const FilaVertice& f : filas)
        if (r.size() < 2 || r.back() != std::pair(f.px, f.py)) r.emplace_back(f.px, f.py);
    return r;
}
}  // namespace

TEST(Redondeo, MitadesAlPar) {
    EXPECT_EQ(redondeaPixel(87.5L), 88);
    EXPECT_EQ(redondeaPixel(195.5L), 196);
    EXPECT_EQ(redondeaPixel(52.5L), 52);
    EXPECT_EQ(redondeaPixel(2.5L), 2);
    EXPECT_EQ(redondeaPixel(-0.5L), 0);
    EXPECT_EQ(redondeaPixel(116.66L), 117);
}

// The worked cases, to the pixel, under either decimal separator.
TEST(DibujaPoligono, RectanguloYTrianguloAlPixel) {
    struct Caso {
        const char* nombre;
        L x, y;
        char sep;
        std::vector<std::pair<int, int>> puntos;
        int cx, cy;
    };
    const Caso casos[] = {
        {"rectángulo 100 x 50",
         {"500000", "500100", "500100", "500000", "500000"},
         {"4100000", "4100000", "4100050", "4100050", "4100000"},
         '.',
         {{20, 283}, {370, 283}, {370, 108}, {20, 108}, {20, 283}},
         195, 196},
        {"rectángulo con comas",
         {"500000,0", "500100.00", "500100,0", "500000", "500000,0"},
         {"4100000", "4100000,0", "4100050.0", "4100050,00", "4100000"},
         ',',
         {{20, 283}, {370, 283}, {370, 108}, {20, 108}, {20, 283}},
         195, 196},
        {"rectángulo en coordenadas locales, negativas",
         {"-50", "50", "50", "-50", "-50"},
         {"-25", "-25", "25", "25", "-25"},
         '.',
         {{20, 283}, {370, 283}, {370, 108}, {20, 108}, {20, 283}},
         195, 196},
        {"triángulo alto",
         {"500000", "500030", "500030", "500000"},
         {"4100000", "4100000", "4100100", "4100000"},
         '.',
         {{143, 370}, {248, 370}, {248, 20}, {143, 370}},
         196, 195},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ScriptedPrompts p;
        L x = c.x, y = c.y;
        const VistaPoligono v = dibujaPoligono(x, y, "REF", "5000 m2", c.sep, p);
        EXPECT_TRUE(p.registro.empty());  // already closed: no message, nothing appended
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(trazo(v.dibujo), c.puntos);
        ASSERT_EQ(v.dibujo.ops.front().tipo, T::Limpia);
        ASSERT_EQ(v.SGAux.size(), c.puntos.size());
        for (std::size_t i = 0; i < v.SGAux.size(); ++i) {
            const FilaVertice& f = v.SGAux[i];
            EXPECT_EQ(f.numero, static_cast<int>(i) + 1);
            EXPECT_EQ(std::pair(f.px, f.py), c.puntos[i]);
            EXPECT_EQ(std::pair(f.nx, f.ny), std::pair(f.px + 2, f.py + 2));
        }
        EXPECT_EQ(v.ECentroX, c.cx);
        EXPECT_EQ(v.ECentroY, c.cy);
        EXPECT_EQ(v.ERef, "REF");
        EXPECT_EQ(v.ESup, "5000 m2");
    }
}

TEST(DibujaPoligono, CierreDelAnilloPorElTextoDeLasLineas) {
    struct Caso {
        L x, y;
        bool cierra;
    };
    const Caso casos[] = {
        {{"0", "10", "10"}, {"0", "0", "10"}, true},
        {{"100", "110", "110", "100.0"}, {"0", "0", "10", "0"}, true},  // same number, other text
        {{"100", "110", "110", "100"}, {"0", "0", "10", "0"}, false},
        {{"0", "10", "10", "0"}, {"0", "0", "10", "0.0"}, true},
    };
    for (const Caso& c : casos) {
        ScriptedPrompts p;
        L x = c.x, y = c.y;
        const VistaPoligono v = dibujaPoligono(x, y, "", "", '.', p);
        const std::size_t filas = c.x.size() + (c.cierra ? 1 : 0);
        EXPECT_EQ(x.size(), filas);
        EXPECT_EQ(v.SGAux.size(), filas);
        EXPECT_EQ(trazo(v.dibujo), puntosDeLasFilas(v.SGAux));
        if (c.cierra) {
            EXPECT_EQ(p.mensajes(), V{textos::poligonoCerrado});
            EXPECT_EQ(x.back(), c.x.front());
            EXPECT_EQ(y.back(), c.y.front());
            EXPECT_EQ(trazo(v.dibujo).back(), trazo(v.dibujo).front());
        } else {
            EXPECT_TRUE(p.registro.empty());
        }
    }
}

TEST(DibujaPoligono, SinDibujoPosible) {
    // All points equal: no scale. An unreadable line: stops before anything changes.
    struct Caso {
        L x, y;
        const char* error;  // part of the message
    };
    const Caso casos[] = {
        {{"500000", "500000", "500000"}, {"4100000", "4100000.0", "4100000"}, sinExtension},
        {{"500000"}, {"4100000"}, sinExtension},
        {{"0", "10", "1O"}, {"0", "0", "10"}, "'1O' no es un valor numérico"},
        {{"0", "10", "10"}, {"0", "0"}, "Falta la coordenada Y de la línea 3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.error);
        ScriptedPrompts p;
        L x = c.x, y = c.y;
        try {
            dibujaPoligono(x, y, "", "", '.', p);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_TRUE(p.registro.empty());
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(DibujaPoligono, ColumnasVaciasDanUnDibujoEnBlanco) {
    ScriptedPrompts p;
    L x, y;
    const VistaPoligono v = dibujaPoligono(x, y, "R", "S m2", '.', p);
    ASSERT_EQ(v.dibujo.ops.size(), 1u);
    EXPECT_EQ(v.dibujo.ops[0].tipo, T::Limpia);
    EXPECT_TRUE(v.SGAux.empty());
    EXPECT_TRUE(p.registro.empty());
    EXPECT_TRUE(x.empty() && y.empty());
}

TEST(DibujaEdificacion, CalculaElAreaAntesDeDibujar) {
    {  // empty lines go first, the area is the label
        ScriptedPrompts p;
        L x{"500000", "", "500100", "500100", "500000"}, y{"4100000", "4100000", "", "4100050", "4100050"};
        std::string sup = "Superficie Oculta";
        const VistaPoligono v = dibujaEdificacion(x, y, "Casa", sup, '.', p);
        EXPECT_EQ(sup, "5000");
        EXPECT_EQ(v.ESup, "5000 m2");
        EXPECT_EQ(v.ERef, "Casa");
        EXPECT_EQ(p.mensajes(), V{textos::poligonoCerrado});
        EXPECT_EQ(x.size(), 5u);
        EXPECT_EQ(v.SGAux[2].px, 370);
    }
    {  // the checks of "Cal. Área" only tell: the drawing goes on with the field as it was
        ScriptedPrompts p;
        L x{"0", "10"}, y{"0", "5"};
        std::string sup = "Superficie Oculta";
        const VistaPoligono v = dibujaEdificacion(x, y, "Caseta", sup, ',', p);
        EXPECT_EQ(v.ESup, "Superficie Oculta m2");
        EXPECT_EQ(p.mensajes(), (V{textos::minimoTresCoordenadas, textos::poligonoCerrado}));
        EXPECT_EQ(v.SGAux.size(), 3u);
    }
    {
        ScriptedPrompts p;
        L x{"0", "10", "10"}, y{"0", "5"};
        std::string sup = "7";
        EXPECT_THROW(dibujaEdificacion(x, y, "C", sup, '.', p), Error);  // no Y for the third X
        EXPECT_EQ(sup, "7");
        EXPECT_EQ(p.mensajes().front(), textos::mismoNumeroCoordenadas);
    }
}

TEST(Rotulos, PosicionesDeLosTextos) {
    struct Caso {
        std::string texto;
        int desplazamiento;
    };
    const Caso casos[] = {{"ABCDE", 12}, {"1234 m2", 24}, {"", 0}, {"X", 0}, {"Señal", 12}, {"ÁÉ", 6}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(desplazamientoTexto(c.texto), c.desplazamiento);
        Dibujo d;
        anadeReferencia(d, c.texto, 195, 196);
        anadeSuperficie(d, c.texto, 195, 196);
        ASSERT_EQ(d.ops.size(), 4u);
        EXPECT_EQ(d.ops[0].tipo, T::Fuente);
        EXPECT_EQ(d.ops[0].texto, "Courier New");
        EXPECT_EQ(std::pair(d.ops[1].x, d.ops[1].y), std::pair(195 - c.desplazamiento, 186));
        EXPECT_EQ(std::pair(d.ops[3].x, d.ops[3].y), std::pair(195 - c.desplazamiento, 206));
        EXPECT_EQ(d.ops[3].texto, c.texto);
    }
}

TEST(Rotulos, NumerosDeVerticeSinElDeCierre) {
    const std::vector<FilaVertice> filas{{1, 20, 283, 22, 285}, {2, 370, 283, 372, 285}, {3, 20, 108, 22, 110},
                                         {4, 20, 283, 22, 285}};
    Dibujo d;
    anadePuntos(d, filas);
    ASSERT_EQ(d.ops.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d.ops[i].tipo, T::Texto);
        EXPECT_EQ(d.ops[i].texto, std::to_string(i + 1));
        EXPECT_EQ(std::pair(d.ops[i].x, d.ops[i].y), std::pair(filas[i].nx, filas[i].ny));
    }
    Dibujo vacio;
    anadePuntos(vacio, {});
    EXPECT_TRUE(vacio.ops.empty());
}

// Every point lands on the pixel of the extended-precision sum rounded halves to
// even, also the points that fall on a half exactly or within a hair of it.
TEST(Encuadre, CadaPuntoEnElPixelDeLaSumaExtendida) {
    // A box of 100 x 50 m: 3.5 pixels per metre, so every eighth of a metre
    // (exact in binary) that is an odd multiple of 1/7 m lands on a half.
    std::vector<Punto> puntos = {{500000, 4100000}, {500100, 4100050}};
    for (int i = 0; i < 800; ++i) {
        const double d = i / 8.0;
        puntos.push_back({500000 + d, 4100000 + d / 2});
        puntos.push_back({500000 + d + 1e-9, 4100050 - d / 2 - 1e-9});
        puntos.push_back({std::nextafter(500000 + d, 1e6), std::nextafter(4100000 + d / 2, 5e6)});
    }
    unsigned semilla = 12345;  // and points anywhere in the box
    auto azar = [&] { return (semilla = semilla * 1103515245u + 12345u) / 4294967296.0; };
    for (int i = 0; i < 20000; ++i) puntos.push_back({500000 + 100 * azar(), 4100000 + 50 * azar()});
    const Encuadre e = encuadra(puntos);
    int mitades = 0;
    for (const Punto& p : puntos) {
        const long double vx = (static_cast<long double>(p.x) - e.minX) * (e.W - 40) / e.E;
        const long double vy = 350 - (static_cast<long double>(p.y) - e.minY) * (e.W - 40) / e.E;
        mitades += vx - std::floor(vx) == 0.5L;
        ASSERT_EQ(e.px(p.x), redondeaPixel(vx) + e.offX) << p.x;
        ASSERT_EQ(e.py(p.y), redondeaPixel(vy) + e.offY) << p.y;
    }
    EXPECT_GT(mitades, 40);  // the halves were there to be rounded
}

// A long outline whose points crowd onto few pixels: the picture keeps one point
// per run of points on the same pixel (the same lines drawn), the SVG writes no
// point twice in a row, and the vertex table keeps a row per line.
TEST(DibujaPoligono, PuntosSeguidosEnElMismoPixelSeJuntan) {
    L x, y;
    for (int i = 0; i < 4000; ++i) {
        const double t = 2 * 3.14159265358979 * i / 4000;
        x.push_back(textoNumero(500000 + 100 * std::cos(t), '.'));
        y.push_back(textoNumero(4100000 + 100 * std::sin(t), '.'));
    }
    ScriptedPrompts p;
    const VistaPoligono v = dibujaPoligono(x, y, "", "", '.', p);
    ASSERT_EQ(v.SGAux.size(), 4001u);
    const std::vector<std::pair<int, int>> esperado = puntosDeLasFilas(v.SGAux);
    EXPECT_EQ(trazo(v.dibujo), esperado);
    EXPECT_LT(esperado.size(), 2000u);

    const std::string svg = textoSvg(v.dibujo);
    const auto inicio = svg.find("points=\"") + 8;
    std::string puntos;
    for (std::size_t i = 0; i < esperado.size(); ++i)
        puntos += (i ? " " : "") + std::to_string(esperado[i].first) + "," + std::to_string(esperado[i].second);
    EXPECT_EQ(svg.substr(inicio, svg.find('"', inicio) - inicio), puntos);
}

// A larger surface: the outline laid out again with that surface's own scale
// (the 390 one unchanged), the texts at their new places, a scale bar whose
// length is the metres it says, and a north arrow.
TEST(VistaPrevia, AmpliadaConEscalaYNorte) {
    ScriptedPrompts p;
    L x{"500000", "500100", "500100", "500000"}, y{"4100000", "4100000", "4100050", "4100050"};
    const VistaPoligono v = dibujaPoligono(x, y, "R", "5000 m2", '.', p);
    const Dibujo d = dibujaAmpliado(v, 790, true, true, false);
    EXPECT_EQ(d.ancho, 790);
    EXPECT_EQ(d.alto, 790);
    const auto t = trazo(d);
    ASSERT_GE(t.size(), 5u);
    // 100 m over 710 pixels (the 790 less the 20-pixel bands and margins), the box centred
    const std::vector<std::pair<int, int>> contorno{{40, 573}, {750, 573}, {750, 218}, {40, 218}, {40, 573}};
    EXPECT_EQ(std::vector(t.begin(), t.begin() + 5), contorno);
    // the scale bar: 20 m (near a quarter of the picture) over 142 pixels, with its ticks
    const std::vector<std::pair<int, int>> barra{{12, 773}, {12, 778}, {154, 778}, {154, 773}};
    EXPECT_EQ(std::vector(t.begin() + 5, t.begin() + 9), barra);
    std::vector<std::tuple<int, int, std::string>> textos;
    for (const auto& op : d.ops)
        if (op.tipo == T::Texto) textos.emplace_back(op.x, op.y, op.texto);
    EXPECT_EQ(std::get<2>(textos.front()), "1");  // the vertex numbers at their new pixels
    EXPECT_EQ(std::get<0>(textos.front()), 42);
    EXPECT_EQ(std::get<1>(textos.front()), 575);
    auto hay = [&](const std::string& s) {
        return std::any_of(textos.begin(), textos.end(), [&](const auto& x) { return std::get<2>(x) == s; });
    };
    EXPECT_TRUE(hay("R") && hay("20 m") && hay("N"));
    EXPECT_FALSE(hay("5000 m2"));  // its box is not set
    // the 390 picture of the same outline carries neither
    EXPECT_EQ(trazo(v.dibujo).size(), 5u);
}
