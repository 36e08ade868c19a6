// Whether a closed ring is simple, proved with exact sign tests: the common
// outline (no edge meets another except its neighbours at their shared
// vertex) is settled here in linear time; anything doubtful is left to GEOS.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <vector>

#include "validacion/Modelo.h"

namespace gml::validacion {

namespace {

// The sign of the turn a → b → c when floating point settles it (+1 left,
// -1 right); 0 when the rounding could change it. The error bound is the
// usual one for this determinant in double precision.
int giro(const Vertice& a, const Vertice& b, const Vertice& c) {
    const double izquierda = (a.x - c.x) * (b.y - c.y);
    const double derecha = (a.y - c.y) * (b.x - c.x);
    const double det = izquierda - derecha;
    const double cota = 3.3306690738754716e-16 * (std::fabs(izquierda) + std::fabs(derecha));
    if (det > cota) return 1;
    if (det < -cota) return -1;
    return 0;
}

// Two edges that are not neighbours, a → b and c → d: whether they are
// certainly apart.
bool separados(const Vertice& a, const Vertice& b, const Vertice& c, const Vertice& d) {
    if (!Caja(a, b).toca(Caja(c, d))) return true;
    const int g1 = giro(a, b, c), g2 = giro(a, b, d);
    if (g1 != 0 && g1 == g2) return true;
    const int g3 = giro(c, d, a), g4 = giro(c, d, b);
    return g3 != 0 && g3 == g4;
}

// Two consecutive edges a → b → c: whether they meet only at b. When the
// turn is too flat to tell, c must go on clearly beyond b.
bool soloSeTocan(const Vertice& a, const Vertice& b, const Vertice& c) {
    if (giro(a, b, c) != 0) return true;
    const double px = (b.x - a.x) * (c.x - b.x), py = (b.y - a.y) * (c.y - b.y);
    return px + py > 1e-10 * (std::fabs(px) + std::fabs(py));
}

// Whether a coordinate is 0 or of a size whose differences and their
// products never underflow nor overflow: the sign tests are exact only then
// (GEOS's own too). Any other is left to GEOS.
bool enEscala(double v) {
    const double a = std::fabs(v);
    return a == 0 || (a >= 1e-100 && a <= 1e100);
}


// Boxes under each box of the tree below.
constexpr std::size_t kRama = 8;
// The tree's pace: box tests per edge over each stretch of kTramo edges, plus
// a few runs of slack. An outline's own pace is about 17.
constexpr std::size_t kPorArista = 18;
constexpr std::size_t kTramo = 1024;
constexpr std::size_t kHolgura = 16 * kRama * kRama;

// Edge i of a ring of n vertices runs from vertex i to the next one.
std::size_t siguienteDe(std::size_t i, std::size_t n) { return i + 1 == n ? 0 : i + 1; }

// Whether edges i and j are neighbours on the ring, or certainly apart.
bool apartes(const Vertice* v, std::size_t n, std::size_t i, std::size_t j) {
    const std::size_t d = i > j ? i - j : j - i;
    if (d == 1 || d == n - 1) return true;
    return separados(v[i], v[siguienteDe(i, n)], v[j], v[siguienteDe(j, n)]);
}

// The tree's answer: simple or not; none when it gave up.
std::optional<bool> porArbol(const Vertice* v, std::size_t n) {
    auto siguiente = [n](std::size_t i) { return siguienteDe(i, n); };
    // A tree of boxes over runs of consecutive edges (an outline's edges follow
    // one another across the ground, so a run stays small): level 0 holds one
    // box per kRama edges, each level above one box per kRama boxes below.
    // Each edge is compared only with later edges whose boxes meet its own.
    std::vector<std::vector<Caja>> niveles;
    {
        std::vector<Caja> nivel;
        for (std::size_t i = 0; i < n; i += kRama) {
            Caja c(v[i], v[siguiente(i)]);
            for (std::size_t j = i + 1; j < std::min(n, i + kRama); ++j) c.anade(Caja(v[j], v[siguiente(j)]));
            nivel.push_back(c);
        }
        niveles.push_back(std::move(nivel));
        while (niveles.back().size() > 1) {
            const std::vector<Caja>& abajo = niveles.back();
            std::vector<Caja> arriba;
            for (std::size_t i = 0; i < abajo.size(); i += kRama) {
                Caja c = abajo[i];
                for (std::size_t j = i + 1; j < std::min(abajo.size(), i + kRama); ++j) c.anade(abajo[j]);
                arriba.push_back(c);
            }
            niveles.push_back(std::move(arriba));
        }
    }
    // Where many edges lie side by side (long edges over many others, or a
    // ring zigzagging along itself) the comparisons grow faster than the ring.
    // An outline costs the tree a steady number of box tests per edge; once a
    // stretch of edges runs past that pace, the sweep answers instead, early
    // rather than after the tree has spent a great deal.
    std::size_t gastado = 0, tramo = 0;  // tests in this stretch; its first edge
    auto excede = [&](std::size_t fin) { return gastado > kPorArista * (fin - tramo) + kHolgura; };
    std::vector<std::size_t> anchos(niveles.size(), kRama);  // edges under one box of each level
    for (std::size_t l = 1; l < niveles.size(); ++l) anchos[l] = anchos[l - 1] * kRama;
    std::vector<std::pair<std::size_t, std::size_t>> pila;  // level, box
    // Each run of edges looks for the runs from its own on whose boxes meet
    // its box, then compares their edges one by one.
    for (std::size_t g = 0; g < niveles[0].size(); ++g) {
        const Caja& q = niveles[0][g];
        const std::size_t inicio = g * kRama, fin = std::min(n, inicio + kRama);
        if (inicio - tramo >= kTramo) {
            gastado = 0;
            tramo = inicio;
        }
        pila.assign(1, {niveles.size() - 1, 0});
        while (!pila.empty()) {
            const auto [nivel, k] = pila.back();
            pila.pop_back();
            if ((k + 1) * anchos[nivel] <= inicio || !niveles[nivel][k].toca(q)) continue;
            ++gastado;
            if (excede(fin)) return std::nullopt;
            if (nivel > 0) {
                const std::size_t primero = k * kRama;
                for (std::size_t c = primero; c < std::min(niveles[nivel - 1].size(), primero + kRama); ++c)
                    pila.push_back({nivel - 1, c});
                continue;
            }
            const std::size_t desde = k * kRama, hasta = std::min(n, desde + kRama);
            gastado += kRama * kRama;
            if (excede(fin)) return std::nullopt;
            for (std::size_t i = inicio; i < fin; ++i) {
                const Caja ci(v[i], v[siguiente(i)]);
                for (std::size_t j = std::max(desde, i + 1); j < hasta; ++j)
                    if (ci.toca(Caja(v[j], v[siguiente(j)])) && !apartes(v, n, i, j)) return false;
            }
        }
    }
    return true;
}

// Whether a comes before b going left to right (then bottom to top).
bool antes(const Vertice& a, const Vertice& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// Nodes of one size for a node-based container: those freed are taken
// again first, new ones come from blocks that live as long as the store.
namespace nodos {

class Almacen {
public:
    Almacen() = default;
    Almacen(const Almacen&) = delete;
    Almacen& operator=(const Almacen&) = delete;
    // Whether the store serves nodes of this size: the first size asked for.
    bool sirve(std::size_t bytes) {
        if (tamano_ == 0) tamano_ = (std::max(bytes, sizeof(Libre)) + kAlineacion - 1) / kAlineacion * kAlineacion;
        return bytes <= tamano_ && tamano_ - bytes < kAlineacion;
    }
    void* toma() {
        if (libres_) {
            Libre* l = libres_;
            libres_ = l->siguiente;
            return l;
        }
        if (bloques_.empty() || usado_ + tamano_ > kBloque) {
            bloques_.push_back(std::make_unique_for_overwrite<std::max_align_t[]>(kBloque / sizeof(std::max_align_t)));
            usado_ = 0;
        }
        void* r = reinterpret_cast<char*>(bloques_.back().get()) + usado_;
        usado_ += tamano_;
        return r;
    }
    void devuelve(void* p) { libres_ = new (p) Libre{libres_}; }

private:
    struct Libre {
        Libre* siguiente;
    };
    static constexpr std::size_t kBloque = 64 * 1024, kAlineacion = alignof(std::max_align_t);
    std::vector<std::unique_ptr<std::max_align_t[]>> bloques_;
    std::size_t tamano_ = 0, usado_ = 0;
    Libre* libres_ = nullptr;
};

// The allocator over a store: single nodes of its size from it, anything
// else from the heap.
template <class T>
struct Reparto {
    using value_type = T;
    Almacen* almacen;
    explicit Reparto(Almacen& a) : almacen(&a) {}
    template <class U>
    Reparto(const Reparto<U>& otro) : almacen(otro.almacen) {}
    T* allocate(std::size_t n) {
        if (n == 1 && almacen->sirve(sizeof(T))) return static_cast<T*>(almacen->toma());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n == 1 && almacen->sirve(sizeof(T)))
            almacen->devuelve(p);
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const Reparto<U>& otro) const { return almacen == otro.almacen; }
};

}  // namespace nodos

// A coordinate as a whole number in the same order (0 and -0 alike, as they
// compare): the sign bit set for positive numbers, every bit flipped for
// negative ones.
std::uint64_t claveOrden(double d) {
    const auto b = std::bit_cast<std::uint64_t>(d + 0.0);
    return (b >> 63) != 0 ? ~b : b | (std::uint64_t{1} << 63);
}

// Sorts vertex numbers by their vertices, left to right and then bottom to
// top, in linear time and in place: by the bytes of the keys of x, then of
// y, from the most significant, one byte for each level of buckets; each
// bucket's numbers are moved into it by following the cycles of the
// permutation, so no second array is needed. Bytes alike in every vertex
// are skipped, and a few numbers are sorted by insertion.
class OrdenBarrido {
public:
    OrdenBarrido(const Vertice* v, std::uint32_t* a, std::size_t n) : v_(v) {
        std::uint64_t difX = 0, difY = 0;
        const std::uint64_t x0 = claveOrden(v[a[0]].x), y0 = claveOrden(v[a[0]].y);
        for (std::size_t k = 1; k < n; ++k) {
            difX |= claveOrden(v[a[k]].x) ^ x0;
            difY |= claveOrden(v[a[k]].y) ^ y0;
        }
        for (int d = 0; d < 16; ++d)
            if ((((d < 8 ? difX : difY) >> desplazamiento(d)) & 0xFF) != 0) digitos_[cuantos_++] = d;
        ordena(a, n, 0);
    }

private:
    static constexpr std::size_t kPocos = 24;

    static int desplazamiento(int d) { return 56 - 8 * (d % 8); }
    unsigned digito(std::uint32_t i, int d) const {
        return static_cast<unsigned>((claveOrden(d < 8 ? v_[i].x : v_[i].y) >> desplazamiento(d)) & 0xFF);
    }
    void insercion(std::uint32_t* a, std::size_t n) const {
        for (std::size_t k = 1; k < n; ++k) {
            const std::uint32_t i = a[k];
            std::size_t j = k;
            for (; j > 0 && antes(v_[i], v_[a[j - 1]]); --j) a[j] = a[j - 1];
            a[j] = i;
        }
    }
    void ordena(std::uint32_t* a, std::size_t n, int nivel) const {
        for (;; ++nivel) {
            if (n <= kPocos) return insercion(a, n);
            if (nivel == cuantos_) return;  // all alike
            const int d = digitos_[nivel];
            std::uint32_t cuenta[256] = {};
            for (std::size_t k = 0; k < n; ++k) ++cuenta[digito(a[k], d)];
            if (cuenta[digito(a[0], d)] == n) continue;
            std::uint32_t inicio[257], siguiente[256];
            inicio[0] = 0;
            for (int b = 0; b < 256; ++b) {
                siguiente[b] = inicio[b];
                inicio[b + 1] = inicio[b] + cuenta[b];
            }
            for (unsigned b = 0; b < 256; ++b)
                while (siguiente[b] < inicio[b + 1]) {
                    std::uint32_t i = a[siguiente[b]];
                    for (unsigned c = digito(i, d); c != b; c = digito(i, d)) std::swap(i, a[siguiente[c]++]);
                    a[siguiente[b]++] = i;
                }
            for (int b = 0; b < 256; ++b)
                if (cuenta[b] > 1) ordena(a + inicio[b], cuenta[b], nivel + 1);
            return;
        }
    }

    const Vertice* v_;
    int digitos_[16] = {};
    int cuantos_ = 0;
};

// Where each edge in the sweep's line sits, for taking it out: a table of
// open addressing over the edges in the line only (a few at a time), so a
// long ring keeps no 8-byte place for every edge. Linear probing; a slot
// freed is filled again from the run after it, so no slot is ever marked
// as deleted.
template <class Sitio>
class Sitios {
public:
    void pon(std::uint32_t e, Sitio s) {
        if (2 * (cuantos_ + 1) > tabla_.size()) crece();
        std::size_t i = casilla(e);
        while (tabla_[i].arista != kVacia) i = (i + 1) & mascara_;
        tabla_[i] = {e, s};
        ++cuantos_;
    }
    // The place of an edge put in before, taken out of the table; `ninguno`
    // for an edge that is not there.
    Sitio toma(std::uint32_t e, Sitio ninguno) {
        if (tabla_.empty()) return ninguno;
        std::size_t i = casilla(e);
        while (tabla_[i].arista != e) {
            if (tabla_[i].arista == kVacia) return ninguno;
            i = (i + 1) & mascara_;
        }
        const Sitio s = tabla_[i].sitio;
        // The entries after it in the same run move back where their own slot allows.
        for (std::size_t j = (i + 1) & mascara_; tabla_[j].arista != kVacia; j = (j + 1) & mascara_) {
            const std::size_t k = casilla(tabla_[j].arista);
            // k not cyclically in (i, j]: the entry may move back to i.
            if ((j > i && (k <= i || k > j)) || (j < i && k <= i && k > j)) {
                tabla_[i] = tabla_[j];
                i = j;
            }
        }
        tabla_[i].arista = kVacia;
        --cuantos_;
        return s;
    }

private:
    static constexpr std::uint32_t kVacia = ~std::uint32_t{0};
    struct Entrada {
        std::uint32_t arista = kVacia;
        Sitio sitio{};
    };
    std::size_t casilla(std::uint32_t e) const {
        return static_cast<std::size_t>((e * std::uint64_t{0x9E3779B97F4A7C15}) >> 32) & mascara_;
    }
    void crece() {
        std::vector<Entrada> vieja(std::max<std::size_t>(16, 2 * tabla_.size()));
        vieja.swap(tabla_);
        mascara_ = tabla_.size() - 1;
        cuantos_ = 0;
        for (const Entrada& x : vieja)
            if (x.arista != kVacia) pon(x.arista, x.sitio);
    }
    std::vector<Entrada> tabla_;
    std::size_t mascara_ = 0, cuantos_ = 0;
};

// Raised when the sweep meets a case the floating point cannot settle.
struct Duda {};

// An edge as the sweep sees it: the places in the order of the sweep of its
// vertex met first and of its vertex met last, and the number of the first
// one (twelve bytes an edge: a million-vertex ring's edges take 12 MB, not
// the 40 their coordinates would).
struct AristaBarrida {
    std::uint32_t entra, sale, primero;
};

// The sweep's answer: the edges cut by a vertical line, kept in their order
// from bottom to top while the line moves across the vertices; only edges
// next to each other in that order can meet first, so only they are
// compared. Its order is exact as long as no two edges meet: the first
// meeting, or any doubt, ends it.
bool porBarrido(const Vertice* v, std::size_t n) {
    // The vertices in the order the line meets them: their numbers sorted
    // where they stand (the sweep's only array of the size of the sort).
    std::vector<std::uint32_t> orden(n);  // the vertex at each place in that order
    for (std::size_t i = 0; i < n; ++i) orden[i] = static_cast<std::uint32_t>(i);
    OrdenBarrido(v, orden.data(), n);
    // A vertex visited twice: the ring touches itself there.
    for (std::size_t k = 1; k < n; ++k) {
        const Vertice& a = v[orden[k - 1]];
        const Vertice& b = v[orden[k]];
        if (a.x == b.x && a.y == b.y) return false;
    }
    // Each vertex's place, held for a moment in the edge that starts there:
    // edge e is made after the place of its end (vertex e + 1) is read, so
    // no array of places is needed (only vertex 0's is kept aside).
    std::vector<AristaBarrida> aristas(n);
    for (std::size_t k = 0; k < n; ++k) aristas[orden[k]].entra = static_cast<std::uint32_t>(k);
    const std::uint32_t lugarCero = aristas[0].entra;
    for (std::size_t e = 0; e < n; ++e) {
        const std::size_t f = siguienteDe(e, n);
        const std::uint32_t le = aristas[e].entra, lf = f == 0 ? lugarCero : aristas[f].entra;
        const auto ie = static_cast<std::uint32_t>(e), jf = static_cast<std::uint32_t>(f);
        aristas[e] = le < lf ? AristaBarrida{le, lf, ie} : AristaBarrida{lf, le, jf};
    }
    auto izquierdo = [v, &aristas](std::uint32_t e) -> const Vertice& { return v[aristas[e].primero]; };
    // The other end: of e and the vertex after it, the one not met first.
    auto derecho = [v, n, &aristas](std::uint32_t e) -> const Vertice& {
        return v[e + siguienteDe(e, n) - aristas[e].primero];
    };

    // Below: for the edge that starts later, on which side of the other its
    // first vertex lies (or its last one, when both start at one vertex).
    // (Inlined into the line's own search: a tenth of the sweep's instructions
    // went in calling it.)
    auto debajo = [&aristas, &izquierdo, &derecho](std::uint32_t a, std::uint32_t b) __attribute__((always_inline)) {
        if (a == b) return false;
        const bool aDespues = aristas[b].entra < aristas[a].entra;
        const std::uint32_t tarde = aDespues ? a : b;
        const std::uint32_t pronto = aDespues ? b : a;
        const bool mismoInicio = aristas[tarde].entra == aristas[pronto].entra;
        const int g = giro(izquierdo(pronto), derecho(pronto), mismoInicio ? derecho(tarde) : izquierdo(tarde));
        if (g == 0) throw Duda{};
        // g > 0: the later edge lies above the earlier one.
        return aDespues ? g < 0 : g > 0;
    };
    // The line holds few edges at a time: its nodes are kept for the next
    // edges rather than given back to the heap.
    nodos::Almacen almacen;
    using Linea = std::set<std::uint32_t, decltype(debajo), nodos::Reparto<std::uint32_t>>;
    Linea linea(debajo, nodos::Reparto<std::uint32_t>(almacen));
    Sitios<Linea::iterator> sitios;
    auto apartesDe = [&](std::size_t i, std::size_t j) { return apartes(v, n, i, j); };
    try {
        for (std::size_t paso = 0; paso < n; ++paso) {
            const std::uint32_t k = orden[paso];
            const std::uint32_t incidentes[2] = {static_cast<std::uint32_t>(k == 0 ? n - 1 : k - 1), k};
            // The edges ending here leave the line first; then those starting here enter it.
            for (const std::uint32_t e : incidentes) {
                if (aristas[e].sale != paso) continue;
                const auto it = sitios.toma(e, linea.end());
                if (it == linea.end()) return false;
                auto arriba = std::next(it);
                if (it != linea.begin() && arriba != linea.end() && !apartesDe(*std::prev(it), *arriba)) return false;
                linea.erase(it);
            }
            for (const std::uint32_t e : incidentes) {
                if (aristas[e].entra != paso) continue;
                auto [it, nueva] = linea.insert(e);
                if (!nueva) return false;
                sitios.pon(e, it);
                if (it != linea.begin() && !apartesDe(*std::prev(it), e)) return false;
                if (auto arriba = std::next(it); arriba != linea.end() && !apartesDe(*arriba, e)) return false;
            }
        }
    } catch (const Duda&) {
        return false;
    }
    return true;
}

}  // namespace

bool anilloSimple(const std::vector<Vertice>& p, bool soloBarrido) {
    // The vertices without consecutive repeats nor the closing one; the
    // ring's own vertices when it has no repeats (the usual case).
    bool repetidos = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!enEscala(p[i].x) || !enEscala(p[i].y)) return false;
        if (i > 0 && p[i].x == p[i - 1].x && p[i].y == p[i - 1].y) repetidos = true;
    }
    std::vector<Vertice> copia;
    const Vertice* v = p.data();
    std::size_t n = p.size();
    if (repetidos) {
        for (const Vertice& q : p)
            if (copia.empty() || copia.back().x != q.x || copia.back().y != q.y) copia.push_back(q);
        v = copia.data();
        n = copia.size();
    }
    while (n > 1 && v[0].x == v[n - 1].x && v[0].y == v[n - 1].y) --n;
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = siguienteDe(i, n);
        if (!soloSeTocan(v[i], v[j], v[siguienteDe(j, n)])) return false;
    }
    if (n <= kAnilloCorto && !soloBarrido) {
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                if (!apartes(v, n, i, j)) return false;
        return true;
    }

    if (!soloBarrido)
        if (const auto arbol = porArbol(v, n)) return *arbol;
    return porBarrido(v, n);
}

namespace {

// Below this many vertices in all, the rings of a surface are compared edge by edge.
constexpr std::size_t kSuperficiePequena = 64;

}  // namespace

Posicion posicionEnAnillo(const std::vector<Vertice>& r, const Vertice& q) {
    bool dentro = false;
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        const Vertice& a = r[i];
        const Vertice& b = r[i + 1];
        // Whether the edge crosses the line through q, and whether q lies in its box.
        const bool cruza = (a.y > q.y) != (b.y > q.y);
        if (q.x < std::min(a.x, b.x) || q.x > std::max(a.x, b.x) || q.y < std::min(a.y, b.y) ||
            q.y > std::max(a.y, b.y)) {
            // Outside the box the side is plain: the whole edge lies east of q or west of it.
            if (cruza && q.x < std::min(a.x, b.x)) dentro = !dentro;
            continue;
        }
        // Within it, the edge taken upwards: east of q when q lies on its left.
        const int g = b.y > a.y ? giro(a, b, q) : giro(b, a, q);
        if (g == 0) return Posicion::Borde;
        if (cruza && g > 0) dentro = !dentro;
    }
    return dentro ? Posicion::Dentro : Posicion::Fuera;
}

bool superficieSimple(const std::vector<Vertice>& exterior, const std::vector<const std::vector<Vertice>*>& huecos) {
    if (!anilloSimple(exterior)) return false;
    if (huecos.empty()) return true;
    std::size_t total = exterior.size();
    for (const auto* h : huecos) total += h->size();
    if (total > kSuperficiePequena) return false;
    std::vector<const std::vector<Vertice>*> anillos{&exterior};
    anillos.insert(anillos.end(), huecos.begin(), huecos.end());
    for (const auto* h : huecos)
        if (!anilloSimple(*h)) return false;
    // No edge of one ring meets an edge of another.
    for (std::size_t i = 0; i < anillos.size(); ++i)
        for (std::size_t j = i + 1; j < anillos.size(); ++j) {
            const std::vector<Vertice>& a = *anillos[i];
            const std::vector<Vertice>& b = *anillos[j];
            for (std::size_t k = 0; k + 1 < a.size(); ++k)
                for (std::size_t l = 0; l + 1 < b.size(); ++l)
                    if (!separados(a[k], a[k + 1], b[l], b[l + 1])) return false;
        }
    // Then each hole lies wholly inside the exterior ring, or wholly outside
    // it, and the same against every other hole: its first vertex tells.
    for (std::size_t i = 1; i < anillos.size(); ++i) {
        const Vertice& q = anillos[i]->front();
        if (posicionEnAnillo(exterior, q) != Posicion::Dentro) return false;
        for (std::size_t j = 1; j < anillos.size(); ++j)
            if (j != i && posicionEnAnillo(*anillos[j], q) != Posicion::Fuera) return false;
    }
    return true;
}

std::optional<bool> antihorarioSimple(const std::vector<Vertice>& p) {
    if (p.size() < 4) return std::nullopt;
    const std::size_t n = p.size() - 1;  // the closing vertex repeats the first
    std::size_t m = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (antes(p[i], p[m])) m = i;
    // The neighbours of the leftmost vertex, past any repeats of it.
    auto distinto = [&](std::size_t i) { return p[i].x != p[m].x || p[i].y != p[m].y; };
    std::size_t a = m, b = m;
    for (std::size_t k = 0; k < n && !distinto(a); ++k) a = a == 0 ? n - 1 : a - 1;
    for (std::size_t k = 0; k < n && !distinto(b); ++k) b = b + 1 == n ? 0 : b + 1;
    const int g = giro(p[a], p[m], p[b]);
    if (g == 0) return std::nullopt;
    return g > 0;
}

}  // namespace gml::validacion
