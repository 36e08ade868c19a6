// Columns of coordinates as rings of the validator's model, taken as the
// writers take them; the zone box; the checks of a whole model.
#include <algorithm>

#include "app/Textos.h"
#include "coords/Numeros.h"
#include "validacion/Modelo.h"
#include "validacion/Validacion.h"

namespace gml {

std::optional<double> validacion::leeCoordenada(std::string_view texto, char separador) {
    // The usual coordinate, without a comma or blanks, as the full reading reads it.
    if (const auto v = leeDecimalSencillo(texto, '.')) return v;
    std::string copia;
    if (const auto c = texto.find(','); c != std::string_view::npos) {
        copia.assign(texto);
        copia[c] = '.';
        texto = copia;
    }
    if (auto v = leeNumeroRegional(texto, '.')) return v;
    return leeNumeroRegional(texto, separador);
}

namespace validacion {

namespace {

// A ring as the writers write it: closed.
void cierra(Anillo& a) {
    if (!a.puntos.empty() && (a.puntos.front().x != a.puntos.back().x || a.puntos.front().y != a.puntos.back().y))
        a.puntos.push_back(a.puntos.front());
}

}  // namespace

std::optional<Anillo> anilloDeColumnas(const Lineas& X, const Lineas& Y, char separador, int construccion,
                                       const std::string& etiqueta, int indice, InformeValidacion& inf,
                                       std::vector<Vertice>* prestados, bool* tomados) {
    Anillo a;
    a.construccion = construccion;
    a.etiqueta = etiqueta;
    a.indice = indice;
    const std::size_t nx = lineasNoVacias(X), ny = lineasNoVacias(Y);
    if (prestados && nx == X.size() && ny == Y.size() && nx == ny && prestados->size() == nx) {
        a.puntos.swap(*prestados);
        cierra(a);
        *tomados = true;
        return a;
    }
    if (nx != ny) {
        anade(inf, Gravedad::Error, lugarDe(a, -1, ""),
              "Hay " + textos::cuenta(nx, "coordenada X", "coordenadas X") + " y " +
                  textos::cuenta(ny, "coordenada Y", "coordenadas Y") + ": debe haber el mismo número.");
        return std::nullopt;
    }
    a.puntos.reserve(nx + 1);
    // The two columns walked side by side, each skipping its own empty lines.
    for (std::size_t i = 0, ix = 0, iy = 0; i < nx; ++i, ++ix, ++iy) {
        while (X[ix].empty()) ++ix;
        while (Y[iy].empty()) ++iy;
        const auto vx = leeCoordenada(X[ix], separador);
        const auto vy = vx ? leeCoordenada(Y[iy], separador) : std::nullopt;
        if (!vy) {
            std::string malo(vx ? Y[iy] : X[ix]);
            if (auto c = malo.find(','); c != std::string::npos) malo[c] = '.';
            anade(inf, Gravedad::Error, lugarDe(a, static_cast<int>(i), ""), "La coordenada \"" + malo + "\" no es un número.");
            return std::nullopt;
        }
        a.puntos.push_back({*vx, *vy});
    }
    cierra(a);
    return a;
}

void compruebaHuso(const std::string& huso, Modelo& m, InformeValidacion& inf) {
    if (huso == "28" || huso == "29" || huso == "30" || huso == "31") {
        m.huso = std::stoi(huso);
        m.epsg = codigoEPSG(huso);
        return;
    }
    Lugar l;
    l.etiqueta = "Huso";
    anade(inf, Gravedad::Error, l,
          "El huso \"" + huso + "\" no es válido: escriba 28 (Canarias), 29, 30 o 31. Si guarda así, el archivo dirá EPSG " +
              codigoEPSG(huso) + ".");
}

std::vector<const Poligono*> compruebaModelo(const Modelo& m, InformeValidacion& inf) {
    auto validos = compruebaGeometria(m, inf);
    compruebaPlausibilidad(m, inf);
    return validos;
}

}  // namespace validacion

}  // namespace gml
