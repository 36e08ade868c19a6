// The union of surfaces with GEOS, exact (no snapping).
#include "validacion/Union.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "app/Errores.h"
#include "validacion/Bibliotecas.h"
#include "validacion/Geos.h"
#include "validacion/Modelo.h"

namespace gml {

namespace {

using validacion::geos;

using Contexto = validacion::ContextoGeos;
using Borra = validacion::BorraGeos;
using Geom = validacion::GeomGeos;

std::vector<Punto> cerrado(std::vector<Punto> p) {
    if (!p.empty() && (p.front().x != p.back().x || p.front().y != p.back().y)) p.push_back(p.front());
    return p;
}

// Builds a GEOS ring that the caller owns until a polygon takes it. Null when the closed ring has
// fewer than 4 positions or GEOS refuses it.
GEOSGeometry* anillo(GEOSContextHandle_t h, const std::vector<Punto>& p) {
    const std::vector<Punto> c = cerrado(p);
    if (c.size() < 4) return nullptr;
    std::vector<double> xy;
    xy.reserve(c.size() * 2);
    for (const Punto& v : c) {
        xy.push_back(v.x);
        xy.push_back(v.y);
    }
    GEOSCoordSequence* s = geos().GEOSCoordSeq_copyFromBuffer_r(h, xy.data(), static_cast<unsigned>(c.size()), 0, 0);
    return s ? geos().GEOSGeom_createLinearRing_r(h, s) : nullptr;
}

// Unlike a surface with a hole left out, which would join as a larger one, a single hole that
// makes no ring gives a null polygon. Until the polygon is created the rings belong to this
// function, so that exit frees the exterior and the holes built so far by hand.
Geom poligono(GEOSContextHandle_t h, const SuperficieUnion& s) {
    GEOSGeometry* exterior = anillo(h, s.exterior);
    if (!exterior) return Geom(nullptr, Borra{h});
    std::vector<GEOSGeometry*> huecos;
    for (const auto& hueco : s.huecos) {
        GEOSGeometry* r = anillo(h, hueco);
        if (!r) {
            geos().GEOSGeom_destroy_r(h, exterior);
            for (GEOSGeometry* x : huecos) geos().GEOSGeom_destroy_r(h, x);
            return Geom(nullptr, Borra{h});
        }
        huecos.push_back(r);
    }
    return Geom(geos().GEOSGeom_createPolygon_r(h, exterior, huecos.data(), static_cast<unsigned>(huecos.size())),
                Borra{h});
}

// Shoelace sum, positive when the ring runs counter-clockwise. The ring must be closed, since the
// loop does not add the side from the last vertex back to the first. For (0,0), (2,0), (2,1),
// (0,1), (0,0) the terms are 0, 2, 2 and 0, so the area is 2; in reverse order it is -2. The
// products of UTM coordinates are huge beside the area, hence the long double.
double areaConSigno(const std::vector<Punto>& p) {
    long double s = 0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        s += static_cast<long double>(p[i].x) * p[i + 1].y - static_cast<long double>(p[i + 1].x) * p[i].y;
    return static_cast<double>(s / 2);
}

// The ring's vertices, turned to run clockwise (`horario`) or the other way,
// keeping its first vertex first.
std::optional<std::vector<Punto>> puntosDe(GEOSContextHandle_t h, const GEOSGeometry* r, bool horario) {
    const GEOSCoordSequence* s = r ? geos().GEOSGeom_getCoordSeq_r(h, r) : nullptr;
    unsigned n = 0;
    if (!s || !geos().GEOSCoordSeq_getSize_r(h, s, &n)) return std::nullopt;
    std::vector<Punto> p(n);
    for (unsigned i = 0; i < n; ++i)
        if (!geos().GEOSCoordSeq_getXY_r(h, s, i, &p[i].x, &p[i].y)) return std::nullopt;
    // A negative area means clockwise. Reversing the whole list keeps the first vertex first
    // because the last one repeats it.
    if ((areaConSigno(p) < 0) != horario) std::reverse(p.begin(), p.end());
    return p;
}

// Where a point lies against a piece: inside its exterior ring and outside its holes.
bool enPieza(const PiezaUnion& p, Punto q) {
    // A point on the boundary of the piece or of a hole does not count as inside.
    if (validacion::posicionEnAnillo(p.exterior, q) != validacion::Posicion::Dentro) return false;
    for (const auto& hueco : p.huecos)
        if (validacion::posicionEnAnillo(hueco, q) != validacion::Posicion::Fuera) return false;
    return true;
}

// The box of a ring's coordinates, a cheap filter before the costly GEOS calls. An empty ring
// leaves the infinities inverted, and such a box touches nothing.
struct Caja {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    explicit Caja(const std::vector<Punto>& p) {
        for (const Punto& v : p) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
    }
    // Boxes that share just an edge or a corner count as touching, so the filter drops no pair
    // that could meet.
    bool toca(const Caja& o) const { return !(x1 < o.x0 || o.x1 < x0 || y1 < o.y0 || o.y1 < y0); }
};

// Joins the surfaces, finds which ones went into each piece and measures the overlaps. Position i
// means the same surface in superficies, entradas and cajas, and it is the number reported in
// origen and solapes. A GEOS step that fails gives up the whole result rather than returning part
// of it.
std::optional<ResultadoUnion> une(GEOSContextHandle_t h, const std::vector<SuperficieUnion>& superficies) {
    std::vector<Geom> entradas;
    std::vector<GEOSGeometry*> copias;
    for (const SuperficieUnion& s : superficies) {
        Geom g = poligono(h, s);
        // GEOSisValid_r gives 1 for valid, 0 for not valid and 2 for an exception, so the test is
        // against 1.
        if (!g || geos().GEOSisValid_r(h, g.get()) != 1) return std::nullopt;
        entradas.push_back(std::move(g));
    }
    for (const Geom& g : entradas) {
        // The collection takes ownership of its members, so it gets clones: the originals are
        // still needed below to place the surfaces and measure the overlaps.
        GEOSGeometry* c = geos().GEOSGeom_clone_r(h, g.get());
        if (!c) {
            for (GEOSGeometry* x : copias) geos().GEOSGeom_destroy_r(h, x);
            return std::nullopt;
        }
        copias.push_back(c);
    }
    GEOSGeometry* coleccion = geos().GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, copias.data(),
                                                                 static_cast<unsigned>(copias.size()));
    if (!coleccion) {
        for (GEOSGeometry* x : copias) geos().GEOSGeom_destroy_r(h, x);
        return std::nullopt;
    }
    Geom todas(coleccion, Borra{h});
    Geom union_(geos().GEOSUnaryUnion_r(h, todas.get()), Borra{h});
    if (!union_) return std::nullopt;

    ResultadoUnion r;
    if (geos().GEOSArea_r(h, union_.get(), &r.area) != 1) return std::nullopt;
    // The union is a lone polygon when everything joined, otherwise a collection whose members are
    // read one by one. A member that is not a polygon ends the work without a result.
    const bool uno = geos().GEOSGeomTypeId_r(h, union_.get()) == GEOS_POLYGON;
    const int n = uno ? 1 : geos().GEOSGetNumGeometries_r(h, union_.get());
    std::vector<const GEOSGeometry*> piezas;
    for (int i = 0; i < n; ++i) {
        const GEOSGeometry* g = uno ? union_.get() : geos().GEOSGetGeometryN_r(h, union_.get(), i);
        if (!g || geos().GEOSGeomTypeId_r(h, g) != GEOS_POLYGON) return std::nullopt;
        PiezaUnion p;
        auto exterior = puntosDe(h, geos().GEOSGetExteriorRing_r(h, g), true);
        if (!exterior) return std::nullopt;
        p.exterior = std::move(*exterior);
        const int huecos = geos().GEOSGetNumInteriorRings_r(h, g);
        for (int k = 0; k < huecos; ++k) {
            auto hueco = puntosDe(h, geos().GEOSGetInteriorRingN_r(h, g, k), false);
            if (!hueco) return std::nullopt;
            p.huecos.push_back(std::move(*hueco));
        }
        r.piezas.push_back(std::move(p));
        // These pointers belong to union_, which must outlive their use below; nothing here frees
        // them.
        piezas.push_back(g);
    }
    // Each surface lies in the piece whose inside its own inside meets (only
    // pieces whose box meets the surface's are asked).
    std::vector<Caja> cajas, cajasPiezas;
    // cajasPiezas follows the order of piezas, so both are used before r.piezas is sorted.
    for (const SuperficieUnion& s : superficies) cajas.emplace_back(s.exterior);
    for (const PiezaUnion& p : r.piezas) cajasPiezas.emplace_back(p.exterior);
    for (std::size_t i = 0; i < entradas.size(); ++i)
        for (std::size_t k = 0; k < piezas.size(); ++k) {
            if (!cajasPiezas[k].toca(cajas[i])) continue;
            // The pattern asks only that the two interiors meet: touching along an edge or at a
            // point gives 0. An exception gives 2.
            const char dentro = geos().GEOSRelatePattern_r(h, piezas[k], entradas[i].get(), "T********");
            if (dentro == 2) return std::nullopt;
            if (dentro == 1) {
                r.piezas[k].origen.push_back(static_cast<int>(i));
                // The interior of a valid polygon is connected and the pieces do not overlap, so
                // the first piece found is the only one. As i grows, each origen comes out in
                // ascending order.
                break;
            }
        }
    // A piece no surface is found in cannot be placed: nothing is joined.
    for (const PiezaUnion& p : r.piezas)
        if (p.origen.empty()) return std::nullopt;
    // Sorts positions and then moves the pieces into place. With origens {1,3} and {0,2}, the
    // second piece goes first because 0 comes before 1. From here on r.piezas no longer lines up
    // with piezas or cajasPiezas.
    std::vector<std::size_t> orden(r.piezas.size());
    for (std::size_t k = 0; k < orden.size(); ++k) orden[k] = k;
    auto primera = [&](std::size_t k) { return r.piezas[k].origen.empty() ? INT32_MAX : r.piezas[k].origen.front(); };
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) { return primera(a) < primera(b); });
    std::vector<PiezaUnion> ordenadas;
    for (std::size_t k : orden) ordenadas.push_back(std::move(r.piezas[k]));
    r.piezas = std::move(ordenadas);
    for (const PiezaUnion& p : r.piezas) r.disuelto |= p.origen.size() > 1;

    // The overlaps, pair by pair among the surfaces whose boxes meet.
    for (std::size_t i = 0; i < entradas.size(); ++i)
        for (std::size_t j = i + 1; j < entradas.size(); ++j) {
            if (!cajas[i].toca(cajas[j])) continue;
            const char cruzan = geos().GEOSRelatePattern_r(h, entradas[i].get(), entradas[j].get(), "T********");
            if (cruzan == 2) return std::nullopt;
            if (cruzan != 1) continue;
            // Reached only when the interiors meet, so neighbours that share just a boundary are
            // not listed. Squares of 10 m spanning x from 0 to 10 and from 9 to 19, at the same
            // height, give 10 m². Where three surfaces cover the same ground, each of the three
            // pairs is listed.
            Geom comun(geos().GEOSIntersection_r(h, entradas[i].get(), entradas[j].get()), Borra{h});
            double area = 0;
            if (!comun || geos().GEOSArea_r(h, comun.get(), &area) != 1) return std::nullopt;
            r.solapes.push_back({static_cast<int>(i), static_cast<int>(j), area});
        }
    return r;
}

}  // namespace

// Only running out of memory becomes an empty result here; other exceptions reach the caller. The
// result holds plain vertices, so it outlives the GEOS context.
std::optional<ResultadoUnion> uneSuperficies(const std::vector<SuperficieUnion>& superficies) {
    try {
        Contexto c;
        return une(c.h, superficies);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

Punto puntoEnUnion(const ResultadoUnion& r, Punto propuesto) {
    if (r.piezas.empty()) return propuesto;
    for (const PiezaUnion& p : r.piezas)
        if (enPieza(p, propuesto)) return propuesto;
    const PiezaUnion* mayor = &r.piezas.front();
    // Starts below zero so that the first piece is taken even with no area. Holes are subtracted:
    // a piece of 100 m² with a 40 m² hole counts 60 and loses to one of 70. On a tie the earlier
    // piece stays.
    double areaMayor = -1;
    for (const PiezaUnion& p : r.piezas) {
        double a = std::fabs(areaConSigno(p.exterior));
        for (const auto& hueco : p.huecos) a -= std::fabs(areaConSigno(hueco));
        if (a > areaMayor) {
            areaMayor = a;
            mayor = &p;
        }
    }
    // Declared before the geometries so that it is destroyed after them, since their deleter uses
    // its handle.
    Contexto c;
    SuperficieUnion s{mayor->exterior, mayor->huecos};
    Geom g = poligono(c.h, s);
    if (!g) return propuesto;
    Geom punto(geos().GEOSPointOnSurface_r(c.h, g.get()), Borra{c.h});
    if (!punto) return propuesto;
    Punto q;
    geos().GEOSGeomGetX_r(c.h, punto.get(), &q.x);
    geos().GEOSGeomGetY_r(c.h, punto.get(), &q.y);
    return q;
}

}  // namespace gml
