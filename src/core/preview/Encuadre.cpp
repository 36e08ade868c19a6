#include "preview/Encuadre.h"

#include <algorithm>

#include "app/Errores.h"

namespace gml {

int Encuadre::px(double x) const {
    return redondeaPixel((static_cast<long double>(x) - minX) * (W - 40) / E) + offX;
}

int Encuadre::py(double y) const {
    return redondeaPixel(350 - (static_cast<long double>(y) - minY) * (W - 40) / E) + offY;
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
    const int cX = redondeaPixel(((e.maxX + e.minX) / 2 - e.minX) * (W - 40) / e.E) - 20;
    const int cY = 350 - redondeaPixel(((e.maxY + e.minY) / 2 - e.minY) * (W - 40) / e.E) - 20;
    e.offX = 175 - cX;
    e.offY = 175 - cY;
    return e;
}

}  // namespace gml
