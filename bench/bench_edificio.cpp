// Buildings of 1,000 to 64,000 constructions generated here (squares on a grid,
// every fourth one an interior ring of the one before, every hundredth a pool):
//   - "Crear GML" (write) and "Cargar GML" (read) of the building editor, and
//     the overview of all constructions, inside this process;
//   - the batch tool's `leer` and `mapa` of the written file, as processes;
// each doubling of the constructions costing at most 2.2 times the size before.
// Then the 84,000-construction building: reading it takes no longer than
// writing it. Times are judged on processor time (the wall time is shown
// beside it), which other work on the machine does not change. The peak memory of `leer` and `mapa` stays within 3 times
// their largest input or output file.
// Run from the build folder: bench/bench_edificio (the templates and the batch
// tool are taken from runtime/ beside it, or from GML_CLI's folder).
// GML_BENCH_REPETICIONES and GML_BENCH_TOPE as in bench_parcela. With
// GML_BENCH_GUARDA=FOLDER it only writes the buildings it measures there
// (e1000.gml ... e64000.gml, e84000.gml), to compare or profile the tool on them;
// GML_BENCH_SOLO=herramienta measures the batch tool's `leer` and `mapa` alone.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "EdificioPrueba.h"
#include "Medida.h"
#include "building/EscribeEdificio.h"
#include "building/LeeEdificio.h"
#include "preview/VistaMultiple.h"

namespace {

using bench::Medida;

class Silencio : public gml::Prompts {
public:
    std::optional<std::string> ruta;
    void message(const std::string&) override {}
    void error(const std::string&) override {}
    bool confirm(const std::string&) override { return true; }
    std::optional<std::string> chooseOpenFile(const gml::Dialogo&) override { return ruta; }
    std::vector<std::string> chooseOpenFiles(const gml::Dialogo&) override { return {}; }
    std::optional<std::string> chooseSaveFile(const gml::Dialogo&) override { return ruta; }
};

std::string texto(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// n constructions, each a closed square of 10 m (an interior ring: 4 m, inside
// the exterior before it).
gml::Edificaciones construcciones(long n) {
    gml::Edificaciones lista;
    double x0 = 0, y0 = 0;
    for (long i = 0; i < n; ++i) {
        gml::EdifProp& e = gml::anadeEdificacion(lista);
        const bool interior = i % 4 == 3, piscina = i % 100 == 50;
        e.tipo = piscina ? "Piscina" : "Edificación";
        e.e_i = interior ? "Interior" : "Exterior";
        double x = 447000.25 + static_cast<double>(i % 300) * 20, y = 4078000.75 + static_cast<double>(i / 300) * 20;
        double lado = 10;
        if (interior) {
            x = x0 + 3;
            y = y0 + 3;
            lado = 4;
        } else {
            x0 = x;
            y0 = y;
        }
        const double px[] = {x, x + lado, x + lado, x, x}, py[] = {y, y, y + lado, y + lado, y};
        for (int k = 0; k < 5; ++k) {
            e.coorx.push_back(texto(px[k]));
            e.coory.push_back(texto(py[k]));
        }
    }
    return lista;
}

// The list as the editor holds it: the write stores the shown construction
// into its first element, the same each time.
void escribe(gml::Edificaciones& lista, const std::string& ruta) {
    gml::FormEdificio f = prueba::formularioEdificio();
    prueba::muestraConstruccion(f, lista, 0);
    pugi::xml_document edificio, piscina;
    const std::string carpeta = bench::carpetaPlantillas();
    Silencio s;
    s.ruta = ruta;
    if (!gml::escribeEdificio(f, lista, 0, {edificio, piscina, carpeta, carpeta}, {"Archivos GML|*.gml", "gml"}, '.',
                              s))
        throw std::runtime_error("no se ha escrito " + ruta);
}

void lee(const std::string& ruta) {
    gml::FormEdificio f;
    gml::Edificaciones lista;
    int actual = 0;
    gml::ListaElementos lb;
    pugi::xml_document carga;
    Silencio s;
    s.ruta = ruta;
    if (!gml::cargaEdificio(f, lista, actual, lb, carga, {"Archivos GML|*.gml", "gml"}, s))
        throw std::runtime_error("no se ha leído " + ruta);
}

void vistaConjunto(const gml::Edificaciones& lista) {
    gml::TablaAux tabla = gml::cargaEdificaciones(lista, true);
    const gml::Dibujo d = gml::dibujaTodos(tabla, '.');
    if (d.ops.empty()) throw std::runtime_error("dibujo vacío");
}

}  // namespace

int main() {
    if (const char* guarda = std::getenv("GML_BENCH_GUARDA")) {
        for (long n = 1000; n <= 84000; n = n == 64000 ? 84000 : n * 2) {
            gml::Edificaciones lista = construcciones(n);
            escribe(lista, (std::filesystem::path(guarda) / ("e" + std::to_string(n) + ".gml")).string());
        }
        return 0;
    }
    bench::CarpetaTemporal dir("bench_edificio");
    const std::string cli = bench::herramienta();
    std::printf("Edificios, medianas de al menos %d ejecuciones; herramienta %s\n", bench::repeticiones(), cli.c_str());
    // Judged on processor time: the machine is often shared while this runs.
    bench::Duplicaciones escritura("Crear GML (escritura)", 2.2, true), lectura("Cargar GML (lectura)", 2.2, true),
        conjunto("Vista de todas las edificaciones", 2.2, true), leer("leer (herramienta)", 2.2, true),
        mapa("mapa (herramienta)", 2.2, true);
    const char* solo = std::getenv("GML_BENCH_SOLO");
    const bool soloHerramienta = solo && std::string_view(solo) == "herramienta";
    bool sigue[5] = {!soloHerramienta, !soloHerramienta, !soloHerramienta, true, true};
    for (long n = 1000; n <= 64000; n *= 2) {
        gml::Edificaciones lista = construcciones(n);
        const std::string gml = dir / ("e" + std::to_string(n) + ".gml");
        if (soloHerramienta) {
            escribe(lista, gml);
        } else {
            const Medida me = bench::mideFuncion([&] { escribe(lista, gml); });
            if (sigue[0]) sigue[0] = escritura.anade(n, me);
        }
        if (sigue[1]) sigue[1] = lectura.anade(n, bench::mideFuncion([&] { lee(gml); }));
        if (sigue[2]) sigue[2] = conjunto.anade(n, bench::mideFuncion([&] { vistaConjunto(lista); }));
        if (sigue[3]) {
            if (auto m = bench::mideProceso({cli, "leer", gml}))
                sigue[3] = leer.anade(n, *m);
            else
                leer.falla(n), sigue[3] = false;
        }
        if (sigue[4]) {
            if (auto m = bench::mideProceso({cli, "mapa", gml, "-o", dir / "mapa.html"}))
                sigue[4] = mapa.anade(n, *m);
            else
                mapa.falla(n), sigue[4] = false;
        }
        std::filesystem::remove(gml);
        std::fprintf(stderr, "  %ld construcciones medidas\n", n);
    }
    bool cumple = true;
    if (!soloHerramienta) {
        cumple = escritura.informa() && cumple;
        cumple = lectura.informa() && cumple;
        cumple = conjunto.informa() && cumple;
    }
    cumple = leer.informa() && cumple;
    cumple = mapa.informa() && cumple;

    // The large building: read against write, and the memory of the tool.
    const long n = 84000;
    gml::Edificaciones lista = construcciones(n);
    const std::string gml = dir / "e84000.gml";
    if (soloHerramienta) {
        escribe(lista, gml);
    } else {
        const Medida me = bench::mideFuncion([&] { escribe(lista, gml); });
        // A series stopped at the limit would take far longer here.
        Medida ml;
        ml.completa = false;
        ml.segundos = ml.cpu = HUGE_VAL;
        if (sigue[1]) ml = bench::mideFuncion([&] { lee(gml); });
        const double r = ml.cpu / me.cpu;
        const bool leeBien = ml.completa && r <= 1;
        std::printf("\n%ld construcciones (GML de %.1f MB): escritura %.1f ms (CPU %.1f ms), lectura %.1f ms (CPU "
                    "%.1f ms)%s: %.2f veces en CPU (como mucho 1) %s\n",
                    n, bench::tamanoKb(gml) / 1024.0, me.segundos * 1000, me.cpu * 1000, ml.segundos * 1000,
                    ml.cpu * 1000, ml.completa ? "" : " (una sola ejecución)", r, bench::veredicto(leeBien));
        cumple = leeBien && cumple;
    }

    std::printf("\nMemoria máxima de la herramienta con %ld construcciones (como mucho 3 veces el mayor archivo)\n", n);
    const std::string texto = dir / "leer.txt", pagina = dir / "mapa.html";
    for (const auto& [orden, salida] : {std::pair{std::vector<std::string>{cli, "leer", gml}, texto},
                                        std::pair{std::vector<std::string>{cli, "mapa", gml, "-o", pagina}, pagina}}) {
        if (!sigue[orden[1] == "leer" ? 3 : 4]) {
            std::printf("  %-5s no se mide: su serie se detuvo. %s\n", orden[1].c_str(), bench::veredicto(false));
            cumple = false;
            continue;
        }
        const bench::Proceso p = bench::ejecuta(orden, orden[1] == "leer" ? texto : "/dev/null");
        const long mayor = std::max(bench::tamanoKb(gml), bench::tamanoKb(salida));
        const double rm = static_cast<double>(p.picoKb) / static_cast<double>(mayor);
        const bool bien = p.estado == 0 && rm <= 3;
        std::printf("  %-5s %7.1f s, pico %.1f MB, mayor archivo %.1f MB: %.2f veces %s\n", orden[1].c_str(),
                    p.segundos, p.picoKb / 1024.0, mayor / 1024.0, rm, bench::veredicto(bien));
        cumple = bien && cumple;
    }
    std::printf("\nEdificio: %s\n", bench::veredicto(cumple));
    return 0;
}
