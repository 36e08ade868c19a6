#pragma once
// A look at the two coordinate columns before any action tidies them: a text
// that is not a number is reported with its column and line, as the user sees
// them on screen, and nothing has been rewritten yet.
#include "coords/Lineas.h"

namespace gml {

// Throws ErrorConversion ("Coord. X, línea 3: '44718O,10' no es un valor
// numérico válido.") for the first line, X column first, that is neither empty
// nor a number with a point or a comma. Lines are counted from 1, empty ones
// included.
void compruebaNumerosColumnas(const Lineas& MX, const Lineas& MY);

}  // namespace gml
