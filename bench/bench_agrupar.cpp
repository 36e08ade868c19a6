// Grouping of many parcel files, both ways, beside `xmllint --noout` reading the
// same files. Run from the build folder: bench/bench_agrupar
// (the template BASE_MULTIPLE.XML is taken from build/runtime).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Archivos.h"
#include "parcel/Agrupacion.h"
#include "xml/Documento.h"

namespace fs = std::filesystem;

namespace {

// A parcel file in the form the program writes: one member, a square of
// 10 x 10 m, reference P<i>.
std::string parcela(int i) {
    const std::string R = "P" + std::to_string(i);
    const std::string srs = "http://www.opengis.net/def/crs/EPSG/0/25830";
    // Parcels stand on a grid 100 wide with a 20 m step, so the 10 m squares never touch or
    // overlap. For example i = 123 is column 23, row 1: x = 400460, y = 4400020.
    const int x = 400000 + (i % 100) * 20, y = 4400000 + (i / 100) * 20;
    auto par = [](int a, int b) { return " " + std::to_string(a) + " " + std::to_string(b); };
    // The ring must close, so the first corner is repeated as the fifth pair. Its 10 m sides agree
    // with the fixed 100 written in areaValue; change both together.
    const std::string anillo = par(x, y) + par(x, y + 10) + par(x + 10, y + 10) + par(x + 10, y) + par(x, y);
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<FeatureCollection xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:gmd="http://www.isotc211.org/2005/gmd" xsi:schemaLocation="http://www.opengis.net/wfs/2.0 http://schemas.opengis.net/wfs/2.0/wfs.xsd http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd" xmlns="http://www.opengis.net/wfs/2.0" timeStamp="2026-01-01T00:00:00" numberMatched="1" numberReturned="1">
  <member>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.)" + R + R"(">
      <cp:areaValue uom="m2">100</cp:areaValue>
      <cp:beginLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:beginLifespanVersion>
      <cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
      <cp:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.)" + R + R"(" srsName=")" + srs + R"(">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.LOCAL.CP.)" + R + R"(" srsName=")" + srs + R"(">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList>)" + anillo + R"(</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:inspireId>
        <Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
          <localId>)" + R + R"(</localId>
          <namespace>ES.LOCAL.CP</namespace>
        </Identifier>
      </cp:inspireId>
      <cp:label/>
      <cp:nationalCadastralReference/>
      <cp:referencePoint>
        <gml:Point gml:id="ReferencePoint_ES.LOCAL.CP.)" + R + R"(" srsName=")" + srs + R"(">
          <gml:pos>)" + std::to_string(x + 5) + " " + std::to_string(y + 5) + R"(</gml:pos>
        </gml:Point>
      </cp:referencePoint>
    </cp:CadastralParcel>
  </member>
</FeatureCollection>
)";
}

// The files, made once per size.
struct Lote {
    fs::path carpeta;
    std::vector<std::string> rutas;
};

// Made files, removed when the program ends.
struct Lotes : std::map<int, Lote> {
    // Removal goes through the error_code overload, because an exception leaving a destructor
    // would end the program; a folder that can't be deleted is simply left.
    ~Lotes() {
        std::error_code ec;
        for (const auto& [n, l] : *this) fs::remove_all(l.carpeta, ec);
    }
};

// Builds the batch of n files on the first request and hands back the same one afterwards, so
// benchmarks of equal size read identical files. The reference stays valid as other sizes are
// added, since a std::map doesn't move its elements.
const Lote& lote(int n) {
    static Lotes hechos;
    if (auto it = hechos.find(n); it != hechos.end()) return it->second;
    Lote l;
    // The name depends on n alone, so whatever an earlier run left there is deleted before
    // writing.
    l.carpeta = fs::temp_directory_path() / ("bench_agrupar_" + std::to_string(n));
    fs::remove_all(l.carpeta);
    fs::create_directories(l.carpeta);
    for (int i = 0; i < n; ++i) {
        l.rutas.push_back((l.carpeta / ("P" + std::to_string(i) + ".gml")).string());
        gml::guardaAtomico(l.rutas.back(), parcela(i));
    }
    return hechos.emplace(n, std::move(l)).first->second;
}

// Goes from the executable's folder up to the build folder and into runtime. Gives an empty string
// when the template isn't there.
std::string carpetaPlantilla() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path runtime = exe.parent_path().parent_path() / "runtime";
    return fs::exists(runtime / gml::plantillaMultiple) ? runtime.string() : std::string();
}

// Answers the grouping's questions without a user. Messages and errors are dropped, so a failed
// grouping shows only in the result of agrupaGML.
class Respuestas : public gml::Prompts {
public:
    bool unica = true;
    std::string salida;
    void message(const std::string&) override {}
    void error(const std::string&) override {}
    bool confirm(const std::string&) override { return unica; }
    std::optional<std::string> chooseOpenFile(const gml::Dialogo&) override { return std::nullopt; }
    std::vector<std::string> chooseOpenFiles(const gml::Dialogo&) override { return {}; }
    std::optional<std::string> chooseSaveFile(const gml::Dialogo&) override { return salida; }
};

// Making the files and loading the template happen before the loop, so neither is timed.
void agrupa(benchmark::State& estado, bool unica) {
    const Lote& l = lote(static_cast<int>(estado.range(0)));
    const std::string carpeta = carpetaPlantilla();
    pugi::xml_document carga, multiple;
    gml::cargaPlantilla(multiple, gml::plantillaMultiple, carpeta);
    Respuestas r;
    r.unica = unica;
    // The output lies in the batch's folder, so it is removed with it, but it isn't in l.rutas and
    // never becomes an input. Each iteration writes to the same path.
    r.salida = (l.carpeta / "agrupado.xml").string();
    // An xml_document can't be copied, so carga and multiple are held by reference and must
    // outlive a. The same two documents serve all the iterations.
    const gml::Agrupacion a{l.rutas, carga, multiple, carpeta, {"Archivos GML|*.gml", "gml"},
                            [] { return std::optional<std::string>("FINCA_1"); }};
    for (auto _ : estado)
        if (!gml::agrupaGML(a, r)) estado.SkipWithError("no se ha guardado");
    // Counts parcels, not groupings: 5 iterations over 1000 files give 5000 items, a rate
    // comparable with that of xmllint.
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
    estado.SetComplexityN(estado.range(0));
}

void BM_AgruparUnaParcela(benchmark::State& estado) { agrupa(estado, true); }
void BM_AgruparColeccion(benchmark::State& estado) { agrupa(estado, false); }

// xmllint parsing the same files (one process for all of them).
void BM_XmllintNoout(benchmark::State& estado) {
    const Lote& l = lote(static_cast<int>(estado.range(0)));
    std::string orden = "xmllint --noout";
    // The shell receives the whole command as one argument, which Linux limits to 128 KB. A
    // thousand paths under /tmp take about 35 KB; far larger batches wouldn't fit.
    for (const auto& ruta : l.rutas) orden += " '" + ruta + "'";
    for (auto _ : estado)
        if (std::system(orden.c_str()) != 0) estado.SkipWithError("xmllint ha fallado");
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}

}  // namespace

// Runs sizes 10, 100 and 1000 and fits the times to a straight line in the number of parcels.
BENCHMARK(BM_AgruparUnaParcela)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);
BENCHMARK(BM_AgruparColeccion)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);
// Wall time is essential here: xmllint works in a child process, whose processor time isn't
// counted in this one's.
BENCHMARK(BM_XmllintNoout)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
