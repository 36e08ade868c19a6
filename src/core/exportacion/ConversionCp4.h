#pragma once
// Old and other programs' parcel files made into the cadastre's current
// format (CP 4.0): every parcel the readers take (CP 3.0 with
// gml:featureMember, other tools' CP 4.0, GDAL's GML of polygons) read with
// its holes and written again by the program's own writers: one parcel as a
// parcel file, several as a collection. What had to change is told in one
// message; the result goes through the validator before it is written.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/Prompts.h"

namespace gml::exportacion {

struct ResultadoConversion {
    std::string texto;                  // the CP 4.0 document
    std::vector<std::string> cambios;   // each change made, for people
    int parcelas = 0;
};

struct OpcionesConversion {
    // The reference of a file's single parcel that has none (GDAL's GML).
    std::optional<std::string> referencia;
    bool otra = false;  // that reference is a new/other one (ES.LOCAL.CP)
    // Said after the refusal of a parcel without reference: how to give one.
    std::string pistaReferencia;
    // Folder of the templates ("": where the program finds them).
    std::string carpetaPlantillas;
};

// Converts a loaded document. Throws Error naming what stops it: a building
// file, no parcel, a parcel without reference, of several surfaces, without
// reference system or in another zone than the others, a reference repeated
// or with forbidden characters, coordinates that are not numbers, holes the
// writer does not keep. `nombre` names the file in the messages.
ResultadoConversion convierteCp4(const pugi::xml_document& doc, const std::string& nombre,
                                 const OpcionesConversion& opciones);

// The conversion of files: `-o` (one input, `salida`) or `-d` (any number of
// inputs, each written in `carpeta` under its own name).
struct Conversion {
    std::vector<std::string> entradas;
    std::optional<std::string> salida;
    std::optional<std::string> carpeta;
    OpcionesConversion opciones;
};

// Converts each file in turn: its changes and whether it was written go into
// one message at the end; the validator's findings of each result are shown
// through revisaHallazgos, and a result with errors is not written unless the
// answer says so. A file that cannot be converted is told and the others go
// on. Output names that clash, or an output that is its own input, are
// refused before anything is written. Returns how many files were written.
int convierteArchivos(const Conversion& c, Prompts& prompts);

}  // namespace gml::exportacion
