#include "coords/ArchivoCoordenadas.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "app/Archivos.h"
#include "app/Errores.h"
#include "coords/Columnas.h"
#include "coords/LectorLineas.h"
#include "coords/Numeros.h"

namespace gml {

namespace {

bool esNumero(std::string_view t) { return leeNumeroRegional(t, '.') || leeNumeroRegional(t, ','); }

// The fields of a line: split at ";" when it has one, otherwise at runs of
// blanks; each without the blanks around it. `r` is reused from line to line.
void campos(std::string_view t, std::vector<std::string_view>& r) {
    r.clear();
    if (t.find(';') != std::string_view::npos) {
        std::size_t inicio = 0;
        for (;;) {
            const std::size_t p = t.find(';', inicio);
            r.push_back(quitaBlancos(t.substr(inicio, p == std::string_view::npos ? std::string_view::npos : p - inicio)));
            if (p == std::string_view::npos) return;
            inicio = p + 1;
        }
    }
    std::size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
        const std::size_t inicio = i;
        while (i < t.size() && t[i] != ' ' && t[i] != '\t') ++i;
        if (i > inicio) r.push_back(t.substr(inicio, i - inicio));
    }
}

// The usual line, "X Y": two numbers, each a sign, digits and at most one
// point or comma followed by digits (17 digits at most: surely finite),
// separated by blanks only. Such a line is two fields that are both numbers
// by the rules below, and is taken without splitting it nor reading its
// numbers; false for any other line.
bool parSencillo(std::string_view t, std::string_view& x, std::string_view& y) {
    const char* p = t.data();
    const char* const fin = p + t.size();
    auto esCifra = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    auto numero = [&](std::string_view& r) {
        const char* inicio = p;
        if (p != fin && (*p == '-' || *p == '+')) ++p;
        const char* cifras = p;
        while (p != fin && esCifra(*p)) ++p;
        if (p == cifras) return false;
        std::ptrdiff_t cuantas = p - cifras;
        if (p != fin && (*p == '.' || *p == ',')) {
            const char* decimales = ++p;
            while (p != fin && esCifra(*p)) ++p;
            if (p == decimales) return false;
            cuantas += p - decimales;
        }
        r = std::string_view(inicio, static_cast<std::size_t>(p - inicio));
        return cuantas <= 17;
    };
    if (!numero(x)) return false;
    const char* blancos = p;
    while (p != fin && (*p == ' ' || *p == '\t')) ++p;
    return p != blancos && numero(y) && p == fin;
}

}  // namespace

namespace {

// Fields of a header or of a line under it, split at each `sep` (';', ',' or
// a tab) or, for ' ', at runs of blanks; each without the blanks and the
// double quotes around it.
void camposCon(std::string_view t, char sep, std::vector<std::string_view>& r) {
    r.clear();
    auto limpio = [](std::string_view c) {
        c = quitaBlancos(c);
        if (c.size() >= 2 && c.front() == '"' && c.back() == '"') c = quitaBlancos(c.substr(1, c.size() - 2));
        return c;
    };
    if (sep == ' ') {
        std::size_t i = 0;
        while (i < t.size()) {
            while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
            const std::size_t inicio = i;
            while (i < t.size() && t[i] != ' ' && t[i] != '\t') ++i;
            if (i > inicio) r.push_back(limpio(t.substr(inicio, i - inicio)));
        }
        return;
    }
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t p = t.find(sep, inicio);
        r.push_back(limpio(t.substr(inicio, p == std::string_view::npos ? std::string_view::npos : p - inicio)));
        if (p == std::string_view::npos) return;
        inicio = p + 1;
    }
}

bool igualSinCaso(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A header that names the columns X and Y (in any case and position): which
// fields they are and the separator it uses.
struct ColumnasXY {
    std::size_t x = 0, y = 0;
    char sep = ' ';
    std::size_t campos = 0;  // of the header
};

std::optional<ColumnasXY> cabeceraXY(std::string_view t, std::vector<std::string_view>& f) {
    for (const char sep : {';', ',', '\t', ' '}) {
        if (sep != ' ' && t.find(sep) == std::string_view::npos) continue;
        camposCon(t, sep, f);
        std::optional<std::size_t> x, y;
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (!x && igualSinCaso(f[i], "x")) x = i;
            else if (!y && igualSinCaso(f[i], "y")) y = i;
        }
        if (x && y) return ColumnasXY{*x, *y, sep, f.size()};
    }
    return std::nullopt;
}

// A word that reads like a number but is none: "nan", "inf", "-Infinity".
bool pareceNumero(std::string_view c) {
    if (!c.empty() && (c[0] == '+' || c[0] == '-')) c.remove_prefix(1);
    return igualSinCaso(c, "nan") || igualSinCaso(c, "inf") || igualSinCaso(c, "infinity");
}

// Two numbers written with points, at least one with decimals, separated by
// one comma ("447123.45,4078123.12", as a spreadsheet or GIS exports them):
// no decimal comma can be read into such a line.
bool parConComa(std::string_view t, std::string_view& x, std::string_view& y) {
    const std::size_t coma = t.find(',');
    if (coma == std::string_view::npos || t.find(',', coma + 1) != std::string_view::npos ||
        t.find(';') != std::string_view::npos)
        return false;
    x = quitaBlancos(t.substr(0, coma));
    y = quitaBlancos(t.substr(coma + 1));
    return leeNumeroRegional(x, '.') && leeNumeroRegional(y, '.') &&
           (x.find('.') != std::string_view::npos || y.find('.') != std::string_view::npos);
}

// What a first line skipped as a header is told to the user.
std::string avisoCabecera(std::string_view linea, bool columnas) {
    return "La primera línea del archivo de coordenadas ('" + citaTexto(linea) + "') es una cabecera" +
           (columnas ? ": se han tomado sus columnas X e Y." : " y no se ha cargado.");
}

}  // namespace

void leeCoordenadas(std::istream& entrada, Lineas& MX, Lineas& MY, std::size_t bytes, Prompts* prompts) {
    LectorLineas lector(entrada, "archivo de coordenadas");
    if (prompts) lector.avisaAvance(avanceConPrompts(*prompts, tareaImportarCoordenadas, bytes));
    Lineas x, y;
    // No line of a pair is shorter than "1 2\n": room for them all is only
    // set aside (the memory is used as the lines come), and the columns never
    // move while they grow.
    const std::size_t lineas = std::min<std::size_t>(bytes / 4, std::size_t{1} << 24);
    x.reserve(lineas, bytes);
    y.reserve(lineas, bytes);
    bool primera = true;
    std::optional<ColumnasXY> columnas;  // named by the header
    std::string aviso;
    std::string_view cruda;
    std::string convertida;
    std::vector<std::string_view> f;
    std::string_view parX, parY;
    while (lector.siguiente(cruda)) {
        if ((!columnas || (columnas->sep == ' ' && columnas->x == 0 && columnas->y == 1)) &&
            parSencillo(quitaBlancos(cruda), parX, parY)) {
            x.emplace_back(parX);
            y.emplace_back(parY);
            primera = false;
            continue;
        }
        const std::string_view t = quitaBlancos(lineaUtf8(cruda, convertida));
        if (t.empty()) continue;  // a line of blanks only
        const std::string donde = "Error. La línea " + std::to_string(lector.numero()) + " del archivo de coordenadas ('" +
                                  citaTexto(t) + "') ";
        if (primera) {
            primera = false;
            if ((columnas = cabeceraXY(t, f))) {
                aviso = avisoCabecera(t, true);
                continue;
            }
            // A header names the columns: no digit in it, so that no line of
            // numbers written another way is ever taken for one, and no word
            // that reads like a number.
            campos(t, f);
            if (t.find_first_of("0123456789") == std::string_view::npos &&
                std::none_of(f.begin(), f.end(), pareceNumero)) {
                aviso = avisoCabecera(t, false);
                continue;
            }
        }
        if (columnas) {
            camposCon(t, columnas->sep, f);
            const char decimal = columnas->sep == ',' ? '.' : '\0';
            auto numero = [&](std::size_t i) {
                return i < f.size() && (decimal ? leeNumeroRegional(f[i], decimal).has_value() : esNumero(f[i]));
            };
            // Under a header with commas, a line with more fields than it has
            // decimal commas in it ("447010,5,4078010").
            const bool deMas = columnas->sep == ',' && f.size() > columnas->campos;
            if (!deMas && numero(columnas->x) && numero(columnas->y)) {
                x.emplace_back(f[columnas->x]);
                y.emplace_back(f[columnas->y]);
                continue;
            }
            if (deMas)
                throw ErrorConversion(donde + "tiene más campos que la primera línea: con comas entre las columnas, "
                                              "los decimales se escriben con punto. No se ha cargado nada.");
            throw ErrorConversion(donde + "no tiene un número en cada una de las columnas X e Y que nombra la "
                                          "primera línea. No se ha cargado nada.");
        }
        if (parConComa(t, parX, parY)) {
            x.emplace_back(parX);
            y.emplace_back(parY);
            continue;
        }
        campos(t, f);
        const auto numeros = static_cast<std::size_t>(std::count_if(f.begin(), f.end(), esNumero));
        if (f.size() == 2 && numeros == 2) {
            x.emplace_back(f[0]);
            y.emplace_back(f[1]);
            continue;
        }
        if (const auto palabra = std::find_if(f.begin(), f.end(), pareceNumero); palabra != f.end())
            throw ErrorConversion(donde + "tiene '" + citaTexto(*palabra) +
                                  "', que no es un número: cada coordenada debe ser un número. No se ha cargado nada.");
        if (numeros >= 3 && numeros == f.size())
            throw ErrorConversion(donde + "tiene " + std::to_string(numeros) +
                                  " números: cada línea debe tener solo X e Y. No se ha cargado nada.");
        throw ErrorConversion(donde +
                              "no es un par de coordenadas: cada línea debe tener X e Y separadas por espacios, un "
                              "tabulador o ';', con punto o coma decimal. No se ha cargado nada.");
    }
    if (MX.empty() && MY.empty()) {
        MX.swap(x);
        MY.swap(y);
    } else {
        MX.anade(x);
        MY.anade(y);
    }
    if (prompts && !aviso.empty()) prompts->message(aviso);
}

void anadeLineasCoordenadas(std::string_view texto, Lineas& MX, Lineas& MY) {
    std::istringstream entrada{std::string(texto)};
    leeCoordenadas(entrada, MX, MY);
}

void cargaArchivoCoordenadas(const std::string& ruta, Lineas& MX, Lineas& MY, Prompts* prompts) {
    EntradaArchivo f = abreLectura(ruta, limiteCoordenadas);
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(std::filesystem::u8path(ruta), ec);
    leeCoordenadas(f, MX, MY, ec ? 0 : static_cast<std::size_t>(bytes), prompts);
}

std::string textoArchivoCoordenadas(const Lineas& MX, const Lineas& MY) {
    std::string texto;
    for (std::size_t i = 0; i < MX.size() && i < MY.size(); ++i) texto.append(MX[i]).append(1, ' ').append(MY[i]).append("\r\n");
    return texto;
}

bool guardaCoordenadas(Lineas& MX, Lineas& MY, const Dialogo& SDCoord, Prompts& prompts) {
    const auto ruta = prompts.chooseSaveFile(SDCoord);
    if (!ruta) return false;
    limpiaComas(MX, MY, prompts);
    if (MX.size() != MY.size()) {
        prompts.message(mismoNumeroCoordenadasArchivo);
        return false;
    }
    guardaAtomico(*ruta, textoArchivoCoordenadas(MX, MY));
    return true;
}

bool cargaCoordenadas(Lineas& MX, Lineas& MY, const Dialogo& ODCoord, Prompts& prompts) {
    const auto ruta = prompts.chooseOpenFile(ODCoord);
    if (!ruta) return false;
    struct Fin {
        Prompts& p;
        ~Fin() { p.finProgreso(); }
    } fin{prompts};
    cargaArchivoCoordenadas(*ruta, MX, MY, &prompts);
    return true;
}

}  // namespace gml
