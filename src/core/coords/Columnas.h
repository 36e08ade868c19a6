#pragma once
// Tidying of an editor's two coordinate columns in place.
#include <optional>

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

// Text pasted into a coordinate column that holds both columns, as a
// spreadsheet copies them: on every line that is not blank, exactly two
// numbers (digits with an optional sign and one decimal point or comma)
// separated by a tab or blanks. Its X and Y texts; none for any other text.
struct DosColumnas {
    Lineas X, Y;
};
std::optional<DosColumnas> parteDosColumnas(std::string_view texto);

// Vertices put into both columns at line `linea` (both get them at the same
// line; a column shorter than that gets them at its end).
void insertaVertices(Lineas& MX, Lineas& MY, std::size_t linea, const DosColumnas& v);

// What an import does with the vertices already in the columns.
enum class Importacion { Anadir, Reemplazar };

// Asked before an import into columns that already hold three or more
// vertices: "Las columnas ya tienen N vértices. ¿Añadir las coordenadas
// importadas detrás?" with "Añadir" (the default), "Reemplazar" and
// "Cancelar"; none when the user cancels or backs out. Fewer vertices: add.
std::optional<Importacion> preguntaImportacion(const Lineas& MX, const Lineas& MY, Prompts& prompts);

// The imported columns into the editor's: after its lines, or in their place.
void ponImportadas(Lineas& MX, Lineas& MY, Lineas&& x, Lineas&& y, Importacion modo);

}  // namespace gml
