// The editors' outlines as the validator's model: the parcel's columns and the
// building's list of constructions, taken as the writers take them.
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

namespace {

using namespace validacion;

// How many lines of a column the writers keep: the empty ones go.
// A ring as the writers write it: closed.
void cierra(Anillo& a) {
    if (!a.puntos.empty() && (a.puntos.front().x != a.puntos.back().x || a.puntos.front().y != a.puntos.back().y))
        a.puntos.push_back(a.puntos.front());
}

// The vertices of two columns, closed; a text that is not a number is reported.
// `prestados`: the same columns already read, one vertex per line; when they
// match, the ring takes them over (no copy) and `*tomados` is set: the caller
// gives them back with `devuelve`.
std::optional<Anillo> anilloDe(const Lineas& X, const Lineas& Y, char separador, int construccion,
                               const std::string& etiqueta, int indice, InformeValidacion& inf,
                               std::vector<Vertice>* prestados = nullptr, bool* tomados = nullptr) {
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

// The zone box: 28 to 31 only. Sets the model's zone and code.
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

// Returns the surfaces found valid.
std::vector<const Poligono*> termina(Modelo& m, InformeValidacion& inf) {
    auto validos = compruebaGeometria(m, inf);
    compruebaPlausibilidad(m, inf);
    return validos;
}

std::string nombreEdificacion(const std::string& nombre, int k) {
    return "Edificación " + std::to_string(k + 1) + (nombre.empty() ? "" : " (" + nombre + ")");
}

}  // namespace

InformeValidacion validaParcela(const FormParcela& f, char separador, std::vector<Punto>* vertices, bool* valida) {
    InformeValidacion inf;
    Modelo m;
    compruebaHuso(f.CBHuso, m, inf);
    Elemento e;
    e.clase = Elemento::Parcela;
    e.etiqueta = "Contorno";
    const std::size_t prestados = vertices ? vertices->size() : 0;
    bool tomados = false;
    if (auto a = anilloDe(f.MX, f.MY, separador, -1, "Contorno", 0, inf, vertices, &tomados)) {
        Poligono p;
        p.exterior = std::move(*a);
        e.poligonos.push_back(std::move(p));
    }
    std::string sup = f.ESup;
    if (auto c = sup.find(','); c != std::string::npos) sup[c] = '.';
    if (auto v = leeNumeroRegional(sup, '.')) e.superficie = *v;
    m.elementos.push_back(std::move(e));
    // The caller's vertices go back as they came, without the closing one the
    // ring may have added, whatever happens in the checks.
    struct Devuelve {
        Modelo& m;
        std::vector<Punto>* vertices;
        std::size_t n;
        ~Devuelve() {
            if (!vertices) return;
            std::vector<Vertice>& puntos = m.elementos.front().poligonos.front().exterior.puntos;
            puntos.resize(n);
            vertices->swap(puntos);
        }
    } devuelve{m, tomados ? vertices : nullptr, prestados};
    const bool valido = !termina(m, inf).empty();
    if (valida) *valida = valido;
    return inf;
}

InformeValidacion validaEdificio(const FormEdificio& f, const Edificaciones& lista, int elemActual, char separador) {
    InformeValidacion inf;
    Modelo m;
    compruebaHuso(f.CBHuso, m, inf);
    // The construction in the editor as the editor shows it; the others as listed.
    struct Construccion {
        const std::string &nombre, &tipo, &e_i;
        const Lineas &x, &y;
    };
    auto construccion = [&](int k) {
        if (k == elemActual) return Construccion{f.editor.EArchivoDXF, f.editor.CBTipo, f.editor.CBIE, f.editor.MX, f.editor.MY};
        const EdifProp& c = lista[static_cast<std::size_t>(k)];
        return Construccion{c.nombre, c.tipo, c.e_i, c.coorx, c.coory};
    };
    Elemento e;
    e.clase = Elemento::Edificio;
    e.etiqueta = "Edificio";
    auto anillo = [&](int k, int indice) {
        const Construccion c = construccion(k);
        return anilloDe(c.x, c.y, separador, k, nombreEdificacion(c.nombre, k), indice, inf);
    };
    // The writer's walk: an exterior ring and the interior rings after it; pools apart.
    const int n = static_cast<int>(lista.size());
    e.poligonos.reserve(lista.size());
    for (int k = 0; k < n;) {
        const Construccion c = construccion(k);
        const bool piscina = c.tipo == "Piscina";
        if (!piscina && c.e_i != "Exterior") {
            ++k;
            continue;
        }
        std::optional<Anillo> exterior = anillo(k, 0);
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
    termina(m, inf);
    return inf;
}

}  // namespace gml
