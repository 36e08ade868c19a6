#pragma once
// "Validar" of the building editor and the checks "Crear GML" runs: the form
// and the list of constructions turned into the validator's model.
#include "building/EdifProp.h"
#include "building/FormEdificio.h"
#include "validacion/Hallazgos.h"

namespace gml {

// The building of the building editor: the list with the shown construction
// stored into position `elemActual`, walked as the writer walks it (exterior
// rings with the interior rings that follow them, pools apart).
InformeValidacion validaEdificio(const FormEdificio& f, const Edificaciones& lista, int elemActual, char separador);

}  // namespace gml
