#pragma once
// "Validar" of the parcel editor and the checks "Crear GML" runs: the form
// turned into the validator's model.
#include <vector>

#include "coords/Medidas.h"
#include "parcel/FormParcela.h"
#include "validacion/Hallazgos.h"

namespace gml {

// The outline of the parcel editor: rings, zone, plausibility and, when the
// surface is a number, the surface against the outline's area. The columns are
// taken as the writer takes them (commas, empty lines, closed implicitly).
// `vertices`: the columns already read by the caller (`verticesDe`), one per
// line, when it has them; they are not read again, nor copied: the check
// borrows them and gives them back unchanged. `valida`, when given, is set to
// whether the outline was found a valid surface (its ring simple).
InformeValidacion validaParcela(const FormParcela& f, char separador, std::vector<Punto>* vertices = nullptr,
                                bool* valida = nullptr);

}  // namespace gml
