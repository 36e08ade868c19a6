#pragma once
// Which constructions of a building lie inside which: a point-in-polygon test,
// a polygon-in-polygon test on the vertices, and the report the building
// editor's "Imprimir" shows.
#include <vector>

#include "app/Prompts.h"
#include "building/EdifProp.h"
#include "coords/Medidas.h"

namespace gml {

// Even-odd crossings of the horizontal ray from P towards growing x. Every edge
// runs from a vertex to the next, the last one back to the first; an edge
// includes its upper end and excludes its lower end, horizontal edges never
// count, and there is no tolerance. So for an axis-parallel rectangle the right
// and top sides are inside and the left and bottom sides outside.
bool PunEnPoligono(const std::vector<Punto>& Poligono, Punto P);

// Whether every vertex of PoliPeque is inside PoliGrande by PunEnPoligono
// (edges are not tested). An empty PoliPeque is inside any polygon.
bool PoligonoenPoligono(const std::vector<Punto>& PoliGrande, const std::vector<Punto>& PoliPeque);

// For every construction marked "Interior", one message per construction of the
// list that contains it, in list order: "La edificación I está dentro de la
// edificación J" (positions from 1). A construction is never reported inside
// itself, and one without vertices takes no part. Does nothing for a list of one
// construction or none. Throws on a vertex text that is not a number or a Y
// list shorter than its X list; the messages already shown stay shown.
void informeContencion(const Edificaciones& lista, char separador, Prompts& prompts);

}  // namespace gml
