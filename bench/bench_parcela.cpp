// The parcel commands of the batch tool, run as a surveyor runs them, on
// outlines of 10,000 to 1,280,000 vertices generated here:
//   - `parcela` (write), `leer` (read) and `vista` (preview): each doubling of
//     the vertices costs at most 2.2 times the size before, in processor time
//     (user and system: steadier than the wall time on a shared machine);
//   - `parcela` then `leer` of 100,000 vertices within 5 times `xmllint --noout`
//     of the written file, of 1,000,000 vertices within 15 times, in processor
//     time again (xmllint is given --huge, without which it refuses text nodes
//     of over 10 MB);
//   - the peak memory of each command at most 3 times its largest input or
//     output file (checked from 100,000 vertices on: below that the few MB every
//     process needs to start outweigh the files);
//   - `agrupar` of 1,000 parcel files no slower than `xmllint --noout` of them.
// Run from the build folder: bench/bench_parcela (the batch tool is taken from
// runtime/ beside it, or from GML_CLI). GML_BENCH_REPETICIONES and
// GML_BENCH_TOPE change the runs per measure (at least 5) and the time after
// which a series stops (30 s); GML_BENCH_SOLO=agrupar measures the grouping alone,
// GML_BENCH_SOLO=xmllint only `parcela` + `leer` against xmllint (at 100,000 and
// 1,000,000 vertices, or only at GML_BENCH_VERTICES when it is set).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "Medida.h"

namespace {

using bench::Medida;

// A star-shaped outline of n vertices around a point of zone 30, coordinates
// with three decimals as a surveyor's instrument gives them, one "X Y" line
// each, CR LF.
void escribeCoordenadas(const std::string& ruta, long n) {
    std::ofstream f(ruta, std::ios::binary);
    char linea[64];
    for (long i = 0; i < n; ++i) {
        const double t = 2 * M_PI * static_cast<double>(i) / static_cast<double>(n);
        const double r = 500 + 20 * std::sin(7 * t) + (i % 2) * 0.5;
        const int len = std::snprintf(linea, sizeof linea, "%.3f %.3f\r\n", 450000 + r * std::cos(t),
                                      4400000 + r * std::sin(t));
        f.write(linea, len);
    }
}

struct Tamano {
    Medida parcela, leer, vista, xmllint;
    long coordenadasKb = 0, gmlKb = 0, textoKb = 0, svgKb = 0;
};

std::optional<Tamano> mideTamano(const bench::CarpetaTemporal& dir, long n) {
    const std::string cli = bench::herramienta();
    const std::string coords = dir / ("c" + std::to_string(n) + ".txt");
    const std::string gml = dir / ("p" + std::to_string(n) + ".gml");
    const std::string texto = dir / ("p" + std::to_string(n) + ".txt");
    const std::string svg = dir / ("p" + std::to_string(n) + ".svg");
    escribeCoordenadas(coords, n);
    Tamano t;
    auto parcela = bench::mideProceso({cli, "parcela", coords, "-o", gml, "--ref", "BENCH" + std::to_string(n)});
    if (!parcela) return std::nullopt;
    auto leer = bench::mideProceso({cli, "leer", gml}, texto);
    auto vista = bench::mideProceso({cli, "vista", gml, "-o", svg, "--superficie"});
    auto xmllint = bench::mideProceso({"xmllint", "--noout", "--huge", gml});
    if (!leer || !vista || !xmllint) return std::nullopt;
    t.parcela = *parcela;
    t.leer = *leer;
    t.vista = *vista;
    t.xmllint = *xmllint;
    t.coordenadasKb = bench::tamanoKb(coords);
    t.gmlKb = bench::tamanoKb(gml);
    t.textoKb = bench::tamanoKb(texto);
    t.svgKb = bench::tamanoKb(svg);
    std::filesystem::remove(coords);
    std::filesystem::remove(texto);
    std::filesystem::remove(svg);
    std::filesystem::remove(gml);
    std::fprintf(stderr, "  %ld vértices medidos\n", n);
    return t;
}

// The outline whose peaks are taken for the program's own size.
constexpr int kVerticesBase = 16;

// Peak memory against the largest file a command reads or writes.
double razonMemoria(const Medida& m, long entradaKb, long salidaKb) {
    return static_cast<double>(m.picoKb) / static_cast<double>(std::max(entradaKb, salidaKb));
}

// `base`: the same commands on an outline of a few vertices, whose peak is
// the program's own size (code, libraries, buffers); shown beside each ratio,
// the ratio of what the command takes above it. That one is judged: the
// program's own 4-5 MB are more than twice a 2 MB file by themselves.
bool informaMemoria(const std::vector<std::pair<long, Tamano>>& medidos, const std::optional<Tamano>& base) {
    std::printf("\nMemoria máxima frente al mayor archivo de entrada o salida (lo que toma por encima de lo propio "
                "del programa, como mucho 3 veces)\n");
    if (base)
        std::printf("  lo propio del programa (pico con %d vértices): parcela %.1f MB, leer %.1f MB, vista %.1f MB; "
                    "entre corchetes, la razón de lo que cada orden toma por encima de eso\n",
                    kVerticesBase, base->parcela.picoKb / 1024.0, base->leer.picoKb / 1024.0,
                    base->vista.picoKb / 1024.0);
    std::printf("  %10s %36s %36s %36s\n", "vértices", "parcela pico MB (razón) [encima]", "leer pico MB (razón) [encima]",
                "vista pico MB (razón) [encima]");
    auto encima = [](const Medida& m, const Medida* b, long entradaKb, long salidaKb) {
        Medida resto = m;
        if (b) resto.picoKb -= b->picoKb;
        return razonMemoria(resto, entradaKb, salidaKb);
    };
    bool cumple = true;
    for (const auto& [n, t] : medidos) {
        const double rp = razonMemoria(t.parcela, t.coordenadasKb, t.gmlKb);
        const double rl = razonMemoria(t.leer, t.gmlKb, t.textoKb);
        const double rv = razonMemoria(t.vista, t.gmlKb, t.svgKb);
        const double ep = encima(t.parcela, base ? &base->parcela : nullptr, t.coordenadasKb, t.gmlKb);
        const double el = encima(t.leer, base ? &base->leer : nullptr, t.gmlKb, t.textoKb);
        const double ev = encima(t.vista, base ? &base->vista : nullptr, t.gmlKb, t.svgKb);
        std::printf("  %10ld %18.1f (%5.2f) [%5.2f] %18.1f (%5.2f) [%5.2f] %18.1f (%5.2f) [%5.2f]%s\n", n,
                    t.parcela.picoKb / 1024.0, rp, ep, t.leer.picoKb / 1024.0, rl, el, t.vista.picoKb / 1024.0, rv, ev,
                    n < 100000 ? "  (no cuenta)" : "");
        if (n >= 100000 && std::max({ep, el, ev}) > 3) cumple = false;
    }
    std::printf("  %s\n", bench::veredicto(cumple));
    return cumple;
}

bool informaXmllint(long n, const Tamano& t, double limite) {
    const double r = (t.parcela.cpu + t.leer.cpu) / t.xmllint.cpu;
    const bool cumple = r <= limite && t.parcela.completa && t.leer.completa;
    std::printf("  %8ld vértices (GML de %.1f MB), CPU: parcela %.1f ms + leer %.1f ms, xmllint %.1f ms: %.2f veces "
                "(como mucho %.0f) %s\n",
                n, t.gmlKb / 1024.0, t.parcela.cpu * 1000, t.leer.cpu * 1000, t.xmllint.cpu * 1000, r, limite,
                bench::veredicto(cumple));
    std::printf("  %8s (tiempo real: parcela %.1f ms + leer %.1f ms, xmllint %.1f ms: %.2f veces)\n", "",
                t.parcela.segundos * 1000, t.leer.segundos * 1000, t.xmllint.segundos * 1000,
                (t.parcela.segundos + t.leer.segundos) / t.xmllint.segundos);
    return cumple;
}

// `agrupar` of `n` parcel files written by `parcela`, in both ways, beside
// xmllint reading the same files in one process.
bool mideAgrupar(const bench::CarpetaTemporal& dir, int n) {
    const std::string cli = bench::herramienta();
    std::vector<std::string> archivos;
    for (int i = 0; i < n; ++i) {
        const std::string coords = dir / "a.txt";
        {
            std::ofstream f(coords, std::ios::binary);
            const int x = 400000 + (i % 100) * 20, y = 4400000 + (i / 100) * 20;
            f << x << ' ' << y << "\r\n"
              << x << ' ' << y + 10 << "\r\n"
              << x + 10 << ' ' << y + 10 << "\r\n"
              << x + 10 << ' ' << y << "\r\n";
        }
        archivos.push_back(dir / ("P" + std::to_string(i) + ".gml"));
        if (bench::ejecuta({cli, "parcela", coords, "-o", archivos.back(), "--ref", "P" + std::to_string(i)}).estado)
            return false;
    }
    auto orden = [&](std::vector<std::string> o) {
        o.insert(o.end(), archivos.begin(), archivos.end());
        return o;
    };
    // The three commands take turns, so that a change in the machine's load
    // falls on all of them alike.
    const std::vector<std::vector<std::string>> ordenes = {
        // (1,000 squares apart are a parcel of several pieces: an error the cadastre gives, saved anyway)
        orden({cli, "agrupar", "--forzar", "-o", dir / "u.gml", "--unica", "FINCA_1"}),
        orden({cli, "agrupar", "-o", dir / "c.gml", "--coleccion"}), orden({"xmllint", "--noout"})};
    std::vector<std::vector<double>> tiempos(3), cpus(3);
    for (int r = 0; r < bench::repeticiones(); ++r)
        for (std::size_t k = 0; k < ordenes.size(); ++k) {
            const bench::Proceso p = bench::ejecuta(ordenes[k]);
            if (p.estado != 0) {
                std::fprintf(stderr, "Ha fallado (salida %d): %s\n", p.estado, ordenes[k][0].c_str());
                return false;
            }
            tiempos[k].push_back(p.segundos);
            cpus[k].push_back(p.cpu);
        }
    const double xmllint = bench::mediana(tiempos[2]), xmllintCpu = bench::mediana(cpus[2]);
    bool cumple = true;
    std::printf("\nAgrupación de %d archivos frente a xmllint --noout de los mismos (%.1f ms; como mucho 1 vez)\n", n,
                xmllint * 1000);
    for (std::size_t k = 0; k < 2; ++k) {
        const double t = bench::mediana(tiempos[k]), r = t / xmllint;
        std::printf("  %-12s %8.1f ms: %.2f veces %s (procesador: %.1f ms frente a %.1f ms, %.2f veces)\n",
                    k == 0 ? "una parcela" : "colección", t * 1000, r, bench::veredicto(r <= 1),
                    bench::mediana(cpus[k]) * 1000, xmllintCpu * 1000, bench::mediana(cpus[k]) / xmllintCpu);
        cumple = cumple && r <= 1;
    }
    return cumple;
}

}  // namespace

int main() {
    bench::CarpetaTemporal dir("bench_parcela");
    std::printf("Órdenes de parcela de %s, medianas de %d ejecuciones\n", bench::herramienta().c_str(),
                bench::repeticiones());
    const char* solo = std::getenv("GML_BENCH_SOLO");
    if (solo && std::string_view(solo) == "agrupar") {
        const bool cumple = mideAgrupar(dir, 1000);
        std::printf("\nAgrupación: %s\n", bench::veredicto(cumple));
        return 0;
    }
    if (solo && std::string_view(solo) == "xmllint") {
        const char* vertices = std::getenv("GML_BENCH_VERTICES");
        const long unico = vertices ? std::atol(vertices) : 0;
        bool cumple = true;
        std::printf("\nEscritura y lectura frente a xmllint --noout del archivo escrito\n");
        for (const auto& [n, limite] : {std::pair{100000L, 5.0}, std::pair{1000000L, 15.0}}) {
            if (unico && n != unico) continue;
            const auto t = mideTamano(dir, n);
            cumple = t && informaXmllint(n, *t, limite) && cumple;
        }
        std::printf("\nParcela frente a xmllint: %s\n", bench::veredicto(cumple));
        return 0;
    }
    const std::optional<Tamano> base = mideTamano(dir, kVerticesBase);
    bench::Duplicaciones escribir("parcela (escritura)", 2.2, true), leer("leer (lectura)", 2.2, true),
        vista("vista (SVG)", 2.2, true);
    std::vector<std::pair<long, Tamano>> medidos;
    bool sigue[3] = {true, true, true};
    for (long n = 10000; n <= 1280000; n *= 2) {
        const auto t = mideTamano(dir, n);
        if (!t) {
            escribir.falla(n);
            break;
        }
        medidos.emplace_back(n, *t);
        if (sigue[0]) sigue[0] = escribir.anade(n, t->parcela);
        if (sigue[1]) sigue[1] = leer.anade(n, t->leer);
        if (sigue[2]) sigue[2] = vista.anade(n, t->vista);
        if (!sigue[0] && !sigue[1] && !sigue[2]) break;
    }
    bool cumple = escribir.informa();
    cumple = leer.informa() && cumple;
    cumple = vista.informa() && cumple;

    std::printf("\nEscritura y lectura frente a xmllint --noout del archivo escrito\n");
    for (const auto& [n, limite] : {std::pair{100000L, 5.0}, std::pair{1000000L, 15.0}}) {
        const auto t = mideTamano(dir, n);
        if (!t) {
            cumple = false;
            continue;
        }
        cumple = informaXmllint(n, *t, limite) && cumple;
        medidos.emplace_back(n, *t);
    }
    std::sort(medidos.begin(), medidos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    cumple = informaMemoria(medidos, base) && cumple;
    cumple = mideAgrupar(dir, 1000) && cumple;
    std::printf("\nParcela: %s\n", bench::veredicto(cumple));
    return 0;
}
