// The schema step of `validar` against xmllint, and the peak memory of
// `validar` with the schemas, on the three large inputs the cadastre sees: the
// 84,000-construction building, a 1,000,000-vertex parcel and a collection of
// 1,000 parcels.
//
// Goals:
//   - the schema step (processor time of `validar` with the program's schemas
//     less that of `validar` with a folder whose schemas cannot be compiled)
//     no more than `xmllint --noout --huge --nonet --schema` of the same file;
//   - the peak memory of `validar` with the schemas at most 6 times the file,
//     judged above what the program takes of its own with the same schemas
//     (its peak on a small file of the same kind: the libraries and the
//     compiled schemas), the whole peak shown beside it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Medida.h"

namespace fs = std::filesystem;

namespace {

std::string esquemas() {
    if (const char* e = std::getenv("GML_ESQUEMAS")) return e;
    return (fs::path(bench::herramienta()).parent_path() / "esquemas").string();
}

// A coordinate file of a circle of `n` vertices around a point of zone 30.
void circulo(const std::string& ruta, long n, double cx, double cy, double radio) {
    std::ofstream f(ruta);
    char linea[64];
    for (long i = 0; i < n; ++i) {
        const double a = -2 * M_PI * static_cast<double>(i) / static_cast<double>(n);  // clockwise
        const int k = std::snprintf(linea, sizeof linea, "%.2f %.2f\n", cx + radio * std::cos(a), cy + radio * std::sin(a));
        f.write(linea, k);
    }
}

bool ejecutaOrden(const std::vector<std::string>& orden) { return bench::ejecuta(orden).estado == 0; }

// As bench::mideProceso, but `validar` ends with 1 when it has findings (the
// run without schemas always has one): only another status is a failure.
std::optional<bench::Medida> mideValidar(const std::vector<std::string>& orden) {
    std::vector<double> t, c;
    bench::Medida m;
    for (int i = 0; i < bench::repeticiones(); ++i) {
        const bench::Proceso p = bench::ejecuta(orden);
        if (p.estado != 0 && p.estado != 1) return std::nullopt;
        t.push_back(p.segundos);
        c.push_back(p.cpu);
        m.picoKb = std::max(m.picoKb, p.picoKb);
    }
    m.segundos = bench::mediana(t);
    m.cpu = bench::mediana(c);
    return m;
}

struct Resultado {
    bool cumple = true;
};

void mide(const char* nombre, const std::string& archivo, const std::string& pequeno, const std::string& driver,
          const std::string& rota, Resultado& total) {
    const std::string cli = bench::herramienta(), carpeta = esquemas();
    ::setenv("GML_ESQUEMAS", carpeta.c_str(), 1);
    const auto con = mideValidar({cli, "validar", archivo});
    const auto propio = mideValidar({cli, "validar", pequeno});
    ::setenv("GML_ESQUEMAS", rota.c_str(), 1);
    const auto sin = mideValidar({cli, "validar", archivo});
    ::setenv("XML_CATALOG_FILES", (fs::path(carpeta) / "catalog.xml").c_str(), 1);
    const auto xmllint = bench::mideProceso(
        {"xmllint", "--noout", "--huge", "--nonet", "--schema", (fs::path(carpeta) / driver).string(), archivo});
    ::unsetenv("XML_CATALOG_FILES");
    ::setenv("GML_ESQUEMAS", carpeta.c_str(), 1);
    // validar exits 1 on findings; the figures are kept all the same
    if (!con || !sin || !xmllint || !propio) {
        std::printf("  %s: no se ha podido medir\n", nombre);
        total.cumple = false;
        return;
    }
    const double paso = con->cpu - sin->cpu;
    const double mb = static_cast<double>(bench::tamanoKb(archivo)) / 1024;
    const double razon = static_cast<double>(con->picoKb - propio->picoKb) / static_cast<double>(bench::tamanoKb(archivo));
    const bool rapido = paso <= xmllint->cpu, ligero = razon <= 6;
    total.cumple = total.cumple && rapido && ligero;
    std::printf("  %s (%.1f MB): validar %.0f ms de CPU, sin esquemas %.0f ms: paso de los esquemas %.0f ms, "
                "xmllint %.0f ms (%s); pico de validar %.1f MB, %.1f MB sobre lo propio (%.1f MB) = %.2f veces el "
                "archivo (%s); xmllint %.1f MB\n",
                nombre, mb, con->cpu * 1000, sin->cpu * 1000, paso * 1000, xmllint->cpu * 1000,
                bench::veredicto(rapido), static_cast<double>(con->picoKb) / 1024,
                static_cast<double>(con->picoKb - propio->picoKb) / 1024, static_cast<double>(propio->picoKb) / 1024,
                razon, bench::veredicto(ligero), static_cast<double>(xmllint->picoKb) / 1024);
}

}  // namespace

int main() {
    if (bench::esMedidor) return 0;
    bench::CarpetaTemporal dir("bench_esquemas");
    const std::string cli = bench::herramienta();
    // A folder with the catalog and no driver schemas: the schemas cannot be
    // compiled, so `validar` does everything but the schema step.
    const std::string rota = dir / "rota";
    fs::create_directories(rota);
    fs::copy_file(fs::path(esquemas()) / "catalog.xml", fs::path(rota) / "catalog.xml");
    std::printf("Paso de los esquemas de validar frente a xmllint, medianas de al menos %d ejecuciones; herramienta %s, "
                "esquemas %s\n",
                bench::repeticiones(), cli.c_str(), esquemas().c_str());
    Resultado total;

    // The building, written by bench_edificio.
    const fs::path edificio = fs::path(dir / "e84000.gml");
    {
        const std::string guarda = "GML_BENCH_GUARDA=" + dir / "";
        const std::string orden = "cd " + fs::path(cli).parent_path().string() + " && " + guarda + " " +
                                  (fs::read_symlink("/proc/self/exe").parent_path() / "bench_edificio").string() +
                                  " >/dev/null";
        if (std::system(orden.c_str()) != 0 || !fs::exists(edificio)) {
            std::printf("  no se ha podido escribir el edificio de 84.000 construcciones (bench_edificio)\n");
            return 1;
        }
    }
    mide("edificio de 84.000 construcciones", edificio.string(), dir / "e1000.gml", "bu2.xsd", rota, total);

    // A parcel of 1,000,000 vertices.
    circulo(dir / "c.txt", 1000000, 447000, 4078000, 5000);
    if (!ejecutaOrden({cli, "parcela", dir / "c.txt", "-o", dir / "p.gml", "--ref", "R1", "--forzar"})) {
        std::printf("  no se ha podido escribir la parcela de 1.000.000 de vértices\n");
        return 1;
    }
    circulo(dir / "pequena.txt", 40, 447000, 4078000, 10);
    if (!ejecutaOrden({cli, "parcela", dir / "pequena.txt", "-o", dir / "pequena.gml", "--ref", "R1"})) return 1;
    mide("parcela de 1.000.000 de vértices", dir / "p.gml", dir / "pequena.gml", "cp4-wfs.xsd", rota, total);

    // A collection of 1,000 parcels of 40 vertices each, side by side.
    std::vector<std::string> orden{cli, "agrupar", "--forzar", "--coleccion", "-o", dir / "col.gml"};
    for (int i = 0; i < 1000; ++i) {
        const std::string c = dir / ("c" + std::to_string(i) + ".txt"), p = dir / ("p" + std::to_string(i) + ".gml");
        circulo(c, 40, 440000 + (i % 40) * 30, 4070000 + (i / 40) * 30, 10);
        if (!ejecutaOrden({cli, "parcela", c, "-o", p, "--ref", "R" + std::to_string(i)})) {
            std::printf("  no se ha podido escribir la parcela %d de la colección\n", i);
            return 1;
        }
        orden.push_back(p);
    }
    if (!ejecutaOrden(orden)) {
        std::printf("  no se ha podido agrupar la colección de 1.000 parcelas\n");
        return 1;
    }
    mide("colección de 1.000 parcelas", dir / "col.gml", dir / "pequena.gml", "cp4-wfs.xsd", rota, total);
    std::printf("%s\n", bench::veredicto(total.cumple));
    return total.cumple ? 0 : 1;
}
