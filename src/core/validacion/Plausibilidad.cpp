// The outline within Spain, taken to longitude and latitude.

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <optional>
#include <vector>

#include "app/Errores.h"
#include "app/Textos.h"
#include "validacion/Bibliotecas.h"
#include "validacion/Modelo.h"
#include "validacion/Validacion.h"

namespace gml::validacion {

namespace {

struct Region {
    double lonMin, lonMax, latMin, latMax;
    bool soloHuso28;
};

// Simple boxes, a little generous: the peninsula (three bands, south to
// north, so that the sea beside the south and east coasts stays out), the
// Balearic Islands, the Canary Islands (only in zone 28), Ceuta and Melilla.
constexpr Region kRegiones[] = {
    {-7.6, -0.6, 35.9, 38.0, false},
    {-9.6, 0.3, 38.0, 40.5, false},
    {-9.6, 3.4, 40.5, 43.9, false},
    {1.1, 4.5, 38.5, 40.2, false},
    {-18.3, -13.3, 27.5, 29.5, true},
    {-5.45, -5.25, 35.84, 35.94, false},
    {-3.0, -2.88, 35.25, 35.33, false},
};

// At most this many features are named outside Spain; the rest are counted.
constexpr int kMaximoFuera = 20;

// Whether a point lies in one of the regions, at least `margenLon` and
// `margenLat` degrees inside it.
bool enEspana(double lon, double lat, int huso, double margenLon = 0, double margenLat = 0) {
    if (!std::isfinite(lon) || !std::isfinite(lat)) return false;
    for (const Region& r : kRegiones)
        if ((!r.soloHuso28 || huso == 28) && lon >= r.lonMin + margenLon && lon <= r.lonMax - margenLon &&
            lat >= r.latMin + margenLat && lat <= r.latMax - margenLat)
            return true;
    return false;
}

std::string epsgDeHuso(int huso) { return huso == 28 ? "32628" : "258" + std::to_string(huso); }

// The zone of a code the cadastre takes, on ETRS89 (258HH) or WGS 84 (326HH);
// 0 for any other code.
struct ZonaUtm {
    int huso = 0;
    bool wgs84 = false;
};
ZonaUtm zonaUtm(const std::string& epsg) {
    const int huso = husoDeEpsg(epsg);
    return {huso, huso != 0 && epsg.starts_with("326")};
}

// The inverse of the UTM projection (northern zones) with Krüger's series to
// the sixth order in the third flattening, as the projection is defined: a few
// nanometres from the exact one within thousands of kilometres of the zone's
// meridian. The two datums the cadastre takes differ by less than a metre,
// far less than the margins of the boxes drawn around Spain, so longitude
// and latitude come from the projection alone.
class InversaUtm {
public:
    InversaUtm(int huso, bool wgs84) {
        const double f = 1 / (wgs84 ? 298.257223563 : 298.257222101);
        const double n = f / (2 - f), n2 = n * n;
        // Rectifying radius, with the scale on the meridian.
        radio_ = 0.9996 * kSemieje / (1 + n) * (1 + n2 * (1 / 4.0 + n2 * (1 / 64.0 + n2 / 256.0)));
        beta_[0] = n * (1 / 2.0 + n * (-2 / 3.0 + n * (37 / 96.0 + n * (-1 / 360.0 + n * (-81 / 512.0 + n * (96199 / 604800.0))))));
        beta_[1] = n2 * (1 / 48.0 + n * (1 / 15.0 + n * (-437 / 1440.0 + n * (46 / 105.0 + n * (-1118711 / 3870720.0)))));
        beta_[2] = n2 * n * (17 / 480.0 + n * (-37 / 840.0 + n * (-209 / 4480.0 + n * (5569 / 90720.0))));
        beta_[3] = n2 * n2 * (4397 / 161280.0 + n * (-11 / 504.0 + n * (-830251 / 7257600.0)));
        beta_[4] = n2 * n2 * n * (4583 / 161280.0 + n * (-108847 / 3991680.0));
        beta_[5] = n2 * n2 * n2 * (20648693 / 638668800.0);
        // Conformal latitude to geodetic latitude.
        delta_[0] = n * (2 + n * (-2 / 3.0 + n * (-2 + n * (116 / 45.0 + n * (26 / 45.0 + n * (-2854 / 675.0))))));
        delta_[1] = n2 * (7 / 3.0 + n * (-8 / 5.0 + n * (-227 / 45.0 + n * (2704 / 315.0 + n * (2323 / 945.0)))));
        delta_[2] = n2 * n * (56 / 15.0 + n * (-136 / 35.0 + n * (-1262 / 105.0 + n * (73814 / 2835.0))));
        delta_[3] = n2 * n2 * (4279 / 630.0 + n * (-332 / 35.0 + n * (-399572 / 14175.0)));
        delta_[4] = n2 * n2 * n * (4174 / 315.0 + n * (-144838 / 6237.0));
        delta_[5] = n2 * n2 * n2 * (601676 / 22275.0);
        meridiano_ = (6.0 * huso - 183) * M_PI / 180;
    }

    // Longitude and latitude in degrees; NaN where the projection has none
    // (more than 150° of arc from the meridian, or a coordinate not finite).
    Vertice aGeograficas(double x, double y) const {
        double xi = y / radio_, eta = (x - kFalsoEste) / radio_;
        if (!std::isfinite(xi) || !(std::fabs(eta) <= kLimiteEta)) return {NAN, NAN};
        // Normalised northing and easting to the sphere's, then to conformal
        // latitude and longitude from the meridian.
        double dXi = 0, dEta = 0;
        for (int j = 0; j < 6; ++j) {
            const double k = 2.0 * (j + 1);
            dXi += beta_[j] * std::sin(k * xi) * std::cosh(k * eta);
            dEta += beta_[j] * std::cos(k * xi) * std::sinh(k * eta);
        }
        xi -= dXi;
        eta -= dEta;
        const double sinhEta = std::sinh(eta), cosXi = std::cos(xi);
        const double lambda = std::atan2(sinhEta, cosXi);
        const double chi = std::atan2(std::sin(xi), std::hypot(sinhEta, cosXi));
        double phi = chi;
        for (int j = 0; j < 6; ++j) phi += delta_[j] * std::sin(2.0 * (j + 1) * chi);
        const double lon = std::remainder(lambda + meridiano_, 2 * M_PI);
        return {lon * 180 / M_PI, phi * 180 / M_PI};
    }

private:
    static constexpr double kSemieje = 6378137;  // GRS80 and WGS 84 alike
    static constexpr double kFalsoEste = 500000;
    static constexpr double kLimiteEta = 2.623395162778;  // 150° of arc
    double radio_ = 0, meridiano_ = 0;
    double beta_[6] = {}, delta_[6] = {};
};

// The transformations from each zone's system to longitude and latitude:
// the zones the cadastre takes with the inverse projection above, any other
// code through PROJ (opened only then).
class Proyecciones {
public:
    Proyecciones() = default;
    ~Proyecciones() {
        for (auto& [codigo, pj] : pj_)
            if (pj) proj().proj_destroy(pj);
        if (ctx_) proj().proj_context_destroy(ctx_);
    }
    Proyecciones(const Proyecciones&) = delete;
    Proyecciones& operator=(const Proyecciones&) = delete;

    // Longitude and latitude of a point in `epsg`; NaN when it has none.
    std::pair<double, double> aGeograficas(const std::string& epsg, double x, double y) {
        const ZonaUtm z = zonaUtm(epsg);
        const Vertice v = z.huso ? inversaDe(z).aGeograficas(x, y) : aGeograficas(epsg, std::vector<Vertice>{{x, y}}).front();
        return {v.x, v.y};
    }
    // The same for every point of a ring, in one call.
    std::vector<Vertice> aGeograficas(const std::string& epsg, const std::vector<Vertice>& puntos) {
        std::vector<Vertice> r(puntos);
        if (r.empty()) return r;
        if (const ZonaUtm z = zonaUtm(epsg); z.huso) {
            const InversaUtm& inversa = inversaDe(z);
            for (Vertice& v : r) v = inversa.aGeograficas(v.x, v.y);
            return r;
        }
        PJ* pj = transformacion(epsg);
        if (!pj) {
            for (Vertice& v : r) v = {NAN, NAN};
            return r;
        }
        proj().proj_trans_generic(pj, PJ_FWD, &r[0].x, sizeof(Vertice), r.size(), &r[0].y, sizeof(Vertice), r.size(),
                           nullptr, 0, 0, nullptr, 0, 0);
        for (Vertice& v : r)
            if (v.x == HUGE_VAL || v.y == HUGE_VAL) v = {NAN, NAN};
        return r;
    }
    bool dentro(int huso, double x, double y) {
        auto [lon, lat] = aGeograficas(epsgDeHuso(huso), x, y);
        return enEspana(lon, lat, huso);
    }

private:
    const InversaUtm& inversaDe(ZonaUtm z) {
        std::optional<InversaUtm>& i = inversas_[z.huso - 28][z.wgs84];
        if (!i) i.emplace(z.huso, z.wgs84);
        return *i;
    }
    PJ* transformacion(const std::string& epsg) {
        auto it = pj_.find(epsg);
        if (it != pj_.end()) return it->second;
        if (!ctx_) {
            ctx_ = proj().proj_context_create();
            proj().proj_log_level(ctx_, PJ_LOG_NONE);
            proj().proj_context_set_enable_network(ctx_, 0);
        }
        PJ* normal = nullptr;
        if (PJ* pj = proj().proj_create_crs_to_crs(ctx_, ("EPSG:" + epsg).c_str(), "EPSG:4326", nullptr)) {
            normal = proj().proj_normalize_for_visualization(ctx_, pj);
            proj().proj_destroy(pj);
        }
        pj_[epsg] = normal;
        return normal;
    }
    PJ_CONTEXT* ctx_ = nullptr;
    std::map<std::string, PJ*> pj_;
    std::optional<InversaUtm> inversas_[4][2];
};

// The likely cause of a point outside Spain.
std::string pista(Proyecciones& pr, int huso, double x, double y) {
    if (pr.dentro(huso, y, x))
        return "Parece que X e Y están intercambiadas: la X es la coordenada este (6 cifras) y la Y la norte "
               "(7 cifras).";
    if (std::fabs(x) <= 180 && std::fabs(y) <= 90 && (enEspana(x, y, 28) || enEspana(y, x, 28)))
        return "Parecen grados de longitud y latitud; el catastro pide metros UTM del huso.";
    // Only an X of 28 to 31 million and a little more can carry a zone in
    // front; the range is checked before the number is taken as an integer.
    if (x >= 28e6 && x < 32e6) {
        const int prefijo = static_cast<int>(x / 1e6);
        if (prefijo >= 28 && prefijo <= 31 && pr.dentro(huso, x - prefijo * 1e6, y))
            return "La X parece llevar delante el número de huso (" + std::to_string(prefijo) +
                   "): quite esas dos primeras cifras.";
    }
    std::vector<int> otros;
    for (int otro = 28; otro <= 31; ++otro)
        if (otro != huso && pr.dentro(otro, x, y)) otros.push_back(otro);
    if (otros.size() == 1)
        return "Las coordenadas parecen del huso " + std::to_string(otros[0]) + ", no del " + std::to_string(huso) +
               ": cambie el huso.";
    if (!otros.empty()) {
        std::string lista;
        for (std::size_t i = 0; i < otros.size(); ++i)
            lista += (i == 0 ? "" : i + 1 == otros.size() ? " o " : ", ") + std::to_string(otros[i]);
        return "Las coordenadas parecen de otro huso (" + lista + "), no del " + std::to_string(huso) + ": cambie el huso.";
    }
    return "Compruebe las coordenadas y el huso.";
}

}  // namespace

// Whether a small ring lies in Spain as a whole, told from the centre of its
// box of coordinates alone: the box is at most 5 km across, and the centre
// lies inside one region by more than half the box's diagonal (in degrees,
// with a metre of the map taken as no less than 1/110,000 of a degree of
// latitude, and of longitude divided by the cosine of the latitude) plus
// 0.001°. Then its vertices need not be taken to longitude and latitude one
// by one. False when this cannot be told so (the vertices decide).
bool cajaEnEspana(Proyecciones& pr, const Modelo& m, const std::vector<Vertice>& puntos) {
    if (puntos.empty()) return false;
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vertice& v : puntos) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    if (!(x1 - x0 <= 5000 && y1 - y0 <= 5000)) return false;
    const auto [lon, lat] = pr.aGeograficas(m.epsg, (x0 + x1) / 2, (y0 + y1) / 2);
    if (!std::isfinite(lat) || std::fabs(lat) > 80) return false;
    const double radio = std::hypot(x1 - x0, y1 - y0) / 2;
    const double margenLat = radio / 110000 + 0.001;
    const double margenLon = radio / (110000 * std::cos((std::fabs(lat) + 1) * M_PI / 180)) + 0.001;
    return enEspana(lon, lat, m.huso, margenLon, margenLat);
}

namespace {

void comprueba(const Modelo& m, InformeValidacion& inf) {
    Proyecciones pr;
    int fuera = 0;
    for (const Elemento& e : m.elementos) {
        bool visto = false;
        for (const Poligono& p : e.poligonos) {
            std::vector<const Anillo*> anillos{&p.exterior};
            for (const Anillo& a : p.interiores) anillos.push_back(&a);
            for (const Anillo* a : anillos) {
                if (!visto && cajaEnEspana(pr, m, a->puntos)) continue;
                const std::vector<Vertice> geograficas = pr.aGeograficas(m.epsg, a->puntos);
                for (std::size_t i = 0; i < a->puntos.size() && !visto; ++i) {
                    const Vertice& v = a->puntos[i];
                    const double lon = geograficas[i].x, lat = geograficas[i].y;
                    if (enEspana(lon, lat, m.huso)) continue;
                    visto = true;
                    if (++fuera > kMaximoFuera) break;
                    std::string donde = std::isfinite(lon) && std::isfinite(lat)
                                            ? " (longitud " + numero(std::round(lon * 1e4) / 1e4) + ", latitud " +
                                                  numero(std::round(lat * 1e4) / 1e4) + ")"
                                            : "";
                    anade(inf, Gravedad::Error, lugarDe(*a, static_cast<int>(i), m.archivo), v,
                          "Con el huso " + std::to_string(m.huso) + " (EPSG " + m.epsg + ") este vértice cae fuera de España" +
                              donde + ". " + pista(pr, m.huso, v.x, v.y));
                }
                if (visto) break;
            }
            if (visto) break;
        }
    }
    if (fuera > kMaximoFuera) {
        Lugar l;
        l.archivo = m.archivo;
        l.etiqueta = "Resto del archivo";
        anade(inf, Gravedad::Error, l,
              fuera - kMaximoFuera == 1
                  ? std::string("Otra construcción o parcela cae también fuera de España.")
                  : "Otras " + std::to_string(fuera - kMaximoFuera) +
                        " construcciones o parcelas caen también fuera de España.");
    }
}

}  // namespace

void compruebaPlausibilidad(const Modelo& m, InformeValidacion& inf) {
    if (m.huso < 28 || m.huso > 31 || m.epsg.empty()) return;
    // A check that cannot run is an error, never a pass.
    std::string motivo;
    try {
        comprueba(m, inf);
        return;
    } catch (const std::bad_alloc&) {
        motivo = "no hay memoria suficiente";
    } catch (const Error& e) {
        motivo = e.what();
        if (motivo.starts_with("Error. ")) motivo.erase(0, 7);
        while (!motivo.empty() && motivo.back() == '.') motivo.pop_back();
    }
    Lugar l;
    l.archivo = m.archivo;
    anade(inf, Gravedad::Error, l,
          "No se ha podido comprobar que las coordenadas caen en España: " + motivo +
              ". No se da por buena sin comprobarla.");
}

int husoDeEpsg(const std::string& epsg) {
    if (epsg.size() != 5 || !(epsg.starts_with("258") || epsg.starts_with("326"))) return 0;
    const char d = epsg[3], u = epsg[4];
    if (d < '0' || d > '9' || u < '0' || u > '9') return 0;
    const int h = (d - '0') * 10 + (u - '0');
    return h >= 28 && h <= 31 ? h : 0;
}

std::string epsgDeSrs(const std::string& srs) {
    std::size_t fin = srs.size();
    while (fin > 0 && (srs[fin - 1] == ' ' || srs[fin - 1] == '\t')) --fin;
    std::size_t ini = fin;
    while (ini > 0 && srs[ini - 1] >= '0' && srs[ini - 1] <= '9') --ini;
    return srs.substr(ini, fin - ini);
}

}  // namespace gml::validacion

namespace gml {

PuntoXY geograficasUtm(int huso, bool wgs84, double x, double y) {
    if (huso < 28 || huso > 31) return {NAN, NAN};
    const validacion::Vertice v = validacion::InversaUtm(huso, wgs84).aGeograficas(x, y);
    return {v.x, v.y};
}

}  // namespace gml
