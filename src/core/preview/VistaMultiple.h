#pragma once
// Many outlines on one common scale, each ring in its own colour: the parcels of
// several files, or the constructions of a building. The vertex table has ten
// text columns, one row per position, ring after ring:
//   0 ring number (from 1)        1 row number (from 1)   2 px   3 py
//   4 X text      5 Y text        6 reference and 7 area text ("… m2"), first row of a parcel's ring
//   8, 9 the ring's label anchor, on its last row
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "building/EdifProp.h"
#include "preview/Dibujo.h"

namespace gml {

using FilaAux = std::array<std::string, 10>;
using TablaAux = std::vector<FilaAux>;

inline constexpr const char* sinPoligonos = "Error. No hay ningún polígono que dibujar.";

// The pen colour of the k-th ring (from 1): k × 34986, red in the lowest byte,
// wrapped to 24 bits.
std::uint32_t colorAnillo(int k);

// Appends the rings of the parcels of a loaded document, numbering them on from
// `anillo`. Members are `gml:featureMember` and `member` elements holding a
// `cp:CadastralParcel`; each surface member's first `gml:posList` is one ring.
// The reference (`base:localId`, or `localId`) and the area (`cp:areaValue`)
// come from inside the member. A surface without positions takes no number.
// Throws ErrorArchivo for a position list with an odd number of values.
void anadeParcelas(const pugi::xml_document& doc, const std::string& nombre, TablaAux& tabla, int& anillo);

// Reads every file in order into `XMLDibujo` and returns the table of all their
// rings. A file that cannot be read or is not well-formed throws ErrorArchivo.
TablaAux cargaArchivos(const std::vector<std::string>& rutas, pugi::xml_document& XMLDibujo);

// The first ring of a parcel file as this preview reads it, with its parcel's
// reference and area text (empty when the parcel has none). Throws gml::Error
// when the file holds no ring.
struct AnilloParcela {
    Lineas MX, MY;
    std::string referencia, superficie;
};
AnilloParcela primerAnillo(const std::string& ruta);

// The constructions that take part (id above 0, with vertices), one ring each,
// in list order, their texts as stored. Throws gml::Error for a construction
// with fewer Y lines than X lines.
TablaAux cargaEdificaciones(const Edificaciones& lista);

// Draws every ring on one scale and fills columns 1, 2, 3, 8 and 9. Throws
// gml::Error when there is nothing to draw or all points coincide, and the
// conversion error of a coordinate that is not a number.
Dibujo dibujaTodos(TablaAux& tabla, char separador);

// The texts of the check boxes, onto a picture drawn by dibujaTodos.
// Every ring numbered from 1 at its vertices, its closing vertex left out.
void anadePuntos(Dibujo& d, const TablaAux& tabla);
// Each ring's parcel reference / area, centred on the ring's anchor.
void anadeReferencias(Dibujo& d, const TablaAux& tabla);
void anadeSuperficies(Dibujo& d, const TablaAux& tabla);

}  // namespace gml
