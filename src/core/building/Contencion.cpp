/*
 * Counts ray crossings to place a point, and applies that to each vertex to place a ring. The
 * report converts each interior ring's texts to points once, then tries it against the other
 * constructions that have vertices. The first vertex found outside settles a pair.
 */
#include "building/Contencion.h"

#include <algorithm>
#include <string>

namespace gml {

bool PunEnPoligono(const std::vector<Punto>& Poligono, Punto P) {
    const std::size_t n = Poligono.size();
    if (n == 0) return false;
    std::size_t c = 0;
    Punto p1 = Poligono[0];
    for (std::size_t i = 1; i <= n; ++i) {
        // The modulo supplies the closing edge. If the ring already repeats its first vertex, that
        // edge has no height and adds nothing.
        const Punto p2 = Poligono[i % n];
        if (P.y > std::min(p1.y, p2.y) && P.y <= std::max(p1.y, p2.y) && P.x <= std::max(p1.x, p2.x) &&
            p1.y != p2.y) {
            if (p1.x == p2.x) {
                ++c;
            } else {
                // Where the edge crosses P's height: for (0,0) to (4,2) and P.y = 1, xi = 1*4/2 +
                // 0 = 2, so P.x = 2 still counts.
                const double xi = (P.y - p1.y) * (p2.x - p1.x) / (p2.y - p1.y) + p1.x;
                if (P.x <= xi) ++c;
            }
        }
        p1 = p2;
    }
    return c % 2 == 1;
}

bool PoligonoenPoligono(const std::vector<Punto>& PoliGrande, const std::vector<Punto>& PoliPeque) {
    return std::all_of(PoliPeque.begin(), PoliPeque.end(), [&](const Punto& p) { return PunEnPoligono(PoliGrande, p); });
}

void informeContencion(const Edificaciones& lista, char separador, Prompts& prompts) {
    if (lista.size() <= 1) return;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const EdifProp& interior = lista[i];
        if (interior.e_i != "Interior" || interior.coorx.empty()) continue;
        const auto peque = leeVertices(interior.coorx, interior.coory, separador);
        for (std::size_t j = 0; j < lista.size(); ++j) {
            if (j == i || lista[j].coorx.empty()) continue;
            const auto grande = leeVertices(lista[j].coorx, lista[j].coory, separador);
            if (PoligonoenPoligono(grande, peque))
                prompts.message("La edificación " + std::to_string(i + 1) + " está dentro de la edificación " +
                                std::to_string(j + 1));
        }
    }
}

}  // namespace gml
