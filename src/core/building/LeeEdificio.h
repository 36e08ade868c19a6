#pragma once
// "Cargar GML" of the building editor: the building's fields and one
// construction per ring of its patches and per pool, from a building file.
#include <string_view>

#include <pugixml.hpp>

#include "app/Prompts.h"
#include "building/FormEdificio.h"
#include "building/ListaEdif.h"

namespace gml {

// Splits a position list into X and Y texts, appended to the lists in turn:
// values are separated by runs of blanks (spaces, tabs, line breaks) and kept
// as written.
void partePosList(std::string_view texto, Lineas& coorx, Lineas& coory);

// Asks before replacing what is shown, lets the user choose the file, and fills
// the fields, the list of constructions, the list box and the construction
// editor from it. Returns whether a file was read. A file that cannot be read
// as XML changes nothing.
bool cargaEdificio(FormEdificio& f, Edificaciones& lista, int& elemActual, ListaElementos& LBElementos,
                   pugi::xml_document& XMLCarga, const Dialogo& ODArchivoGML, Prompts& prompts);

}  // namespace gml
