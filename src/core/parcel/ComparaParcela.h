#pragma once
// The parcel editor's parcel as the comparison with the cadastre takes it.
#include "parcel/FormParcela.h"
#include "validacion/Comparacion.h"

namespace gml {

// The outline in MX/MY and every hole, read as the writer reads them (commas,
// empty lines, closed implicitly), with the reference, zone and surface.
// Throws gml::Error when a column holds something that is not a number, or
// the columns of a ring differ in length.
ParcelaComparada parcelaComparadaDe(const FormParcela& f, char separador);

}  // namespace gml
