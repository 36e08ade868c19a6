#pragma once
// What a DXF drawing holds for this program: its hatches, each with its
// boundary paths, and its polylines, as outlines of points in the drawing's
// units (arcs already turned into vertices within 2 cm, blocks placed where
// they are inserted), plus how many entities of each other kind it has, for
// the messages. Only the model space of the ENTITIES section and the blocks it
// inserts are read; HEADER, TABLES and OBJECTS are passed over.
#include <cstddef>
#include <exception>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Prompts.h"
#include "coords/Lineas.h"
#include "dxf/Curvas.h"
#include "dxf/Pares.h"

namespace gml::dxf {

using Contorno = std::vector<P2>;

struct Sombreado {
    std::vector<Contorno> contornos;  // every boundary path, in the drawing's order
};

// What to keep; the rest is only counted. Columnas keeps the polylines as the
// building importer takes them, columns of text (each coordinate rounded to 4
// decimals), written as they are read instead of as points.
enum Lectura : unsigned { Sombreados = 1, Polilineas = 2, Todo = 3, Columnas = 4 };

struct Dibujo {
    std::vector<Sombreado> sombreados;  // when Sombreados is asked, in drawing order
    std::vector<Contorno> polilineas;   // when Polilineas is asked: LWPOLYLINE and 2D/3D POLYLINE
    // When Columnas is asked, the same polylines as columns of x and y; a
    // coordinate that has no plain decimal text leaves, in place of the
    // columns, the error of the first one, for polilineasDeDibujo to give.
    std::vector<std::pair<Lineas, Lineas>> columnas;
    std::exception_ptr errorColumnas;
    std::size_t numSombreados = 0;      // always counted
    std::size_t numPolilineas = 0;
    std::map<std::string, std::size_t> otras;  // other kinds of entity by name (LINE, TEXT, ...)
    int unidades = 0;           // $INSUNITS of the header (0: none declared)
    std::string avisoUnidades;  // what pasaAMetros did, for the user; empty when nothing
};

// Nested inserts deeper than this are refused.
inline constexpr int kProfundidadBloques = 16;

// Reads a drawing in text form, its points in metres (pasaAMetros). Throws
// ErrorDibujo with the reason when it cannot be used (binary, not DXF, a value
// that is not a number, an undefined or too deeply nested block, a line past
// 1 MB, a polyline cut short, units that give no UTM metres), ErrorArchivo
// when reading fails. A drawing that declares units other than metres and
// whose first vertex is no UTM metres is read as points even when Columnas is
// asked (its columns are written from the points once they are in metres).
// With `prompts`, the reading tells how it goes ("Importando el dibujo…", by
// the bytes read of `bytes`) and throws Cancelado when the user cancels.
Dibujo leeDibujo(std::istream& entrada, Lectura que, Prompts* prompts = nullptr, std::size_t bytes = 0);

inline constexpr const char* tareaImportarDibujo = "Importando el dibujo…";

// The points after the columns, each coordinate rounded to 4 decimals and
// written as a plain decimal (textoRedondeado). Throws ErrorConversion for a
// value that has none.
void anadeColumnas(const std::vector<P2>& puntos, Lineas& MX, Lineas& MY);

}  // namespace gml::dxf
