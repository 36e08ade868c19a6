#pragma once
// The parcel editor's downloads from the cadastre: "Descargar de Catastro"
// fills the form with the parcel as the cadastre has it today, and "Descargar
// vecinas" of the grouping tab saves the parcel and its neighbours as one file.
#include <optional>
#include <string>

#include "app/Prompts.h"
#include "parcel/FormParcela.h"

namespace gml {

// From the reference typed (or, with it empty and the columns holding one
// point, the parcel at that point), after a question when the columns hold
// an outline: the outline and its holes, the reference, its kind (cadastral),
// the area and the zone, as "Cargar GML" reads a parcel file. On a failure
// or a cancel the form is left as it was. Returns whether it was filled.
bool descargaParcela(FormParcela& f, Prompts& prompts);

// Asks for the reference (proposing `propuesta`), downloads the parcel and its
// neighbours in zone `huso` and saves them, the cadastre's members in one WFS
// collection, where the user chooses (`dialogo`, proposing "REF_vecinas.gml").
// Returns the file saved; none when the user backed out.
std::optional<std::string> descargaVecinas(const std::string& propuesta, const std::string& huso,
                                           const Dialogo& dialogo, Prompts& prompts);

}  // namespace gml
