#pragma once
// The validator: checks an outline, a building or a GML file before it
// reaches the cadastre and says where each problem is. The writers run the
// geometry, zone and plausibility checks before asking for the file name; the
// editors' "Validar" and the launcher's "Validar GML…" show the whole report.
// GEOS, PROJ and libxml2 stay inside this folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "app/Prompts.h"
#include "coords/Lineas.h"
#include "coords/Medidas.h"
#include "validacion/Hallazgos.h"

namespace gml {

// A document in memory, as the writers produce it (the grouping): rings,
// zones and plausibility; with `completo` also the identifiers, the stated
// surfaces, the reference points and the orientation of the rings.
InformeValidacion validaDocumento(const pugi::xml_document& doc, bool completo);

// The same checks as validaDocumento(doc, false) on a document that is never
// whole in memory: its parts are given in document order, each where it stands
// in the document while it is given (the namespaces and dimensions its
// ancestors declare count), and may be taken away once given. The report is
// the one the whole document would give.
class ValidacionPorPartes {
public:
    ValidacionPorPartes();
    ~ValidacionPorPartes();
    ValidacionPorPartes(const ValidacionPorPartes&) = delete;
    ValidacionPorPartes& operator=(const ValidacionPorPartes&) = delete;
    // An element and everything below it.
    void anade(pugi::xml_node parte);
    // The report of every part given; the next part starts a new document.
    InformeValidacion termina();

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// A GML file of any kind (parcel, grouped parcels, building): every check,
// the schemas included when a schema folder is found (`carpetaEsquemas`; empty
// means: look for it with carpetaEsquemasPorDefecto). Every finding names the file.
InformeValidacion validaArchivo(const std::string& ruta, const std::string& carpetaEsquemas = "");
// The same, telling `avance` how far it is (0 to 1) between its steps.
InformeValidacion validaArchivo(const std::string& ruta, const std::string& carpetaEsquemas,
                                const std::function<void(double)>& avance);
// The same for the bytes of a file not yet written, named `nombre` in the findings.
InformeValidacion validaBytesArchivo(const std::string& bytes, const std::string& nombre,
                                     const std::string& carpetaEsquemas = "");

// Several files in one report, in order.
InformeValidacion validaArchivos(const std::vector<std::string>& rutas, const std::string& carpetaEsquemas = "");
// The same, telling `prompts` how it goes, file by file and step by step;
// throws Cancelado when the user cancels.
InformeValidacion validaArchivos(const std::vector<std::string>& rutas, Prompts& prompts,
                                 const std::string& carpetaEsquemas = "");

// The folder of the cadastre's schemas: the one the environment variable
// GML_ESQUEMAS names, else "esquemas" in the working directory, beside the
// program or in the installed data folder, the first that holds a catalog.xml;
// empty when none does.
std::string carpetaEsquemasPorDefecto();

// Files to group into one: when they name different zones, the refusal that
// names each file and its zone; none when they all share one (or name none).
std::optional<std::string> husosDistintos(const std::vector<std::string>& archivos);
// The same for files already read: `textos[i]` holds the bytes of
// `archivos[i]`, none when it could not be read.
std::optional<std::string> husosDistintos(const std::vector<std::string>& archivos,
                                          const std::vector<std::optional<std::string_view>>& textos);

// A vertex, as the writers and the validator read it.
using PuntoXY = Punto;

// The vertices of two columns as the writers read them (each value through
// `leeCoordenada`); none when a value is not a number or the columns differ
// in length.
std::optional<std::vector<PuntoXY>> verticesDe(const Lineas& X, const Lineas& Y, char separador);

// The orientation the cadastre's files use, for the writers: exterior rings
// clockwise, interior rings counter-clockwise. Whether a ring is closed, of at
// least 4 positions, and runs the other way: the writer then writes it in
// reverse order keeping its first vertex first. `simple`: the ring is already
// known to be simple (the validator found it so), whatever its size.
bool anilloAlReves(const std::vector<PuntoXY>& puntos, bool exterior, bool simple = false);

// A point inside the outline for the reference point: `propuesto` (the
// centroid) when it lies in it, otherwise a point on its surface.
PuntoXY puntoDentro(const std::vector<PuntoXY>& puntos, PuntoXY propuesto);
// The same for a parcel with holes: `propuesto` when it lies inside the
// exterior ring and outside every hole, otherwise a point of the surface
// they enclose.
PuntoXY puntoDentro(const std::vector<PuntoXY>& exterior, const std::vector<std::vector<PuntoXY>>& huecos,
                    PuntoXY propuesto);

// Longitude (x) and latitude (y) in degrees of a point of UTM zone `huso`
// (28 to 31, north) on ETRS89 or on WGS 84, as the plausibility check takes
// it; NaN where the projection gives none.
PuntoXY geograficasUtm(int huso, bool wgs84, double x, double y);

// The report as text, one finding a line ("Error | place | X Y | message"),
// after a line about the schemas when they were asked for.
std::string textoInforme(const InformeValidacion& informe);
std::string lineaHallazgo(const Hallazgo& h);
std::string textoGravedad(Gravedad g);
std::string textoCoordenadas(const Hallazgo& h);
// The place as people read it, the file's name first when there is one.
std::string textoLugar(const Lugar& l);
// The report as an HTML page and as JSON.
std::string htmlInforme(const InformeValidacion& informe, const std::string& titulo);
std::string jsonInforme(const InformeValidacion& informe);
// A text as a JSON string, quotes included.
std::string textoJson(const std::string& s);

}  // namespace gml
