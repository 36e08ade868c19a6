// The validator's own test of a simple ring, against GEOS: a ring it calls
// simple (by its tree of boxes or by its sweep) must be valid for GEOS. The
// input gives the vertices: small whole numbers (rings that touch, overlap and
// cross themselves in every way) or, after a first byte with its top bit set,
// any doubles.
#include <cstring>
#include <vector>

#include "Fuzz.h"
#include "validacion/Bibliotecas.h"
#include "validacion/Modelo.h"

namespace {

using gml::validacion::Vertice;

bool validoParaGeos(const std::vector<Vertice>& p) {
    const auto& g = gml::validacion::geos();
    GEOSContextHandle_t h = g.GEOS_init_r();
    std::vector<double> xy;
    for (const Vertice& v : p) {
        xy.push_back(v.x);
        xy.push_back(v.y);
    }
    bool valido = false;
    if (GEOSCoordSequence* s = g.GEOSCoordSeq_copyFromBuffer_r(h, xy.data(), static_cast<unsigned>(p.size()), 0, 0)) {
        if (GEOSGeometry* r = g.GEOSGeom_createLinearRing_r(h, s)) {
            if (GEOSGeometry* pol = g.GEOSGeom_createPolygon_r(h, r, nullptr, 0)) {
                valido = g.GEOSisValid_r(h, pol) == 1;
                g.GEOSGeom_destroy_r(h, pol);
            }
        }
    }
    g.GEOS_finish_r(h);
    return valido;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 2) return 0;
    std::vector<Vertice> p;
    if (datos[0] & 0x80) {
        for (std::size_t i = 1; i + 16 <= n && p.size() < 4096; i += 16) {
            Vertice v;
            std::memcpy(&v.x, datos + i, 8);
            std::memcpy(&v.y, datos + i + 8, 8);
            p.push_back(v);
        }
    } else {
        // Whole numbers of a grid as small as the first byte says.
        const int lado = 2 + datos[0] % 64;
        for (std::size_t i = 1; i + 2 <= n && p.size() < 4096; i += 2)
            p.push_back({static_cast<double>(datos[i] % lado), static_cast<double>(datos[i + 1] % lado)});
    }
    if (p.size() < 3) return 0;
    p.push_back(p.front());
    const bool arbol = gml::validacion::anilloSimple(p), barrido = gml::validacion::anilloSimple(p, true);
    if ((arbol || barrido) && !validoParaGeos(p)) std::abort();
    return 0;
}
