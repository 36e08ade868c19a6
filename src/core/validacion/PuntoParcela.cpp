// The reference point of a parcel with holes: inside its exterior ring and
// outside every hole.
#include <memory>

#include "validacion/Bibliotecas.h"
#include "validacion/Modelo.h"
#include "validacion/Validacion.h"

namespace gml {

namespace {

// A copy of the ring with its first vertex repeated at the end unless the two ends already match
// exactly, so a triangle of 3 vertices gives 4 positions. An empty ring stays empty.
std::vector<PuntoXY> cerrado(const std::vector<PuntoXY>& p) {
    std::vector<PuntoXY> r(p);
    if (!r.empty() && (r.front().x != r.back().x || r.front().y != r.back().y)) r.push_back(r.front());
    return r;
}

}  // namespace

PuntoXY puntoDentro(const std::vector<PuntoXY>& exterior, const std::vector<std::vector<PuntoXY>>& huecos,
                    PuntoXY propuesto) {
    if (huecos.empty()) return puntoDentro(exterior, propuesto);
    const std::vector<PuntoXY> e = cerrado(exterior);
    // A closed ring needs at least 4 positions to enclose anything; with fewer, the proposed point
    // goes back unchecked.
    if (e.size() < 4) return propuesto;
    std::vector<std::vector<PuntoXY>> h;
    h.reserve(huecos.size());
    for (const std::vector<PuntoXY>& a : huecos)
        if (a.size() >= 3) h.push_back(cerrado(a));
    // Strict on both sides: a point on the exterior ring is not Dentro and one on the edge of a
    // hole is not Fuera, so either sends the search on to GEOS.
    bool vale = validacion::posicionEnAnillo(e, propuesto) == validacion::Posicion::Dentro;
    for (std::size_t k = 0; vale && k < h.size(); ++k)
        vale = h[k].size() < 4 || validacion::posicionEnAnillo(h[k], propuesto) == validacion::Posicion::Fuera;
    if (vale) return propuesto;

    const validacion::ApiGeos& g = validacion::geos();
    GEOSContextHandle_t c = g.GEOS_init_r();
    // Declared before the geometries, so it is destroyed after them: their deleter still needs the
    // context.
    struct Fin {
        const validacion::ApiGeos& g;
        GEOSContextHandle_t c;
        ~Fin() { g.GEOS_finish_r(c); }
    } fin{g, c};
    auto anillo = [&](const std::vector<PuntoXY>& p) -> GEOSGeometry* {
        std::vector<double> xy;
        xy.reserve(2 * p.size());
        for (const PuntoXY& v : p) {
            xy.push_back(v.x);
            xy.push_back(v.y);
        }
        // The ring takes ownership of the sequence, so the sequence is not freed here.
        GEOSCoordSequence* s = g.GEOSCoordSeq_copyFromBuffer_r(c, xy.data(), static_cast<unsigned>(p.size()), 0, 0);
        return s ? g.GEOSGeom_createLinearRing_r(c, s) : nullptr;
    };
    GEOSGeometry* ext = anillo(e);
    if (!ext) return propuesto;
    std::vector<GEOSGeometry*> interiores;
    for (const std::vector<PuntoXY>& a : h)
        if (a.size() >= 4)
            if (GEOSGeometry* r = anillo(a)) interiores.push_back(r);
    auto borra = [&](GEOSGeometry* x) {
        if (x) g.GEOSGeom_destroy_r(c, x);
    };
    // The polygon takes over the exterior ring and the holes, so destroying it frees them all;
    // only the array of pointers stays with this function.
    std::unique_ptr<GEOSGeometry, decltype(borra)> pol(
        g.GEOSGeom_createPolygon_r(c, ext, interiores.data(), static_cast<unsigned>(interiores.size())), borra);
    // When the holes make no valid polygon with the exterior, the point is sought from the
    // exterior ring alone.
    if (!pol || g.GEOSisValid_r(c, pol.get()) != 1) return puntoDentro(exterior, propuesto);
    std::unique_ptr<GEOSGeometry, decltype(borra)> sobre(g.GEOSPointOnSurface_r(c, pol.get()), borra);
    if (!sobre) return propuesto;
    PuntoXY r;
    g.GEOSGeomGetX_r(c, sobre.get(), &r.x);
    g.GEOSGeomGetY_r(c, sobre.get(), &r.y);
    return r;
}

}  // namespace gml
