#include "coords/Lineas.h"

namespace gml {

Lineas partirLineas(std::string_view texto) {
    Lineas lineas;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fin = texto.find('\n', inicio);
        std::size_t siguiente = fin == std::string_view::npos ? texto.size() : fin + 1;
        if (fin == std::string_view::npos) fin = texto.size();
        std::size_t corte = fin;
        if (corte > inicio && texto[corte - 1] == '\r') --corte;
        lineas.emplace_back(texto.substr(inicio, corte - inicio));
        inicio = siguiente;
    }
    return lineas;
}

std::string unirLineas(const Lineas& lineas, std::string_view salto) {
    std::string texto;
    for (const auto& l : lineas) {
        texto += l;
        texto += salto;
    }
    return texto;
}

}  // namespace gml
