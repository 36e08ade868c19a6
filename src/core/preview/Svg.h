#pragma once
// A preview picture as an SVG image of the same size in user units: the lines at
// the same pixel points and the texts at the same corners as on screen.
#include <string>

#include "preview/Dibujo.h"

namespace gml {

std::string textoSvg(const Dibujo& d);

}  // namespace gml
