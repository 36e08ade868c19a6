#include "dxf/Dibujo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>

#include "coords/Numeros.h"
#include "dxf/Splines.h"
#include "dxf/Unidades.h"

namespace gml::dxf {

namespace {

constexpr double kGrados = M_PI / 180.0;
constexpr std::size_t kVerticesMaximos = 50'000'000;  // far beyond any real drawing
constexpr long kCopiasMaximas = 100'000;               // columns × rows of one insert

// An affine map of the plane: (a x + b y + e, c x + d y + f).
struct Afin {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    P2 aplica(P2 p) const { return {a * p.x + b * p.y + e, c * p.x + d * p.y + f}; }
    // This map after `o`.
    Afin tras(const Afin& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d, a * o.e + b * o.f + e,
                c * o.e + d * o.f + f};
    }
    // The most it stretches a length.
    double escala() const { return std::max({std::hypot(a, c), std::hypot(b, d), 1e-12}); }
};

Afin traslada(double x, double y) { return {1, 0, 0, 1, x, y}; }
Afin gira(double radianes) {
    const double c = std::cos(radianes), s = std::sin(radianes);
    return {c, -s, s, c, 0, 0};
}
Afin escala(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

// The object coordinate system of an entity with extrusion direction n and
// elevation z, seen from above (heights dropped): the arbitrary axis rule.
struct Extrusion {
    double x = 0, y = 0, z = 1;
    Afin aPlanta(double elevacion) const {
        const double largo = std::sqrt(x * x + y * y + z * z);
        if (!(largo > 0) || !std::isfinite(largo)) return traslada(0, 0);
        const double nx = x / largo, ny = y / largo, nz = z / largo;
        double ax, ay, az;
        if (std::fabs(nx) < 1.0 / 64 && std::fabs(ny) < 1.0 / 64) {
            ax = nz, ay = 0, az = -nx;  // world Y × n
        } else {
            ax = -ny, ay = nx, az = 0;  // world Z × n
        }
        const double la = std::sqrt(ax * ax + ay * ay + az * az);
        ax /= la, ay /= la, az /= la;
        const double bx = ny * az - nz * ay, by = nz * ax - nx * az;  // n × Ax
        return {ax, bx, ay, by, elevacion * nx, elevacion * ny};
    }
};

struct Vertice {
    double x = 0, y = 0, bulto = 0;
    Redondeado tx, ty;  // of a polyline's vertex: x and y rounded, when their digits tell it
};

struct Borde {
    int tipo = 0;  // 1 line, 2 circular arc, 3 elliptic arc, 4 spline
    P2 a, b;       // line: start and end; arcs: centre, and the major axis of an ellipse
    double radio = 0, inicio = 0, fin = 0;
    bool antihorario = true;
    Spline spline;
};

struct Trayecto {
    bool polilinea = false;
    bool cerrado = true;
    std::vector<Vertice> vertices;
    std::vector<Borde> bordes;
};

struct HatchCrudo {
    Extrusion n;
    double elevacion = 0;
    std::vector<Trayecto> trayectos;
};

struct PoliCruda {
    Extrusion n;
    double elevacion = 0;
    bool cerrada = false;
    bool es3d = false;
    std::vector<Vertice> vertices;
    std::unique_ptr<Spline> curva;  // a closed SPLINE: its curve in place of the vertices
};

struct InsertCrudo {
    std::string bloque;
    Extrusion n;
    double x = 0, y = 0, z = 0, sx = 1, sy = 1, giro = 0, dc = 0, df = 0;
    long columnas = 1, filas = 1;
};

struct Bloque {
    P2 base;
    std::vector<HatchCrudo> hatches;
    std::vector<PoliCruda> polis;
    std::vector<InsertCrudo> inserts;
    std::vector<std::pair<char, std::size_t>> orden;  // 'H', 'P', 'I' and the index
    std::map<std::string, std::size_t> otras;
};

// Keeps an entity of a block, in the block's order.
template <class T>
void anadeABloque(Bloque& b, char tipo, std::vector<T>& lista, T&& entidad) {
    b.orden.emplace_back(tipo, lista.size());
    lista.push_back(std::move(entidad));
}

std::string mayusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

bool esIdentidad(const Afin& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0; }

bool cerca(P2 p, P2 q, double tol) { return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol; }

// Sweep from `inicio` to `fin` (degrees) counter-clockwise, in (0, 360].
double barridoGrados(double inicio, double fin) {
    double b = std::fmod(fin - inicio, 360.0);
    if (b <= 1e-9) b += 360.0;
    return b;
}

class Lector {
public:
    Lector(std::istream& entrada, Lectura que, Dibujo& dibujo, Prompts* prompts, std::size_t bytes)
        : p_(entrada), que_(que), d_(dibujo) {
        if (prompts) p_.avisaAvance(avanceConPrompts(*prompts, tareaImportarDibujo, bytes));
    }

    void lee() {
        std::string_view t;
        while (siguienteCero(t)) {
            if (t == "EOF") break;
            if (t != "SECTION") continue;
            if (!p_.siguiente()) break;
            if (p_.codigo() != 2) {
                p_.devuelve();
                continue;
            }
            const std::string_view nombre = p_.texto();
            if (nombre == "ENTITIES") {
                entidades_ = true;
                leeEntidades(nullptr);
            } else if (nombre == "BLOCKS") {
                entidades_ = true;
                leeBloques();
            } else if (nombre == "HEADER" && !entidades_) {
                leeCabecera();
            } else {
                saltaSeccion();
            }
        }
    }

private:
    // ---- walking the pairs ----
    // Reads pairs up to one with code 0 and gives its value (the name of an
    // entity or a section mark); false at the end of the file.
    bool siguienteCero(std::string_view& nombre) {
        if (!p_.siguienteCero()) return false;
        nombre = p_.texto();
        return true;
    }

    // The header (before any entity: its units decide how the entities are
    // kept): only $INSUNITS counts. Units other than metres may scale
    // the points once read, so the columns are then written from them.
    void leeCabecera() {
        bool unidades = false;
        while (p_.siguiente()) {
            const int c = p_.codigo();
            if (c == 0) {
                if (p_.texto() == "ENDSEC") break;
                continue;
            }
            if (c == 9) unidades = p_.texto() == "$INSUNITS";
            else if (c == 70 && unidades) {
                // A value that is no unit code is no unit: nothing declared.
                const std::string_view t = p_.texto();
                int codigo = 0;
                const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), codigo);
                d_.unidades = ec == std::errc() && fin == t.data() + t.size() ? codigo : 0;
                unidades = false;
            }
        }
        unidadesPorVer_ = (que_ & Columnas) && d_.unidades != 0 && d_.unidades != 6;
    }

    // With units other than metres declared, the first vertex of the first
    // polyline tells whether the coordinates are metres already (then the
    // columns are written as read, as always); if not, every polyline is
    // kept as points, for pasaAMetros to scale them before their columns
    // are written.
    void decideUnidades(P2 primero) {
        if (!unidadesPorVer_) return;
        unidadesPorVer_ = false;
        if (pareceUtmEspana(primero.x, primero.y)) return;
        que_ = static_cast<Lectura>((que_ & ~Columnas) | Polilineas);
        // The polylines before this one had no vertex: they stay, empty and in
        // their place, among the polylines kept as points.
        d_.polilineas.resize(d_.polilineas.size() + d_.columnas.size());
        d_.columnas.clear();
    }

    void saltaSeccion() {
        std::string_view t;
        while (siguienteCero(t))
            if (t == "ENDSEC") return;
    }

    // The next pair of the entity being read; false at the end of the file
    // and at the next code 0, which is given back.
    bool siguienteDeEntidad() {
        if (!p_.siguiente()) return false;
        if (p_.codigo() != 0) return true;
        p_.devuelve();
        return false;
    }

    // Passes over the rest of an entity, up to the next code 0 (given back).
    void saltaEntidad() {
        std::string_view t;
        if (siguienteCero(t)) p_.devuelve();
    }

    // Reads pairs up to one with `codigo`; false (the pair given back) at a
    // code 0 or at one of `paradas`.
    bool buscaCodigo(int codigo, std::initializer_list<int> paradas = {}) {
        while (p_.siguiente()) {
            const int c = p_.codigo();
            if (c == codigo) return true;
            if (c == 0 || std::find(paradas.begin(), paradas.end(), c) != paradas.end()) {
                p_.devuelve();
                return false;
            }
        }
        return false;
    }

    // ---- sections ----
    void leeEntidades(Bloque* bloque) {
        std::string_view t;
        while (siguienteCero(t)) {
            if (t == "ENDSEC") {
                if (bloque) p_.devuelve();  // a block without ENDBLK ends with its section
                return;
            }
            if (t == "ENDBLK") {
                saltaEntidad();
                if (bloque) return;
                continue;
            }
            if (t == "HATCH") {
                if (!bloque && !(que_ & Sombreados)) {
                    ++d_.numSombreados;
                    saltaEntidad();
                    continue;
                }
                HatchCrudo h;
                if (!leeHatch(h)) continue;
                if (bloque) {
                    anadeABloque(*bloque, 'H', bloque->hatches, std::move(h));
                } else {
                    emiteHatch(h, Afin{});
                }
            } else if (t == "LWPOLYLINE" || t == "POLYLINE") {
                const bool ligera = t == "LWPOLYLINE";
                if (ligera && !bloque && !guardaPolilineas()) {
                    ++d_.numPolilineas;
                    saltaEntidad();
                    continue;
                }
                // One polyline of the model space at a time: its vertices
                // reuse the room of the one before.
                PoliCruda pl;
                if (!bloque) {
                    pl.vertices.swap(vertices_);
                    pl.vertices.clear();
                }
                const bool guarda = bloque || guardaPolilineas();
                const int r = ligera ? leeLwpolyline(pl) : leePolyline(pl, guarda, bloque ? bloque->otras : d_.otras);
                if (bloque) {
                    if (r != 0) anadeABloque(*bloque, 'P', bloque->polis, std::move(pl));
                    continue;
                }
                if (r != 0) {  // not paper space nor a mesh
                    if (guarda) emitePoli(pl, Afin{});
                    else ++d_.numPolilineas;
                }
                vertices_.swap(pl.vertices);
            } else if (t == "SPLINE" && (bloque || guardaPolilineas())) {
                PoliCruda pl;
                if (leeSpline(pl) == 0) {
                    ++(bloque ? bloque->otras : d_.otras)["SPLINE"];
                } else if (bloque) {
                    anadeABloque(*bloque, 'P', bloque->polis, std::move(pl));
                } else {
                    emitePoli(pl, Afin{});
                }
            } else if (t == "INSERT") {
                InsertCrudo ins;
                if (!leeInsert(ins)) continue;
                if (bloque) {
                    anadeABloque(*bloque, 'I', bloque->inserts, std::move(ins));
                } else {
                    expande(ins, Afin{}, 1);
                }
            } else if (t == "VERTEX" || t == "SEQEND" || t == "ATTRIB" || t == "ATTDEF") {
                saltaEntidad();
            } else {
                ++(bloque ? bloque->otras : d_.otras)[std::string(t)];
                saltaEntidad();
            }
        }
    }

    void leeBloques() {
        std::string_view t;
        while (siguienteCero(t)) {
            if (t == "ENDSEC") return;
            if (t != "BLOCK") continue;
            std::string nombre;
            auto bloque = std::make_unique<Bloque>();
            while (p_.siguiente()) {
                const int c = p_.codigo();
                if (c == 0) {
                    p_.devuelve();
                    break;
                }
                if (c == 2) nombre = mayusculas(p_.texto());
                else if (c == 10) bloque->base.x = p_.numero();
                else if (c == 20) bloque->base.y = p_.numero();
            }
            leeEntidades(bloque.get());
            bloques_[nombre] = std::move(bloque);
        }
    }

    // ---- entities ----
    // The codes every entity may have: paper space (67) and the extrusion
    // direction (210, 220, 230). Returns whether `c` was one of them.
    bool codigoComun(int c, Extrusion& n, bool& papel) {
        switch (c) {
            case 67: papel = p_.entero() == 1; return true;
            case 210: n.x = p_.numero(); return true;
            case 220: n.y = p_.numero(); return true;
            case 230: n.z = p_.numero(); return true;
            default: return false;
        }
    }

    bool leeHatch(HatchCrudo& h) {
        bool papel = false;
        while (siguienteDeEntidad()) {
            const int c = p_.codigo();
            if (codigoComun(c, h.n, papel)) continue;
            if (c == 30) h.elevacion = p_.numero();
            else if (c == 91) {
                const long n = p_.entero();
                for (long i = 0; i < n; ++i)
                    if (!leeTrayecto(h)) break;
                saltaEntidad();  // pattern, seed points and the rest
                break;
            }
        }
        return !papel;
    }

    bool leeTrayecto(HatchCrudo& h) {
        if (!buscaCodigo(92)) return false;
        Trayecto t;
        const long banderas = p_.entero();
        t.polilinea = banderas & 2;
        if (t.polilinea) {
            bool conBulto = false;
            while (p_.siguiente()) {
                const int c = p_.codigo();
                if (c == 72) conBulto = p_.entero() != 0;
                else if (c == 73) t.cerrado = p_.entero() != 0;
                else if (c == 93) break;
                else if (c == 0) {
                    p_.devuelve();
                    return false;
                }
            }
            (void)conBulto;
            leeVertices(t.vertices);
        } else {
            if (!buscaCodigo(93, {92})) return false;
            const long n = p_.entero();
            for (long i = 0; i < n; ++i) {
                if (!buscaCodigo(72, {92, 75})) break;
                Borde b;
                b.tipo = static_cast<int>(p_.entero());
                leeBorde(b);
                t.bordes.push_back(std::move(b));
            }
        }
        h.trayectos.push_back(std::move(t));
        return true;
    }

    // Vertices given by codes 10 (starts a vertex), 20 and 42, up to another code.
    void leeVertices(std::vector<Vertice>& v) {
        while (p_.siguiente()) {
            const int c = p_.codigo();
            if (c == 10) v.emplace_back().x = p_.numero();
            else if (c == 20 && !v.empty()) v.back().y = p_.numero();
            else if (c == 42 && !v.empty()) v.back().bulto = p_.numero();
            else {
                p_.devuelve();
                return;
            }
        }
    }

    void leeBorde(Borde& b) {
        while (p_.siguiente()) {
            const int c = p_.codigo();
            bool mio = true;
            switch (b.tipo) {
                case 1:
                    if (c == 10) b.a.x = p_.numero();
                    else if (c == 20) b.a.y = p_.numero();
                    else if (c == 11) b.b.x = p_.numero();
                    else if (c == 21) b.b.y = p_.numero();
                    else mio = false;
                    break;
                case 2:
                case 3:
                    if (c == 10) b.a.x = p_.numero();
                    else if (c == 20) b.a.y = p_.numero();
                    else if (c == 11 && b.tipo == 3) b.b.x = p_.numero();
                    else if (c == 21 && b.tipo == 3) b.b.y = p_.numero();
                    else if (c == 40) b.radio = p_.numero();
                    else if (c == 50) b.inicio = p_.numero();
                    else if (c == 51) b.fin = p_.numero();
                    else if (c == 73) b.antihorario = p_.entero() != 0;
                    else mio = false;
                    break;
                case 4:
                    if (c == 94) b.spline.grado = static_cast<int>(std::clamp(p_.entero(), 0L, 100L));
                    else if (c == 42) b.spline.pesos.push_back(p_.numero());
                    else mio = codigoSpline(c, b.spline) || c == 73 || c == 74 || c == 95 || c == 96 || c == 97;
                    break;
                default:
                    mio = false;
            }
            if (!mio) {
                p_.devuelve();
                break;
            }
        }
    }

    // The codes a spline edge of a hatch and a SPLINE entity share: knots,
    // control points, fit points and end tangents. Whether `c` was one of them.
    bool codigoSpline(int c, Spline& s) {
        switch (c) {
            case 40: s.nudos.push_back(p_.numero()); return true;
            case 10: s.control.push_back({p_.numero(), 0}); return true;
            case 20: if (!s.control.empty()) s.control.back().y = p_.numero(); return true;
            case 11: s.ajuste.push_back({p_.numero(), 0}); return true;
            case 21: if (!s.ajuste.empty()) s.ajuste.back().y = p_.numero(); return true;
            case 12: s.conTangenteInicio = true; s.tangenteInicio.x = p_.numero(); return true;
            case 22: s.conTangenteInicio = true; s.tangenteInicio.y = p_.numero(); return true;
            case 13: s.conTangenteFin = true; s.tangenteFin.x = p_.numero(); return true;
            case 23: s.conTangenteFin = true; s.tangenteFin.y = p_.numero(); return true;
            default: return false;
        }
    }

    // A SPLINE entity (its points in world coordinates). 1 when it is a
    // closed curve of the model space, kept as a polyline with `curva`; 0 otherwise.
    int leeSpline(PoliCruda& pl) {
        auto s = std::make_unique<Spline>();
        bool papel = false;
        long banderas = 0;
        while (siguienteDeEntidad()) {
            const int c = p_.codigo();
            if (c == 70) banderas = p_.entero();
            else if (c == 71) s->grado = static_cast<int>(std::clamp(p_.entero(), 0L, 100L));
            else if (c == 41) s->pesos.push_back(p_.numero());
            else if (!codigoSpline(c, *s)) codigoComun(c, pl.n, papel);
        }
        if (papel) return 0;
        const std::vector<P2>& puntos = s->control.size() >= 2 ? s->control : s->ajuste;
        if (puntos.size() < 2) return 0;
        // Closed (1) or periodic (2), or drawn back to where it starts.
        if (!(banderas & 3) && !cerca(puntos.front(), puntos.back(), 1e-4)) return 0;
        // A closed spline through fit points that do not return to the first one closes there.
        if (s->control.size() < 2 && !cerca(s->ajuste.front(), s->ajuste.back(), 1e-4))
            s->ajuste.push_back(s->ajuste.front());
        pl.es3d = true;
        pl.cerrada = true;
        pl.curva = std::move(s);
        return 1;
    }

    // A polyline vertex's coordinate; with its text when the columns are written as read.
    double coordenada(Redondeado& texto) const { return (que_ & Columnas) ? p_.numero(texto) : p_.numero(); }

    // 1 when read, 0 when it is not a polyline of the model space.
    int leeLwpolyline(PoliCruda& pl) {
        bool papel = false;
        while (siguienteDeEntidad()) {
            const int c = p_.codigo();
            if (c == 10) {
                Vertice& v = pl.vertices.emplace_back();
                v.x = coordenada(v.tx);
            } else if (c == 20 && !pl.vertices.empty()) pl.vertices.back().y = coordenada(pl.vertices.back().ty);
            else if (c == 42 && !pl.vertices.empty()) pl.vertices.back().bulto = p_.numero();
            else if (c == 90) pl.vertices.reserve(static_cast<std::size_t>(std::clamp(p_.entero(), 0L, 100000L)));
            else if (c == 70) pl.cerrada = p_.entero() & 1;
            else if (c == 38) pl.elevacion = p_.numero();
            else codigoComun(c, pl.n, papel);
        }
        return papel ? 0 : 1;
    }

    // An R12 polyline: its header, then VERTEX entities up to SEQEND.
    int leePolyline(PoliCruda& pl, bool guarda, std::map<std::string, std::size_t>& otras) {
        const std::size_t linea = p_.linea();
        bool papel = false;
        long banderas = 0;
        while (p_.siguiente()) {
            const int c = p_.codigo();
            if (c == 0) break;
            if (c == 70) banderas = p_.entero();
            else if (c == 30) pl.elevacion = p_.numero();
            else codigoComun(c, pl.n, papel);
        }
        const bool malla = banderas & (16 | 64);
        pl.cerrada = banderas & 1;
        pl.es3d = banderas & 8;
        // The vertices follow as entities of their own.
        while (p_.codigo() == 0 && p_.texto() == "VERTEX") {
            Vertice v;
            long marcas = 0;
            bool fin = false;
            while (!(fin = !p_.siguiente())) {
                const int c = p_.codigo();
                if (c == 0) break;
                if (!guarda || malla) continue;
                if (c == 10) v.x = coordenada(v.tx);
                else if (c == 20) v.y = coordenada(v.ty);
                else if (c == 42) v.bulto = p_.numero();
                else if (c == 70) marcas = p_.entero();
            }
            if (fin) polilineaCortada(linea);
            if (guarda && !malla && !(marcas & 16)) pl.vertices.push_back(v);  // 16: a spline's frame point
        }
        // The header or the last vertex ended with the file: a cut drawing.
        if (p_.agotado()) polilineaCortada(linea);
        if (p_.codigo() == 0 && p_.texto() == "SEQEND") saltaEntidad();
        else p_.devuelve();
        if (papel) return 0;
        if (malla) {
            ++otras["POLYLINE (malla)"];
            return 0;
        }
        return 1;
    }

    [[noreturn]] static void polilineaCortada(std::size_t linea) {
        throw ErrorDibujo("El dibujo termina antes de acabar la polilínea de la línea " + std::to_string(linea) +
                          ": el archivo está cortado. Guárdelo de nuevo desde el programa de dibujo.");
    }

    bool leeInsert(InsertCrudo& ins) {
        bool papel = false;
        while (siguienteDeEntidad()) {
            const int c = p_.codigo();
            if (codigoComun(c, ins.n, papel)) continue;
            switch (c) {
                case 2: ins.bloque = p_.texto(); break;
                case 10: ins.x = p_.numero(); break;
                case 20: ins.y = p_.numero(); break;
                case 30: ins.z = p_.numero(); break;
                case 41: ins.sx = p_.numero(); break;
                case 42: ins.sy = p_.numero(); break;
                case 50: ins.giro = p_.numero(); break;
                case 70: ins.columnas = std::clamp(p_.entero(), 1L, kCopiasMaximas + 1); break;
                case 71: ins.filas = std::clamp(p_.entero(), 1L, kCopiasMaximas + 1); break;
                case 44: ins.dc = p_.numero(); break;
                case 45: ins.df = p_.numero(); break;
                default: break;
            }
        }
        return !papel;
    }

    // ---- outlines in the drawing's coordinates ----
    void cuentaVertices(std::size_t n) {
        cuentaVertices_ += n;
        if (cuentaVertices_ > kVerticesMaximos)
            throw ErrorDibujo("El dibujo tiene más de " + std::to_string(kVerticesMaximos) +
                              " vértices una vez colocados sus bloques: es demasiado grande para importarlo.");
    }

    static Contorno aplica(const Afin& m, std::vector<P2>& puntos) {
        for (P2& q : puntos) q = m.aplica(q);
        return std::move(puntos);
    }

    static void poligonal(const std::vector<Vertice>& v, bool cerrada, double tol, std::vector<P2>& salida) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            salida.push_back({v[i].x, v[i].y});
            if (v[i].bulto == 0) continue;  // a straight side
            if (i + 1 < v.size())
                puntosBulto({v[i].x, v[i].y}, {v[i + 1].x, v[i + 1].y}, v[i].bulto, tol, salida);
            else if (cerrada && v.size() > 1)
                puntosBulto({v[i].x, v[i].y}, {v[0].x, v[0].y}, v[i].bulto, tol, salida);
        }
    }

    static void bordes(const std::vector<Borde>& bordes, double tol, std::vector<P2>& salida) {
        std::vector<P2> tramo;
        for (const Borde& b : bordes) {
            tramo.clear();
            switch (b.tipo) {
                case 1:
                    tramo = {b.a, b.b};
                    break;
                case 2: {
                    const double barrido = barridoGrados(b.inicio, b.fin) * kGrados;
                    if (b.antihorario)
                        puntosArco(b.a, b.radio, b.inicio * kGrados, barrido, tol, tramo);
                    else
                        puntosArco(b.a, b.radio, -b.inicio * kGrados, -barrido, tol, tramo);
                    break;
                }
                case 3: {
                    const double barrido = barridoGrados(b.inicio, b.fin) * kGrados;
                    if (b.antihorario)
                        puntosElipse(b.a, b.b, b.radio, b.inicio * kGrados, barrido, tol, tramo);
                    else
                        puntosElipse(b.a, b.b, b.radio, -b.inicio * kGrados, -barrido, tol, tramo);
                    break;
                }
                case 4:
                    puntosSpline(b.spline, tol, tramo);
                    break;
                default:
                    break;
            }
            if (tramo.empty()) continue;
            // Edges follow one another; one drawn the other way round is turned.
            const double junta = 1e-4;
            if (!salida.empty() && !cerca(tramo.front(), salida.back(), junta) &&
                cerca(tramo.back(), salida.back(), junta))
                std::reverse(tramo.begin(), tramo.end());
            const bool sigue = !salida.empty() && cerca(tramo.front(), salida.back(), junta);
            salida.insert(salida.end(), tramo.begin() + (sigue ? 1 : 0), tramo.end());
        }
        if (salida.size() > 1 && cerca(salida.front(), salida.back(), 1e-4)) salida.pop_back();
    }

    void emiteHatch(const HatchCrudo& h, const Afin& exterior) {
        ++d_.numSombreados;
        if (!(que_ & Sombreados)) return;
        const Afin m = exterior.tras(h.n.aPlanta(h.elevacion));
        const double tol = (kSagitaMaxima * 0.995) / m.escala();
        Sombreado s;
        for (const Trayecto& t : h.trayectos) {
            std::vector<P2> puntos;
            if (t.polilinea)
                poligonal(t.vertices, t.cerrado, tol, puntos);
            else
                bordes(t.bordes, tol, puntos);
            cuentaVertices(puntos.size());
            s.contornos.push_back(aplica(m, puntos));
        }
        d_.sombreados.push_back(std::move(s));
    }

    bool guardaPolilineas() const { return que_ & (Polilineas | Columnas); }

    void emitePoli(const PoliCruda& pl, const Afin& exterior) {
        ++d_.numPolilineas;
        if (!guardaPolilineas()) return;
        const Afin m = pl.es3d ? exterior : exterior.tras(pl.n.aPlanta(pl.elevacion));
        const double tol = (kSagitaMaxima * 0.995) / m.escala();
        if (pl.curva) {
            std::vector<P2> puntos;
            puntosSpline(*pl.curva, tol, puntos);
            if (puntos.size() > 1 && cerca(puntos.front(), puntos.back(), 1e-4)) puntos.pop_back();
            cuentaVertices(puntos.size());
            for (P2& q : puntos) q = m.aplica(q);
            if (!puntos.empty()) decideUnidades(puntos.front());
            if (que_ & Columnas) enColumnas([&](Lineas& MX, Lineas& MY) { anadeColumnas(puntos, MX, MY); });
            else d_.polilineas.push_back(std::move(puntos));
            return;
        }
        if (!pl.vertices.empty()) decideUnidades(m.aplica({pl.vertices[0].x, pl.vertices[0].y}));
        if (que_ & Columnas) {
            if (esIdentidad(m) && std::all_of(pl.vertices.begin(), pl.vertices.end(),
                                              [](const Vertice& v) { return v.bulto == 0; })) {
                // Straight sides where they are drawn: the vertices as read.
                cuentaVertices(pl.vertices.size());
                columnasDirectas(pl.vertices);
                return;
            }
            puntos_.clear();
            poligonal(pl.vertices, pl.cerrada && !pl.es3d, tol, puntos_);
            cuentaVertices(puntos_.size());
            for (P2& q : puntos_) q = m.aplica(q);
            enColumnas([&](Lineas& MX, Lineas& MY) { anadeColumnas(puntos_, MX, MY); });
            return;
        }
        std::vector<P2> puntos;
        puntos.reserve(pl.vertices.size());
        poligonal(pl.vertices, pl.cerrada && !pl.es3d, tol, puntos);
        cuentaVertices(puntos.size());
        d_.polilineas.push_back(aplica(m, puntos));
    }

    // A new pair of columns written by `escribe`; after a coordinate without
    // a plain decimal text, no more are written and its error is kept.
    template <class Escribe>
    void enColumnas(Escribe&& escribe) {
        if (d_.errorColumnas) return;
        auto& [MX, MY] = d_.columnas.emplace_back();
        try {
            escribe(MX, MY);
        } catch (const ErrorConversion&) {
            d_.errorColumnas = std::current_exception();
            d_.columnas.clear();
        }
    }

    // The columns of vertices whose values are the points themselves: each
    // text made from the digits as written when they tell it, otherwise by
    // textoRedondeado from the value.
    void columnasDirectas(const std::vector<Vertice>& v) {
        enColumnas([&](Lineas& MX, Lineas& MY) {
            // Room for exactly the texts already made (12 characters for any other).
            std::size_t cx = 0, cy = 0;
            for (const Vertice& p : v) {
                cx += p.tx.largo ? p.tx.largo : 12;
                cy += p.ty.largo ? p.ty.largo : 12;
            }
            MX.reserve(v.size(), cx);
            MY.reserve(v.size(), cy);
            for (const Vertice& p : v) {
                if (p.tx.largo) MX.push_back(p.tx.vista());
                else MX.push_back(textoRedondeado(p.x, 4));
                if (p.ty.largo) MY.push_back(p.ty.vista());
                else MY.push_back(textoRedondeado(p.y, 4));
            }
        });
    }

    void expande(const InsertCrudo& ins, const Afin& exterior, int nivel) {
        if (nivel > kProfundidadBloques)
            throw ErrorDibujo("Los bloques del dibujo se insertan unos dentro de otros más de " +
                              std::to_string(kProfundidadBloques) +
                              " niveles (o uno dentro de sí mismo): no se pueden colocar. Descomponga los bloques "
                              "en el programa de dibujo.");
        const auto it = bloques_.find(mayusculas(ins.bloque));
        if (it == bloques_.end())
            throw ErrorDibujo("El dibujo inserta el bloque '" + citaTexto(ins.bloque) +
                              "', que no está definido en él. Guárdelo de nuevo desde el programa de dibujo.");
        const Bloque& b = *it->second;
        if (ins.columnas * ins.filas > kCopiasMaximas)
            throw ErrorDibujo("El dibujo inserta el bloque '" + citaTexto(ins.bloque) + "' " +
                              std::to_string(ins.columnas * ins.filas) + " veces en una sola inserción: son demasiadas.");
        const Afin base = exterior.tras(ins.n.aPlanta(ins.z)).tras(traslada(ins.x, ins.y)).tras(gira(ins.giro * kGrados));
        for (long f = 0; f < ins.filas; ++f)
            for (long c = 0; c < ins.columnas; ++c) {
                if (++copias_ > kCopiasMaximas * 10)
                    throw ErrorDibujo("El dibujo coloca sus bloques más de " + std::to_string(kCopiasMaximas * 10) +
                                      " veces: es demasiado grande para importarlo.");
                const Afin m = base.tras(traslada(c * ins.dc, f * ins.df))
                                   .tras(escala(ins.sx, ins.sy))
                                   .tras(traslada(-b.base.x, -b.base.y));
                for (const auto& [tipo, i] : b.orden) {
                    if (tipo == 'H') emiteHatch(b.hatches[i], m);
                    else if (tipo == 'P') emitePoli(b.polis[i], m);
                    else expande(b.inserts[i], m, nivel + 1);
                }
                for (const auto& [nombre, n] : b.otras) d_.otras[nombre] += n;
            }
    }

    LectorPares p_;
    Lectura que_;
    Dibujo& d_;
    std::map<std::string, std::unique_ptr<Bloque>> bloques_;
    std::size_t cuentaVertices_ = 0;
    bool entidades_ = false;  // a section of entities or blocks has been read
    bool unidadesPorVer_ = false;  // see decideUnidades
    long copias_ = 0;
    std::vector<Vertice> vertices_;  // room for the vertices of a polyline of the model space
    std::vector<P2> puntos_;         // room for the points of a polyline written as columns
};

}  // namespace

void anadeColumnas(const std::vector<P2>& puntos, Lineas& MX, Lineas& MY) {
    // Room at once for the texts too: a projected coordinate rounded to four
    // decimals ("447123.4567") takes up to 12 characters.
    MX.reserve(MX.size() + puntos.size(), MX.caracteres() + 12 * puntos.size());
    MY.reserve(MY.size() + puntos.size(), MY.caracteres() + 12 * puntos.size());
    for (const P2& p : puntos) {
        MX.emplace_back(textoRedondeado(p.x, 4));
        MY.emplace_back(textoRedondeado(p.y, 4));
    }
}

Dibujo leeDibujo(std::istream& entrada, Lectura que, Prompts* prompts, std::size_t bytes) {
    Dibujo d;
    Lector(entrada, que, d, prompts, bytes).lee();
    pasaAMetros(d);
    return d;
}

}  // namespace gml::dxf
