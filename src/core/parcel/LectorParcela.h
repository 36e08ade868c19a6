#pragma once
// "Cargar GML" of the parcel editor: reference, kind of reference, surface, zone
// and outline read back from a parcel file, written by the program or obtained
// from the cadastre. Elements are found by qualified name anywhere in the file;
// the file is not validated.
#include <optional>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "app/Prompts.h"
#include "parcel/FormParcela.h"
#include "xml/PosList.h"

namespace gml {

// Fills the form from a loaded parcel document: warns when it holds several
// parcels or surfaces (or plain polygons and no parcel), then takes reference,
// kind, surface, zone and outline: the exterior ring of the first polygon and
// its holes, which replace those the form held. A field whose source is
// missing keeps its value; an element present but empty reads as an empty
// text. A building file, a cadastral file of another kind (zoning, building
// parts), a reference system the cadastre does not take or unreadable
// positions throw, with nothing changed.
void leeParcela(const pugi::xml_document& doc, FormParcela& f, Prompts& prompts);

// The same, for a caller that only goes through the outline once: when it is
// one two-dimensional position list, its text (viewed in `doc`) is set in
// `lista` and the columns are left empty; any other outline is read into them.
void leeParcela(const pugi::xml_document& doc, FormParcela& f, Prompts& prompts,
                std::optional<std::string_view>& lista);

// Every parcel of a document (a parcel file, a grouped or collection file, a
// download of the cadastre, another program's GML of polygons), each as the
// editor holds one: reference, kind, stated area, zone, the exterior ring of
// its first polygon in MX/MY and that polygon's holes, the coordinates as
// written. Nothing is asked or told. A document without cadastral parcels
// gives one parcel per polygon, without reference. Throws as leeParcela for a
// building file, a reference system the cadastre does not take or unreadable
// positions, and for a cadastral file of another kind.
std::vector<FormParcela> leeParcelas(const pugi::xml_document& doc);

// The whole action: asks for the file (cancel changes nothing), loads it into
// `XMLCarga` (a file that is not XML empties the columns) and fills the form.
// Returns whether a file was read.
bool cargaGmlParcela(FormParcela& f, pugi::xml_document& XMLCarga, Prompts& prompts, const Dialogo& dialogo);

}  // namespace gml
