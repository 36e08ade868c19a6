#include "coords/List.h"

#include <string_view>

namespace gml {

namespace {
// The run of characters right after the first `clave`, up to a space or the end.
std::string valorTras(std::string_view linea, std::string_view clave) {
    const std::size_t p = linea.find(clave);
    if (p == std::string_view::npos) return {};
    const std::string_view resto = linea.substr(p + clave.size());
    return std::string(resto.substr(0, resto.find(' ')));
}
}  // namespace

void anadeLineasList(const Lineas& texto, Lineas& MX, Lineas& MY) {
    for (const std::string& linea : texto) {
        if (linea.find("X=") == std::string::npos) continue;
        MX.push_back(valorTras(linea, "X="));
        MY.push_back(valorTras(linea, "Y="));
    }
}

bool importaList(const Lineas& texto, Lineas& MX, Lineas& MY, Prompts& prompts) {
    if ((!MX.empty() || !MY.empty()) && !prompts.confirm(preguntaSobrescribirList)) return false;
    MX.clear();
    MY.clear();
    anadeLineasList(texto, MX, MY);
    return true;
}

}  // namespace gml
