/*
 * Takes the vertices of a single polyline from the text of a LIST into X and Y columns. leeList
 * sorts each line by the lower-cased label before its first "X=": some lines count entities or
 * arcs, some are passed over, and the rest with an "X=" give a vertex. importaList keeps that
 * result apart and replaces the caller's columns only once the text was accepted and any
 * overwriting confirmed.
 */
#include "coords/List.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/Errores.h"
#include "coords/Numeros.h"

namespace gml {

namespace {
// The run of characters right after the first `clave`, up to a space or the end.
std::string valorTras(std::string_view linea, std::string_view clave) {
    // With "X=" as clave, the line "at point X=10.5 Y=20.5" gives "10.5"; a clave that is not
    // there gives an empty string.
    const std::size_t p = linea.find(clave);
    if (p == std::string_view::npos) return {};
    const std::string_view resto = linea.substr(p + clave.size());
    return std::string(resto.substr(0, resto.find(' ')));
}

// Changes byte for byte, so an offset found in the result holds in the line itself, as leeList
// needs for the bulge. The cast is there because tolower is undefined for most negative values.
std::string minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool contiene(const std::string& s, std::initializer_list<const char*> palabras) {
    return std::any_of(palabras.begin(), palabras.end(), [&](const char* p) { return s.find(p) != std::string::npos; });
}

// The first number of a line after its label ("bulge   0.4142" gives 0.4142).
bool numeroNoNulo(std::string_view linea) {
    const std::size_t p = linea.find_first_of("+-0123456789.");
    if (p == std::string_view::npos) return false;
    const std::size_t q = linea.find_first_of(" \t", p);
    const auto v = leeNumeroRegional(linea.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p), '.');
    return v && *v != 0;
}
}  // namespace

VerticesList leeList(const Lineas& texto) {
    VerticesList r;
    std::size_t entidades = 0, identificadores = 0, centros = 0, curvaturas = 0;
    for (std::string_view linea : texto) {
        const std::size_t x = linea.find("X=");
        // The label is what comes before the first "X=" (the whole line without one).
        const std::string etiqueta = minusculas(std::string_view(linea).substr(0, x));
        if (contiene(etiqueta, {"layer:", "capa:"})) ++entidades;
        if (contiene(etiqueta, {"handle =", "identificador ="})) ++identificadores;
        // A centre has coordinates of its own, which would otherwise be added as a vertex.
        if (contiene(etiqueta, {"center", "centro"})) {
            ++centros;
            continue;
        }
        if (contiene(etiqueta, {"bulge", "curvatura"})) {
            std::size_t p = etiqueta.find("bulge"), largo = 5;
            if (p == std::string::npos) p = etiqueta.find("curvatura"), largo = 9;
            if (numeroNoNulo(std::string_view(linea).substr(p + largo))) ++curvaturas;
            continue;
        }
        if (x == std::string::npos || contiene(etiqueta, {"extrusion", "extrusión", "radius", "radio", "angle",
                                                          "ángulo", "normal"}))
            continue;
        // Both columns grow together, so they stay the same length even when a line has no "Y="
        // and adds an empty value.
        r.MX.push_back(valorTras(linea, "X="));
        r.MY.push_back(valorTras(linea, "Y="));
    }
    // One entity may show both a layer and a handle, so the larger count is taken, not the sum: 1
    // and 1 is one entity.
    entidades = std::max(entidades, identificadores);
    if (entidades > 1)
        throw Error("El texto LIST tiene " + std::to_string(entidades) +
                    " entidades; debe ser el de una sola polilínea: copie solo el LIST de la construcción que edita.");
    // Likewise, 2 centres and 2 curvatures are 2 arcs, not 4.
    r.arcos = std::max(centros, curvaturas);
    return r;
}

std::string avisoArcosList(std::size_t arcos) {
    if (arcos == 0) return "";
    // One arc reads "se ha tomado como tramo recto", two read "se han tomado como tramos rectos".
    return "El texto LIST tiene " + std::to_string(arcos) + (arcos == 1 ? " arco" : " arcos") +
           ", que se ha" + (arcos == 1 ? "" : "n") +
           " tomado como tramo" + (arcos == 1 ? "" : "s") +
           " recto" + (arcos == 1 ? "" : "s") +
           " entre sus vértices. Si la curva importa, cargue la polilínea desde el dibujo DXF, que convierte los "
           "arcos en vértices.";
}

bool importaList(const Lineas& texto, Lineas& MX, Lineas& MY, Prompts& prompts) {
    VerticesList v;
    try {
        v = leeList(texto);
    } catch (const Error& e) {
        prompts.message(e.what());
        return false;
    }
    if ((!MX.empty() || !MY.empty()) && !prompts.confirm(preguntaSobrescribirList)) return false;
    MX = std::move(v.MX);
    MY = std::move(v.MY);
    if (v.arcos > 0) prompts.message(avisoArcosList(v.arcos));
    return true;
}

}  // namespace gml
