/*
 * Replaces curves by chords, splitting the sweep into equal angular steps. Each point generator
 * asks cuerdasNecesarias for the step count, then appends to `salida` without clearing it, so one
 * outline can be built up from several calls. The tolerance is in the units of the points passed
 * in; Dibujo.cpp divides it by the stretch of the map it applies afterwards.
 */
#include "dxf/Curvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coords/Numeros.h"
#include "dxf/Pares.h"

namespace gml::dxf {

namespace {
constexpr int kCuerdasMaximas = 100000;
}

int cuerdasNecesarias(double radio, double barrido, double tolerancia) {
    const double giro = std::fabs(barrido);
    // Written as negated comparisons so that NaN also falls back to one chord.
    if (!(radio > 0) || !(giro > 0) || !std::isfinite(radio) || !std::isfinite(giro)) return 1;
    // A chord over an angle t has sagitta r (1 - cos(t / 2)).
    const double c = 1.0 - tolerancia / radio;
    // With a tolerance of twice the radius or more, acos would leave its domain; one step may then
    // span a full turn.
    const double paso = c <= -1.0 ? 2 * M_PI : 2.0 * std::acos(c);
    // Radius 10, tolerance 0.02: steps of about 0.1265 rad, so a quarter turn needs 12.4, hence
    // 13. The 1e-9 stops rounding noise from adding a chord.
    const double n = std::ceil(giro / paso - 1e-9);
    // Checked before the cast to int, which is undefined for infinity or NaN.
    if (!(n <= kCuerdasMaximas))
        throw ErrorDibujo("El dibujo tiene un arco de radio " + textoRedondeado(std::min(radio, 1e14), 2) +
                          " m, demasiado grande para convertirlo en vértices. Revise las unidades del dibujo.");
    return std::max(1, static_cast<int>(n));
}

void puntosBulto(P2 a, P2 b, double bulto, double tolerancia, std::vector<P2>& salida) {
    if (!(std::fabs(bulto) > 1e-12) || !std::isfinite(bulto)) return;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double cuerda = std::hypot(dx, dy);
    if (!(cuerda > 0)) return;
    const double angulo = 4.0 * std::atan(bulto);  // included angle, signed
    // Centre: from the chord's midpoint along its left normal.
    const double d = cuerda * (1.0 - bulto * bulto) / (4.0 * bulto);
    // Chord 2 and bulge 0.5 give d = 0.75 and radius 1.25; a negative bulge puts the centre on the
    // other side.
    const P2 centro{(a.x + b.x) / 2 - dy / cuerda * d, (a.y + b.y) / 2 + dx / cuerda * d};
    const double radio = std::hypot(a.x - centro.x, a.y - centro.y);
    const double inicio = std::atan2(a.y - centro.y, a.x - centro.x);
    const int n = cuerdasNecesarias(radio, angulo, tolerancia);
    // The caller adds the ends itself; one chord adds nothing.
    for (int k = 1; k < n; ++k) {
        const double t = inicio + angulo * k / n;
        salida.push_back({centro.x + radio * std::cos(t), centro.y + radio * std::sin(t)});
    }
}

void puntosArco(P2 centro, double radio, double inicio, double barrido, double tolerancia, std::vector<P2>& salida) {
    const int n = cuerdasNecesarias(radio, barrido, tolerancia);
    for (int k = 0; k <= n; ++k) {
        const double t = inicio + barrido * k / n;
        salida.push_back({centro.x + radio * std::cos(t), centro.y + radio * std::sin(t)});
    }
}

void puntosElipse(P2 centro, P2 ejeMayor, double razon, double inicio, double barrido, double tolerancia,
                  std::vector<P2>& salida) {
    // The ellipse is the circle of the major radius squeezed across its axis:
    // chords close enough on that circle stay close enough on the ellipse.
    const double mayor = std::hypot(ejeMayor.x, ejeMayor.y) * std::max(1.0, std::fabs(razon));
    // The major axis turned a quarter left and scaled by the ratio.
    const P2 menor{-ejeMayor.y * razon, ejeMayor.x * razon};
    const int n = cuerdasNecesarias(mayor, barrido, tolerancia);
    for (int k = 0; k <= n; ++k) {
        const double t = inicio + barrido * k / n;
        const double c = std::cos(t), s = std::sin(t);
        salida.push_back({centro.x + ejeMayor.x * c + menor.x * s, centro.y + ejeMayor.y * c + menor.y * s});
    }
}

}  // namespace gml::dxf
