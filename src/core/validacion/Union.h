#pragma once
// Surfaces joined into one: those that share a stretch of boundary or
// overlap become one polygon (GEOS union, exact: no snapping, so a gap of a
// few millimetres stays a gap), those that touch only at points or not at all
// stay apart. For the grouping of parcels into one.
#include <optional>
#include <string>
#include <vector>

#include "coords/Medidas.h"

namespace gml {

// A surface to join: its exterior ring and its holes, closed or not.
struct SuperficieUnion {
    std::vector<Punto> exterior;
    std::vector<std::vector<Punto>> huecos;
};

// A piece of the result: its exterior ring clockwise and its holes
// counter-clockwise, each closed (the last vertex repeats the first), and the
// surfaces it was made of (their positions in the input, in order).
struct PiezaUnion {
    std::vector<Punto> exterior;
    std::vector<std::vector<Punto>> huecos;
    std::vector<int> origen;
};

// Two input surfaces that overlap, and the area they share (m²).
struct SolapeUnion {
    int a = 0, b = 0;
    double area = 0;
};

struct ResultadoUnion {
    std::vector<PiezaUnion> piezas;  // in the order of their first surface
    std::vector<SolapeUnion> solapes;
    double area = 0;                 // of the whole result
    bool disuelto = false;           // some piece was made of more than one surface
};

// The union of the surfaces; none when GEOS cannot make it (a surface that is
// not valid, memory that runs out): the caller then keeps them as they are and
// says it could not be checked.
std::optional<ResultadoUnion> uneSuperficies(const std::vector<SuperficieUnion>& superficies);

// `propuesto` when it lies inside the result (on a piece, outside its holes);
// otherwise a point inside its largest piece.
Punto puntoEnUnion(const ResultadoUnion& r, Punto propuesto);

}  // namespace gml
