#pragma once
// Splines of a drawing (SPLINE entities and the spline edges of a hatch)
// turned into vertices under the same 2 cm sagitta rule as the arcs.
#include <vector>

#include "dxf/Curvas.h"

namespace gml::dxf {

// A B-spline as a drawing gives it: degree, knots, weights and control points
// when it has them; otherwise the points it passes through (fit points), with
// the directions at its ends when given.
struct Spline {
    int grado = 3;
    std::vector<double> nudos;
    std::vector<P2> control;
    std::vector<double> pesos;  // one per control point; otherwise all 1
    std::vector<P2> ajuste;     // fit points
    bool conTangenteInicio = false, conTangenteFin = false;
    P2 tangenteInicio, tangenteFin;
};

// Points of the curve, both ends included, appended: from its control points
// (a rational B-spline, evaluated by de Boor's algorithm) when it has them,
// otherwise the cubic through its fit points that CAD programs draw (chord
// length parameters, natural knots, the end tangents given or else estimated
// from five points). Each chord stays within `tolerancia` of the curve. Knots
// that do not fit the control points are taken as a clamped uniform vector,
// weights that do not fit them as all 1. Throws ErrorDibujo past a number of
// vertices no real drawing reaches.
void puntosSpline(const Spline& s, double tolerancia, std::vector<P2>& salida);

// The cubic through the fit points of `s` (the one puntosSpline follows), as
// its degree, knots and control points, written into `s`.
void controlDeAjuste(Spline& s);

}  // namespace gml::dxf
