#pragma once
// The coordinate text file: one "X Y" line per vertex, lines ending in CR LF.
#include <string>
#include <string_view>

#include "app/Prompts.h"
#include "coords/Lineas.h"

namespace gml {

// Splits the lines of a coordinate file and appends each pair to the columns:
// the X text ends at the first space, a run of spaces counts as one separator,
// the rest of the line is the Y text. An empty line adds nothing.
void anadeLineasCoordenadas(std::string_view texto, Lineas& MX, Lineas& MY);

// Reads the file (UTF-8, or Windows-1252 when it is not) and appends its pairs.
void cargaArchivoCoordenadas(const std::string& ruta, Lineas& MX, Lineas& MY);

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
