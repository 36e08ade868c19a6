#pragma once
// The common scale of the previews: the bounding box of the points, its longer
// side spanning the surface less a 20-pixel margin (350 pixels of the 390),
// its centre at the centre of the surface, and the same scale on both axes (Y flipped).
#include <vector>

#include "coords/Medidas.h"
#include "preview/Dibujo.h"

namespace gml {

inline constexpr const char* sinExtension =
    "Error. No se puede dibujar: todos los puntos coinciden y el dibujo no tiene extensión.";

struct Encuadre {
    long double minX = 0, minY = 0, maxX = 0, maxY = 0;
    long double E = 0;  // the longer side of the box (the width on a tie)
    int offX = 0, offY = 0;
    int W = anchoDibujo;
    // The same box in double precision, for the quick first estimate of a point.
    double minXd = 0, minYd = 0, Ed = 0;

    long double escala() const { return static_cast<long double>(W - 40) / E; }
    int px(double x) const;
    int py(double y) const;
    // The picture position of the centre of the box (the label anchor).
    int centroX() const;
    int centroY() const;
};

// The scale of a non-empty set of points on a surface `W` pixels wide (and
// as high); the longer side spans W - 40 pixels. Throws gml::Error
// (`sinExtension`) when all the points coincide.
Encuadre encuadra(const std::vector<Punto>& puntos, int W = anchoDibujo);

// A larger picture: the drawing keeps a band of this many pixels on every
// side (beyond its own 20-pixel margin) for the scale bar and the north arrow.
inline constexpr int kBandaAmpliado = 20;
// The scale of a larger picture `W` pixels wide: that of a square W - 40 wide, moved in by the band.
Encuadre encuadraAmpliado(const std::vector<Punto>& puntos, int W);
// Its scale bar (bottom left, a round length in metres, with its text) and
// north arrow (top right), in black, in the bands of a picture framed by encuadraAmpliado.
void anadeEscalaYNorte(Dibujo& d, const Encuadre& e);

}  // namespace gml
