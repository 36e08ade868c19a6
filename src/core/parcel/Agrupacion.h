#pragma once
// Grouping of parcel files: several parcel GML files joined into one file, either
// as one parcel made of all their surfaces or as a collection of their parcels.
// The result is the template BASE_MULTIPLE.XML with the parcels added to its
// "FeatureCollection" element.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/Prompts.h"

namespace gml {

inline constexpr const char* plantillaMultiple = "BASE_MULTIPLE.XML";

// Asks the name / reference of the grouped parcel; none when the user cancels.
using PideReferencia = std::function<std::optional<std::string>()>;

struct Agrupacion {
    // Full paths of the files to group, in the order of the right-hand list.
    std::vector<std::string> archivos;
    pugi::xml_document& XMLCarga;     // each file is read into it in turn
    pugi::xml_document& XMLMultiple;  // the grouped document; the bare template between groupings
    // Folder of BASE_MULTIPLE.XML, reloaded after every grouping (working directory when empty).
    std::string carpetaPlantilla;
    Dialogo SDArchivoGML;
    PideReferencia pideReferencia;
    // The bytes of a listed file; the file system when empty (another source,
    // such as a buffer in memory, can stand in for it).
    std::function<std::string(const std::string&)> leeArchivo = {};
};

// "Agrupar GMLs": asks whether the files make up one single parcel, builds the
// grouped document and saves it atomically under the name the user chooses.
// Returns whether a file was written.
bool agrupaGML(const Agrupacion& a, Prompts& prompts);

}  // namespace gml
