#include "coords/Medidas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Errores.h"
#include "app/Textos.h"
#include "coords/Columnas.h"
#include "coords/Numeros.h"

namespace gml {

namespace {
Punto vertice(const Lineas& MX, const Lineas& MY, std::size_t i, char separador) {
    if (i >= MY.size())
        throw Error("Error. Falta la coordenada Y de la línea " + std::to_string(i + 1) +
                    ": la columna Y tiene menos líneas que la X.");
    return {MiStrToFloat(MX[i], separador), MiStrToFloat(MY[i], separador)};
}
}  // namespace

std::vector<Punto> leeVertices(const Lineas& MX, const Lineas& MY, char separador) {
    std::vector<Punto> v;
    v.reserve(MX.size() + 1);  // room for a closing vertex
    for (std::size_t i = 0; i < MX.size(); ++i) v.push_back(vertice(MX, MY, i, separador));
    return v;
}

void anadeUltimoVertice(std::vector<Punto>& vertices, const Lineas& MX, const Lineas& MY, char separador) {
    if (!MX.empty()) vertices.push_back(vertice(MX, MY, MX.size() - 1, separador));
}

// Both measures are computed on coordinates taken relative to the first vertex:
// products of UTM eastings and northings (about 2e12) would leave a double only
// a few decimals and move the centroid by metres.
namespace {
struct Sumas {
    double dobleArea = 0;  // signed
    double cx = 0, cy = 0;
};

Sumas sumas(const std::vector<Punto>& v) {
    Sumas s;
    if (v.empty()) return s;
    const Punto o = v.front();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::size_t j = (i + 1 == v.size()) ? 0 : i + 1;
        const double xi = v[i].x - o.x, yi = v[i].y - o.y;
        const double xj = v[j].x - o.x, yj = v[j].y - o.y;
        const double f = xi * yj - xj * yi;
        s.dobleArea += f;
        s.cx += (xi + xj) * f;
        s.cy += (yi + yj) * f;
    }
    return s;
}
}  // namespace

double CalculaArea(const std::vector<Punto>& vertices) {
    return std::abs(sumas(vertices).dobleArea) / 2;
}

double CalculaArea(const Lineas& MX, const Lineas& MY, char separador) {
    return CalculaArea(leeVertices(MX, MY, separador));
}

Punto CalculaCentroide(const std::vector<Punto>& vertices) {
    const Sumas s = sumas(vertices);
    double extension = 0, magnitud = 0;
    for (const auto& p : vertices) {
        extension = std::max({extension, std::abs(p.x - vertices.front().x), std::abs(p.y - vertices.front().y)});
        magnitud = std::max({magnitud, std::abs(p.x), std::abs(p.y)});
    }
    // The rounding of the relative coordinates bounds what an area can tell from
    // zero: below that the vertices lie on one line and there is no centroid.
    const double tolerancia =
        8.0 * static_cast<double>(vertices.size()) * extension * magnitud * std::numeric_limits<double>::epsilon();
    if (vertices.empty() || std::abs(s.dobleArea) <= tolerancia)
        throw ErrorAritmetico(
            "Error. No se puede calcular el centroide: el polígono tiene área nula "
            "(todos sus vértices están alineados o repetidos).");
    return {vertices.front().x + s.cx / (3 * s.dobleArea), vertices.front().y + s.cy / (3 * s.dobleArea)};
}

Punto CalculaCentroide(const Lineas& MX, const Lineas& MY, char separador) {
    return CalculaCentroide(leeVertices(MX, MY, separador));
}

std::vector<Punto> calculaSuperficie(Lineas& MX, Lineas& MY, std::string& ESup, char separador, Prompts& prompts) {
    limpiaCoordenadas(MX, MY);
    if (!compruebaColumnas(MX, MY, prompts)) return {};
    std::vector<Punto> vertices = leeVertices(MX, MY, separador);
    ESup = redondeaCadena(textoNumero(CalculaArea(vertices), separador), 4);
    return vertices;
}

}  // namespace gml
