// The outline within Spain, taken to longitude and latitude with PROJ.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "validacion/Bibliotecas.h"
#include "validacion/Modelo.h"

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

// The systems the cadastre takes are UTM zones on ETRS89 (258HH) or WGS 84
// (326HH), whose datums differ by less than a metre: longitude and latitude
// in degrees come from the inverse projection alone, with no search among
// PROJ's transformations (nor a check of each point against their areas of
// use). Empty for any other code.
std::string inversaUtm(const std::string& epsg) {
    if (epsg.size() != 5) return "";
    const std::string prefijo = epsg.substr(0, 3), zona = epsg.substr(3);
    if ((prefijo != "258" && prefijo != "326") || zona < "28" || zona > "31") return "";
    return "+proj=pipeline +step +inv +proj=utm +zone=" + zona + " +ellps=" + (prefijo == "258" ? "GRS80" : "WGS84") +
           " +step +proj=unitconvert +xy_in=rad +xy_out=deg";
}

// The transformations from each zone's system to longitude and latitude.
class Proyecciones {
public:
    Proyecciones() : ctx_(proj().proj_context_create()) {
        proj().proj_log_level(ctx_, PJ_LOG_NONE);
        proj().proj_context_set_enable_network(ctx_, 0);
    }
    ~Proyecciones() {
        for (auto& [codigo, pj] : pj_)
            if (pj) proj().proj_destroy(pj);
        proj().proj_context_destroy(ctx_);
    }
    Proyecciones(const Proyecciones&) = delete;
    Proyecciones& operator=(const Proyecciones&) = delete;

    // Longitude and latitude of a point in `epsg`; NaN when it has none.
    std::pair<double, double> aGeograficas(const std::string& epsg, double x, double y) {
        const Vertice v = aGeograficas(epsg, std::vector<Vertice>{{x, y}}).front();
        return {v.x, v.y};
    }
    // The same for every point of a ring, in one call.
    std::vector<Vertice> aGeograficas(const std::string& epsg, const std::vector<Vertice>& puntos) {
        std::vector<Vertice> r(puntos);
        if (r.empty()) return r;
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
    PJ* transformacion(const std::string& epsg) {
        auto it = pj_.find(epsg);
        if (it != pj_.end()) return it->second;
        PJ* normal = nullptr;
        if (const std::string inversa = inversaUtm(epsg); !inversa.empty()) {
            normal = proj().proj_create(ctx_, inversa.c_str());
        } else if (PJ* pj = proj().proj_create_crs_to_crs(ctx_, ("EPSG:" + epsg).c_str(), "EPSG:4326", nullptr)) {
            normal = proj().proj_normalize_for_visualization(ctx_, pj);
            proj().proj_destroy(pj);
        }
        pj_[epsg] = normal;
        return normal;
    }
    PJ_CONTEXT* ctx_;
    std::map<std::string, PJ*> pj_;
};

// The likely cause of a point outside Spain.
std::string pista(Proyecciones& pr, int huso, double x, double y) {
    if (pr.dentro(huso, y, x))
        return "Parece que X e Y están intercambiadas: la X es la coordenada este (6 cifras) y la Y la norte "
               "(7 cifras).";
    if (std::fabs(x) <= 180 && std::fabs(y) <= 90 && (enEspana(x, y, 28) || enEspana(y, x, 28)))
        return "Parecen grados de longitud y latitud; el catastro pide metros UTM del huso.";
    if (x >= 1e6) {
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

void compruebaPlausibilidad(const Modelo& m, InformeValidacion& inf) {
    if (m.huso < 28 || m.huso > 31 || m.epsg.empty()) return;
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
              "Otras " + std::to_string(fuera - kMaximoFuera) + " construcciones o parcelas caen también fuera de España.");
    }
}

int husoDeEpsg(const std::string& epsg) {
    for (int h = 28; h <= 31; ++h)
        if (epsg == "258" + std::to_string(h) || epsg == "326" + std::to_string(h)) return h;
    return 0;
}

std::string epsgDeSrs(const std::string& srs) {
    std::size_t fin = srs.size();
    while (fin > 0 && (srs[fin - 1] == ' ' || srs[fin - 1] == '\t')) --fin;
    std::size_t ini = fin;
    while (ini > 0 && srs[ini - 1] >= '0' && srs[ini - 1] <= '9') --ini;
    return srs.substr(ini, fin - ini);
}

}  // namespace gml::validacion
