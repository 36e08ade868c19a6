#pragma once
// "Crear GML" of the parcel editor: the parcel's values written into the parcel
// template (BASE_PARCELAS.XML) and the whole document saved as a parcel file.
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/Prompts.h"
#include "coords/Medidas.h"
#include "parcel/FormParcela.h"

namespace gml {

// Start of every srsName the program writes; the EPSG code follows it.
inline constexpr const char* baseSrsName = "http://www.opengis.net/def/crs/EPSG/0/";

// The reference-system name of a zone typed in the zone box.
std::string srsNameHuso(const std::string& huso);

// Puts the form's values into the template's elements, each found afresh by its
// qualified name (an element the template lacks is skipped): parcel, surface,
// multi-surface and point identifiers, area, the three srsName, the centroid as
// reference point (inside the parcel, out of its holes), the outline with each
// hole as a gml:interior of its patch, localId and namespace. The columns must already
// be tidied, checked and closed. Throws when the centroid cannot be computed
// (rows written before it stay written). `vertices`: the columns already read
// by the caller (one per line), for the centroid and the orientation; `valido`:
// the validator found the outline a valid surface.
void escribeParcela(pugi::xml_document& plantilla, const FormParcela& f, char separador,
                    const std::vector<Punto>* vertices = nullptr, bool valido = false);

// The whole action: tidies every ring's columns and the surface in the form
// (for good), runs the five checks in order, every ring's first (the first
// failure shows its message, naming its ring when there are holes, and ends
// the action), closes the rings, writes the values and asks for the file name.
// Returns whether the file was saved. `leidos`: the vertices of the columns as
// they stand, when the caller has read them already (as "Cal. Área" does);
// they are not read again. Otherwise the columns are read once, for the checks
// and the writing alike. The outline's position list goes from the columns
// straight into the file: the template's gml:posList is left empty.
bool creaGmlParcela(FormParcela& f, pugi::xml_document& plantilla, char separador, Prompts& prompts,
                    const Dialogo& dialogo, std::vector<Punto> leidos = {});

}  // namespace gml
