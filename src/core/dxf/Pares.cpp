#include "dxf/Pares.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "coords/Numeros.h"

namespace gml::dxf {

namespace {

inline bool esBlanco(char c) { return c == ' ' || c == '\t'; }

inline std::string_view recorta(std::string_view s) {
    std::size_t i = 0, n = s.size();
    while (i < n && esBlanco(s[i])) ++i;
    while (n > i && esBlanco(s[n - 1])) --n;
    return s.substr(i, n - i);
}

}  // namespace

LectorPares::LectorPares(std::istream& entrada) : lineas_(entrada, "dibujo") {}

std::string_view LectorPares::texto() const { return recorta(valor_); }

namespace {

// The refusals of the pair reader, kept out of the way of the reading.
[[noreturn, gnu::cold, gnu::noinline]] void dibujoBinario() {
    throw ErrorDibujo(
        "El dibujo está guardado como DXF binario, que no se puede leer. Guárdelo como DXF de texto "
        "(ASCII) desde el programa de dibujo y vuelva a cargarlo.");
}

[[noreturn, gnu::cold, gnu::noinline]] void sinCodigo(std::string_view linea, std::size_t numero) {
    throw ErrorDibujo("El archivo no es un dibujo DXF legible: en la línea " + std::to_string(numero) +
                      " debía haber un código de grupo y hay '" + citaTexto(recorta(linea)) +
                      "'. Guárdelo de nuevo como DXF desde el programa de dibujo.");
}

[[noreturn, gnu::cold, gnu::noinline]] void sinValor(std::size_t numero) {
    throw ErrorDibujo("El dibujo está cortado: termina tras el código de grupo de la línea " + std::to_string(numero) +
                      ", sin su valor.");
}

}  // namespace

inline bool LectorPares::leePar() {
    std::string_view linea;
    try {
        if (!lineas_.siguiente(linea)) {
            agotado_ = true;
            return false;
        }
        if (primera_) [[unlikely]] {
            if (linea.rfind("AutoCAD Binary DXF", 0) == 0) dibujoBinario();
            primera_ = false;
        }
        // The usual code line: three characters, blanks then digits (" 10", "  0", "100").
        if (linea.size() == 3) {
            const unsigned a = static_cast<unsigned char>(linea[0]) - '0';
            const unsigned b = static_cast<unsigned char>(linea[1]) - '0';
            const unsigned c = static_cast<unsigned char>(linea[2]) - '0';
            const unsigned blanco = static_cast<unsigned char>(' ') - '0';  // wraps around
            int codigo = -1;
            if (c < 10) {
                if (a == blanco && b == blanco) codigo = static_cast<int>(c);
                else if (a == blanco && b < 10) codigo = static_cast<int>(b * 10 + c);
                else if (a < 10 && b < 10) codigo = static_cast<int>(a * 100 + b * 10 + c);
            }
            if (codigo >= 0) {
                codigo_ = codigo;
                if (!lineas_.siguiente(valor_)) sinValor(lineas_.numero());
                return true;
            }
        }
        // The code: blanks, an optional sign and at most nine digits, blanks.
        const char* c = linea.data();
        const char* e = c + linea.size();
        while (c < e && esBlanco(*c)) ++c;
        while (e > c && esBlanco(e[-1])) --e;
        const bool negativo = c < e && *c == '-';
        if (negativo) ++c;
        int codigo = 0;
        bool valido = c < e && e - c <= 9;
        for (; valido && c < e; ++c) {
            const unsigned d = static_cast<unsigned char>(*c) - '0';
            if (d > 9) valido = false;
            codigo = codigo * 10 + static_cast<int>(d);
        }
        if (!valido) sinCodigo(linea, lineas_.numero());
        codigo_ = negativo ? -codigo : codigo;
        if (!lineas_.siguiente(valor_)) sinValor(lineas_.numero());
    } catch (const ErrorLineaLarga& e) {
        throw ErrorDibujo(e.what());
    }
    return true;
}

bool LectorPares::siguiente() {
    if (devuelto_) {
        devuelto_ = false;
        return true;
    }
    return leePar();
}

bool LectorPares::siguienteCero() {
    if (devuelto_) {
        devuelto_ = false;
        if (codigo_ == 0) return true;
    }
    while (leePar())
        if (codigo_ == 0) return true;
    return false;
}

double LectorPares::numeroCompleto() const {
    const std::string_view s = recorta(valor_);
    // A plain decimal goes by the quick path; any other form to std::from_chars.
    if (const auto rapido = leeDecimalSencillo(s, '.')) return *rapido;
    double v = 0;
    const std::string_view cuerpo = !s.empty() && s[0] == '+' ? s.substr(1) : s;
    auto [fin, ec] = std::from_chars(cuerpo.data(), cuerpo.data() + cuerpo.size(), v);
    if (cuerpo.empty() || ec != std::errc() || fin != cuerpo.data() + cuerpo.size() || !std::isfinite(v))
        throw ErrorDibujo("El dibujo no se puede leer: en la línea " + std::to_string(linea()) +
                          " debía haber un número y hay '" + citaTexto(s) + "'.");
    return v;
}

namespace {

inline bool esCifra(char c) { return static_cast<unsigned char>(c - '0') < 10; }

constexpr std::uint64_t kPotencias[] = {1,           10,           100,           1000,          10000,
                                        100000,      1000000,      10000000,      100000000,     1000000000,
                                        10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
                                        1000000000000000};
constexpr double kPotenciasDouble[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Eight characters at once, the first in the lowest byte.
inline std::uint64_t ocho(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}

constexpr std::uint64_t kCeros = 0x3030303030303030;  // eight '0'

// How many of the eight characters of x, from the first, are digits in a row.
inline int cifrasSeguidas(std::uint64_t x) {
    // A digit is 0x30 to 0x39: high half 3, and still 3 after adding 6.
    const std::uint64_t otras = ((x & 0xF0F0F0F0F0F0F0F0) ^ kCeros) |
                                (((x + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) ^ kCeros);
    return otras == 0 ? 8 : std::countr_zero(otras) / 8;
}

// The value of the first k digits of x (k from 1 to 8), pairs of digits
// joined, then pairs of pairs, then the two halves.
inline std::uint64_t valorCifras(std::uint64_t x, int k) {
    x = (x & 0x0F0F0F0F0F0F0F0F) << (8 * (8 - k));
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FF;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFF;
    return (x * 10000 + (x >> 32)) & 0xFFFFFFFF;
}

// Whether a part dropped past the fourth decimal, `resto` of `unidad`, rounds
// up; false in `seguro` when it is within a thousandth of half a unit. The
// value read is within 1e-4 of a unit of the fourth decimal of its digits
// (under 10^8 with at most 15 digits), so only there could the double's
// rounding go the other way.
inline bool subeResto(std::uint64_t resto, std::uint64_t unidad, bool& seguro) {
    const std::uint64_t mitad = unidad / 2;
    const std::uint64_t lejos = resto > mitad ? resto - mitad : mitad - resto;
    seguro = lejos * 1000 >= unidad;
    return resto > mitad;
}

// Ends the text of r: `n` characters after r.texto[0], integer digits
// without leading zeros and, with `decimales`, a point and up to four
// decimals; one unit of the last decimal added with `sube`, trailing zeros
// and a bare point dropped, the sign put before anything but zero.
void terminaRedondeado(Redondeado& r, std::size_t n, bool decimales, bool sube, bool negativo) {
    char* const t = r.texto + 1;
    if (sube) {
        std::size_t i = n;
        while (i > 0 && (t[i - 1] == '9' || t[i - 1] == '.')) {
            if (t[i - 1] == '9') t[i - 1] = '0';
            --i;
        }
        if (i == 0) return;  // one more integer digit: rare, left to the value
        ++t[i - 1];
    }
    if (decimales) {
        while (t[n - 1] == '0') --n;
        if (t[n - 1] == '.') --n;
    }
    const bool cero = n == 1 && t[0] == '0';
    r.texto[0] = '-';
    r.inicio = negativo && !cero ? 0 : 1;
    r.largo = static_cast<std::uint8_t>(n + (r.inicio == 0 ? 1 : 0));
}

}  // namespace

double LectorPares::numero() const {
    Redondeado r;
    return leeNumero<false>(r);
}

double LectorPares::numero(Redondeado& r) const { return leeNumero<true>(r); }

template <bool conTexto>
double LectorPares::leeNumero(Redondeado& r) const {
    r.largo = 0;
    const std::string_view s = recorta(valor_);
    // The usual coordinate, fewer than 8 digits on each side of the point, is
    // read eight characters at a time: from the value itself when it is long
    // enough, else from a copy with room past its end.
    if (!s.empty() && s.size() <= 18) {
        const std::size_t largo = s.size();
        const char* q = s.data();
        char b[16] = {};
        const bool corto = largo < 9;
        if (corto) {
            std::memcpy(b, q, largo);
            q = b;
        }
        const bool negativo = q[0] == '-';
        const std::size_t i = (q[0] == '-' || q[0] == '+') ? 1 : 0;
        const std::uint64_t x = ocho(q + i);
        const auto enteras = static_cast<std::size_t>(cifrasSeguidas(x));
        const std::size_t punto = i + enteras;
        if (enteras > 0 && enteras < 8 && (punto == largo || (q[punto] == '.' && punto + 1 < largo))) {
            // The characters after the point, the first in the lowest byte, zeros past the end.
            const std::size_t tras = punto == largo ? 0 : largo - punto - 1;
            std::uint64_t y = 0;
            if (tras > 0 && tras < 8) y = corto ? ocho(b + punto + 1) : ocho(q + largo - 8) >> (8 * (8 - tras));
            const auto decimales = static_cast<std::size_t>(cifrasSeguidas(y));
            if (tras < 8 && decimales == tras) {
                // Value as the full reading gives it: all the digits over a power of ten.
                const std::uint64_t m = valorCifras(x, static_cast<int>(enteras)) * kPotencias[decimales] +
                                        (decimales ? valorCifras(y, static_cast<int>(decimales)) : 0);
                const double v = static_cast<double>(m) / kPotenciasDouble[decimales];
                if constexpr (!conTexto) return negativo ? -v : v;
                // Its text: the integer digits without leading zeros, and up to four decimals.
                const std::uint64_t sinCero = x ^ kCeros;
                const std::size_t ceros = std::min<std::size_t>(
                    sinCero == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(sinCero) / 8), enteras - 1);
                const std::uint64_t digitos = x >> (8 * ceros);
                std::memcpy(r.texto + 1, &digitos, 8);
                std::size_t n = enteras - ceros;
                bool sube = false, seguro = true;
                if (decimales > 0) {
                    r.texto[1 + n] = '.';
                    std::memcpy(r.texto + 2 + n, &y, 8);
                    n += 1 + std::min<std::size_t>(decimales, 4);
                    if (decimales > 4)
                        sube = subeResto(valorCifras(y >> 32, static_cast<int>(decimales - 4)),
                                         kPotencias[decimales - 4], seguro);
                }
                if (seguro) terminaRedondeado(r, n, decimales > 0, sube, negativo);
                return negativo ? -v : v;
            }
        }
    }
    // Any other shape: digit by digit.
    const char* p = s.data();
    const char* const fin = p + s.size();
    bool negativo = false;
    if (p != fin && (*p == '-' || *p == '+')) negativo = *p++ == '-';
    std::uint64_t m = 0;
    const char* const entera = p;
    for (; p != fin && esCifra(*p); ++p) m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    const char* const finEntera = p;
    const char* decimal = p;
    if (p != entera && p != fin && *p == '.') {
        decimal = ++p;
        for (; p != fin && esCifra(*p); ++p) m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    const auto enteras = static_cast<std::size_t>(finEntera - entera);
    const auto decimales = static_cast<std::size_t>(p - decimal);
    // At most 15 digits, with some on each side of a point: the value below
    // is then the one the full reading gives.
    if (p != fin || enteras == 0 || (decimal != finEntera && decimales == 0) || enteras + decimales > 15)
        return numeroCompleto();
    const double v = static_cast<double>(m) / kPotenciasDouble[decimales];
    if constexpr (!conTexto) return negativo ? -v : v;
    std::string_view ent(entera, enteras);
    while (ent.size() > 1 && ent[0] == '0') ent.remove_prefix(1);
    if (ent.size() <= 8) {
        std::memcpy(r.texto + 1, ent.data(), ent.size());
        std::size_t n = ent.size();
        bool sube = false, seguro = true;
        if (decimales > 0) {
            r.texto[1 + n] = '.';
            std::memcpy(r.texto + 2 + n, decimal, std::min<std::size_t>(decimales, 4));
            n += 1 + std::min<std::size_t>(decimales, 4);
            if (decimales > 4) {
                std::uint64_t resto = 0;
                for (const char* c = decimal + 4; c != p; ++c) resto = resto * 10 + static_cast<std::uint64_t>(*c - '0');
                sube = subeResto(resto, kPotencias[decimales - 4], seguro);
            }
        }
        if (seguro) terminaRedondeado(r, n, decimales > 0, sube, negativo);
    }
    return negativo ? -v : v;
}

long LectorPares::entero() const {
    const std::string_view s = recorta(valor_);
    long v = 0;
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (!s.empty() && ec == std::errc() && fin == s.data() + s.size()) return v;
    // Some writers put flags and counts as decimals ("1.0").
    const double d = numero();
    if (d != std::trunc(d) || std::fabs(d) > 1e15)
        throw ErrorDibujo("El dibujo no se puede leer: en la línea " + std::to_string(linea()) +
                          " debía haber un número entero y hay '" + citaTexto(s) + "'.");
    return static_cast<long>(d);
}

}  // namespace gml::dxf
