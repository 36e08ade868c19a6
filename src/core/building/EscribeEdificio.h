#pragma once
// "Crear GML" of the building editor: the building file, with one polygon
// patch per exterior ring (and the interior rings after it) and one member per
// pool, made from the templates BASE_EDIFICIOS.XML and BASE_PISCINAS.XML.
#include <string>

#include <pugixml.hpp>

#include "app/Prompts.h"
#include "building/EdifProp.h"
#include "building/FormEdificio.h"

namespace gml {

// The documents the writer fills and the folders of their templates
// ("" is the working directory).
struct DocumentosEdificio {
    pugi::xml_document& XMLDocument1;  // the building (BASE_EDIFICIOS.XML)
    pugi::xml_document& XMlPiscina;    // one pool at a time (BASE_PISCINAS.XML)
    std::string carpetaEdificios;
    std::string carpetaPiscinas;
};

// Tidies and checks the shown construction and the building fields, stores the
// construction editor into the current construction, fills the building
// document and saves it where the user chooses. Returns whether it wrote a file.
bool escribeEdificio(FormEdificio& f, Edificaciones& lista, int elemActual, DocumentosEdificio docs,
                     const Dialogo& SDArchivoGML, char separador, Prompts& prompts);

}  // namespace gml
