#pragma once
// A coordinate column is a list of lines, with the rules of a memo's text list:
// "" has no lines, a final line break does not start a new line, "\n" is one
// empty line, and a carriage return before a line feed is not part of the line.
#include <string>
#include <string_view>
#include <vector>

namespace gml {

using Lineas = std::vector<std::string>;

Lineas partirLineas(std::string_view texto);
// Every line followed by a line break (the memo's text of the list).
std::string unirLineas(const Lineas& lineas, std::string_view salto = "\n");

}  // namespace gml
