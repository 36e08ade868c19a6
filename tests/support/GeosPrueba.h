#pragma once
// GEOS's own verdict on a polygon, for the tests that hold the validator's
// quicker answers against it.
#include <vector>

#include "validacion/Bibliotecas.h"
#include "validacion/Modelo.h"

namespace prueba {

using gml::validacion::Vertice;

// Whether GEOS finds valid the polygon of an exterior ring and its holes
// (each ring closed).
inline bool validoParaGeos(const std::vector<Vertice>& exterior, const std::vector<std::vector<Vertice>>& huecos = {}) {
    const auto& g = gml::validacion::geos();
    GEOSContextHandle_t h = g.GEOS_init_r();
    auto anillo = [&](const std::vector<Vertice>& r) -> GEOSGeometry* {
        std::vector<double> xy;
        for (const Vertice& v : r) {
            xy.push_back(v.x);
            xy.push_back(v.y);
        }
        GEOSCoordSequence* s = g.GEOSCoordSeq_copyFromBuffer_r(h, xy.data(), static_cast<unsigned>(r.size()), 0, 0);
        return s ? g.GEOSGeom_createLinearRing_r(h, s) : nullptr;
    };
    bool valido = false;
    std::vector<GEOSGeometry*> interiores;
    for (const auto& r : huecos)
        if (GEOSGeometry* a = anillo(r)) interiores.push_back(a);
    if (GEOSGeometry* r = anillo(exterior)) {
        if (GEOSGeometry* pol =
                g.GEOSGeom_createPolygon_r(h, r, interiores.data(), static_cast<unsigned>(interiores.size()))) {
            valido = interiores.size() == huecos.size() && g.GEOSisValid_r(h, pol) == 1;
            g.GEOSGeom_destroy_r(h, pol);
        }
    }
    g.GEOS_finish_r(h);
    return valido;
}

}  // namespace prueba
