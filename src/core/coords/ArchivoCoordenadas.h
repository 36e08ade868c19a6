#pragma once
// The coordinate text file: one "X Y" line per vertex, lines ending in CR LF.
#include <istream>
#include <string>
#include <string_view>

#include "app/Prompts.h"
#include "coords/Lineas.h"

namespace gml {

// Reads a coordinate file and appends its pairs to the columns, as written
// (without the blanks around them). X and Y are separated by blanks, a tab or
// ";" (a decimal comma is then allowed), or by one comma between two numbers
// written with points. A first line that names the columns X and Y (in any
// case, at any position, with any of those separators, "," included) selects
// those columns of every line; any other first line without digits (nor words
// such as "nan" or "inf") is a header and is skipped; so are lines of blanks
// only. With `prompts`, a first line taken as a header is told to the user
// (quoted), and the reading tells how it goes ("Importando las
// coordenadas…", by the bytes read of `bytes`) and throws Cancelado when the
// user cancels, nothing added. The text may be UTF-8 (with or without
// byte-order mark), UTF-16 with its byte-order mark, or Windows-1252. A line
// with three or more numbers, or anything else that is not an X and a Y,
// throws ErrorConversion naming the line and quoting it, and nothing is added;
// so does a line past 1 MB (ErrorArchivo), refused as it is read. `bytes`,
// the size of the text when known, lets the columns set room aside.
void leeCoordenadas(std::istream& entrada, Lineas& MX, Lineas& MY, std::size_t bytes = 0, Prompts* prompts = nullptr);
void anadeLineasCoordenadas(std::string_view texto, Lineas& MX, Lineas& MY);

inline constexpr const char* tareaImportarCoordenadas = "Importando las coordenadas…";

// The same from the file at `ruta`; ErrorArchivo when it cannot be opened.
void cargaArchivoCoordenadas(const std::string& ruta, Lineas& MX, Lineas& MY, Prompts* prompts = nullptr);

// The file text of two columns of equal length: "X Y" lines ending in CR LF.
std::string textoArchivoCoordenadas(const Lineas& MX, const Lineas& MY);

inline constexpr const char* mismoNumeroCoordenadasArchivo =
    "Error. Debe haber el mismo número de coordenadas en X que en Y.";

// "Guardar" of either editor: asks for the file, turns the first comma of each
// line into a point (telling the user), checks that both columns have as many
// lines and saves them atomically. Returns whether it wrote the file.
bool guardaCoordenadas(Lineas& MX, Lineas& MY, const Dialogo& SDCoord, Prompts& prompts);

// "Cargar" of either editor: asks for the file and appends its pairs to the
// columns. Returns whether a file was chosen and read.
bool cargaCoordenadas(Lineas& MX, Lineas& MY, const Dialogo& ODCoord, Prompts& prompts);

}  // namespace gml
