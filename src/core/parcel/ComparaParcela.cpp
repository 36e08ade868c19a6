/*
 * Turns the form into a ParcelaComparada with a single surface, passing each ring through anillo,
 * which works on copies so the editor's text stays unchanged.
 */
#include "parcel/ComparaParcela.h"

#include "app/Errores.h"
#include "coords/Columnas.h"
#include "coords/Numeros.h"
#include "validacion/Validacion.h"

namespace gml {

namespace {

std::vector<Punto> anillo(Lineas X, Lineas Y, char separador, const std::string& nombre) {
    limpiaCoordenadas(X, Y);
    auto p = verticesDe(X, Y, separador);
    if (!p)
        throw Error("Error. Las coordenadas de " + nombre +
                    " no se pueden comparar: hay un valor que no es un número o las columnas X e Y no tienen las "
                    "mismas líneas.");
    // Closure is tested by exact equality, so a repeated first vertex is not added twice.
    if (!p->empty() && (p->front().x != p->back().x || p->front().y != p->back().y)) p->push_back(p->front());
    return std::move(*p);
}

}  // namespace

ParcelaComparada parcelaComparadaDe(const FormParcela& f, char separador) {
    ParcelaComparada p;
    p.referencia = f.ERefCatas;
    p.huso = f.CBHuso;
    std::string sup = f.ESup;
    // Only the first comma changes: "250,75" is read as "250.75", whatever separator the
    // coordinates use.
    if (auto c = sup.find(','); c != std::string::npos) sup[c] = '.';
    p.superficie = leeNumeroRegional(quitaBlancos(sup), '.');
    SuperficieComparada s;
    s.exterior = anillo(f.MX, f.MY, separador, "la parcela");
    // Rings are closed by now, so a triangle counts four points. A shorter exterior is an error,
    // while a shorter hole is left out below.
    if (s.exterior.size() < 4) throw Error("Error. La parcela necesita al menos 3 vértices para compararla con el catastro.");
    for (std::size_t i = 0; i < f.huecos.size(); ++i) {
        auto h = anillo(f.huecos[i].MX, f.huecos[i].MY, separador, "el hueco " + std::to_string(i + 1));
        if (h.size() >= 4) s.huecos.push_back(std::move(h));
    }
    p.superficies.push_back(std::move(s));
    return p;
}

}  // namespace gml
