#pragma once
// The coordinates of a gml:posList or gml:pos text.
#include <string>
#include <string_view>
#include <vector>

#include "coords/Lineas.h"

namespace gml {

// The values of a position list as written: any run of blanks, tabs or line
// breaks separates two values (an XML list collapses them all the same).
std::vector<std::string> valoresPosList(std::string_view texto);

// Appends the values to the two columns in turn: X, Y, X, Y...
void partePosList(std::string_view texto, Lineas& X, Lineas& Y);

}  // namespace gml
