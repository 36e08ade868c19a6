// The validator on big buildings: a grid of square constructions touching
// their neighbours (the overlap check meets each one's neighbours through the
// tree of envelopes, never every pair), one pool in ten.
#include <benchmark/benchmark.h>

#include <string>

#include "building/ValidaEdificio.h"
#include "parcel/ValidaParcela.h"
#include "validacion/Validacion.h"

namespace {

gml::Edificaciones rejilla(int n) {
    gml::Edificaciones lista;
    lista.reserve(static_cast<std::size_t>(n));
    const int lado = 10, porFila = 300;
    for (int i = 0; i < n; ++i) {
        const int x0 = 440000 + (i % porFila) * lado, y0 = 4070000 + (i / porFila) * lado;
        auto t = [](int v) { return std::to_string(v); };
        const bool piscina = i % 10 == 9;
        const int m = piscina ? 2 : 0;  // a pool sits inside its cell
        lista.push_back({i + 1, "C" + std::to_string(i + 1), piscina ? "Piscina" : "Edificación", "Exterior",
                         {t(x0 + m), t(x0 + lado - m), t(x0 + lado - m), t(x0 + m)},
                         {t(y0 + m), t(y0 + m), t(y0 + lado - m), t(y0 + lado - m)}});
    }
    return lista;
}

void BM_ValidaEdificio(benchmark::State& estado) {
    const gml::Edificaciones lista = rejilla(static_cast<int>(estado.range(0)));
    gml::FormEdificio f;
    const gml::EdifProp& e = lista.front();
    f.editor = {e.nombre, e.tipo, e.e_i, e.coorx, e.coory};
    for (auto _ : estado) {
        const gml::InformeValidacion inf = gml::validaEdificio(f, lista, 0, '.');
        if (inf.hayErrores()) estado.SkipWithError("la rejilla no debería tener errores");
        benchmark::DoNotOptimize(inf.hallazgos.size());
    }
    estado.SetComplexityN(estado.range(0));
}
BENCHMARK(BM_ValidaEdificio)->Arg(1000)->Arg(10000)->Arg(84000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
