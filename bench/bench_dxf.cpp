// Speed of the DXF scan on a drawing of more than 100 MB, generated at run time
// in a temporary folder, beside the time `wc -l` takes to count the lines of the
// same file (the limit of reading it line by line).
//
//   BM_PolilineasDxf  the building editor's scan: every polyline collected, each
//                     one handed over at the next polyline
//   BM_BuscaHatchDxf  the parcel editor's scan when the hatch is the last entity:
//                     the whole file is searched
//   BM_WcL            `wc -l` on the same file
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "coords/Dxf.h"
#include "coords/Numeros.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kTamanoMinimo = 110u * 1000 * 1000;

// A drawing made of closed polylines of 40 vertices around UTM coordinates,
// with the group codes a CAD program writes, and one hatch at the end.
class Dibujo {
public:
    Dibujo() {
        carpeta_ = fs::temp_directory_path() / ("bench_dxf_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
        ruta_ = (carpeta_ / "grande.dxf").string();
        std::ofstream f(ruta_, std::ios::binary);
        f << "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1024\r\n  0\r\nENDSEC\r\n"
             "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
        std::string bloque;
        std::uintmax_t escrito = 0;
        long handle = 0x100;
        for (long n = 0; escrito < kTamanoMinimo; ++n) {
            bloque.clear();
            bloque += "  0\r\nLWPOLYLINE\r\n  5\r\n" + std::to_string(handle++) +
                      "\r\n100\r\nAcDbEntity\r\n  8\r\nEDIFICIOS\r\n100\r\nAcDbPolyline\r\n 90\r\n40\r\n 70\r\n1\r\n 43\r\n0.0\r\n";
            for (int v = 0; v < 40; ++v) {
                const double x = 447000.5 + (n % 1000) * 10.0 + v * 0.123456;
                const double y = 4078000.5 + (n / 1000) * 10.0 + v * 0.654321;
                bloque += " 10\r\n" + gml::textoNumeroPunto(x) + "\r\n 20\r\n" + gml::textoNumeroPunto(y) + "\r\n";
            }
            f << bloque;
            escrito += bloque.size();
        }
        f << "  0\r\nHATCH\r\n  5\r\nFFFF\r\n100\r\nAcDbHatch\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n"
             " 10\r\n447000.12345\r\n 20\r\n4078000.12345\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        f.close();
        bytes_ = static_cast<std::int64_t>(fs::file_size(ruta_));
    }
    ~Dibujo() {
        std::error_code ec;
        fs::remove_all(carpeta_, ec);
    }
    const std::string& ruta() const { return ruta_; }
    std::int64_t bytes() const { return bytes_; }

private:
    fs::path carpeta_;
    std::string ruta_;
    std::int64_t bytes_ = 0;
};

Dibujo* elDibujo = nullptr;
Dibujo& dibujo() { return *elDibujo; }

void informa(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * dibujo().bytes());
    state.counters["MB"] = static_cast<double>(dibujo().bytes()) / 1e6;
}

void BM_PolilineasDxf(benchmark::State& state) {
    std::size_t polilineas = 0, vertices = 0;
    for (auto _ : state) {
        std::ifstream f = gml::abreDxf(dibujo().ruta());
        gml::Lineas mx, my;
        polilineas = 1;
        vertices = 0;
        gml::escaneaDxf(f, gml::entidadPolilinea, mx, my, [&](gml::Lineas& x, gml::Lineas& y) {
            ++polilineas;
            vertices += x.size();
            x.clear();
            y.clear();
        });
        vertices += mx.size();
        benchmark::DoNotOptimize(vertices);
    }
    informa(state);
    state.counters["polilineas"] = static_cast<double>(polilineas);
    state.counters["vertices"] = static_cast<double>(vertices);
}

void BM_BuscaHatchDxf(benchmark::State& state) {
    for (auto _ : state) {
        gml::Lineas mx, my;
        gml::cargaHatchDxf(dibujo().ruta(), mx, my);
        if (mx.size() != 1) state.SkipWithError("el sombreado no se ha leído");
        benchmark::DoNotOptimize(mx);
    }
    informa(state);
}

void BM_WcL(benchmark::State& state) {
    const std::string orden = "wc -l '" + dibujo().ruta() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(orden.c_str()) != 0) state.SkipWithError("wc -l ha fallado");
    informa(state);
}

}  // namespace

BENCHMARK(BM_PolilineasDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_BuscaHatchDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_WcL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Dibujo d;  // written once, before any timing; removed at the end
    elDibujo = &d;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
