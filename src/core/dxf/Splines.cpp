#include "dxf/Splines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dxf/Pares.h"

namespace gml::dxf {

namespace {

constexpr int kGradoMaximo = 10;
constexpr std::size_t kPuntosMaximos = 100'000;  // of one curve, as for an arc
constexpr int kProfundidad = 40;                   // halvings of one knot span

P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 operator*(double k, P2 a) { return {k * a.x, k * a.y}; }
double cruz(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
double largo(P2 a) { return std::hypot(a.x, a.y); }

// The direction `d` with length `l`; none (false) when it has no length.
bool conLargo(P2 d, double l, P2& r) {
    const double n = largo(d);
    if (!(n > 0) || !std::isfinite(n)) return false;
    r = (l / n) * d;
    return true;
}

// The tangents at the ends of a curve through `q` (3 points or more),
// estimated from five points around each end (Akima's weights), with the
// differences past the ends extended linearly.
void tangentesCincoPuntos(const std::vector<P2>& q, P2& inicio, P2& fin) {
    const std::size_t n = q.size();
    // d[j] = q[j] - q[j-1] for j = 1 … n-1; d[0], d[n], d[n+1] and d[n+2]
    // (the one before d[0]) extended.
    std::vector<P2> d(n + 3);
    for (std::size_t j = 1; j < n; ++j) d[j] = q[j] - q[j - 1];
    d[0] = 2.0 * d[1] - d[2];
    d[n] = 2.0 * d[n - 1] - d[n - 2];
    d[n + 1] = 2.0 * d[n] - d[n - 1];
    d[n + 2] = 2.0 * d[0] - d[1];
    auto tangente = [](P2 antes, P2 a, P2 b, P2 despues) {
        const double v1 = std::fabs(cruz(antes, a)), v2 = std::fabs(cruz(b, despues));
        const double alfa = v1 + v2 > 0 ? v1 / (v1 + v2) : 0.5;
        return (1 - alfa) * a + alfa * b;
    };
    inicio = tangente(d[n + 2], d[0], d[1], d[2]);
    fin = tangente(d[n - 2], d[n - 1], d[n], d[n + 1]);
}

// The p + 1 basis functions of degree p that are not zero at u in knot span
// `tramo` (U[tramo] <= u <= U[tramo + 1]), into N.
void funcionesBase(const std::vector<double>& U, std::size_t tramo, double u, int p, double* N) {
    double izq[kGradoMaximo + 1], der[kGradoMaximo + 1];
    N[0] = 1;
    for (int j = 1; j <= p; ++j) {
        izq[j] = u - U[tramo + 1 - static_cast<std::size_t>(j)];
        der[j] = U[tramo + static_cast<std::size_t>(j)] - u;
        double guardado = 0;
        for (int r = 0; r < j; ++r) {
            const double den = der[r + 1] + izq[j - r];
            const double t = den != 0 ? N[r] / den : 0;
            N[r] = guardado + der[r + 1] * t;
            guardado = izq[j - r] * t;
        }
        N[j] = guardado;
    }
}

// A rational B-spline ready to evaluate: control points in homogeneous form.
class Curva {
public:
    Curva(const std::vector<P2>& control, const std::vector<double>& pesos, std::vector<double> nudos, int grado)
        : U_(std::move(nudos)), p_(grado) {
        const bool conPesos = pesos.size() == control.size();
        for (std::size_t i = 0; i < control.size(); ++i) {
            const double w = conPesos ? pesos[i] : 1.0;
            h_.push_back({control[i].x * w, control[i].y * w, w});
        }
    }

    std::size_t primerTramo() const { return static_cast<std::size_t>(p_); }
    std::size_t finTramos() const { return h_.size(); }  // spans from primerTramo() to this, exclusive
    const std::vector<double>& nudos() const { return U_; }

    // The point at u of span `tramo` (de Boor's algorithm).
    P2 en(double u, std::size_t tramo) const {
        H d[kGradoMaximo + 1];
        const std::size_t p = static_cast<std::size_t>(p_);
        for (std::size_t j = 0; j <= p; ++j) d[j] = h_[tramo - p + j];
        for (std::size_t r = 1; r <= p; ++r)
            for (std::size_t j = p; j >= r; --j) {
                const std::size_t i = tramo - p + j;
                const double den = U_[i + p + 1 - r] - U_[i];
                const double a = den != 0 ? (u - U_[i]) / den : 0;
                d[j] = {(1 - a) * d[j - 1].x + a * d[j].x, (1 - a) * d[j - 1].y + a * d[j].y,
                        (1 - a) * d[j - 1].w + a * d[j].w};
            }
        return {d[p].x / d[p].w, d[p].y / d[p].w};
    }

private:
    struct H {
        double x, y, w;
    };
    std::vector<double> U_;
    std::vector<H> h_;
    int p_;
};

double distanciaASegmento(P2 q, P2 a, P2 b) {
    const P2 ab = b - a, aq = q - a;
    const double l2 = ab.x * ab.x + ab.y * ab.y;
    double t = l2 > 0 ? (aq.x * ab.x + aq.y * ab.y) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return largo(q - (a + t * ab));
}

// Places the chords of one knot span.
class Trazado {
public:
    Trazado(const Curva& c, double tolerancia, std::vector<P2>& salida)
        : c_(c), tol_(tolerancia * 0.95), salida_(salida), inicio_(salida.size()) {}

    // The chords from u = a (point pa, already placed) to u = b (point pb) of span `tramo`.
    void tramo(std::size_t tramo, double a, P2 pa, double b, P2 pb, int profundidad) {
        double peor = 0;
        P2 medio{};
        // Seven points along the piece: the sagitta of a piece of a curve of
        // low degree shows at one of them.
        for (int k = 1; k < 8; ++k) {
            const P2 q = c_.en(a + (b - a) * k / 8, tramo);
            peor = std::max(peor, distanciaASegmento(q, pa, pb));
            if (k == 4) medio = q;
        }
        if (!(peor > tol_) || profundidad >= kProfundidad) {
            pon(pb);
            return;
        }
        const double m = (a + b) / 2;
        this->tramo(tramo, a, pa, m, medio, profundidad + 1);
        this->tramo(tramo, m, medio, b, pb, profundidad + 1);
    }

    void pon(P2 q) {
        if (salida_.size() - inicio_ >= kPuntosMaximos)
            throw ErrorDibujo("El dibujo tiene una curva (spline) que necesita más de " + std::to_string(kPuntosMaximos) +
                              " vértices: es demasiado grande para convertirla en vértices. Revise las unidades del "
                              "dibujo.");
        salida_.push_back(q);
    }

private:
    const Curva& c_;
    double tol_;
    std::vector<P2>& salida_;
    std::size_t inicio_;
};

bool nudosValidos(const std::vector<double>& U, std::size_t control, int p) {
    if (U.size() != control + static_cast<std::size_t>(p) + 1) return false;
    for (std::size_t i = 0; i < U.size(); ++i)
        if (!std::isfinite(U[i]) || (i > 0 && U[i] < U[i - 1])) return false;
    return U[static_cast<std::size_t>(p)] < U[control];
}

// The clamped uniform knot vector of `control` points of degree p.
std::vector<double> nudosUniformes(std::size_t control, int p) {
    const auto q = static_cast<std::size_t>(p);
    std::vector<double> U(control + q + 1);
    for (std::size_t i = 0; i < U.size(); ++i)
        U[i] = static_cast<double>(std::clamp(i, q, control) - q);
    return U;
}

}  // namespace

void controlDeAjuste(Spline& s) {
    std::vector<P2> q;
    for (const P2& p : s.ajuste)
        if (std::isfinite(p.x) && std::isfinite(p.y) && (q.empty() || p.x != q.back().x || p.y != q.back().y))
            q.push_back(p);
    s.control.clear();
    s.nudos.clear();
    s.pesos.clear();
    s.grado = 3;
    if (q.size() < 2) {
        s.control = q;
        return;
    }
    const std::size_t n = q.size() - 1;
    // Chord length parameters from 0 to 1.
    std::vector<double> t(n + 1, 0.0);
    for (std::size_t k = 1; k <= n; ++k) t[k] = t[k - 1] + largo(q[k] - q[k - 1]);
    const double total = t[n];
    for (double& v : t) v /= total;
    t[n] = 1;
    // End tangents as derivatives, the length of the whole polygon.
    P2 d0 = q[1] - q[0], dn = q[n] - q[n - 1];
    if (n >= 2) tangentesCincoPuntos(q, d0, dn);
    P2 r;
    if (!(s.conTangenteInicio && conLargo(s.tangenteInicio, total, d0))) d0 = conLargo(d0, total, r) ? r : P2{};
    if (!(s.conTangenteFin && conLargo(s.tangenteFin, total, dn))) dn = conLargo(dn, total, r) ? r : P2{};
    // Natural knots: the interior parameters, each once.
    std::vector<double>& U = s.nudos;
    U.assign(4, 0.0);
    U.insert(U.end(), t.begin() + 1, t.end() - 1);
    U.insert(U.end(), 4, 1.0);
    std::vector<P2>& P = s.control;
    P.assign(n + 3, P2{});
    P[0] = q[0];
    P[1] = q[0] + (U[4] / 3) * d0;
    P[n + 2] = q[n];
    P[n + 1] = q[n] - ((1 - U[U.size() - 5]) / 3) * dn;
    if (n < 2) return;
    // The curve passes through q[k] at t[k], k = 1 … n-1: there only P[k],
    // P[k+1] and P[k+2] count, a tridiagonal system for P[2] … P[n].
    std::vector<double> a(n), b(n), c(n);
    std::vector<P2> dcha(n);
    for (std::size_t k = 1; k < n; ++k) {
        double N[4];
        funcionesBase(U, k + 3, t[k], 3, N);
        a[k] = N[0], b[k] = N[1], c[k] = N[2];
        dcha[k] = q[k];
    }
    dcha[1] = dcha[1] - a[1] * P[1];
    dcha[n - 1] = dcha[n - 1] - c[n - 1] * P[n + 1];
    // Forward elimination (the matrix is totally positive: no pivoting needed).
    for (std::size_t k = 2; k < n; ++k) {
        const double m = a[k] / b[k - 1];
        b[k] -= m * c[k - 1];
        dcha[k] = dcha[k] - m * dcha[k - 1];
    }
    P[n] = (1 / b[n - 1]) * dcha[n - 1];
    for (std::size_t k = n - 1; k-- > 1;) P[k + 1] = (1 / b[k]) * (dcha[k] - c[k] * P[k + 2]);
}

void puntosSpline(const Spline& s, double tolerancia, std::vector<P2>& salida) {
    Spline deAjuste;
    const Spline* c = &s;
    if (s.control.size() < 2 && !s.ajuste.empty()) {
        deAjuste.ajuste = s.ajuste;
        deAjuste.conTangenteInicio = s.conTangenteInicio;
        deAjuste.conTangenteFin = s.conTangenteFin;
        deAjuste.tangenteInicio = s.tangenteInicio;
        deAjuste.tangenteFin = s.tangenteFin;
        controlDeAjuste(deAjuste);
        c = &deAjuste;
    }
    const std::vector<P2>& P = c->control;
    if (P.size() < 2) {
        salida.insert(salida.end(), P.begin(), P.end());
        return;
    }
    const int p = std::clamp(c->grado, 1, std::min(kGradoMaximo, static_cast<int>(P.size()) - 1));
    bool pesosValidos = c->pesos.size() == P.size();
    for (double w : c->pesos) pesosValidos = pesosValidos && std::isfinite(w) && w > 0;
    const Curva curva(P, pesosValidos ? c->pesos : std::vector<double>{},
                      nudosValidos(c->nudos, P.size(), p) ? c->nudos : nudosUniformes(P.size(), p), p);
    const std::vector<double>& U = curva.nudos();
    Trazado trazado(curva, tolerancia, salida);
    P2 anterior = curva.en(U[curva.primerTramo()], curva.primerTramo());
    trazado.pon(anterior);
    for (std::size_t i = curva.primerTramo(); i < curva.finTramos(); ++i) {
        if (!(U[i] < U[i + 1])) continue;
        const P2 fin = curva.en(U[i + 1], i);
        trazado.tramo(i, U[i], anterior, U[i + 1], fin, 0);
        anterior = fin;
    }
}

}  // namespace gml::dxf
