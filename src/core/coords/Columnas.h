#pragma once
// Tidying of an editor's two coordinate columns in place.
#include "app/Prompts.h"
#include "coords/Lineas.h"

namespace gml {

// In every line of both columns the first comma becomes a point; tells the user
// once when a line changed. Returns whether any line changed.
bool limpiaComas(Lineas& MX, Lineas& MY, Prompts& prompts);

// Deletes the empty lines of each column, independently. Blank lines stay.
void limpiaCoordenadas(Lineas& MX, Lineas& MY);

// The two checks every action on a polygon runs first: at least three X lines
// ("Error. Debe haber al menos tres coordenadas X e Y."), then as many Y lines as
// X lines. A Y column shorter than three lines is always caught by the second.
bool compruebaColumnas(const Lineas& MX, const Lineas& MY, Prompts& prompts);

// Appends the first vertex when the first and last lines differ as text;
// tells the user. Returns whether it appended. Columns must not be empty.
bool cierraPoligono(Lineas& MX, Lineas& MY, Prompts& prompts);

}  // namespace gml
