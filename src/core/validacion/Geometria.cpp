// Rings, surfaces, overlaps, stated surface and reference point, with GEOS.

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <utility>

#include "app/Errores.h"
#include "app/Textos.h"
#include "coords/Numeros.h"
#include "validacion/Bibliotecas.h"
#include "validacion/Geos.h"
#include "validacion/Modelo.h"
#include "validacion/Validacion.h"

namespace gml::validacion {

namespace {

// Below this many square metres two surfaces only touch.
constexpr double kSolapeMinimo = 0.01;
// Longer edges are suspicious (a typing mistake in one coordinate).
constexpr double kLadoMaximo = 10000;

// A GEOS context, made (and GEOS loaded) the first time it is needed.
class Geos {
public:
    Geos() = default;
    ~Geos() {
        if (h_) geos().GEOS_finish_r(h_);
    }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;
    GEOSContextHandle_t h() {
        if (!h_) h_ = geos().GEOS_init_r();
        return h_;
    }

private:
    GEOSContextHandle_t h_ = nullptr;
};

using Borra = BorraGeos;
using Geom = GeomGeos;

GEOSCoordSequence* secuencia(GEOSContextHandle_t h, const std::vector<Vertice>& p) {
    std::vector<double> xy;
    xy.reserve(p.size() * 2);
    for (const Vertice& v : p) {
        xy.push_back(v.x);
        xy.push_back(v.y);
    }
    return geos().GEOSCoordSeq_copyFromBuffer_r(h, xy.data(), static_cast<unsigned>(p.size()), 0, 0);
}

// A closed ring of at least 4 positions as a GEOS ring; null when GEOS refuses it.
GEOSGeometry* anilloGeos(GEOSContextHandle_t h, const std::vector<Vertice>& p) {
    GEOSCoordSequence* s = secuencia(h, p);
    return s ? geos().GEOSGeom_createLinearRing_r(h, s) : nullptr;
}

// Whether a closed ring runs counter-clockwise; none when GEOS cannot tell.
std::optional<bool> antihorario(GEOSContextHandle_t h, const std::vector<Vertice>& p) {
    if (p.size() < 4) return std::nullopt;
    GEOSCoordSequence* s = secuencia(h, p);
    if (!s) return std::nullopt;
    char ccw = 0;
    const int ok = geos().GEOSCoordSeq_isCCW_r(h, s, &ccw);
    geos().GEOSCoordSeq_destroy_r(h, s);
    if (!ok) return std::nullopt;
    return ccw != 0;
}

// The same for a ring known to be simple: settled without GEOS when the
// floating point allows it.
std::optional<bool> antihorario(Geos& g, const std::vector<Vertice>& p, bool simple) {
    if (simple)
        if (const auto ccw = antihorarioSimple(p)) return ccw;
    return antihorario(g.h(), p);
}

double areaConSigno(const std::vector<Vertice>& p) {
    long double s = 0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        s += static_cast<long double>(p[i].x) * p[i + 1].y - static_cast<long double>(p[i + 1].x) * p[i].y;
    if (!p.empty() && (p.front().x != p.back().x || p.front().y != p.back().y))
        s += static_cast<long double>(p.back().x) * p.front().y - static_cast<long double>(p.front().x) * p.back().y;
    return static_cast<double>(s / 2);
}

bool iguales(const Vertice& a, const Vertice& b) { return a.x == b.x && a.y == b.y; }

// Whether every vertex lies on the line through the first two distinct ones.
bool alineados(const std::vector<Vertice>& p) {
    const Vertice& a = p.front();
    const Vertice* b = nullptr;
    for (const Vertice& v : p)
        if (!iguales(v, a)) {
            b = &v;
            break;
        }
    if (!b) return true;
    const double ux = b->x - a.x, uy = b->y - a.y, largo = std::hypot(ux, uy);
    for (const Vertice& v : p) {
        const double vx = v.x - a.x, vy = v.y - a.y;
        if (std::fabs(ux * vy - uy * vx) > 1e-9 * largo * std::hypot(vx, vy)) return false;
    }
    return true;
}

// How many different vertices the ring has, counting no further than `tope`.
std::size_t cuentaDistintos(const std::vector<Vertice>& p, std::size_t tope) {
    std::vector<Vertice> vistos;
    for (const Vertice& v : p) {
        if (std::none_of(vistos.begin(), vistos.end(), [&](const Vertice& w) { return iguales(v, w); }))
            vistos.push_back(v);
        if (vistos.size() >= tope) break;
    }
    return vistos.size();
}

// Whether a point lies on a surface: inside or on its exterior ring and not
// strictly inside any of its holes.
bool enSuperficie(const Poligono& pol, Vertice q) {
    if (posicionEnAnillo(pol.exterior.puntos, q) == Posicion::Fuera) return false;
    for (const Anillo& a : pol.interiores)
        if (posicionEnAnillo(a.puntos, q) == Posicion::Dentro) return false;
    return true;
}

std::string texto(const Vertice& v) { return numero(v.x) + " " + numero(v.y); }

// A check that could not run is an error naming what was not checked: a
// geometry nobody has checked is never passed as good.
void sinComprobar(InformeValidacion& inf, const Lugar& l, const std::string& que, std::string motivo) {
    if (motivo.starts_with("Error. ")) motivo.erase(0, 7);
    while (!motivo.empty() && (motivo.back() == '.' || motivo.back() == ' ')) motivo.pop_back();
    anade(inf, Gravedad::Error, l,
          "No se ha podido comprobar " + que + ": " + motivo + ". No se da por buena sin comprobarla.");
}
const char* const kGeosFalla = "GEOS no ha podido hacerlo (puede faltar memoria)";

// The vertex where the ring turns straight back on itself (a spike or a
// back-track), as an index of the ring; none when there is no such vertex.
std::optional<int> verticeDeRetroceso(const std::vector<Vertice>& p) {
    std::vector<int> q;  // vertices without consecutive repeats nor the closing one
    for (int i = 0; i < static_cast<int>(p.size()); ++i)
        if (q.empty() || !iguales(p[static_cast<std::size_t>(q.back())], p[static_cast<std::size_t>(i)])) q.push_back(i);
    while (q.size() > 1 && iguales(p[static_cast<std::size_t>(q.front())], p[static_cast<std::size_t>(q.back())]))
        q.pop_back();
    const int m = static_cast<int>(q.size());
    if (m < 3) return std::nullopt;
    for (int i = 0; i < m; ++i) {
        const Vertice& a = p[static_cast<std::size_t>(q[static_cast<std::size_t>((i + m - 1) % m)])];
        const Vertice& b = p[static_cast<std::size_t>(q[static_cast<std::size_t>(i)])];
        const Vertice& c = p[static_cast<std::size_t>(q[static_cast<std::size_t>((i + 1) % m)])];
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        const double cruz = ux * vy - uy * vx;
        const double punto = ux * vx + uy * vy;
        if (punto < 0 && std::fabs(cruz) <= 1e-9 * std::hypot(ux, uy) * std::hypot(vx, vy))
            return q[static_cast<std::size_t>(i)];
    }
    return std::nullopt;
}

// The checks of one ring on its own. Returns whether GEOS can take it.
bool compruebaAnillo(const Anillo& a, const Modelo& m, InformeValidacion& inf) {
    const std::vector<Vertice>& p = a.puntos;
    const int n = static_cast<int>(p.size());
    const bool cerrado = n >= 2 && iguales(p.front(), p.back());
    if (!cerrado && n >= 1 && m.exigeCierre)
        anade(inf, Gravedad::Error, lugarDe(a, n - 1, m.archivo), p.back(),
              "El anillo no está cerrado: su último vértice (" + texto(p.back()) + ") no repite el primero (" +
                  texto(p.front()) + ").");
    if (n < 4) {
        anade(inf, Gravedad::Error, lugarDe(a, -1, m.archivo),
              "El anillo tiene " + textos::cuenta(n, "posición", "posiciones") +
                  " y necesita al menos 4 (tres vértices distintos y el cierre).");
        return false;
    }
    const std::size_t distintos = cuentaDistintos(p, 3);
    if (distintos < 3) {
        anade(inf, Gravedad::Error, lugarDe(a, -1, m.archivo), p.front(),
              "El anillo solo tiene " + textos::cuenta(distintos, "vértice distinto", "vértices distintos") +
                  " y necesita al menos 3: no encierra ninguna superficie.");
        return false;
    }
    for (int i = 1; i < n; ++i)
        if (iguales(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i - 1)]))
            anade(inf, Gravedad::Aviso, lugarDe(a, i, m.archivo), p[static_cast<std::size_t>(i)],
                  "El vértice " + std::to_string(i + 1) + " repite el anterior; sobra uno de los dos.");
    if (alineados(p)) {
        anade(inf, Gravedad::Error, lugarDe(a, -1, m.archivo), p.front(),
              "El anillo no tiene área: todos sus vértices están en una misma línea.");
        return false;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const Vertice& u = p[static_cast<std::size_t>(i)];
        const Vertice& v = p[static_cast<std::size_t>(i + 1)];
        const double largo = std::hypot(v.x - u.x, v.y - u.y);
        if (largo > kLadoMaximo) {
            anade(inf, Gravedad::Aviso, lugarDe(a, i, m.archivo), u,
                  "El lado del vértice " + std::to_string(i + 1) + " al " + std::to_string(i + 2) + " mide " +
                      numero(std::round(largo)) + " m, más de 10 km: compruebe sus coordenadas.");
            break;
        }
    }
    return cerrado;
}

// The nearest vertex of the surface's rings to a point.
std::pair<const Anillo*, int> masCercano(const Poligono& pol, double x, double y) {
    const Anillo* mejor = &pol.exterior;
    int indice = 0;
    double d = INFINITY;
    auto mira = [&](const Anillo& a) {
        for (std::size_t i = 0; i < a.puntos.size(); ++i) {
            const double e = std::hypot(a.puntos[i].x - x, a.puntos[i].y - y);
            if (e < d) {
                d = e;
                mejor = &a;
                indice = static_cast<int>(i);
            }
        }
    };
    mira(pol.exterior);
    for (const Anillo& a : pol.interiores) mira(a);
    return {mejor, indice};
}

std::string motivoEnEspanol(const std::string& motivo) {
    if (motivo.find("Hole lies outside shell") != std::string::npos)
        return "El anillo interior no está dentro de su anillo exterior.";
    if (motivo.find("Holes are nested") != std::string::npos)
        return "Un anillo interior está dentro de otro anillo interior.";
    if (motivo.find("Interior is disconnected") != std::string::npos)
        return "Los anillos interiores parten la superficie en trozos separados.";
    if (motivo.find("Duplicate Rings") != std::string::npos) return "Hay dos anillos iguales.";
    if (motivo.find("Too few") != std::string::npos) return "Un anillo tiene muy pocos vértices distintos.";
    if (motivo.find("Invalid Coordinate") != std::string::npos) return "Hay una coordenada que no es un número válido.";
    if (motivo.find("Nested shells") != std::string::npos) return "Un anillo exterior está dentro de otro.";
    if (motivo.find("Self-intersection") != std::string::npos)
        return "El contorno se corta a sí mismo (autointersección).";
    return "La geometría no es válida (" + motivo + ").";
}

// The polygon of one surface, its rings that passed their own checks only.
// Whether a closed ring without holes turns always the same way (a convex
// outline: most constructions are rectangles).
bool convexo(const std::vector<Vertice>& p) {
    if (p.size() < 4) return false;
    const std::size_t n = p.size() - 1;  // the closing vertex repeats the first
    int signo = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vertice& a = p[i];
        const Vertice& b = p[(i + 1) % n];
        const Vertice& c = p[(i + 2) % n];
        const double cruz = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cruz == 0) continue;
        const int s = cruz > 0 ? 1 : -1;
        if (signo != 0 && s != signo) return false;
        signo = s;
    }
    return signo != 0;
}

// The area two convex rings have in common: one clipped by each side of the
// other, in turn.
double areaComunConvexos(const std::vector<Vertice>& a, const std::vector<Vertice>& b) {
    std::vector<Vertice> recorte(a.begin(), a.end() - 1), siguiente;
    const double sentido = areaConSigno(b) > 0 ? 1 : -1;
    for (std::size_t i = 0; i + 1 < b.size() && !recorte.empty(); ++i) {
        const Vertice& p = b[i];
        const Vertice& q = b[i + 1];
        auto lado = [&](const Vertice& v) { return sentido * ((q.x - p.x) * (v.y - p.y) - (q.y - p.y) * (v.x - p.x)); };
        siguiente.clear();
        for (std::size_t k = 0; k < recorte.size(); ++k) {
            const Vertice& u = recorte[k];
            const Vertice& v = recorte[(k + 1) % recorte.size()];
            const double lu = lado(u), lv = lado(v);
            if (lu >= 0) siguiente.push_back(u);
            if ((lu > 0 && lv < 0) || (lu < 0 && lv > 0)) {
                const double t = lu / (lu - lv);
                siguiente.push_back({u.x + t * (v.x - u.x), u.y + t * (v.y - u.y)});
            }
        }
        recorte.swap(siguiente);
    }
    if (recorte.size() < 3) return 0;
    recorte.push_back(recorte.front());
    return std::fabs(areaConSigno(recorte));
}

Caja cajaDe(const std::vector<Vertice>& p) {
    Caja c;
    for (const Vertice& v : p) c.anade(Caja(v, v));
    return c;
}

// The area two boxes have in common: no two surfaces share more.
double areaComunCajas(const Caja& a, const Caja& b) {
    const double ancho = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
    const double alto = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    return ancho > 0 && alto > 0 ? ancho * alto : 0;
}

struct Superficie {
    Geom geom;
    const Elemento* elemento = nullptr;
    const Poligono* poligono = nullptr;
    bool valida = false;
    bool convexa = false;  // one convex ring, without holes
    Caja caja;             // of its exterior ring
    std::vector<const Anillo*> huecos;  // its holes, while GEOS has not built it
};

// The polygon of an exterior ring and its holes, as GEOS builds it.
Geom poligonoGeos(GEOSContextHandle_t h, const Anillo& exterior, const std::vector<const Anillo*>& huecos) {
    GEOSGeometry* anillo = anilloGeos(h, exterior.puntos);
    if (!anillo) return Geom(nullptr, Borra{h});
    std::vector<GEOSGeometry*> interiores;
    for (const Anillo* a : huecos)
        if (GEOSGeometry* r = anilloGeos(h, a->puntos)) interiores.push_back(r);
    return Geom(geos().GEOSGeom_createPolygon_r(h, anillo, interiores.data(), static_cast<unsigned>(interiores.size())),
                Borra{h});
}

// A surface for the overlap check: its box and whether it is one convex ring
// are taken from its exterior ring.
Superficie superficieDe(Geom geom, const Elemento& e, const Poligono& pol, bool valida,
                        std::vector<const Anillo*> huecos) {
    return {std::move(geom),
            &e,
            &pol,
            valida,
            pol.interiores.empty() && convexo(pol.exterior.puntos),
            cajaDe(pol.exterior.puntos),
            std::move(huecos)};
}

// The first hole of a polygon that shares a stretch of positive length with
// its exterior ring (not a point); none when no hole does.
std::optional<int> huecoPegado(GEOSContextHandle_t h, const GEOSGeometry* pol) {
    const GEOSGeometry* exterior = geos().GEOSGetExteriorRing_r(h, pol);
    const int n = geos().GEOSGetNumInteriorRings_r(h, pol);
    for (int i = 0; exterior && i < n; ++i) {
        const GEOSGeometry* hueco = geos().GEOSGetInteriorRingN_r(h, pol, i);
        if (!hueco) continue;
        Geom comun(geos().GEOSIntersection_r(h, exterior, hueco), Borra{h});
        double largo = 0;
        if (comun && geos().GEOSLength_r(h, comun.get(), &largo) == 1 && largo > 0) return i;
    }
    return std::nullopt;
}

void compruebaSuperficie(Geos& contexto, const Modelo& m, const Elemento& e, const Poligono& pol,
                         InformeValidacion& inf, std::vector<Superficie>& superficies) {
    if (!compruebaAnillo(pol.exterior, m, inf)) {
        for (const Anillo& a : pol.interiores) compruebaAnillo(a, m, inf);
        return;
    }
    std::vector<const Anillo*> sanos;
    for (const Anillo& a : pol.interiores)
        if (compruebaAnillo(a, m, inf)) sanos.push_back(&a);

    // A surface whose rings are plainly simple and apart is valid; GEOS
    // builds it only if it must be compared with another.
    std::vector<const std::vector<Vertice>*> anillosHuecos;
    for (const Anillo* a : sanos) anillosHuecos.push_back(&a->puntos);
    const bool simple = superficieSimple(pol.exterior.puntos, anillosHuecos);

    if (m.orientacion) {
        if (antihorario(contexto, pol.exterior.puntos, simple) == true)
            anade(inf, Gravedad::Aviso, lugarDe(pol.exterior, -1, m.archivo),
                  "El anillo exterior va en sentido contrario a las agujas del reloj; el catastro escribe los "
                  "exteriores en el sentido de las agujas.");
        for (const Anillo* a : sanos)
            if (antihorario(contexto, a->puntos, simple) == false)
                anade(inf, Gravedad::Aviso, lugarDe(*a, -1, m.archivo),
                      "El anillo interior va en el sentido de las agujas del reloj; el catastro escribe los "
                      "interiores en sentido contrario.");
    }

    if (simple) {
        superficies.push_back(superficieDe(nullptr, e, pol, true, std::move(sanos)));
        return;
    }

    GEOSContextHandle_t h = contexto.h();
    Geom g = poligonoGeos(h, pol.exterior, sanos);
    if (!g) {
        sinComprobar(inf, lugarDe(pol.exterior, -1, m.archivo), "la geometría de esta superficie", kGeosFalla);
        return;
    }
    char* motivo = nullptr;
    GEOSGeometry* sitio = nullptr;
    const char valido = geos().GEOSisValidDetail_r(h, g.get(), 0, &motivo, &sitio);
    if (valido != 0 && valido != 1)
        sinComprobar(inf, lugarDe(pol.exterior, -1, m.archivo), "si esta superficie es válida", kGeosFalla);
    if (valido == 0) {
        const std::string razon = motivo ? motivo : "";
        double x = 0, y = 0;
        if (sitio) {
            geos().GEOSGeomGetX_r(h, sitio, &x);
            geos().GEOSGeomGetY_r(h, sitio, &y);
        }
        std::string mensaje = motivoEnEspanol(razon);
        auto [anillo, vertice] = masCercano(pol, x, y);
        if (razon.find("Self-intersection") != std::string::npos) {
            // A ring that turns straight back is named at that vertex.
            for (const Anillo* a : [&] {
                     std::vector<const Anillo*> r{&pol.exterior};
                     for (const Anillo& i : pol.interiores) r.push_back(&i);
                     return r;
                 }())
                if (auto v = verticeDeRetroceso(a->puntos)) {
                    anillo = a;
                    vertice = *v;
                    x = a->puntos[static_cast<std::size_t>(*v)].x;
                    y = a->puntos[static_cast<std::size_t>(*v)].y;
                    mensaje = "El contorno vuelve sobre sus pasos en el vértice " + std::to_string(*v + 1) +
                              " (un pico o un retroceso): quite los vértices que sobran.";
                    break;
                }
        }
        if (const std::optional<int> hueco = huecoPegado(h, g.get()))
            if (*hueco < static_cast<int>(sanos.size())) {
                anillo = sanos[static_cast<std::size_t>(*hueco)];
                vertice = -1;
                mensaje = "El anillo interior toca el anillo exterior a lo largo de un lado: el catastro no lo admite. "
                          "Si el hueco llega al borde, no es un hueco: quítelo del contorno exterior.";
            }
        anade(inf, Gravedad::Error, lugarDe(*anillo, vertice, m.archivo), Vertice{x, y}, mensaje);
    }
    if (motivo) geos().GEOSFree_r(h, motivo);
    if (sitio) geos().GEOSGeom_destroy_r(h, sitio);
    superficies.push_back(superficieDe(std::move(g), e, pol, valido == 1, {}));
}

// The area two surfaces share; none when GEOS could not work it out.
std::optional<double> areaComun(GEOSContextHandle_t h, const GEOSGeometry* a, const GEOSGeometry* b, Vertice& donde) {
    const char relacion = geos().GEOSRelatePattern_r(h, a, b, "T********");
    if (relacion == 0) return 0.0;
    if (relacion != 1) return std::nullopt;
    Geom comun(geos().GEOSIntersection_r(h, a, b), Borra{h});
    if (!comun) return std::nullopt;
    double area = 0;
    if (geos().GEOSArea_r(h, comun.get(), &area) != 1) return std::nullopt;
    Geom punto(geos().GEOSPointOnSurface_r(h, comun.get()), Borra{h});
    if (punto) {
        geos().GEOSGeomGetX_r(h, punto.get(), &donde.x);
        geos().GEOSGeomGetY_r(h, punto.get(), &donde.y);
    }
    return area;
}

// Whether two surfaces the check below compares have boxes sharing more than
// half the limit (only they can overlap). The boxes are laid in horizontal
// bands about as tall as a box; in each band, in order of their left side,
// each box meets those that start before it ends. Two boxes that share any
// area share a band. Also true when too many lie side by side to tell
// quickly; the tree below then sorts them out.
bool puedenSolaparse(const std::vector<Superficie>& s) {
    std::vector<const Superficie*> v;
    for (const Superficie& x : s)
        if (x.valida) v.push_back(&x);
    const std::size_t n = v.size();
    if (n < 2) return false;
    double y0 = INFINITY, y1 = -INFINITY, altos = 0;
    for (const Superficie* x : v) {
        y0 = std::min(y0, x->caja.yMin);
        y1 = std::max(y1, x->caja.yMax);
        altos += x->caja.yMax - x->caja.yMin;
    }
    if (!std::isfinite(y1 - y0) || !std::isfinite(altos)) return true;
    double alto = std::max(altos / static_cast<double>(n), (y1 - y0) / (4.0 * static_cast<double>(n)));
    if (!(alto > 0)) alto = 1;
    auto banda = [&](double y) { return static_cast<std::size_t>((y - y0) / alto); };
    struct Apunte {
        std::size_t banda;
        const Superficie* x;
    };
    std::vector<Apunte> apuntes;
    const std::size_t tope = 16 * n + 64;
    for (const Superficie* x : v)
        for (std::size_t b = banda(x->caja.yMin), hasta = banda(x->caja.yMax); b <= hasta; ++b) {
            if (apuntes.size() >= tope) return true;
            apuntes.push_back({b, x});
        }
    std::sort(apuntes.begin(), apuntes.end(), [](const Apunte& a, const Apunte& b) {
        return a.banda != b.banda ? a.banda < b.banda : a.x->caja.xMin < b.x->caja.xMin;
    });
    std::size_t pruebas = 0;
    for (std::size_t i = 0; i < apuntes.size(); ++i)
        for (std::size_t j = i + 1; j < apuntes.size() && apuntes[j].banda == apuntes[i].banda &&
                                    apuntes[j].x->caja.xMin < apuntes[i].x->caja.xMax;
             ++j) {
            if (++pruebas > tope) return true;
            const Superficie& a = *apuntes[i].x;
            const Superficie& b = *apuntes[j].x;
            const bool comparadas = a.poligono->piscina != b.poligono->piscina ||
                                    (!a.poligono->piscina && a.elemento == b.elemento);
            if (comparadas && areaComunCajas(a.caja, b.caja) > kSolapeMinimo / 2) return true;
        }
    return false;
}

// Exteriors of one feature that overlap, and pools over a construction, found
// through a tree of envelopes so that each surface meets only its neighbours.
void compruebaSolapes(Geos& contexto, const Modelo& m, std::vector<Superficie>& s, InformeValidacion& inf,
                      std::set<const Elemento*>& solapadas) {
    // Only surfaces of one feature, or a pool and anything, are compared:
    // with no pool and one surface per feature there is nothing to do.
    // (A feature's surfaces come one after another.)
    bool comparables = false;
    const Elemento* anterior = nullptr;
    for (const Superficie& x : s) {
        if (!x.valida) continue;
        if (x.poligono->piscina || x.elemento == anterior) comparables = true;
        anterior = x.elemento;
    }
    if (!comparables || !puedenSolaparse(s)) return;
    GEOSContextHandle_t h = contexto.h();
    for (Superficie& x : s)
        if (x.valida && !x.geom) {
            x.geom = poligonoGeos(h, x.poligono->exterior, x.huecos);
            if (!x.geom) {
                x.valida = false;
                sinComprobar(inf, lugarDe(x.poligono->exterior, -1, m.archivo), "si esta superficie se solapa con otras",
                             kGeosFalla);
            }
        }
    GEOSSTRtree* arbol = geos().GEOSSTRtree_create_r(h, 10);
    bool hay = false;
    for (Superficie& x : s)
        if (x.valida && !x.poligono->piscina) {
            geos().GEOSSTRtree_insert_r(h, arbol, x.geom.get(), &x);
            hay = true;
        }
    if (hay) {
        struct Consulta {
            std::vector<Superficie*> candidatas;
        } consulta;
        auto recoge = [](void* item, void* datos) {
            static_cast<Consulta*>(datos)->candidatas.push_back(static_cast<Superficie*>(item));
        };
        for (Superficie& x : s) {
            if (!x.valida) continue;
            consulta.candidatas.clear();
            geos().GEOSSTRtree_query_r(h, arbol, x.geom.get(), recoge, &consulta);
            for (Superficie* y : consulta.candidatas) {
                if (y == &x) continue;
                const bool piscina = x.poligono->piscina;
                // Each pair once: the later surface is the one named.
                if (!piscina && (y->elemento != x.elemento || y > &x)) continue;
                // Two surfaces whose boxes share clearly less than the limit
                // (neighbours that touch), and two convex outlines without holes
                // (the usual case) whose common part is clearly below it, are
                // measured without GEOS; any other pair, and every overlap
                // found, go through GEOS.
                if (areaComunCajas(x.caja, y->caja) <= kSolapeMinimo / 2) continue;
                if (x.convexa && y->convexa &&
                    areaComunConvexos(x.poligono->exterior.puntos, y->poligono->exterior.puntos) <= kSolapeMinimo / 2)
                    continue;
                Vertice donde;
                const std::optional<double> medida = areaComun(h, x.geom.get(), y->geom.get(), donde);
                if (!medida) {
                    sinComprobar(inf, lugarDe(x.poligono->exterior, -1, m.archivo),
                                 "si se solapa con " + y->poligono->exterior.etiqueta, kGeosFalla);
                    continue;
                }
                const double area = *medida;
                if (area <= kSolapeMinimo) continue;
                if (!piscina) solapadas.insert(x.elemento);
                const std::string comun = " (" + numero(std::round(area * 100) / 100) + " m² en común).";
                if (piscina)
                    anade(inf, Gravedad::Aviso, lugarDe(x.poligono->exterior, -1, m.archivo), donde,
                          "La piscina se solapa con " + y->poligono->exterior.etiqueta + comun);
                else
                    anade(inf, Gravedad::Error, lugarDe(x.poligono->exterior, -1, m.archivo), donde,
                          "Este anillo exterior se solapa con " + y->poligono->exterior.etiqueta + comun);
            }
        }
    }
    geos().GEOSSTRtree_destroy_r(h, arbol);
}

Lugar lugarElemento(const Elemento& e, const std::string& archivo);

// A parcel of several surfaces, as the cadastre takes it: its surfaces
// together must be a valid MultiSurface (none sharing a side with another nor
// overlapping it), and they must make one piece; pieces apart, or touching
// only at points, are a parcel the cadastre refuses.
void compruebaRecintos(Geos& contexto, const Modelo& m, std::vector<Superficie>& s, InformeValidacion& inf,
                       const std::set<const Elemento*>& solapadas) {
    std::size_t i = 0;
    while (i < s.size()) {
        // A feature's surfaces come one after another.
        std::size_t j = i;
        while (j < s.size() && s[j].elemento == s[i].elemento) ++j;
        const Elemento& e = *s[i].elemento;
        std::vector<Superficie*> validas;
        for (std::size_t k = i; k < j; ++k)
            if (s[k].valida) validas.push_back(&s[k]);
        i = j;
        if (e.clase != Elemento::Parcela || e.poligonos.size() < 2 || validas.size() < 2) continue;
        GEOSContextHandle_t h = contexto.h();
        const Lugar lugar = lugarElemento(e, m.archivo);
        std::vector<GEOSGeometry*> copias;
        bool falta = false;
        for (Superficie* x : validas) {
            if (!x->geom) x->geom = poligonoGeos(h, x->poligono->exterior, x->huecos);
            GEOSGeometry* c = x->geom ? geos().GEOSGeom_clone_r(h, x->geom.get()) : nullptr;
            if (!c) falta = true;
            else copias.push_back(c);
        }
        GEOSGeometry* coleccion =
            falta ? nullptr
                  : geos().GEOSGeom_createCollection_r(h, GEOS_MULTIPOLYGON, copias.data(),
                                                       static_cast<unsigned>(copias.size()));
        if (!coleccion) {
            for (GEOSGeometry* c : copias) geos().GEOSGeom_destroy_r(h, c);
            sinComprobar(inf, lugar, "las superficies de la parcela juntas", kGeosFalla);
            continue;
        }
        Geom multi(coleccion, Borra{h});
        char* motivo = nullptr;
        GEOSGeometry* sitio = nullptr;
        const char valido = geos().GEOSisValidDetail_r(h, multi.get(), 0, &motivo, &sitio);
        if (valido == 0 && !solapadas.count(&e)) {
            Vertice donde{0, 0};
            if (sitio) {
                geos().GEOSGeomGetX_r(h, sitio, &donde.x);
                geos().GEOSGeomGetY_r(h, sitio, &donde.y);
            }
            anade(inf, Gravedad::Error, lugar, donde,
                  "Las superficies de la parcela comparten un lado o se solapan (junto a " + texto(donde) +
                      "): su geometría (gml:MultiSurface) no es válida y el catastro no la admite. Únalas en una sola "
                      "superficie.");
        } else if (valido != 0 && valido != 1) {
            sinComprobar(inf, lugar, "si las superficies de la parcela forman una geometría válida", kGeosFalla);
        }
        if (motivo) geos().GEOSFree_r(h, motivo);
        if (sitio) geos().GEOSGeom_destroy_r(h, sitio);
        // In a valid MultiSurface the surfaces meet at points at most: each
        // is a piece of its own. Otherwise their union tells the pieces.
        int recintos = static_cast<int>(validas.size());
        if (valido != 1) {
            Geom union_(geos().GEOSUnaryUnion_r(h, multi.get()), Borra{h});
            if (!union_) {
                sinComprobar(inf, lugar, "cuántos recintos forma la parcela", kGeosFalla);
                continue;
            }
            recintos = geos().GEOSGeomTypeId_r(h, union_.get()) == GEOS_POLYGON
                           ? 1
                           : geos().GEOSGetNumGeometries_r(h, union_.get());
        }
        if (recintos > 1)
            anade(inf, Gravedad::Error, lugar,
                  "Existe una parcela con varios recintos: " + e.etiqueta + " tiene " + std::to_string(recintos) +
                      " recintos separados o que solo se tocan en puntos, y el catastro no admite una parcela así. "
                      "Preséntelos como parcelas distintas.");
    }
}

double areaElemento(const Elemento& e) {
    double total = 0;
    for (const Poligono& p : e.poligonos) {
        total += std::fabs(areaConSigno(p.exterior.puntos));
        for (const Anillo& a : p.interiores) total -= std::fabs(areaConSigno(a.puntos));
    }
    return total;
}

Lugar lugarElemento(const Elemento& e, const std::string& archivo) {
    Lugar l;
    l.archivo = archivo;
    l.construccion = e.construccion;
    l.etiqueta = e.etiqueta;
    return l;
}

}  // namespace

namespace {

std::vector<const Poligono*> compruebaTodo(const Modelo& m, InformeValidacion& inf) {
    Geos contexto;
    std::vector<Superficie> superficies;
    for (const Elemento& e : m.elementos)
        for (const Poligono& p : e.poligonos) compruebaSuperficie(contexto, m, e, p, inf, superficies);
    std::set<const Elemento*> solapadas;
    compruebaSolapes(contexto, m, superficies, inf, solapadas);
    compruebaRecintos(contexto, m, superficies, inf, solapadas);

    for (const Elemento& e : m.elementos) {
        if (e.superficie && !e.poligonos.empty()) {
            const double area = areaElemento(e);
            const double diferencia = std::fabs(*e.superficie - area);
            if (diferencia > 1 && diferencia > 0.01 * area)
                anade(inf, Gravedad::Aviso, lugarElemento(e, m.archivo),
                      "La superficie indicada (" + numero(*e.superficie) + " m²) no coincide con el área del contorno (" +
                          numero(std::round(area * 100) / 100) +
                          " m²). ¿Es la superficie de otra parcela? Pulse \"Cal. Área\" para calcularla.");
        }
        if (e.referencia) {
            bool dentro = false, hayGeometria = false;
            for (const Superficie& x : superficies)
                if (x.elemento == &e && x.valida) {
                    hayGeometria = true;
                    if (enSuperficie(*x.poligono, *e.referencia)) dentro = true;
                }
            if (hayGeometria && !dentro)
                anade(inf, Gravedad::Aviso, lugarElemento(e, m.archivo), *e.referencia,
                      "El punto de referencia (" + texto(*e.referencia) + ") está fuera de la parcela.");
        }
    }
    std::vector<const Poligono*> validos;
    for (const Superficie& x : superficies)
        if (x.valida) validos.push_back(x.poligono);
    return validos;
}

}  // namespace

std::vector<const Poligono*> compruebaGeometria(const Modelo& m, InformeValidacion& inf) {
    // A check that cannot run (memory runs out, GEOS cannot be opened) is an
    // error that stops the save, never a pass; nothing is then found valid.
    Lugar l;
    l.archivo = m.archivo;
    try {
        return compruebaTodo(m, inf);
    } catch (const std::bad_alloc&) {
        sinComprobar(inf, l, "la geometría", "no hay memoria suficiente");
    } catch (const Error& e) {
        sinComprobar(inf, l, "la geometría", std::string(e.what()));
    }
    return {};
}

}  // namespace gml::validacion

namespace gml {

std::optional<std::vector<PuntoXY>> verticesDe(const Lineas& X, const Lineas& Y, char separador) {
    if (X.size() != Y.size()) return std::nullopt;
    std::vector<PuntoXY> p;
    p.reserve(X.size() + 1);
    for (std::size_t i = 0; i < X.size(); ++i) {
        const auto x = validacion::leeCoordenada(X[i], separador);
        const auto y = x ? validacion::leeCoordenada(Y[i], separador) : std::nullopt;
        if (!y) return std::nullopt;
        p.push_back({*x, *y});
    }
    return p;
}

bool anilloAlReves(const std::vector<PuntoXY>& p, bool exterior, bool simple) {
    if (p.size() < 4 || !validacion::iguales(p.front(), p.back())) return false;
    // A simple ring is told apart without GEOS: a small one (a construction) is
    // checked here, a large one only when the validator has found it so.
    validacion::Geos contexto;
    const auto ccw = validacion::antihorario(
        contexto, p, simple || (p.size() <= validacion::kAnilloCorto + 1 && validacion::anilloSimple(p)));
    return ccw && *ccw == exterior;
}

PuntoXY puntoDentro(const std::vector<PuntoXY>& puntos, PuntoXY propuesto) {
    if (puntos.size() < 3) return propuesto;
    std::vector<PuntoXY> cerrado;
    if (!validacion::iguales(puntos.front(), puntos.back())) {
        cerrado.reserve(puntos.size() + 1);
        cerrado.assign(puntos.begin(), puntos.end());
        cerrado.push_back(puntos.front());
    }
    const std::vector<PuntoXY>& p = cerrado.empty() ? puntos : cerrado;
    if (p.size() < 4) return propuesto;
    if (validacion::posicionEnAnillo(p, propuesto) != validacion::Posicion::Fuera) return propuesto;
    validacion::Geos contexto;
    GEOSContextHandle_t h = contexto.h();
    using validacion::Borra;
    using validacion::Geom;
    GEOSGeometry* anillo = validacion::anilloGeos(h, p);
    if (!anillo) return propuesto;
    Geom pol(validacion::geos().GEOSGeom_createPolygon_r(h, anillo, nullptr, 0), Borra{h});
    if (!pol || validacion::geos().GEOSisValid_r(h, pol.get()) != 1) return propuesto;
    Geom sobre(validacion::geos().GEOSPointOnSurface_r(h, pol.get()), Borra{h});
    if (!sobre) return propuesto;
    PuntoXY r;
    validacion::geos().GEOSGeomGetX_r(h, sobre.get(), &r.x);
    validacion::geos().GEOSGeomGetY_r(h, sobre.get(), &r.y);
    return r;
}

}  // namespace gml
