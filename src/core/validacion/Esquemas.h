#pragma once
// Inside the validator: the check against the cadastre's schemas.
#include <set>
#include <string>

#include "validacion/Modelo.h"

namespace gml::validacion {

// The driver schema of the schema folder for a file: "cp4-wfs.xsd" for parcel
// files of the current format, "bu2.xsd" for building files, "cp3.xsd" for the
// old parcel format; empty for anything else.
std::string esquemaDeRaiz(const std::string& espacioRaiz, const std::set<std::string>& espacios);

// Validates the file's bytes against `driver` of `carpeta` (the catalog
// beside it), with no network; adds the complaints and says what was done.
// An empty `carpeta` means no schemas were found: the report says the check
// was not made.
void compruebaEsquema(const std::string& bytes, const std::string& driver, const std::string& carpeta,
                      const std::string& archivo, InformeValidacion& inf);

// GML_ESQUEMAS, else "esquemas" beside the program, when it holds catalog.xml.
std::string carpetaEsquemasBuscada();

}  // namespace gml::validacion
