// The validator's own test of a simple ring, against GEOS: a ring it calls
// simple (by its tree of boxes or by its sweep), or a surface with holes it
// calls simple, must be valid for GEOS. The input gives the vertices: small
// whole numbers (rings that touch, overlap and cross themselves in every way;
// a pair 255 255 starts a hole) or, after a first byte with its top bit set,
// any doubles (one ring).
#include <cstring>
#include <vector>

#include "Fuzz.h"
#include "GeosPrueba.h"

using gml::validacion::Vertice;
using prueba::validoParaGeos;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 2) return 0;
    std::vector<std::vector<Vertice>> anillos(1);
    if (datos[0] & 0x80) {
        for (std::size_t i = 1; i + 16 <= n && anillos[0].size() < 4096; i += 16) {
            Vertice v;
            std::memcpy(&v.x, datos + i, 8);
            std::memcpy(&v.y, datos + i + 8, 8);
            anillos[0].push_back(v);
        }
    } else {
        // Whole numbers of a grid as small as the first byte says.
        const int lado = 2 + datos[0] % 64;
        for (std::size_t i = 1; i + 2 <= n && anillos.back().size() < 4096; i += 2) {
            if (datos[i] == 255 && datos[i + 1] == 255) {
                if (anillos.size() < 8) anillos.emplace_back();
                continue;
            }
            anillos.back().push_back({static_cast<double>(datos[i] % lado), static_cast<double>(datos[i + 1] % lado)});
        }
    }
    for (auto& a : anillos) {
        if (a.size() < 3) return 0;
        a.push_back(a.front());
    }
    const std::vector<Vertice>& exterior = anillos[0];
    const std::vector<std::vector<Vertice>> huecos(anillos.begin() + 1, anillos.end());
    if (huecos.empty()) {
        const bool arbol = gml::validacion::anilloSimple(exterior), barrido = gml::validacion::anilloSimple(exterior, true);
        if ((arbol || barrido) && !validoParaGeos(exterior, {})) std::abort();
        return 0;
    }
    std::vector<const std::vector<Vertice>*> punteros;
    for (const auto& h : huecos) punteros.push_back(&h);
    if (gml::validacion::superficieSimple(exterior, punteros) && !validoParaGeos(exterior, huecos)) std::abort();
    return 0;
}
