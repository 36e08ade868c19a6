#pragma once
// Many outlines on one common scale, each ring in its own colour: the parcels of
// several files, or the constructions of a building.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "building/EdifProp.h"
#include "preview/Dibujo.h"

namespace gml {

// The vertex table of the rings drawn together, ring after ring. Each vertex
// keeps its X and Y texts as read (parsed when drawn, with the window's
// separator); each ring its parcel's reference and area text and, once drawn,
// the anchor of its labels; each vertex, once drawn, its pixel.
//
// The windows show it as a grid of ten text columns, one row per vertex
// (`celda`):
//   0 ring number (from 1)        1 row number (from 1)   2 px   3 py
//   4 X text      5 Y text        6 reference and 7 area text ("… m2"), first row of a parcel's ring
//   8, 9 the ring's label anchor, on its last row
// Columns 1, 2, 3, 8 and 9 are empty until the table is drawn.
class TablaAux {
public:
    struct Anillo {
        std::size_t fin = 0;  // one past its last vertex
        std::string referencia, superficie;
        int anclaX = 0, anclaY = 0;  // once drawn
    };
    struct Pixel {
        int x = 0, y = 0;
    };

    std::size_t size() const { return finY_.size(); }
    bool empty() const { return finY_.empty(); }
    const std::vector<Anillo>& anillos() const { return anillos_; }

    // Appends a vertex to the ring being made; `terminaAnillo` ends that ring
    // with its texts (a ring without vertices adds nothing).
    void anadeVertice(std::string_view x, std::string_view y);
    void terminaAnillo(std::string referencia = {}, std::string superficie = {});
    void reserva(std::size_t vertices, std::size_t bytes);

    std::string_view x(std::size_t i) const { return std::string_view(textos_).substr(inicioX(i), finX_[i] - inicioX(i)); }
    std::string_view y(std::size_t i) const { return std::string_view(textos_).substr(finX_[i], finY_[i] - finX_[i]); }

    // Drawn: the pixels of the vertices and the anchors of the rings are set.
    bool dibujada() const { return !pixeles_.empty(); }
    const std::vector<Pixel>& pixeles() const { return pixeles_; }

    // The index of the ring of vertex i.
    std::size_t anilloDe(std::size_t i) const;
    // The text of a cell of the ten-column grid ("" for an empty cell).
    std::string celda(std::size_t fila, int columna) const;

private:
    friend class Dibujante;
    std::size_t inicioX(std::size_t i) const { return i == 0 ? 0 : finY_[i - 1]; }
    std::vector<Anillo> anillos_;
    std::string textos_;               // X and Y texts of every vertex, one after another
    std::vector<std::size_t> finX_, finY_;  // where each vertex's X and Y texts end
    std::vector<Pixel> pixeles_;
};

inline constexpr int columnasTablaAux = 10;

inline constexpr const char* sinPoligonos = "Error. No hay ningún polígono que dibujar.";

// The pen colour of the k-th ring (from 1): k × 34986, red in the lowest byte,
// wrapped to 24 bits.
std::uint32_t colorAnillo(int k);

// Appends the rings of the parcels of a loaded document, numbered on after the
// table's. Members are `gml:featureMember` and `member` elements holding a
// `cp:CadastralParcel`; each surface member's first `gml:posList` is one ring.
// The reference (`base:localId`, or `localId`) and the area (`cp:areaValue`)
// come from inside the member. A surface without positions takes no number.
// Throws ErrorArchivo for a position list with an odd number of values.
void anadeParcelas(const pugi::xml_document& doc, const std::string& nombre, TablaAux& tabla);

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
// in list order, their texts as stored. With `cerrar`, a ring of two or more
// vertices whose last differs from its first gets the first again at its end
// (the drawing shows every construction closed). Throws gml::Error for a
// construction with fewer Y lines than X lines.
TablaAux cargaEdificaciones(const Edificaciones& lista, bool cerrar = false);

// Draws every ring on one scale and sets the pixels and the anchors. Throws
// gml::Error when there is nothing to draw or all points coincide, and the
// conversion error of a coordinate that is not a number; the table is then
// left as it was.
// `W`: the width (and height) of the surface.
Dibujo dibujaTodos(TablaAux& tabla, char separador, int W = anchoDibujo);

// The same rings laid out again on a larger surface, `W` pixels wide, as an
// enlarged preview window shows them (the table itself is left as it was):
// with the texts of the boxes that are set, a scale bar and a north arrow.
Dibujo dibujaAmpliado(const TablaAux& tabla, char separador, int W, bool puntos, bool referencias, bool superficies);

// The texts of the check boxes, onto a picture drawn by dibujaTodos (nothing
// before it is drawn).
// Every ring numbered from 1 at its vertices, its closing vertex left out.
void anadePuntos(Dibujo& d, const TablaAux& tabla);
// Each ring's parcel reference / area, centred on the ring's anchor.
void anadeReferencias(Dibujo& d, const TablaAux& tabla);
void anadeSuperficies(Dibujo& d, const TablaAux& tabla);

}  // namespace gml
