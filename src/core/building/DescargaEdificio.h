#pragma once
// "Descargar de Catastro" of the building editor: every construction of the
// parcel's buildings (each ring of each patch, exterior or interior as it is)
// and each of its pools join the list, and the building's fields are filled
// from its first building.
#include "app/Prompts.h"
#include "building/EdifProp.h"
#include "building/FormEdificio.h"
#include "building/ListaEdif.h"

namespace gml {

// From the reference typed, in the zone chosen, after a question when the list
// holds constructions. One message says how many buildings, rings and pools
// came and which fields the cadastre did not give. On a failure or a cancel
// nothing changes. Returns whether the editor was filled.
bool descargaEdificio(FormEdificio& f, Edificaciones& lista, int& elemActual, ListaElementos& LBElementos,
                      Prompts& prompts);

}  // namespace gml
