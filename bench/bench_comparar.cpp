// The comparison with the cadastre on a block of parcels: a grid of cadastral
// parcels sharing their sides (8 vertices each, as neighbours share corners
// and the middles of their sides), against new parcels that repeat them with
// one vertex in ten moved 3 cm. Every parcel meets only its neighbours
// through the tree of envelopes, so the time grows with the parcels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "validacion/Comparacion.h"

namespace {

std::vector<gml::ParcelaComparada> rejilla(int n, bool nuevas) {
    std::vector<gml::ParcelaComparada> v;
    const int porFila = 40;
    const double ancho = 25, alto = 40;
    for (int i = 0; i < n; ++i) {
        const double x0 = 440000 + (i % porFila) * ancho, y0 = 4470000 + (i / porFila) * alto;
        gml::ParcelaComparada p;
        p.referencia = "REF" + std::to_string(i);
        p.huso = "30";
        p.superficie = ancho * alto;
        std::vector<gml::Punto> r = {{x0, y0},
                                     {x0, y0 + alto / 2},
                                     {x0, y0 + alto},
                                     {x0 + ancho / 2, y0 + alto},
                                     {x0 + ancho, y0 + alto},
                                     {x0 + ancho, y0 + alto / 2},
                                     {x0 + ancho, y0},
                                     {x0 + ancho / 2, y0},
                                     {x0, y0}};
        if (nuevas && i % 10 == 5) r[3].y += 0.03;  // the middle of the top side, into the neighbour
        p.superficies.push_back({std::move(r), {}});
        v.push_back(std::move(p));
    }
    return v;
}

void BM_Comparar(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const auto catastro = rejilla(n, false), nuevas = rejilla(n, true);
    for (auto _ : estado) {
        const gml::ResultadoComparacion r = gml::comparaConCatastro(nuevas, catastro, {});
        if (r.afectadas.size() != static_cast<std::size_t>(n)) estado.SkipWithError("faltan parcelas afectadas");
        benchmark::DoNotOptimize(r.informe.hallazgos.size());
    }
    estado.SetComplexityN(n);
}
BENCHMARK(BM_Comparar)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
