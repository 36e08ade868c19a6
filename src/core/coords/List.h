#pragma once
// Vertices taken from the text a CAD program's LIST command prints for a
// polyline, pasted by the user: every line holding "X=" gives one vertex.
#include "app/Prompts.h"
#include "coords/Lineas.h"

namespace gml {

inline constexpr const char* preguntaSobrescribirList =
    "Se van a sobreescribir las coordenadas actuales con las que se encuentran en el LIST. ¿Desea continuar?";

// Appends one vertex for every line that holds "X=": the text right after the
// first "X=" up to the next space or the end of the line, and likewise after
// the first "Y=" (an empty Y text when the line has none, so the columns stay
// paired). The texts are copied unchanged.
void anadeLineasList(const Lineas& texto, Lineas& MX, Lineas& MY);

// Replaces the columns by the vertices of the pasted text, asking first when
// they hold anything. Returns whether they were replaced.
bool importaList(const Lineas& texto, Lineas& MX, Lineas& MY, Prompts& prompts);

}  // namespace gml
