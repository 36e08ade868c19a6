#pragma once
// Inside the comparison with the cadastre: its numbers as people read them
// and the report's rows, written from the result.
#include <string>
#include <vector>

#include "validacion/Comparacion.h"

namespace gml::comparacion {

// Metres and square metres with two decimals ("0.03", "12.50 m²"; a distance
// under 1.5 cm with three: "0.013"); a share
// as a percentage with one ("100.0 %").
std::string metros(double v);
std::string m2(double v);
std::string porcentaje(double fraccion);

// Why each affected parcel is affected, in the order of r.afectadas.
struct Motivo {
    bool nombrada = false;  // a new parcel carries its reference, or the user listed it
    double cubierta = 0;    // the share of it the new parcels cover
};

// Fills r.informe (the rows, in the report's order) and r.resumen.
void redacta(ResultadoComparacion& r, const std::vector<Motivo>& motivos);

}  // namespace gml::comparacion
