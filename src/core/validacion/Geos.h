#pragma once
// GEOS as the validation room holds it: a context that ends with its scope,
// and geometries that free themselves.
#include <memory>

#include "validacion/Bibliotecas.h"

namespace gml::validacion {

struct ContextoGeos {
    GEOSContextHandle_t h = geos().GEOS_init_r();
    ContextoGeos() = default;
    ~ContextoGeos() { geos().GEOS_finish_r(h); }
    ContextoGeos(const ContextoGeos&) = delete;
    ContextoGeos& operator=(const ContextoGeos&) = delete;
};

struct BorraGeos {
    GEOSContextHandle_t h;
    void operator()(GEOSGeometry* g) const {
        if (g) geos().GEOSGeom_destroy_r(h, g);
    }
};
using GeomGeos = std::unique_ptr<GEOSGeometry, BorraGeos>;

}  // namespace gml::validacion
