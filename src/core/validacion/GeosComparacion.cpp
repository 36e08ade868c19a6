// GEOS as the comparison with the cadastre uses it.
#include "validacion/GeosComparacion.h"

#include "app/Errores.h"

namespace gml::comparacion {

// Turns cadastral parcels into GEOS geometries and takes overlay results apart into wide pieces,
// shells, holes and outlines. Every call takes the context handle h; each Geom keeps it for its
// own release, so the context must outlive all of them. The polygon lists of poligonosDe are
// borrowed pointers into the geometry they were taken from and end with it. Results that pass
// through exige throw Error when GEOS gives null, while geometriaDe answers with a null Geom for a
// parcel it cannot form.
[[noreturn]] void fallaGeos(const std::string& que) {
    throw Error("Error. No se ha podido comparar con el catastro: GEOS no ha podido calcular " + que + ".");
}

// Takes ownership of g at once. A null becomes an Error whose sentence ends in que, so que must
// read on from "calcular".
Geom exige(GEOSContextHandle_t h, GEOSGeometry* g, const char* que) {
    if (!g) fallaGeos(que);
    return Geom(g, Borra{h});
}

// GEOS copies interleaved ordinates, x0 y0 x1 y1, with no Z and no M (the two zeros). The caller
// owns the sequence until a geometry constructor takes it over.
GEOSCoordSequence* secuencia(GEOSContextHandle_t h, const std::vector<Punto>& p) {
    std::vector<double> xy;
    xy.reserve(p.size() * 2);
    for (const Punto& v : p) {
        xy.push_back(v.x);
        xy.push_back(v.y);
    }
    return geos().GEOSCoordSeq_copyFromBuffer_r(h, xy.data(), static_cast<unsigned>(p.size()), 0, 0);
}

std::vector<Punto> puntosDe(GEOSContextHandle_t h, const GEOSGeometry* linea) {
    const GEOSCoordSequence* s = geos().GEOSGeom_getCoordSeq_r(h, linea);
    unsigned n = 0;
    if (!s || !geos().GEOSCoordSeq_getSize_r(h, s, &n) || n == 0) return {};
    std::vector<double> xy(2 * static_cast<std::size_t>(n));
    geos().GEOSCoordSeq_copyToBuffer_r(h, s, xy.data(), 0, 0);
    std::vector<Punto> p(n);
    for (unsigned i = 0; i < n; ++i) p[i] = {xy[2 * i], xy[2 * i + 1]};
    return p;
}

// Goes down into nested collections, so a multipolygon within a collection is found too. The
// points and lines an overlay can leave are passed over.
void poligonosDe(GEOSContextHandle_t h, const GEOSGeometry* g, std::vector<const GEOSGeometry*>& salida) {
    if (!g || geos().GEOSisEmpty_r(h, g) == 1) return;
    const int tipo = geos().GEOSGeomTypeId_r(h, g);
    if (tipo == GEOS_POLYGON) {
        salida.push_back(g);
    } else if (tipo == GEOS_MULTIPOLYGON || tipo == GEOS_GEOMETRYCOLLECTION) {
        const int n = geos().GEOSGetNumGeometries_r(h, g);
        for (int i = 0; i < n; ++i) poligonosDe(h, geos().GEOSGetGeometryN_r(h, g, i), salida);
    }
}
std::vector<const GEOSGeometry*> poligonosDe(GEOSContextHandle_t h, const GEOSGeometry* g) {
    std::vector<const GEOSGeometry*> r;
    poligonosDe(h, g, r);
    return r;
}

Geom coleccion(GEOSContextHandle_t h, int tipo, const std::vector<const GEOSGeometry*>& partes) {
    std::vector<GEOSGeometry*> copias;
    copias.reserve(partes.size());
    // A GEOS collection takes ownership of its members; without clones the borrowed parts would be
    // freed twice.
    for (const GEOSGeometry* g : partes) copias.push_back(geos().GEOSGeom_clone_r(h, g));
    return exige(h, geos().GEOSGeom_createCollection_r(h, tipo, copias.data(), static_cast<unsigned>(copias.size())),
                 "una colección");
}

Geom une(GEOSContextHandle_t h, const std::vector<const GEOSGeometry*>& partes) {
    Geom c = coleccion(h, GEOS_GEOMETRYCOLLECTION, partes);
    // The union dissolves shared borders and overlaps: two unit squares side by side give one
    // polygon of area 2.
    return exige(h, geos().GEOSUnaryUnion_r(h, c.get()), "la unión de las parcelas");
}

double area(GEOSContextHandle_t h, const GEOSGeometry* g) {
    double a = 0;
    if (g) geos().GEOSArea_r(h, g, &a);
    return a;
}

Punto puntoSobre(GEOSContextHandle_t h, const GEOSGeometry* g) {
    Punto p;
    // A point on the surface, since the centroid of a concave or holed polygon can fall outside
    // it.
    Geom s(geos().GEOSPointOnSurface_r(h, g), Borra{h});
    if (s) {
        geos().GEOSGeomGetX_r(h, s.get(), &p.x);
        geos().GEOSGeomGetY_r(h, s.get(), &p.y);
    }
    return p;
}

Geom geometriaDe(GEOSContextHandle_t h, const ParcelaComparada& p) {
    std::vector<GEOSGeometry*> poligonos;
    for (const SuperficieComparada& s : p.superficies) {
        // The smallest closed ring has four points, A B C A. A shorter exterior drops its surface
        // together with the holes.
        if (s.exterior.size() < 4) continue;
        GEOSCoordSequence* cs = secuencia(h, s.exterior);
        GEOSGeometry* anillo = cs ? geos().GEOSGeom_createLinearRing_r(h, cs) : nullptr;
        if (!anillo) continue;
        std::vector<GEOSGeometry*> huecos;
        for (const auto& hueco : s.huecos) {
            if (hueco.size() < 4) continue;
            GEOSCoordSequence* hs = secuencia(h, hueco);
            // A hole that GEOS cannot make is skipped alone; the surface and its other holes go
            // on.
            if (GEOSGeometry* r = hs ? geos().GEOSGeom_createLinearRing_r(h, hs) : nullptr) huecos.push_back(r);
        }
        // The polygon takes over the exterior ring and the holes, so nothing here frees them.
        if (GEOSGeometry* pol =
                geos().GEOSGeom_createPolygon_r(h, anillo, huecos.data(), static_cast<unsigned>(huecos.size())))
            poligonos.push_back(pol);
    }
    if (poligonos.empty()) return Geom(nullptr, Borra{h});
    Geom g(poligonos.size() == 1 ? poligonos.front()
                                 : geos().GEOSGeom_createCollection_r(h, GEOS_MULTIPOLYGON, poligonos.data(),
                                                                      static_cast<unsigned>(poligonos.size())),
           Borra{h});
    if (!g) return g;
    // GEOSisValid_r gives 1 only for valid; invalid (0) and failed (2) both go to the repair. Two
    // surfaces of a parcel that share an edge make an invalid multipolygon, and are merged below.
    if (geos().GEOSisValid_r(h, g.get()) != 1) {
        Geom reparada(geos().GEOSMakeValid_r(h, g.get()), Borra{h});
        if (!reparada) return Geom(nullptr, Borra{h});
        // A repair can leave lines or points beside the polygons; only polygons go into the union.
        // They are borrowed from reparada, which must live until une has cloned them.
        const auto partes = poligonosDe(h, reparada.get());
        if (partes.empty()) return Geom(nullptr, Borra{h});
        g = une(h, partes);
    }
    return g;
}

bool ancho(GEOSContextHandle_t h, const GEOSGeometry* pol) {
    // The buffer takes 0.005 off each side: a strip 0.008 wide vanishes, one 0.02 wide keeps a
    // core of 0.01. A failed buffer counts as not wide.
    Geom b(geos().GEOSBuffer_r(h, pol, -kRedondeo / 2, 8), Borra{h});
    return b && geos().GEOSisEmpty_r(h, b.get()) != 1;
}

Piezas separa(GEOSContextHandle_t h, const GEOSGeometry* g) {
    Piezas r;
    for (const GEOSGeometry* p : poligonosDe(h, g)) {
        const double a = area(h, p);
        // Written as a negation so that NaN is dropped along with zero.
        if (!(a > 0)) continue;
        if (ancho(h, p)) {
            // anchas and geometrias grow together: the same index means the same piece in both.
            r.anchas.push_back({{}, a, puntoSobre(h, p)});
            r.geometrias.push_back(p);
        } else {
            // Narrow parts leave only their area: a sliver of 10 by 0.004 adds 0.04.
            r.redondeo += a;
        }
    }
    return r;
}

std::vector<Geom> conchas(GEOSContextHandle_t h, const GEOSGeometry* g) {
    std::vector<Geom> r;
    for (const GEOSGeometry* p : poligonosDe(h, g)) {
        // The ring belongs to p and the new polygon takes over what it is given, hence the clone.
        GEOSGeometry* anillo = geos().GEOSGeom_clone_r(h, geos().GEOSGetExteriorRing_r(h, p));
        r.push_back(exige(h, geos().GEOSGeom_createPolygon_r(h, anillo, nullptr, 0), "un contorno"));
    }
    return r;
}
std::vector<Geom> agujeros(GEOSContextHandle_t h, const GEOSGeometry* g) {
    std::vector<Geom> r;
    for (const GEOSGeometry* p : poligonosDe(h, g)) {
        const int n = geos().GEOSGetNumInteriorRings_r(h, p);
        for (int i = 0; i < n; ++i) {
            GEOSGeometry* anillo = geos().GEOSGeom_clone_r(h, geos().GEOSGetInteriorRingN_r(h, p, i));
            r.push_back(exige(h, geos().GEOSGeom_createPolygon_r(h, anillo, nullptr, 0), "un hueco"));
        }
    }
    return r;
}

// Nulls keep their slot, so index i here is index i of v. The pointers last only as long as the
// geometries in v.
std::vector<const GEOSGeometry*> prestadas(const std::vector<Geom>& v) {
    std::vector<const GEOSGeometry*> r;
    for (const Geom& g : v) r.push_back(g.get());
    return r;
}

Geom contornoDe(GEOSContextHandle_t h, const std::vector<const GEOSGeometry*>& poligonos, bool conHuecos) {
    std::vector<GEOSGeometry*> lineas;
    auto anade = [&](const GEOSGeometry* anillo) {
        const GEOSCoordSequence* s = geos().GEOSGeom_getCoordSeq_r(h, anillo);
        unsigned n = 0;
        // A line needs two points; shorter rings leave no line.
        if (!s || !geos().GEOSCoordSeq_getSize_r(h, s, &n) || n < 2) return;
        std::vector<Punto> p = puntosDe(h, anillo);
        if (GEOSCoordSequence* c = secuencia(h, p))
            if (GEOSGeometry* l = geos().GEOSGeom_createLineString_r(h, c)) lineas.push_back(l);
    };
    for (const GEOSGeometry* p : poligonos) {
        anade(geos().GEOSGetExteriorRing_r(h, p));
        if (conHuecos)
            for (int i = 0, n = geos().GEOSGetNumInteriorRings_r(h, p); i < n; ++i)
                anade(geos().GEOSGetInteriorRingN_r(h, p, i));
    }
    return exige(h,
                 geos().GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, lineas.data(),
                                                    static_cast<unsigned>(lineas.size())),
                 "un contorno");
}

}  // namespace gml::comparacion
