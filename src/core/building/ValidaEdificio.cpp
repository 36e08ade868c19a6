// The building editor's constructions as the validator's model, and their checks.
#include "building/ValidaEdificio.h"

#include "validacion/Modelo.h"

namespace gml {

using namespace validacion;

namespace {

// `k` counts from 0 and the label from 1: position 0 named "Casa" gives "Edificación 1 (Casa)".
std::string nombreEdificacion(const std::string& nombre, int k) {
    return "Edificación " + std::to_string(k + 1) + (nombre.empty() ? "" : " (" + nombre + ")");
}

}  // namespace

InformeValidacion validaEdificio(const FormEdificio& f, const Edificaciones& lista, int elemActual, char separador) {
    InformeValidacion inf;
    Modelo m;
    compruebaHuso(f.CBHuso, m, inf);
    auto construccion = [&](int k) { return construccionDe(f, lista, elemActual, k); };
    Elemento e;
    e.clase = Elemento::Edificio;
    e.etiqueta = "Edificio";
    auto anillo = [&](int k, int indice) {
        const Construccion c = construccion(k);
        return anilloDeColumnas(c.x, c.y, separador, k, nombreEdificacion(c.nombre, k), indice, inf);
    };
    // The writer's walk: an exterior ring and the interior rings after it; pools apart.
    const int n = static_cast<int>(lista.size());
    e.poligonos.reserve(lista.size());
    // The body advances `k`, since one exterior also consumes the interiors after it. Exterior,
    // Interior, Exterior gives two polygons, the first with one hole.
    for (int k = 0; k < n;) {
        const Construccion c = construccion(k);
        const bool piscina = c.tipo == "Piscina";
        // Reached by an interior whose exterior gave no ring, or that has none before it; it is
        // passed over without building its ring.
        if (!piscina && c.e_i != "Exterior") {
            ++k;
            continue;
        }
        std::optional<Anillo> exterior = anillo(k, 0);
        // Advancing before the test below keeps the loop from staying on an exterior without
        // points.
        ++k;
        if (!exterior || exterior->puntos.empty()) continue;
        Poligono p;
        p.piscina = piscina;
        p.exterior = std::move(*exterior);
        if (!piscina)
            for (int i = 1; k < n && construccion(k).e_i == "Interior"; ++k, ++i)
                if (auto a = anillo(k, i); a && !a->puntos.empty()) p.interiores.push_back(std::move(*a));
        e.poligonos.push_back(std::move(p));
    }
    m.elementos.push_back(std::move(e));
    compruebaModelo(m, inf);
    return inf;
}

}  // namespace gml
