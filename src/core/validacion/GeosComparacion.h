#pragma once
// Inside the comparison with the cadastre: GEOS as the comparison uses it. A
// context, geometries that free themselves, a parcel as one geometry, the
// parts of a result wider than the rounding, outlines, distances to them and
// a tree of envelopes.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "validacion/Bibliotecas.h"
#include "validacion/Geos.h"
#include "validacion/Comparacion.h"

namespace gml::comparacion {

using validacion::geos;

// Differences narrower than this (metres) are rounding: what does not survive
// an inward buffer of half of it.
inline constexpr double kRedondeo = 0.01;

using Contexto = validacion::ContextoGeos;
using Borra = validacion::BorraGeos;
using Geom = validacion::GeomGeos;

struct BorraPreparada {
    GEOSContextHandle_t h;
    void operator()(const GEOSPreparedGeometry* g) const {
        if (g) geos().GEOSPreparedGeom_destroy_r(h, g);
    }
};
using Preparada = std::unique_ptr<const GEOSPreparedGeometry, BorraPreparada>;

// A geometry GEOS could not make: the comparison cannot go on.
[[noreturn]] void fallaGeos(const std::string& que);

Geom exige(GEOSContextHandle_t h, GEOSGeometry* g, const char* que);

GEOSCoordSequence* secuencia(GEOSContextHandle_t h, const std::vector<Punto>& p);

// The vertices of a ring or line of GEOS.
std::vector<Punto> puntosDe(GEOSContextHandle_t h, const GEOSGeometry* linea);

// The polygons of any geometry (a polygon, a multipolygon, a collection), borrowed.
void poligonosDe(GEOSContextHandle_t h, const GEOSGeometry* g, std::vector<const GEOSGeometry*>& salida);
std::vector<const GEOSGeometry*> poligonosDe(GEOSContextHandle_t h, const GEOSGeometry* g);

// A collection of copies of `partes`, of the given kind.
Geom coleccion(GEOSContextHandle_t h, int tipo, const std::vector<const GEOSGeometry*>& partes);

Geom une(GEOSContextHandle_t h, const std::vector<const GEOSGeometry*>& partes);

double area(GEOSContextHandle_t h, const GEOSGeometry* g);

Punto puntoSobre(GEOSContextHandle_t h, const GEOSGeometry* g);

// The parcel as one GEOS geometry (its polygons; repaired when invalid, so
// that the overlays can go on: the validator names what is wrong with it).
Geom geometriaDe(GEOSContextHandle_t h, const ParcelaComparada& p);

// Whether a polygon is wider than the rounding: something of it survives an
// inward buffer of half the limit.
bool ancho(GEOSContextHandle_t h, const GEOSGeometry* pol);

// The parts of a result wider than the rounding, and the area of the others.
struct Piezas {
    std::vector<AreaSituada> anchas;
    std::vector<const GEOSGeometry*> geometrias;  // of the wide ones, borrowed from the result
    double redondeo = 0;
    double areaAnchas() const {
        double s = 0;
        for (const AreaSituada& a : anchas) s += a.area;
        return s;
    }
};
Piezas separa(GEOSContextHandle_t h, const GEOSGeometry* g);

// The exterior rings of a polygonal geometry as polygons without holes, and
// its holes as polygons.
std::vector<Geom> conchas(GEOSContextHandle_t h, const GEOSGeometry* g);
std::vector<Geom> agujeros(GEOSContextHandle_t h, const GEOSGeometry* g);

std::vector<const GEOSGeometry*> prestadas(const std::vector<Geom>& v);

// The outline of polygons (every ring, or the exterior ones only) as lines.
Geom contornoDe(GEOSContextHandle_t h, const std::vector<const GEOSGeometry*>& poligonos, bool conHuecos);

// Distances from points to one outline, through its index.
class Distancias {
public:
    Distancias(GEOSContextHandle_t h, Geom contorno)
        : h_(h), contorno_(std::move(contorno)), prep_(geos().GEOSPrepare_r(h, contorno_.get()), BorraPreparada{h}) {
        if (!prep_) fallaGeos("un contorno");
    }
    double a(Punto p) const {
        Geom punto(geos().GEOSGeom_createPointFromXY_r(h_, p.x, p.y), Borra{h_});
        double d = 0;
        if (!punto || !geos().GEOSPreparedDistance_r(h_, prep_.get(), punto.get(), &d)) fallaGeos("una distancia");
        return d;
    }

private:
    GEOSContextHandle_t h_;
    Geom contorno_;
    Preparada prep_;
};

// A tree of envelopes over geometries, queried for those near another.
class Arbol {
public:
    Arbol(GEOSContextHandle_t h, const std::vector<const GEOSGeometry*>& g) : h_(h), t_(geos().GEOSSTRtree_create_r(h, 10)) {
        if (!t_) fallaGeos("un índice");
        for (std::size_t i = 0; i < g.size(); ++i)
            if (g[i]) geos().GEOSSTRtree_insert_r(h, t_, g[i], reinterpret_cast<void*>(i + 1));
    }
    ~Arbol() { geos().GEOSSTRtree_destroy_r(h_, t_); }
    Arbol(const Arbol&) = delete;
    Arbol& operator=(const Arbol&) = delete;
    std::vector<std::size_t> cerca(const GEOSGeometry* g) const {
        std::vector<std::size_t> r;
        geos().GEOSSTRtree_query_r(
            h_, t_, g, [](void* item, void* datos) {
                static_cast<std::vector<std::size_t>*>(datos)->push_back(reinterpret_cast<std::size_t>(item) - 1);
            },
            &r);
        std::sort(r.begin(), r.end());
        return r;
    }

private:
    GEOSContextHandle_t h_;
    GEOSSTRtree* t_;
};

}  // namespace gml::comparacion
