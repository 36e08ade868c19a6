#pragma once
// Arcs of a drawing turned into vertices. The cadastre draws curves as chords
// whose sagitta (the greatest distance between the arc and its chord) is at
// most 2 cm; every function here places the fewest points that keep each
// chord within `tolerancia` of its arc, the arc's own ends exact.
#include <vector>

namespace gml::dxf {

struct P2 {
    double x = 0, y = 0;
};

inline constexpr double kSagitaMaxima = 0.02;  // metres

// Points strictly between `a` and `b` of the arc with that bulge (the tangent
// of a quarter of the included angle, positive counter-clockwise), appended.
void puntosBulto(P2 a, P2 b, double bulto, double tolerancia, std::vector<P2>& salida);

// Points of a circular arc from angle `inicio` sweeping `barrido` (radians,
// positive counter-clockwise), both ends included, appended.
void puntosArco(P2 centro, double radio, double inicio, double barrido, double tolerancia, std::vector<P2>& salida);

// Points of an elliptic arc: centre, end of the major axis relative to the
// centre, ratio of the minor axis to the major, start parameter and sweep
// (radians, positive counter-clockwise); both ends included, appended.
void puntosElipse(P2 centro, P2 ejeMayor, double razon, double inicio, double barrido, double tolerancia,
                  std::vector<P2>& salida);

// How many chords an arc of this radius and sweep needs. Throws ErrorDibujo
// past a limit no real drawing reaches (a radius of thousands of kilometres).
int cuerdasNecesarias(double radio, double barrido, double tolerancia);

}  // namespace gml::dxf
