#pragma once
// The report laid out as pages: a block with the file's and the surveyor's
// data, then for each parcel (or the building) a drawing at a round scale with
// its frame, grid coordinates, north arrow and scale bar, the areas, and the
// table of vertices over as many pages as it needs. A collection adds a
// summary of its parcels.
#include "informe/Datos.h"
#include "informe/Paginas.h"

namespace gml::informe {

inline constexpr const char* tituloInforme = "Informe de coordenadas y superficies";

Paginas maqueta(const DatosInforme& datos, MideTexto& mide);

// The drawing's frame on the paper and the scale chosen for a section's rings:
// the smallest round 1:N (1, 2, 2.5 or 5 times a power of ten) at which they
// fit inside the frame's margins.
struct Encaje {
    double escala = 1;            // N of 1:N
    double centroX = 0, centroY = 0;  // ground point at the frame's centre, metres
};
Encaje encaje(const SeccionInforme& s, double anchoMm, double altoMm);

// The round numbers of the scales and of the bar and the grid: the smallest of
// 1, 2, 2.5, 5 × 10^k (without 2.5 when `conDosYMedio` is false) not below `v`.
double redondoPorArriba(double v, bool conDosYMedio = true);

}  // namespace gml::informe
