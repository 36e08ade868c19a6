#include "coords/ArchivoCoordenadas.h"

#include <algorithm>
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

void leeCoordenadas(std::istream& entrada, Lineas& MX, Lineas& MY, std::size_t bytes) {
    LectorLineas lector(entrada, "archivo de coordenadas");
    Lineas x, y;
    // No line of a pair is shorter than "1 2\n": room for them all is only
    // set aside (the memory is used as the lines come), and the columns never
    // move while they grow.
    const std::size_t lineas = std::min<std::size_t>(bytes / 4, std::size_t{1} << 24);
    x.reserve(lineas, bytes);
    y.reserve(lineas, bytes);
    bool primera = true;
    std::string_view cruda;
    std::string convertida;
    std::vector<std::string_view> f;
    std::string_view parX, parY;
    while (lector.siguiente(cruda)) {
        if (parSencillo(quitaBlancos(cruda), parX, parY)) {
            x.emplace_back(parX);
            y.emplace_back(parY);
            primera = false;
            continue;
        }
        const std::string_view t = quitaBlancos(lineaUtf8(cruda, convertida));
        if (t.empty()) continue;  // a line of blanks only
        campos(t, f);
        const auto numeros = static_cast<std::size_t>(std::count_if(f.begin(), f.end(), esNumero));
        // A header names the columns: no digit in it, so that no line of numbers
        // written another way is ever taken for one.
        const bool cabecera = primera && t.find_first_of("0123456789") == std::string_view::npos;
        primera = false;
        if (cabecera) continue;
        if (f.size() == 2 && numeros == 2) {
            x.emplace_back(f[0]);
            y.emplace_back(f[1]);
            continue;
        }
        const std::string donde = "Error. La línea " + std::to_string(lector.numero()) + " del archivo de coordenadas ('" +
                                  citaTexto(t) + "') ";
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
        return;
    }
    MX.anade(x);
    MY.anade(y);
}

void anadeLineasCoordenadas(std::string_view texto, Lineas& MX, Lineas& MY) {
    std::istringstream entrada{std::string(texto)};
    leeCoordenadas(entrada, MX, MY);
}

void cargaArchivoCoordenadas(const std::string& ruta, Lineas& MX, Lineas& MY) {
    EntradaArchivo f = abreLectura(ruta, limiteCoordenadas);
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(std::filesystem::u8path(ruta), ec);
    leeCoordenadas(f, MX, MY, ec ? 0 : static_cast<std::size_t>(bytes));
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
    cargaArchivoCoordenadas(*ruta, MX, MY);
    return true;
}

}  // namespace gml
