#include "coords/Numeros.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/Errores.h"

namespace gml {

namespace {

bool esDigito(char c) { return c >= '0' && c <= '9'; }

std::string reemplazaPrimero(std::string texto, char de, char a) {
    if (auto p = texto.find(de); p != std::string::npos) texto[p] = a;
    return texto;
}

}  // namespace

std::optional<double> leeNumeroRegional(std::string_view texto, char separador) {
    std::size_t i = 0, n = texto.size();
    while (i < n && texto[i] == ' ') ++i;
    while (n > i && texto[n - 1] == ' ') --n;
    // Build a plain C-style text for std::from_chars while checking the format.
    std::string limpio;
    if (i < n && (texto[i] == '+' || texto[i] == '-')) {
        if (texto[i] == '-') limpio += '-';
        ++i;
    }
    bool digitos = false, separadorVisto = false;
    while (i < n) {
        char c = texto[i];
        if (esDigito(c)) {
            digitos = true;
            limpio += c;
        } else if (c == separador && !separadorVisto) {
            separadorVisto = true;
            limpio += '.';
        } else {
            break;
        }
        ++i;
    }
    if (!digitos) return std::nullopt;
    if (i < n && (texto[i] == 'e' || texto[i] == 'E')) {
        limpio += 'e';
        ++i;
        if (i < n && (texto[i] == '+' || texto[i] == '-')) limpio += texto[i++];
        bool exponente = false;
        while (i < n && esDigito(texto[i])) {
            limpio += texto[i++];
            exponente = true;
        }
        if (!exponente) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    double valor = 0;
    auto [fin, ec] = std::from_chars(limpio.data(), limpio.data() + limpio.size(), valor);
    if (ec != std::errc() || fin != limpio.data() + limpio.size() || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

double MiStrToFloat(std::string_view cadena, char separador) {
    std::string texto(cadena);
    bool cambiado = false;
    if (separador == ',' && texto.find('.') != std::string::npos) {
        texto = reemplazaPrimero(texto, '.', ',');
        cambiado = true;
    } else if (separador == '.' && texto.find(',') != std::string::npos) {
        texto = reemplazaPrimero(texto, ',', '.');
        cambiado = true;
    }
    if (!cambiado && texto.empty()) return 0;
    if (auto v = leeNumeroRegional(texto, separador)) return *v;
    throw ErrorConversion("'" + std::string(cadena) + "' no es un valor numérico válido.");
}

std::string redondeaCadena(std::string_view origen, int precision) {
    std::string texto(origen);
    std::size_t p = texto.find(',');
    if (p == std::string::npos) p = texto.find('.');
    if (p == std::string::npos) return texto;
    const std::size_t largo = std::min(texto.size(), p + 1 + static_cast<std::size_t>(std::max(precision, 0)));
    std::string kept = texto.substr(0, largo);
    if (texto.size() == largo) return kept;
    const char caida = texto[largo];
    auto errorCaracter = [&](char c) {
        return ErrorConversion("'" + std::string(1, c) + "' no es un dígito válido en '" + texto + "'.");
    };
    if (!esDigito(caida)) throw errorCaracter(caida);
    if (caida <= '5') return kept;
    // Round up: walk left over the nines, across the separator if needed.
    std::ptrdiff_t k = static_cast<std::ptrdiff_t>(kept.size()) - 1;
    while (k >= 0) {
        char c = kept[k];
        if (static_cast<std::size_t>(k) == p) {
            --k;
            continue;
        }
        if (c == '+' || c == '-') break;
        if (!esDigito(c)) throw errorCaracter(c);
        if (c != '9') break;
        --k;
    }
    if (k >= 0 && esDigito(kept[k])) {
        if (static_cast<std::size_t>(k) > p) {  // in the decimals: drop the nines after it
            std::string r = kept.substr(0, k + 1);
            r[k] = static_cast<char>(r[k] + 1);
            return r;
        }
        std::string r = kept.substr(0, p);  // in the integer part: no decimals left
        r[k] = static_cast<char>(r[k] + 1);
        for (std::size_t j = k + 1; j < r.size(); ++j) r[j] = '0';
        return r;
    }
    // Every integer digit was a nine: a 1 in front (after the sign, if any).
    std::string r = kept.substr(0, p);
    std::size_t inicioDigitos = (!r.empty() && (r[0] == '+' || r[0] == '-')) ? 1 : 0;
    for (std::size_t j = inicioDigitos; j < r.size(); ++j) r[j] = '0';
    r.insert(inicioDigitos, "1");
    return r;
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
    std::string t = superficie;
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
