// Start-up of the batch tool: `generador-gml-cli --version`, whose cost is
// what every command pays before its work. The report's cairo and pango are
// opened only when a report is made, so start-up must not grow with them.
// With GML_CLI_ANTES naming a build of the tool without the report, the two
// are compared (goal: at most 1.1 times, within the noise of a few
// milliseconds); the time of a whole report of a 24-vertex parcel, which does
// open them, is shown beside for scale. Run from the build folder:
// bench/bench_arranque_cli (the tool is runtime/generador-gml-cli or GML_CLI).
#include <cmath>
#include <fstream>

#include "Medida.h"

namespace {

struct Serie {
    double segundos = 0;
    long picoKb = 0;
};

// The median of many runs: one start-up takes a few milliseconds.
std::optional<Serie> mide(const std::vector<std::string>& orden) {
    bench::ejecuta(orden);  // warms the disk cache
    std::vector<double> t;
    Serie s;
    for (int i = 0; i < std::max(41, bench::repeticiones()); ++i) {
        const bench::Proceso p = bench::ejecuta(orden);
        if (p.estado != 0) return std::nullopt;
        t.push_back(p.segundos);
        s.picoKb = std::max(s.picoKb, p.picoKb);
    }
    s.segundos = bench::mediana(t);
    return s;
}

std::string parcela24() {
    std::string pos;
    for (int i = 0; i <= 24; ++i) {
        const double a = 2 * 3.14159265358979 * (i % 24) / 24, r = 60 * (1 + 0.25 * std::sin(3 * a));
        char b[64];
        std::snprintf(b, sizeof b, "%s%.2f %.2f", i ? " " : "", 447000 + r * std::cos(a), 4100000 + r * std::sin(a));
        pos += b;
    }
    return "<FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:cp=\"http://inspire.ec.europa.eu/"
           "schemas/cp/4.0\" xmlns=\"http://www.opengis.net/wfs/2.0\"><member><cp:CadastralParcel gml:id=\"P\">"
           "<cp:geometry><gml:MultiSurface srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\"><gml:surfaceMember>"
           "<gml:Surface><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList>" +
           pos +
           "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface>"
           "</gml:surfaceMember></gml:MultiSurface></cp:geometry><cp:nationalCadastralReference>P24"
           "</cp:nationalCadastralReference></cp:CadastralParcel></member></FeatureCollection>";
}

}  // namespace

int main() {
    std::error_code ec;
    const auto aqui = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const char* dado = std::getenv("GML_CLI");
    const std::string cli = dado ? dado : (aqui.parent_path() / "runtime" / "generador-gml-cli").string();
    const auto ahora = mide({cli, "--version"});
    if (!ahora) {
        std::printf("No se ha podido ejecutar %s --version.\n", cli.c_str());
        return 1;
    }
    std::printf("Arranque de la herramienta por lotes (--version), medianas\n");
    std::printf("  generador-gml-cli         %6.2f ms, pico %.1f MB\n", ahora->segundos * 1000, ahora->picoKb / 1024.0);
    int r = 0;
    if (const char* antes = std::getenv("GML_CLI_ANTES")) {
        const auto ref = mide({antes, "--version"});
        if (!ref) {
            std::printf("No se ha podido ejecutar %s --version.\n", antes);
            return 1;
        }
        const double razon = ahora->segundos / ref->segundos;
        std::printf("  sin el informe            %6.2f ms, pico %.1f MB\n", ref->segundos * 1000, ref->picoKb / 1024.0);
        std::printf("  %.2f veces (como mucho 1.1): %s\n", razon, bench::veredicto(razon <= 1.1));
        r = razon <= 1.1 ? 0 : 1;
    } else {
        std::printf("  (GML_CLI_ANTES no nombra la herramienta sin el informe: no hay comparación)\n");
    }
    const auto carpeta = std::filesystem::temp_directory_path() / ("bench_arranque_cli_" + std::to_string(getpid()));
    std::filesystem::create_directories(carpeta);
    std::ofstream(carpeta / "p24.gml") << parcela24();
    const auto informe = mide({cli, "informe", (carpeta / "p24.gml").string(), "-o", (carpeta / "p24.pdf").string()});
    if (informe)
        std::printf("  informe de 24 vértices    %6.2f ms, pico %.1f MB (abre cairo y pango)\n", informe->segundos * 1000,
                    informe->picoKb / 1024.0);
    std::filesystem::remove_all(carpeta);
    return r;
}
