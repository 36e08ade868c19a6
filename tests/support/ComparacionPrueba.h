#pragma once
// Fixtures of the comparison with the cadastre, made from the cadastre's own
// parcels: a parcel of a sample, a parcel split along a line (with a gap if
// asked), two joined, a strip of a neighbour added, a vertex moved, a parcel
// moved; and the parcels written as a GML collection.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "coords/Numeros.h"
#include "validacion/Bibliotecas.h"
#include "validacion/Comparacion.h"

namespace prueba {

using gml::ParcelaComparada;
using gml::Punto;
using Anillo = std::vector<Punto>;

inline const char* kMulti29 = "wfs_cp4_multi29_25830.gml";    // urban, neighbours sharing sides
inline const char* kMulti25 = "wfs_cp4_multi25_25830.gml";    // rustic
inline const char* kUrbana = "wfs_cp4_single_8429105VK1882N_25830.gml";

inline std::string muestra(const std::string& nombre) { return std::string(GML_SHARED_DIR) + "/samples/parcel/" + nombre; }


inline std::vector<ParcelaComparada> catastro(const std::string& nombre) { return gml::leeParcelasComparadas({muestra(nombre)}); }

inline ParcelaComparada parcela(const std::string& archivo, const std::string& ref) {
    for (const ParcelaComparada& p : catastro(archivo))
        if (p.referencia == ref) return p;
    throw std::runtime_error(ref + " no está en " + archivo);
}

// A new parcel of one ring.
inline ParcelaComparada nueva(const std::string& ref, Anillo ring) {
    ParcelaComparada p;
    p.referencia = ref;
    p.huso = "30";
    if (ring.front().x != ring.back().x || ring.front().y != ring.back().y) ring.push_back(ring.front());
    p.superficies.push_back({std::move(ring), {}});
    return p;
}

inline Punto medio(Punto a, Punto b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
inline Punto hacia(Punto a, Punto b, double d) {
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    return {a.x + (b.x - a.x) * d / l, a.y + (b.y - a.y) * d / l};
}

// A quadrilateral cadastral parcel (5 positions) split along the line joining
// the middles of its first and third sides; with `hueco`, the second part
// starts that many metres further along both sides.
inline std::pair<Anillo, Anillo> parte(const Anillo& q, double hueco = 0) {
    const Punto m1 = medio(q[0], q[1]), m2 = medio(q[2], q[3]);
    const Punto n1 = hueco > 0 ? hacia(m1, q[1], hueco) : m1, n2 = hueco > 0 ? hacia(m2, q[2], hueco) : m2;
    return {{q[0], m1, m2, q[3], q[0]}, {n1, q[1], q[2], n2, n1}};
}

// GEOS, to join rings as a surveyor's program would.
inline Anillo une(const std::vector<Anillo>& anillos) {
    const auto& g = gml::validacion::geos();
    GEOSContextHandle_t h = g.GEOS_init_r();
    std::vector<GEOSGeometry*> pols;
    for (const Anillo& a : anillos) {
        std::vector<double> xy;
        for (const Punto& p : a) xy.insert(xy.end(), {p.x, p.y});
        GEOSCoordSequence* s = g.GEOSCoordSeq_copyFromBuffer_r(h, xy.data(), static_cast<unsigned>(a.size()), 0, 0);
        pols.push_back(g.GEOSGeom_createPolygon_r(h, g.GEOSGeom_createLinearRing_r(h, s), nullptr, 0));
    }
    GEOSGeometry* c = g.GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, pols.data(), static_cast<unsigned>(pols.size()));
    GEOSGeometry* u = g.GEOSUnaryUnion_r(h, c);
    Anillo r;
    if (u && g.GEOSGeomTypeId_r(h, u) == GEOS_POLYGON) {
        const GEOSCoordSequence* s = g.GEOSGeom_getCoordSeq_r(h, g.GEOSGetExteriorRing_r(h, u));
        unsigned n = 0;
        g.GEOSCoordSeq_getSize_r(h, s, &n);
        std::vector<double> xy(2 * n);
        g.GEOSCoordSeq_copyToBuffer_r(h, s, xy.data(), 0, 0);
        for (unsigned i = 0; i < n; ++i) r.push_back({xy[2 * i], xy[2 * i + 1]});
    }
    if (u) g.GEOSGeom_destroy_r(h, u);
    g.GEOSGeom_destroy_r(h, c);
    g.GEOS_finish_r(h);
    if (r.empty()) throw std::runtime_error("la unión no es un polígono");
    return r;
}

inline Anillo mueve(Anillo a, double dx, double dy) {
    for (Punto& p : a) p = {p.x + dx, p.y + dy};
    return a;
}

// The ring with its vertex `i` moved `d` metres away from the surface along
// the bisector of its corner: `d` from the old outline, at the old vertex.
inline Anillo saca(Anillo a, std::size_t i, double d) {
    const std::size_t n = a.size() - 1;
    const Punto b = a[i], pa = a[(i + n - 1) % n], pc = a[(i + 1) % n];
    const Punto u = hacia(b, pa, 1), v = hacia(b, pc, 1);
    Punto bis{(u.x - b.x) + (v.x - b.x), (u.y - b.y) + (v.y - b.y)};
    const double l = std::hypot(bis.x, bis.y);
    a[i] = {b.x - bis.x / l * d, b.y - bis.y / l * d};
    if (i == 0) a.back() = a[0];
    return a;
}

// A convex corner of a clockwise ring.
inline std::size_t esquinaConvexa(const Anillo& a) {
    const std::size_t n = a.size() - 1;
    for (std::size_t i = 1; i < n; ++i) {
        const Punto p = a[i - 1], b = a[i], c = a[i + 1];
        if ((b.x - p.x) * (c.y - b.y) - (b.y - p.y) * (c.x - b.x) < -1) return i;
    }
    return 1;
}

// The parcels as a GML collection written with `decimales` decimals.
inline std::string gmlDe(const std::vector<ParcelaComparada>& v, int decimales = 2) {
    std::string t =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\" "
        "xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\">\n";
    for (const ParcelaComparada& p : v) {
        t += "<member><cp:CadastralParcel gml:id=\"ES.LOCAL.CP." + p.referencia + "\"><cp:geometry><gml:MultiSurface "
             "srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\">";
        for (const auto& s : p.superficies) {
            t += "<gml:surfaceMember><gml:Surface><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>"
                 "<gml:posList srsDimension=\"2\">";
            auto texto = [&](double v) {
                return std::fabs(v) < 1e12 ? gml::textoRedondeado(v, decimales) : gml::textoNumeroPunto(v);
            };
            for (const Punto& q : s.exterior) t += texto(q.x) + " " + texto(q.y) + " ";
            t += "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface>"
                 "</gml:surfaceMember>";
        }
        t += "</gml:MultiSurface></cp:geometry><cp:inspireId><Identifier "
             "xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\"><localId>" +
             p.referencia + "</localId><namespace>ES.LOCAL.CP</namespace></Identifier></cp:inspireId>"
                            "</cp:CadastralParcel></member>\n";
    }
    return t + "</FeatureCollection>\n";
}

// Parcel 2041508 with a strip of 1 m of its neighbour 2041506 along the side they share.
inline ParcelaComparada conFranja() {
    const ParcelaComparada a = parcela(kMulti29, "2041508TP7124S"), b = parcela(kMulti29, "2041506TP7124S");
    std::vector<Punto> comunes;
    for (const Punto& p : a.superficies[0].exterior)
        for (const Punto& q : b.superficies[0].exterior)
            if (p.x == q.x && p.y == q.y &&
                std::none_of(comunes.begin(), comunes.end(), [&](const Punto& c) { return c.x == p.x && c.y == p.y; }))
                comunes.push_back(p);
    if (comunes.size() != 2) throw std::runtime_error("las dos parcelas no comparten un lado");
    // The strip goes towards the neighbour: away from a's other vertices.
    const Punto p = comunes[0], q = comunes[1];
    Punto n{-(q.y - p.y), q.x - p.x};
    const double l = std::hypot(n.x, n.y);
    n = {n.x / l, n.y / l};
    Punto resto{};
    for (const Punto& v : a.superficies[0].exterior) resto = {resto.x + v.x, resto.y + v.y};
    resto = {resto.x / 5 - p.x, resto.y / 5 - p.y};
    if (resto.x * n.x + resto.y * n.y > 0) n = {-n.x, -n.y};
    const Anillo franja{p, q, {q.x + n.x, q.y + n.y}, {p.x + n.x, p.y + n.y}, p};
    return nueva("2041508TP7124S", une({a.superficies[0].exterior, franja}));
}

}  // namespace prueba
