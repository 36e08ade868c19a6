/*
 * Measures, checks and tidies a parcel's rings under one numbering: ring 0 is the pair MX/MY and
 * ring k is huecos[k - 1]. The loops over all rings therefore run up to and including
 * huecos.size(). Messages pass through PromptsAnillo or mensajeAnillo, which add the ring's name
 * once there are holes. The measuring functions take vertices already in numbers, so the columns
 * are tidied and checked before leeVertices reads them.
 */
#include "parcel/AnillosParcela.h"

#include <cmath>
#include <limits>

#include "app/Errores.h"
#include "coords/Columnas.h"
#include "coords/CompruebaNumeros.h"
#include "coords/Numeros.h"

namespace gml {

std::string nombreAnillo(std::size_t i) { return i == 0 ? "Contorno exterior" : "Hueco " + std::to_string(i); }

// The result refers into the form itself, so it must not outlive a change in the number of holes.
// With two holes, index 2 gives huecos[1] and index 3 throws.
ColumnasAnillo columnasAnillo(FormParcela& f, std::size_t i) {
    if (i == 0) return {f.MX, f.MY};
    if (i > f.huecos.size()) throw Error("Error. La parcela no tiene " + nombreAnillo(i) + ".");
    HuecoParcela& h = f.huecos[i - 1];
    return {h.MX, h.MY};
}

std::string mensajeAnillo(const FormParcela& f, std::size_t i, const std::string& mensaje) {
    if (f.huecos.empty()) return mensaje;
    return nombreAnillo(i) + ": " + mensaje;
}

void compruebaNumerosAnillos(const FormParcela& f) {
    compruebaNumerosColumnas(f.MX, f.MY);
    for (std::size_t k = 0; k < f.huecos.size(); ++k) {
        try {
            compruebaNumerosColumnas(f.huecos[k].MX, f.huecos[k].MY);
        } catch (const ErrorConversion& e) {
            // The exception is rebuilt with the same type, so callers that catch ErrorConversion
            // still do; a failure at k = 1 is reported as "Hueco 2".
            throw ErrorConversion(mensajeAnillo(f, k + 1, e.what()));
        }
    }
}

void limpiaAnillos(FormParcela& f, Prompts& prompts) {
    for (std::size_t i = 0; i <= f.huecos.size(); ++i) {
        const ColumnasAnillo c = columnasAnillo(f, i);
        PromptsAnillo p(prompts, f, i);
        limpiaComas(c.MX, c.MY, p);
        limpiaCoordenadas(c.MX, c.MY);
    }
}

bool compruebaAnillos(const FormParcela& f, Prompts& prompts) {
    for (std::size_t i = 0; i <= f.huecos.size(); ++i) {
        // The form is const here and columnasAnillo needs a mutable one, so the columns are picked
        // by hand.
        const Lineas& x = i == 0 ? f.MX : f.huecos[i - 1].MX;
        const Lineas& y = i == 0 ? f.MY : f.huecos[i - 1].MY;
        PromptsAnillo p(prompts, f, i);
        if (!compruebaColumnas(x, y, p)) return false;
    }
    return true;
}

void cierraHuecos(FormParcela& f, Prompts& prompts) {
    for (std::size_t k = 0; k < f.huecos.size(); ++k) {
        PromptsAnillo p(prompts, f, k + 1);
        cierraPoligono(f.huecos[k].MX, f.huecos[k].MY, p);
    }
}

std::vector<std::vector<Punto>> verticesHuecos(const FormParcela& f, char separador) {
    std::vector<std::vector<Punto>> r;
    r.reserve(f.huecos.size());
    for (const HuecoParcela& h : f.huecos) r.push_back(leeVertices(h.MX, h.MY, separador));
    return r;
}

double areaParcela(const std::vector<Punto>& exterior, const std::vector<std::vector<Punto>>& huecos) {
    double a = CalculaArea(exterior);
    for (const std::vector<Punto>& h : huecos) a -= CalculaArea(h);
    return a;
}

Punto centroideParcela(const std::vector<Punto>& exterior, const std::vector<std::vector<Punto>>& huecos) {
    const Punto c = CalculaCentroide(exterior);
    if (huecos.empty()) return c;
    // The centroid of the exterior's surface less those of the holes, each
    // weighted by its area.
    const double ae = CalculaArea(exterior);
    // Offsets are taken from the first vertex so that large map coordinates don't swamp the
    // products with rounding error. For a 10 x 10 square at the origin with a hole of area 4
    // centred on (8, 5), a = 96 and sx = 500 - 32 = 468, giving x = 4.875.
    double a = ae, sx = ae * (c.x - exterior.front().x), sy = ae * (c.y - exterior.front().y);
    for (const std::vector<Punto>& h : huecos) {
        if (h.size() < 3) continue;
        const double ah = CalculaArea(h);
        if (ah <= 0) continue;
        const Punto ch = CalculaCentroide(h);
        a -= ah;
        sx -= ah * (ch.x - exterior.front().x);
        sy -= ah * (ch.y - exterior.front().y);
    }
    // The limit is relative to the exterior's area, and the negated test also rejects NaN before
    // the division.
    if (!(a > ae * 1e-9))
        throw ErrorAritmetico("Error. No se puede calcular el centroide: los huecos ocupan toda la parcela.");
    return {exterior.front().x + sx / a, exterior.front().y + sy / a};
}

std::vector<Punto> calculaSuperficieParcela(FormParcela& f, char separador, Prompts& prompts) {
    if (f.huecos.empty()) return calculaSuperficie(f.MX, f.MY, f.ESup, separador, prompts);
    for (std::size_t i = 0; i <= f.huecos.size(); ++i) {
        const ColumnasAnillo c = columnasAnillo(f, i);
        limpiaCoordenadas(c.MX, c.MY);
    }
    // A failed check leaves ESup as it was, though the columns have already been tidied.
    if (!compruebaAnillos(f, prompts)) return {};
    std::vector<Punto> exterior = leeVertices(f.MX, f.MY, separador);
    const double area = areaParcela(exterior, verticesHuecos(f, separador));
    f.ESup = redondeaCadena(textoNumero(area, separador), 4);
    return exterior;
}

}  // namespace gml
