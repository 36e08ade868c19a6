#pragma once
// Constructions of a building taken from imports without the window: each
// polyline of DXF drawings and each file of pasted LIST text makes one
// construction, numbered and named as a new construction of the editor.
#include <optional>
#include <string>
#include <vector>

#include "building/EdifProp.h"

namespace gml {

struct ImportacionesEdificio {
    std::vector<std::string> dxf;   // drawings: one construction per polyline, in drawing order
    std::vector<std::string> list;  // LIST text files: one construction each, after the drawings
    // One letter per imported construction, in order, separated by commas:
    // E exterior, I interior, P pool. Without it every construction is exterior.
    std::optional<std::string> marcas;
};

// Appends the imported constructions to `lista`. The first construction of the
// building must be exterior. Throws Error with the reason when a drawing has no
// polyline or cannot be used, a LIST file has no vertex line or several
// entities, the marks do not fit the constructions, or a file cannot be read;
// nothing is appended then. Returns the notices for the user (arcs of LIST
// text taken as straight segments).
std::vector<std::string> importaConstrucciones(const ImportacionesEdificio& importaciones, Edificaciones& lista);

}  // namespace gml
