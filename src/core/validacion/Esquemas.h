#pragma once
// Inside the validator: the check against the cadastre's schemas.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "validacion/Modelo.h"

namespace gml::validacion {

// The driver schema of the schema folder for a file: "cp4-wfs.xsd" for parcel
// files of the current format in a WFS collection, "cp4-gml.xsd" for them in a
// gml:FeatureCollection, "bu2.xsd" for building files, "cp3.xsd" for the old
// parcel format; empty for anything else. `espacios`: the namespaces the file
// uses (declared on its root, or those of its features).
std::string esquemaDeRaiz(const std::string& espacioRaiz, const std::set<std::string>& espacios);

// Where the schemas were looked for: the folder found (empty when none was),
// every folder looked in, in order, and what the user is told on the way (a
// folder named by GML_ESQUEMAS that has no catalog).
struct BusquedaEsquemas {
    std::string carpeta;
    std::vector<std::string> miradas;
    std::vector<std::string> avisos;
};
// GML_ESQUEMAS, then "esquemas" in the working directory, beside the program
// and in the installed data folder: the first that holds catalog.xml.
BusquedaEsquemas buscaEsquemas();

// At most this many attributes on one element go to the schema check: no
// cadastral file comes near it, and libxml2 takes quadratic time over them.
inline constexpr std::size_t kAtributosMaximos = 256;

// Validates the file's bytes against `driver` of `carpeta` (the catalog
// beside it), with no network; adds the complaints and says what was done.
// An empty `carpeta` means no schemas were found: the report says the check
// was not made, naming `miradas`, the folders looked in. With `ruta` (a
// regular file holding those bytes) libxml2 reads the file itself and
// `bytes` is not used: the caller need not keep them while it does.
void compruebaEsquema(const std::string& bytes, const std::string& driver, const std::string& carpeta,
                      const std::string& archivo, InformeValidacion& inf,
                      const std::vector<std::string>& miradas = {}, const std::string& ruta = "");

// The folder buscaEsquemas finds.
std::string carpetaEsquemasBuscada();

}  // namespace gml::validacion
