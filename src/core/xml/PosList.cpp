/*
 * Splits the text of a position list at blanks, either into a list of strings or, through
 * partePosiciones with two values per position, into X and Y columns.
 */
#include "xml/PosList.h"

#include "xml/Geometria.h"

namespace gml {

namespace {
bool blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

std::vector<std::string> valoresPosList(std::string_view texto) {
    std::vector<std::string> valores;
    std::size_t i = 0;
    while (i < texto.size()) {
        while (i < texto.size() && blanco(texto[i])) ++i;
        const std::size_t inicio = i;
        while (i < texto.size() && !blanco(texto[i])) ++i;
        // Blanks at the end of the text leave an empty run, which adds no value.
        if (i > inicio) valores.emplace_back(texto.substr(inicio, i - inicio));
    }
    return valores;
}

void partePosList(std::string_view texto, Lineas& X, Lineas& Y) { partePosiciones(texto, 2, X, Y); }

}  // namespace gml
