// Speed of the DXF reader on a drawing of more than 100 MB, generated at run
// time in a temporary folder, beside the time `wc -l` takes to count the lines
// of the same file (the limit of reading it line by line).
//
//   BM_SombreadoDxf   the parcel editor's reading: the hatch, which is the last
//                     entity, so the whole file is read; the polylines counted
//   BM_LeePolilineasDxf the polylines read as points alone, no text
//   BM_PolilineasDxf  the building editor's reading: every polyline kept as
//                     columns of text written as it is read, one construction each
//   BM_ColumnasSinLeer the same columns of text made without reading anything
//                     (a fixed coordinate in each line): what holding the
//                     result alone costs, the floor of BM_PolilineasDxf
//   BM_WcL            `wc -l` on the same file
//
// Each runs 5 times; at the end the medians are compared: the speed of each
// reading as a fraction of the speed of `wc -l` (goals: the hatch at least
// 0.5, the polylines at least 0.25), by wall time and by processor time (this
// process's for the readings, the child's for `wc -l`: on a loaded machine the
// wall time also counts waiting for a processor), and the memory peak of the
// process after each reading (bounded by what is kept: the hatch reading keeps
// almost nothing).
//
// GML_BENCH_MB=N writes a drawing of N MB instead (for a profiler's run).
//
// Where the kernel gives huge pages only on request (transparent_hugepage
// "madvise"), most of what the columns cost beyond reading is the kernel's:
// one page fault per 4 KB of text kept. GLIBC_TUNABLES=glibc.malloc.hugetlb=1
// has malloc ask for huge pages, which shows the reading without that floor.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "coords/Numeros.h"
#include "dxf/ImportaDxf.h"

namespace fs = std::filesystem;

namespace {

std::uintmax_t tamanoMinimo() {
    const char* mb = std::getenv("GML_BENCH_MB");
    const long n = mb ? std::atol(mb) : 0;
    return static_cast<std::uintmax_t>(n > 0 ? n : 110) * 1000 * 1000;
}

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
        const std::uintmax_t minimo = tamanoMinimo();
        for (long n = 0; escrito < minimo; ++n, ++polilineas_) {
            bloque.clear();
            bloque += "  0\r\nLWPOLYLINE\r\n  5\r\n" + std::to_string(handle++) +
                      "\r\n100\r\nAcDbEntity\r\n  8\r\nEDIFICIOS\r\n100\r\nAcDbPolyline\r\n 90\r\n40\r\n 70\r\n1\r\n 43\r\n0.0\r\n";
            for (int v = 0; v < kVertices; ++v) {
                const double x = 447000.5 + (n % 1000) * 10.0 + v * 0.123456;
                const double y = 4078000.5 + (n / 1000) * 10.0 + v * 0.654321;
                bloque += " 10\r\n" + gml::textoNumeroPunto(x) + "\r\n 20\r\n" + gml::textoNumeroPunto(y) + "\r\n";
            }
            f << bloque;
            escrito += bloque.size();
        }
        f << "  0\r\nHATCH\r\n  5\r\nFFFF\r\n100\r\nAcDbHatch\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n"
             "  2\r\nSOLID\r\n 70\r\n1\r\n 71\r\n0\r\n 91\r\n1\r\n 92\r\n7\r\n 72\r\n0\r\n 73\r\n1\r\n 93\r\n4\r\n"
             " 10\r\n447000.12345\r\n 20\r\n4078000.12345\r\n 10\r\n447100.5\r\n 20\r\n4078000.5\r\n"
             " 10\r\n447100.5\r\n 20\r\n4078100.5\r\n 10\r\n447000.5\r\n 20\r\n4078100.5\r\n 97\r\n0\r\n"
             " 75\r\n1\r\n 76\r\n1\r\n 98\r\n1\r\n 10\r\n447050.0\r\n 20\r\n4078050.0\r\n"
             "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        f.close();
        bytes_ = static_cast<std::int64_t>(fs::file_size(ruta_));
    }
    ~Dibujo() {
        std::error_code ec;
        fs::remove_all(carpeta_, ec);
    }
    const std::string& ruta() const { return ruta_; }
    std::int64_t bytes() const { return bytes_; }
    std::size_t polilineas() const { return polilineas_; }
    static constexpr int kVertices = 40;  // of each polyline

private:
    std::size_t polilineas_ = 0;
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

double picoMB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

void BM_SombreadoDxf(benchmark::State& state) {
    for (auto _ : state) {
        const gml::ParcelaDxf p = gml::parcelaDeDibujo(gml::leeDibujoDxf(dibujo().ruta(), gml::dxf::Sombreados));
        if (p.MX.size() != 4) state.SkipWithError("el sombreado no se ha leído");
        benchmark::DoNotOptimize(p);
    }
    informa(state);
    state.counters["pico_MB"] = picoMB();
}

// The reading alone: every polyline kept as points, not yet written as text.
void BM_LeePolilineasDxf(benchmark::State& state) {
    for (auto _ : state) {
        const gml::dxf::Dibujo d = gml::leeDibujoDxf(dibujo().ruta(), gml::dxf::Polilineas);
        benchmark::DoNotOptimize(d.polilineas.data());
    }
    informa(state);
    state.counters["pico_MB"] = picoMB();
}

void BM_PolilineasDxf(benchmark::State& state) {
    std::size_t polilineas = 0, vertices = 0;
    for (auto _ : state) {
        const auto partes = gml::polilineasDeDibujo(gml::leeDibujoDxf(dibujo().ruta(), gml::dxf::Columnas));
        polilineas = partes.size();
        vertices = 0;
        for (const auto& p : partes) vertices += p.first.size();
        benchmark::DoNotOptimize(vertices);
    }
    informa(state);
    state.counters["polilineas"] = static_cast<double>(polilineas);
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["pico_MB"] = picoMB();
}

void BM_ColumnasSinLeer(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::pair<gml::Lineas, gml::Lineas>> partes(dibujo().polilineas());
        for (auto& [x, y] : partes) {
            x.reserve(Dibujo::kVertices, 12 * Dibujo::kVertices);
            y.reserve(Dibujo::kVertices, 12 * Dibujo::kVertices);
            for (int v = 0; v < Dibujo::kVertices; ++v) {
                x.emplace_back("447123.4567");
                y.emplace_back("4078123.4567");
            }
        }
        benchmark::DoNotOptimize(partes.data());
    }
    informa(state);
    state.counters["pico_MB"] = picoMB();
}

// Processor time of the finished children, in ms.
double cpuHijosMs() {
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

void BM_WcL(benchmark::State& state) {
    const std::string orden = "wc -l '" + dibujo().ruta() + "' > /dev/null";
    const double antes = cpuHijosMs();
    for (auto _ : state)
        if (std::system(orden.c_str()) != 0) state.SkipWithError("wc -l ha fallado");
    informa(state);
    state.counters["cpu_hijo_ms"] = cpuHijosMs() - antes;
}

BENCHMARK(BM_SombreadoDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_LeePolilineasDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PolilineasDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ColumnasSinLeer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_WcL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// Keeps the median time of each benchmark to compare them at the end.
class Medianas : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms, cpu;
    std::map<std::string, double> pico;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.aggregate_name == "median") {
                ms[r.run_name.function_name] = r.GetAdjustedRealTime();
                const auto hijo = r.counters.find("cpu_hijo_ms");
                cpu[r.run_name.function_name] = hijo != r.counters.end() ? hijo->second.value : r.GetAdjustedCPUTime();
            }
            if (auto it = r.counters.find("pico_MB"); it != r.counters.end() && r.run_type == Run::RT_Iteration)
                pico[r.run_name.function_name] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Dibujo d;  // written once, before any timing; removed at the end
    elDibujo = &d;
    Medianas informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const double wc = informe.ms["BM_WcL"], wcCpu = informe.cpu["BM_WcL"];
    std::cout << "\nDibujo de " << d.bytes() / 1000000 << " MB; medianas de 5 (ms): wc -l " << wc
              << " de reloj, " << wcCpu << " de procesador\n";
    const struct { const char* nombre; const char* que; double objetivo; } lecturas[] = {
        {"BM_SombreadoDxf", "sombreado (parcela)", 0.5},
        {"BM_LeePolilineasDxf", "polilíneas leídas como puntos", 0.25},
        {"BM_PolilineasDxf", "polilíneas en columnas de texto (edificio)", 0.25},
        {"BM_ColumnasSinLeer", "sólo las columnas de texto, sin leer (suelo del edificio)", 0},
    };
    for (const auto& l : lecturas) {
        const double t = informe.ms[l.nombre], c = informe.cpu[l.nombre];
        if (t <= 0 || wc <= 0) continue;
        std::cout << "  " << l.que << ": " << t << " ms, velocidad " << wc / t << " × la de wc -l";
        if (c > 0 && wcCpu > 0) std::cout << " (de procesador: " << c << " ms, " << wcCpu / c << " ×)";
        if (l.objetivo > 0) std::cout << " (objetivo ≥ " << l.objetivo << ")";
        std::cout << ", pico de memoria del proceso " << informe.pico[l.nombre] << " MB\n";
    }
    benchmark::Shutdown();
    return 0;
}
