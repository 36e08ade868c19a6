/*
 * Turns points of one EPSG system into degrees: the constructor prepares a PROJ transformation
 * once, and each conversion runs it over a copy of the points, with failures at either stage
 * thrown as Error.
 */
#include "validacion/Geograficas.h"

#include <cmath>

#include "app/Errores.h"
#include "coords/Numeros.h"
#include "validacion/Bibliotecas.h"

namespace gml {

using validacion::proj;

struct Geograficas::Estado {
    PJ_CONTEXT* ctx = nullptr;
    PJ* pj = nullptr;
    // The transformation goes before the context it was created in. Either may be null if
    // construction stopped halfway.
    ~Estado() {
        if (pj) proj().proj_destroy(pj);
        if (ctx) proj().proj_context_destroy(ctx);
    }
};

Geograficas::Geograficas(const std::string& epsg) : e_(std::make_unique<Estado>()) {
    e_->ctx = proj().proj_context_create();
    proj().proj_log_level(e_->ctx, PJ_LOG_NONE);
    proj().proj_context_set_enable_network(e_->ctx, 0);
    if (PJ* pj = proj().proj_create_crs_to_crs(e_->ctx, ("EPSG:" + epsg).c_str(), "EPSG:4326", nullptr)) {
        // Longitude first, whatever order the definition of EPSG:4326 gives.
        e_->pj = proj().proj_normalize_for_visualization(e_->ctx, pj);
        // Normalising returns a new object, or null, so the first one is released in both cases.
        proj().proj_destroy(pj);
    }
    // `e_` is already built, so throwing here still frees the context.
    if (!e_->pj)
        throw Error("Error. No se pueden pasar a longitud y latitud las coordenadas del sistema EPSG:" + epsg + ".");
}

Geograficas::~Geograficas() = default;

std::vector<Punto> Geograficas::convierte(const std::vector<Punto>& puntos) const {
    std::vector<Punto> r(puntos);
    if (r.empty()) return r;
    // The stride of sizeof(Punto) lets PROJ overwrite x and y in place.
    proj().proj_trans_generic(e_->pj, PJ_FWD, &r[0].x, sizeof(Punto), r.size(), &r[0].y, sizeof(Punto), r.size(),
                              nullptr, 0, 0, nullptr, 0, 0);
    for (std::size_t i = 0; i < r.size(); ++i)
        if (!std::isfinite(r[i].x) || !std::isfinite(r[i].y) || r[i].x == HUGE_VAL || r[i].y == HUGE_VAL)
            throw Error("Error. El punto " + textoNumeroPunto(puntos[i].x) + " " + textoNumeroPunto(puntos[i].y) +
                        " no tiene longitud y latitud en el sistema de sus coordenadas.");
    return r;
}

}  // namespace gml
