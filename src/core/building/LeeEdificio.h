#pragma once
// "Cargar GML" of the building editor: the building's fields and one
// construction per ring of its patches and per pool, from a building file.
#include <string_view>

#include <pugixml.hpp>

#include "app/Prompts.h"
#include "building/FormEdificio.h"
#include "building/ListaEdif.h"
#include "xml/PosList.h"

namespace gml {

// Asks before replacing what is shown, lets the user choose the file, and fills
// the fields, the list of constructions, the list box and the construction
// editor from it. Returns whether a file was read. A file that cannot be read
// as XML changes nothing.
bool cargaEdificio(FormEdificio& f, Edificaciones& lista, int& elemActual, ListaElementos& LBElementos,
                   pugi::xml_document& XMLCarga, const Dialogo& ODArchivoGML, Prompts& prompts);

// Fills the fields, the list of constructions and the list box from a loaded
// building document, with the load's messages; the first construction is shown
// in the editor (a document without any leaves one empty construction).
void leeEdificio(const pugi::xml_document& XMLCarga, FormEdificio& f, Edificaciones& lista,
                 ListaElementos& LBElementos, Prompts& prompts);

}  // namespace gml
