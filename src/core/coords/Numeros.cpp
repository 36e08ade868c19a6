#include "coords/Numeros.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/Errores.h"

namespace gml {

namespace {

bool esDigito(char c) { return c >= '0' && c <= '9'; }
bool esBlanco(char c) { return c == ' ' || c == '\t'; }

std::string reemplazaPrimero(std::string texto, char de, char a) {
    if (auto p = texto.find(de); p != std::string::npos) texto[p] = a;
    return texto;
}

// The parts of a number written as text: sign, integer digits, separator,
// decimal digits, exponent. Either a point or a comma may be the separator.
struct Partes {
    std::string_view signo, entero, fraccion;
    std::size_t separador = std::string_view::npos;  // its position in the text
    bool exponente = false;
    long exp = 0;  // saturated far beyond any number that can be written
};

std::optional<Partes> partes(std::string_view t) {
    Partes r;
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) r.signo = t.substr(i++, 1);
    const std::size_t e0 = i;
    while (i < n && esDigito(t[i])) ++i;
    r.entero = t.substr(e0, i - e0);
    if (i < n && (t[i] == '.' || t[i] == ',')) {
        r.separador = i++;
        const std::size_t f0 = i;
        while (i < n && esDigito(t[i])) ++i;
        r.fraccion = t.substr(f0, i - f0);
    }
    if (r.entero.empty() && r.fraccion.empty()) return std::nullopt;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        r.exponente = true;
        ++i;
        bool negativo = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
        if (i == n) return std::nullopt;
        while (i < n && esDigito(t[i])) {
            if (r.exp < 100000000) r.exp = r.exp * 10 + (t[i] - '0');
            ++i;
        }
        if (negativo) r.exp = -r.exp;
    }
    if (i != n) return std::nullopt;
    return r;
}

// Whether dropping these digits rounds up: more than half of the last kept
// unit. Exactly half (a 5 and zeros) does not round up.
bool subeAlRedondear(std::string_view caidos) {
    if (caidos.empty() || caidos[0] < '5') return false;
    if (caidos[0] > '5') return true;
    return caidos.find_first_not_of('0', 1) != std::string_view::npos;
}

// Adds one unit to the last digit of `digitos`; returns whether it carried out.
bool sumaUno(std::string& digitos) {
    for (std::size_t k = digitos.size(); k-- > 0;) {
        if (digitos[k] != '9') {
            ++digitos[k];
            return false;
        }
        digitos[k] = '0';
    }
    return true;
}

// Rounding of a text written without exponent: the kept characters are those
// of the text; rounding up drops the nines that would become zeros and, when it
// reaches the integer part, the separator and the decimals.
std::string redondeaSinExponente(std::string_view t, const Partes& p, std::size_t precision) {
    if (p.separador == std::string_view::npos) return std::string(t);
    const std::size_t guardados = std::min(p.fraccion.size(), precision);
    const std::string_view kept = t.substr(0, p.separador + 1 + guardados);
    if (!subeAlRedondear(p.fraccion.substr(guardados))) return std::string(kept);
    std::string fraccion(p.fraccion.substr(0, guardados));
    while (!fraccion.empty() && fraccion.back() == '9') fraccion.pop_back();
    if (!fraccion.empty()) {
        ++fraccion.back();
        return std::string(t.substr(0, p.separador + 1)) + fraccion;
    }
    std::string entero(p.entero);
    if (sumaUno(entero)) entero.insert(0, "1");
    return std::string(p.signo) + entero;
}

// Rounding of a text written with an exponent: the number as a plain decimal,
// rounded, without trailing zeros.
std::string redondeaConExponente(std::string_view t, const Partes& p, std::size_t precision) {
    const char sep = p.separador == std::string_view::npos ? '.' : t[p.separador];
    std::string digitos = std::string(p.entero) + std::string(p.fraccion);
    long punto = static_cast<long>(p.entero.size()) + p.exp;  // digits before the decimal point
    std::size_t ceros = 0;
    while (ceros < digitos.size() && digitos[ceros] == '0') ++ceros;
    digitos.erase(0, ceros);
    punto -= static_cast<long>(ceros);
    if (digitos.empty() || punto < -static_cast<long>(precision)) return "0";
    if (punto > 15)
        throw ErrorConversion("El número '" + citaTexto(t) +
                              "' es demasiado grande para escribirlo como número decimal sin exponente.");
    std::string entero, fraccion;
    if (punto > 0) {
        const auto p0 = static_cast<std::size_t>(punto);
        entero = digitos.substr(0, std::min(p0, digitos.size()));
        entero.append(p0 - entero.size(), '0');
        if (p0 < digitos.size()) fraccion = digitos.substr(p0);
    } else {
        fraccion = std::string(static_cast<std::size_t>(-punto), '0') + digitos;
    }
    const std::size_t guardados = std::min(fraccion.size(), precision);
    const bool sube = subeAlRedondear(std::string_view(fraccion).substr(guardados));
    fraccion.resize(guardados);
    if (sube && sumaUno(fraccion)) {
        if (entero.empty()) entero = "0";
        if (sumaUno(entero)) entero.insert(0, "1");
    }
    while (!fraccion.empty() && fraccion.back() == '0') fraccion.pop_back();
    if (entero.empty()) entero = "0";
    const bool cero = fraccion.empty() && entero.find_first_not_of('0') == std::string::npos;
    std::string r = (!cero && p.signo == "-") ? "-" : "";
    r += entero;
    if (!fraccion.empty()) {
        r += sep;
        r += fraccion;
    }
    return r;
}

}  // namespace

std::string_view quitaBlancos(std::string_view texto) {
    std::size_t i = 0, n = texto.size();
    while (i < n && esBlanco(texto[i])) ++i;
    while (n > i && esBlanco(texto[n - 1])) --n;
    return texto.substr(i, n - i);
}

std::string citaTexto(std::string_view texto, std::size_t maximo) {
    std::string r;
    if (texto.size() <= maximo) {
        r = texto;
    } else {
        std::size_t corte = maximo;  // never inside a UTF-8 character
        while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
        r = std::string(texto.substr(0, corte)) + "…";
    }
    // A NUL byte would end the message where it is shown: it is written "\0".
    for (std::size_t i = r.find('\0'); i != std::string::npos; i = r.find('\0', i + 2)) r.replace(i, 1, "\\0");
    return r;
}

// The usual coordinate, a sign and digits with at most one separator, read as
// an integer divided by a power of ten: both exact as doubles below 2^53 and
// 10^22, the one division gives the correctly rounded value, as the full
// reading does. None for any other shape (left to the full reading).
std::optional<double> leeDecimalSencillo(std::string_view t, char separador) {
    static constexpr double potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = t.data();
    const char* const fin = p + t.size();
    const bool negativo = p != fin && *p == '-';
    if (p != fin && (*p == '-' || *p == '+')) ++p;
    // The digits as one integer (any wrap-around past 19 digits is refused below).
    std::uint64_t m = 0;
    auto cifras = [&] {
        const char* desde = p;
        for (; p != fin && static_cast<unsigned char>(*p - '0') < 10; ++p) m = m * 10 + static_cast<std::uint64_t>(*p - '0');
        return p - desde;
    };
    const auto enteras = cifras();
    long decimales = 0;
    if (enteras > 0 && p != fin && *p == separador) {
        ++p;
        decimales = cifras();
        if (decimales == 0) return std::nullopt;
    }
    if (p != fin || enteras == 0 || enteras + decimales > 17 || m > (std::uint64_t{1} << 53)) return std::nullopt;
    const double v = static_cast<double>(m) / potencias[decimales];
    return negativo ? -v : v;
}

std::optional<double> leeNumeroRegional(std::string_view texto, char separador) {
    const std::string_view t = quitaBlancos(texto);
    if (auto v = leeDecimalSencillo(t, separador)) return v;
    const auto p = partes(t);
    if (!p) return std::nullopt;
    if (p->separador != std::string_view::npos && t[p->separador] != separador) return std::nullopt;
    // std::from_chars takes neither a leading "+" nor a comma.
    std::string_view cuerpo = t.substr(p->signo == "+" ? 1 : 0);
    std::string copia;
    if (separador != '.' && p->separador != std::string_view::npos) {
        copia.assign(cuerpo);
        copia[p->separador - (p->signo == "+" ? 1 : 0)] = '.';
        cuerpo = copia;
    }
    double valor = 0;
    auto [fin, ec] = std::from_chars(cuerpo.data(), cuerpo.data() + cuerpo.size(), valor);
    if (ec != std::errc() || fin != cuerpo.data() + cuerpo.size() || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

double MiStrToFloat(std::string_view cadena, char separador) {
    // The usual coordinate has neither blanks nor the other separator: read
    // straight away, as the full reading below would read it.
    if (const auto v = leeDecimalSencillo(cadena, separador)) return *v;
    const char otro = separador == ',' ? '.' : (separador == '.' ? ',' : '\0');
    const std::size_t p = otro ? cadena.find(otro) : std::string_view::npos;
    if (p == std::string_view::npos && cadena.empty()) return 0;
    std::optional<double> v;
    if (p == std::string_view::npos) {
        v = leeNumeroRegional(cadena, separador);
    } else {
        std::string texto(cadena);
        texto[p] = separador;
        v = leeNumeroRegional(texto, separador);
    }
    if (v) return *v;
    throw ErrorConversion("'" + citaTexto(cadena) + "' no es un valor numérico válido.");
}

std::string redondeaCadena(std::string_view origen, int precision) {
    const std::string_view t = quitaBlancos(origen);
    const auto p = partes(t);
    const auto decimales = static_cast<std::size_t>(std::max(precision, 0));
    if (!p) {
        if (t.find_first_of(".,") == std::string_view::npos) return std::string(origen);
        throw ErrorConversion("'" + citaTexto(t) + "' no es un número que se pueda redondear.");
    }
    return p->exponente ? redondeaConExponente(t, *p, decimales) : redondeaSinExponente(t, *p, decimales);
}

std::string textoRedondeado(double valor, int precision) {
    const auto decimales = static_cast<std::size_t>(std::clamp(precision, 0, 9));
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e15) {
        char b[32];
        auto [f, ec] = std::to_chars(b, b + sizeof b, valor);
        throw ErrorConversion("El número '" + std::string(b, ec == std::errc() ? f : b) +
                              "' no se puede escribir como número decimal sin exponente.");
    }
    static constexpr double potencias[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double a = std::fabs(valor);
    double entera = std::trunc(a);
    const double t = (a - entera) * potencias[decimales];  // exact split for these magnitudes
    const double suelo = std::floor(t);
    if (std::fabs(t - suelo - 0.5) < 1e-6) {
        // Close to half a unit: decide on the shortest text of the number, as typed.
        char b[32];
        auto [f, ec] = std::to_chars(b, b + sizeof b, valor);
        std::string r = redondeaCadena(std::string_view(b, static_cast<std::size_t>(f - b)), precision);
        if (r.find('.') != std::string::npos) {
            while (r.back() == '0') r.pop_back();
            if (r.back() == '.') r.pop_back();
        }
        return r == "-0" ? "0" : r;
    }
    auto unidades = static_cast<std::uint64_t>(suelo) + (t - suelo > 0.5 ? 1 : 0);
    const auto escala = static_cast<std::uint64_t>(potencias[decimales]);
    if (unidades >= escala) {
        unidades -= escala;
        entera += 1;
    }
    char b[48];
    char* d = b;
    const auto e = static_cast<std::uint64_t>(entera);
    if (valor < 0 && (e != 0 || unidades != 0)) *d++ = '-';
    d = std::to_chars(d, b + sizeof b, e).ptr;
    if (unidades != 0) {
        char frac[16];
        for (std::size_t k = decimales; k-- > 0;) {
            frac[k] = static_cast<char>('0' + unidades % 10);
            unidades /= 10;
        }
        std::size_t largo = decimales;
        while (largo > 0 && frac[largo - 1] == '0') --largo;
        *d++ = '.';
        std::memcpy(d, frac, largo);
        d += largo;
    }
    return std::string(b, d);
}

bool compruebaCaracteres(std::string_view cadena) {
    for (char c : cadena) {
        bool valido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || esDigito(c) || c == '-' || c == '_';
        if (!valido) return false;
    }
    return true;
}

std::string codigoEPSG(std::string_view huso) {
    if (huso == "28") return "32628";
    if (huso == "29") return "25829";
    if (huso == "31") return "25831";
    return "25830";
}

bool normalizaSuperficie(std::string& superficie, char separador) {
    // The check and the rounding both take the text without the blanks around it.
    std::string t(quitaBlancos(superficie));
    if (separador == ',' && t.find('.') != std::string::npos)
        t = reemplazaPrimero(t, '.', ',');
    else if (separador != ',' && t.find(',') != std::string::npos)
        t = reemplazaPrimero(t, ',', '.');
    const bool esNumero = leeNumeroRegional(t, separador).has_value();
    superficie = reemplazaPrimero(superficie, ',', '.');
    if (esNumero) superficie = redondeaCadena(superficie, 4);
    return esNumero;
}

std::string textoNumero(double valor, char separador) {
    if (valor == 0 || !std::isfinite(valor)) return valor == 0 ? "0" : (std::isnan(valor) ? "NAN" : (valor > 0 ? "INF" : "-INF"));
    // Fifteen significant digits, rounded to the nearest: d.dddddddddddddde±x
    char buffer[64];
    auto [fin, ec] = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::scientific, 14);
    std::string sci(buffer, fin);
    const bool negativo = sci[0] == '-';
    if (negativo) sci.erase(0, 1);
    const std::size_t e = sci.find('e');
    int exponente = std::atoi(sci.c_str() + e + 1);
    std::string digitos;
    for (std::size_t i = 0; i < e; ++i)
        if (esDigito(sci[i])) digitos += sci[i];
    while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();

    std::string r = negativo ? "-" : "";
    if (exponente < -5 || exponente >= 15) {
        r += digitos[0];
        if (digitos.size() > 1) {
            r += separador;
            r += digitos.substr(1);
        }
        r += 'E';
        r += std::to_string(exponente);
        return r;
    }
    if (exponente < 0) {
        r += '0';
        r += separador;
        r += std::string(static_cast<std::size_t>(-exponente - 1), '0');
        r += digitos;
        return r;
    }
    const std::size_t enteros = static_cast<std::size_t>(exponente) + 1;
    if (digitos.size() <= enteros) {
        r += digitos + std::string(enteros - digitos.size(), '0');
    } else {
        r += digitos.substr(0, enteros);
        r += separador;
        r += digitos.substr(enteros);
    }
    return r;
}

}  // namespace gml
