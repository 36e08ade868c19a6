#include "preview/Encuadre.h"

#include <algorithm>
#include <cmath>

#include "app/Errores.h"

namespace gml {

namespace {

// A picture position is worked out in extended precision and rounded to the
// nearest pixel, halves to even. The same sum in double precision differs from
// it by far less than a millionth of a pixel, so when the double result is not
// that close to a half it rounds to the same pixel, and the extended sum is only
// needed near a half.
constexpr double cercaDeMedio = 1e-6;

template <class Exacto>
int pixel(double aproximado, Exacto exacto) {
    const double entero = std::floor(aproximado);
    const double fraccion = aproximado - entero;
    if (std::abs(fraccion - 0.5) > cercaDeMedio)
        return static_cast<int>(fraccion < 0.5 ? entero : entero + 1);
    return redondeaPixel(exacto());
}

}  // namespace

int Encuadre::px(double x) const {
    return pixel((x - minXd) * (W - 40) / Ed,
                 [&] { return (static_cast<long double>(x) - minX) * (W - 40) / E; }) +
           offX;
}

int Encuadre::py(double y) const {
    return pixel(350 - (y - minYd) * (W - 40) / Ed,
                 [&] { return 350 - (static_cast<long double>(y) - minY) * (W - 40) / E; }) +
           offY;
}

int Encuadre::centroX() const { return redondeaPixel(offX + ((maxX + minX) / 2 - minX) * (W - 40) / E); }

int Encuadre::centroY() const { return redondeaPixel(offY + 350 - ((maxY + minY) / 2 - minY) * (W - 40) / E); }

Encuadre encuadra(const std::vector<Punto>& puntos, int W) {
    if (puntos.empty()) throw Error(sinExtension);
    Encuadre e;
    e.W = W;
    // The box of the points themselves, so that coordinates of any sign or size
    // are framed alike.
    e.minX = e.maxX = puntos.front().x;
    e.minY = e.maxY = puntos.front().y;
    for (const Punto& p : puntos) {
        e.maxX = std::max<long double>(e.maxX, p.x);
        e.maxY = std::max<long double>(e.maxY, p.y);
        e.minX = std::min<long double>(e.minX, p.x);
        e.minY = std::min<long double>(e.minY, p.y);
    }
    const long double dx = e.maxX - e.minX, dy = e.maxY - e.minY;
    e.E = dy > dx ? dy : dx;
    if (!(e.E > 0)) throw Error(sinExtension);
    e.minXd = static_cast<double>(e.minX);
    e.minYd = static_cast<double>(e.minY);
    e.Ed = static_cast<double>(e.E);
    const int cX = redondeaPixel(((e.maxX + e.minX) / 2 - e.minX) * (W - 40) / e.E) - 20;
    const int cY = 350 - redondeaPixel(((e.maxY + e.minY) / 2 - e.minY) * (W - 40) / e.E) - 20;
    e.offX = 175 - cX;
    e.offY = 175 - cY;
    return e;
}

}  // namespace gml
