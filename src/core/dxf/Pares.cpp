#include "dxf/Pares.h"

#include <charconv>
#include <cmath>
#include <cstdint>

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
        if (!lineas_.siguiente(linea)) return false;
        if (primera_) [[unlikely]] {
            if (linea.rfind("AutoCAD Binary DXF", 0) == 0) dibujoBinario();
            primera_ = false;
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

double LectorPares::numero() const {
    const std::string_view s = recorta(valor_);
    // The usual coordinate goes by the quick path; any other form to std::from_chars.
    if (const auto rapido = leeDecimalSencillo(s, '.')) return *rapido;
    double v = 0;
    const std::string_view cuerpo = !s.empty() && s[0] == '+' ? s.substr(1) : s;
    auto [fin, ec] = std::from_chars(cuerpo.data(), cuerpo.data() + cuerpo.size(), v);
    if (cuerpo.empty() || ec != std::errc() || fin != cuerpo.data() + cuerpo.size() || !std::isfinite(v))
        throw ErrorDibujo("El dibujo no se puede leer: en la línea " + std::to_string(linea()) +
                          " debía haber un número y hay '" + citaTexto(s) + "'.");
    return v;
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
