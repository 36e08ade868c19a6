/*
 * Translates the building editor's texts to the codes of the building file and back, and its dates
 * likewise. Both code lists go through one lookup that reads the same table in either direction,
 * so the two directions cannot drift apart. The date typed by the user is checked strictly and
 * throws when it is wrong, while a date from a file is only rearranged. There is no mutable state,
 * so the functions can be called in any order.
 */
#include "building/TablasEdificio.h"

#include <array>
#include <utility>

#include "app/Errores.h"

namespace gml {

namespace {

using Par = std::pair<std::string_view, std::string_view>;

constexpr std::array<Par, 6> estados{{
    {"Funcional", "functional"},
    {"Ruinoso", "ruin"},
    {"Deficiente", "declined"},
    {"Proyectado", "projected"},
    {"En_Construccion", "underConstruction"},
    {"Demolido", "demolished"},
}};

constexpr std::array<Par, 6> usos{{
    {"Residencial", "1_residential"},
    {"Agrícola", "2_agriculture"},
    {"Industrial", "3_industrial"},
    {"Oficinas", "4_1_office"},
    {"Comercial", "4_2_retail"},
    {"Serv. Públicos", "4_3_publicServices"},
}};

// `directo` picks the column compared, and the other one is returned. The match is exact:
// "residencial" finds nothing.
template <std::size_t N>
std::optional<std::string> busca(const std::array<Par, N>& tabla, std::string_view clave, bool directo) {
    for (const Par& p : tabla)
        if ((directo ? p.first : p.second) == clave) return std::string(directo ? p.second : p.first);
    return std::nullopt;
}

bool digitos(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Expects digits only. The date check lets through four at most, so `n` cannot overflow.
int numero(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

std::string dosCifras(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

// The cast keeps bytes of accented UTF-8 letters above ' '; as signed chars they would be negative
// and be trimmed as blanks.
std::string_view sinBlancos(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<std::string> codigoEstado(std::string_view t) { return busca(estados, t, true); }
std::optional<std::string> estadoDeCodigo(std::string_view c) { return busca(estados, c, false); }
std::optional<std::string> codigoUso(std::string_view t) { return busca(usos, t, true); }
std::optional<std::string> usoDeCodigo(std::string_view c) { return busca(usos, c, false); }

std::string fechaHoraArchivo(std::string_view fecha) {
    const std::string_view t = sinBlancos(fecha);
    auto error = [&] {
        return ErrorConversion("'" + std::string(fecha) +
                               "' no es una fecha válida. Escriba la fecha de construcción como día/mes/año, "
                               "por ejemplo 01/03/2005.");
    };
    const std::size_t a = t.find_first_of("/-.");
    if (a == std::string_view::npos) throw error();
    const char sep = t[a];
    // The second separator must equal the first, so "1/3-2005" is refused.
    const std::size_t b = t.find(sep, a + 1);
    if (b == std::string_view::npos) throw error();
    const std::string_view d = t.substr(0, a), m = t.substr(a + 1, b - a - 1), y = t.substr(b + 1);
    if (!digitos(d) || !digitos(m) || !digitos(y) || d.size() > 2 || m.size() > 2 || y.size() != 4) throw error();
    const int dia = numero(d), mes = numero(m), anio = numero(y);
    const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
    constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes `dias`. 29/02/2000 passes because 2000 divides by 400;
    // 29/02/1900 throws.
    if (anio < 1 || mes < 1 || mes > 12 || dia < 1 || dia > dias[mes - 1] + (mes == 2 && bisiesto ? 1 : 0))
        throw error();
    return std::string(y) + "-" + dosCifras(mes) + "-" + dosCifras(dia) + "T00:00:00";
}

// Only the shape is tested, with the length first so that the fixed positions exist.
std::string fechaEditor(std::string_view valor) {
    if (valor.size() < 10 || !digitos(valor.substr(0, 4)) || valor[4] != '-' || !digitos(valor.substr(5, 2)) ||
        valor[7] != '-' || !digitos(valor.substr(8, 2)))
        return std::string(valor);
    return std::string(valor.substr(8, 2)) + "/" + std::string(valor.substr(5, 2)) + "/" +
           std::string(valor.substr(0, 4));
}

}  // namespace gml
