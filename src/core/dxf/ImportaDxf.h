#pragma once
// What the editors and the batch tool take from a DXF drawing: the parcel from
// the outer boundary of a hatch, the building's constructions from its
// polylines, each coordinate rounded to 4 decimals and written as a plain
// decimal. Every refusal is one message that says what was looked for and what
// the drawing holds.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Prompts.h"
#include "coords/Lineas.h"
#include "dxf/Dibujo.h"

namespace gml {

inline constexpr const char* errorAbrirDxf =
    "Error al cargar el fichero. Fichero abierto por otro programa o fichero erróneo. Pruebe a cerrar Autocad e "
    "intentelo de nuevo.";

// Reads the drawing at `ruta`. Throws ErrorArchivo with `errorAbrirDxf` (and
// the path) when the file cannot be opened (missing, a folder, no permission),
// dxf::ErrorDibujo when it cannot be used.
// With `prompts`, the reading tells how it goes and may be cancelled (see
// dxf::leeDibujo); its progress is closed when it ends, however it ends.
dxf::Dibujo leeDibujoDxf(const std::string& ruta, dxf::Lectura que, Prompts* prompts = nullptr);

// Opens the drawing; false when it cannot be opened.
bool puedeAbrirseDxf(const std::string& ruta);

// For the editors: what `lee` (given the path) takes from the drawing. A
// drawing that cannot be opened gives the message `errorAbrirDxf`, one that
// cannot be used the message of its reason, and nothing; the message comes
// after `lee` has returned, so whatever it showed meanwhile (a wait cursor) is gone.
template <class Lee>
auto leeDibujoOAvisa(const std::string& ruta, Prompts& prompts, Lee&& lee) -> std::optional<decltype(lee(ruta))> {
    if (!puedeAbrirseDxf(ruta)) {
        prompts.message(errorAbrirDxf);
        return std::nullopt;
    }
    std::string rechazo;
    try {
        return lee(ruta);
    } catch (const dxf::ErrorDibujo& e) {
        rechazo = e.what();
    }
    prompts.message(rechazo);
    return std::nullopt;
}

struct ParcelaDxf {
    Lineas MX, MY;
    std::string aviso;  // what was left out, for one message; empty when nothing was
};

// The outer boundary path (the one enclosing the largest area) of hatch `n`
// (from 1) as two columns. Throws dxf::ErrorDibujo when the drawing has no
// hatch, or not that many.
ParcelaDxf parcelaDeDibujo(const dxf::Dibujo& dibujo, std::size_t n = 1);

// Each polyline as a pair of columns, in drawing order. Throws
// dxf::ErrorDibujo when the drawing has none. A drawing read with
// dxf::Columnas already holds them (taken when the drawing is no longer
// needed); of one read with dxf::Polilineas and no longer needed, the points
// are let go one polyline at a time as the text is written (less memory at
// once for a large drawing).
std::vector<std::pair<Lineas, Lineas>> polilineasDeDibujo(const dxf::Dibujo& dibujo);
std::vector<std::pair<Lineas, Lineas>> polilineasDeDibujo(dxf::Dibujo&& dibujo);

// A message of this reader naming the drawing: "El dibujo \"ruta\" no tiene…".
std::string mensajeConRuta(const std::string& mensaje, const std::string& ruta);

}  // namespace gml
