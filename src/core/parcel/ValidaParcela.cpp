// The parcel editor's outline as the validator's model, and its checks.
#include "parcel/ValidaParcela.h"

#include "coords/Numeros.h"
#include "validacion/Modelo.h"

namespace gml {

using namespace validacion;

InformeValidacion validaParcela(const FormParcela& f, char separador, std::vector<Punto>* vertices, bool* valida) {
    InformeValidacion inf;
    Modelo m;
    compruebaHuso(f.CBHuso, m, inf);
    Elemento e;
    e.clase = Elemento::Parcela;
    e.etiqueta = "Contorno";
    const std::size_t prestados = vertices ? vertices->size() : 0;
    bool tomados = false;
    if (auto a = anilloDeColumnas(f.MX, f.MY, separador, -1, "Contorno", 0, inf, vertices, &tomados)) {
        Poligono p;
        p.exterior = std::move(*a);
        // The holes, each under its name in the ring box.
        for (std::size_t k = 0; k < f.huecos.size(); ++k)
            if (auto h = anilloDeColumnas(f.huecos[k].MX, f.huecos[k].MY, separador, -1,
                                          "Hueco " + std::to_string(k + 1), static_cast<int>(k) + 1, inf);
                h && !h->puntos.empty())
                p.interiores.push_back(std::move(*h));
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
    const bool valido = !compruebaModelo(m, inf).empty();
    if (valida) *valida = valido;
    return inf;
}

}  // namespace gml
