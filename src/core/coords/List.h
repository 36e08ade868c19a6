#pragma once
// Vertices taken from the text a CAD program's LIST command prints for one
// polyline, pasted by the user: every vertex line ("at point", "en punto")
// holding "X=" gives one vertex. Lines of an arc's data (its centre, radius,
// angles, bulge) and the extrusion direction are not vertices.
#include <cstddef>

#include "app/Prompts.h"
#include "coords/Lineas.h"

namespace gml {

inline constexpr const char* preguntaSobrescribirList =
    "Se van a sobreescribir las coordenadas actuales con las que se encuentran en el LIST. ¿Desea continuar?";

struct VerticesList {
    Lineas MX, MY;
    std::size_t arcos = 0;  // arcs the text shows (taken as straight segments)
};

// The vertices of the pasted text: the text right after the first "X=" of a
// vertex line up to the next space or the end of the line, and likewise after
// the first "Y=" (an empty Y text when the line has none, so the columns stay
// paired), copied unchanged. Throws Error saying how many entities it found
// when the text holds more than one.
VerticesList leeList(const Lineas& texto);

// The message telling that the arcs of the text were taken as straight
// segments; empty without arcs.
std::string avisoArcosList(std::size_t arcos);

// Replaces the columns by the vertices of the pasted text, asking first when
// they hold anything. A text of several entities is refused with its message
// before the question. Returns whether they were replaced.
bool importaList(const Lineas& texto, Lineas& MX, Lineas& MY, Prompts& prompts);

}  // namespace gml
