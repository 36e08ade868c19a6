#pragma once
// New parcels against the cadastral parcels they replace: which cadastral
// parcels are affected, the kind of change, whether the outer contour of the
// new parcels is the cadastral one within ±1 cm per vertex, the areas, the
// gaps and overlaps, and the identity tolerance of a parcel kept under its
// reference. Differences narrower than 1 cm (what does not survive an inward
// buffer of 5 mm) are rounding, summed apart. GEOS does every geometric step.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/Prompts.h"
#include "coords/Medidas.h"
#include "validacion/Hallazgos.h"

namespace gml {

// One polygon of a parcel: its exterior ring and its holes, each closed.
struct SuperficieComparada {
    std::vector<Punto> exterior;
    std::vector<std::vector<Punto>> huecos;
};

// A parcel as the comparison takes it, whatever it came from.
struct ParcelaComparada {
    std::string referencia;             // its local identifier; may be empty
    std::string archivo;                // the file it was read from (its name), or empty
    std::string huso;                   // "28".."31"; empty when it does not say
    std::optional<double> superficie;   // the stated area
    std::vector<SuperficieComparada> superficies;
};

// Every parcel of a document (one per cadastral parcel, all its polygons; a
// document of bare polygons gives one parcel per polygon). Throws as the
// readers do for a building file, an unknown reference system or unreadable
// positions.
std::vector<ParcelaComparada> parcelasComparadas(const pugi::xml_document& doc, const std::string& archivo);
// The same for files, in order; a file that cannot be read throws naming it.
std::vector<ParcelaComparada> leeParcelasComparadas(const std::vector<std::string>& rutas);

// A vertex farther than 1 cm from the other outline.
struct VerticeDistante {
    bool nuevo = true;        // a vertex of the new parcels (else of the cadastral ones)
    std::string parcela;      // its parcel, as people read it; empty when the union made it
    int vertice = -1;         // its number in the parcel's ring, from 1; -1 when unknown
    Punto p;
    double distancia = 0;     // to the nearest point of the other outline
};

// An area of the report where it is, and what parcels it concerns.
struct AreaSituada {
    std::vector<std::string> parcelas;
    double area = 0;
    Punto donde;
};

struct AreaParcela {
    std::string parcela;
    std::optional<double> indicada;
    double calculada = 0;
};

// A new parcel whose reference is that of an affected one.
struct ParcelaConservada {
    std::string referencia;
    double desplazamiento = 0;  // the largest vertex distance, either way
    Punto donde;                // where it is
    double tolerancia = 0.5;    // 0.50 m urban, 2.00 m rustic
    bool rustica = false;
    double areaNueva = 0, areaCatastral = 0;
    double diferencia = 0;      // |new - cadastral| / cadastral
    bool juzgada = true;        // whether it stands for that one parcel alone (one for one)
    bool dentro = true;         // within both tolerances
};

struct ResultadoComparacion {
    std::vector<std::string> afectadas;  // cadastral references, in the files' order
    std::vector<std::string> nuevas;     // the new parcels as people read them
    std::string cambio;                  // "Subsanación de discrepancias", "Segregación", …
    bool contornoCoincide = false;
    std::vector<VerticeDistante> vertices;  // largest first
    double areaGanada = 0, areaPerdida = 0;
    std::vector<AreaSituada> vecinas;       // neighbours overlapped (one parcel each) and the area taken
    std::vector<std::string> huecos;        // how the holes compare (one line each)
    bool huecosCoinciden = true;
    std::vector<AreaParcela> areasNuevas, areasAfectadas;
    double sumaNuevas = 0, sumaAfectadas = 0;
    std::vector<AreaSituada> sinCubrir;     // gaps inside the affected contour
    std::vector<AreaSituada> solapes;       // overlaps between new parcels (two parcels each)
    double redondeo = 0;                    // the total area of the differences narrower than 1 cm
    std::vector<ParcelaConservada> conservadas;
    bool correcta = false;  // contour coincides, nothing overlapped or uncovered, kept parcels within tolerance
    InformeValidacion informe;  // the report's rows, in order
    std::string resumen;        // one line: the outcome
    // For the drawing: the cadastral parcels read (affected first), the new ones.
    std::vector<SuperficieComparada> dibujoCatastro, dibujoNuevas;
};

// The comparison. `afectadas` adds cadastral references the user names; a
// cadastral parcel given twice under one reference counts once.
// Refused (gml::Error) when the parcels are not all in one zone (the zones
// named), when a listed reference is not among the cadastral parcels, or when
// no cadastral parcel is affected. Long work reports through `prompts` and
// throws Cancelado when the user cancels.
ResultadoComparacion comparaConCatastro(const std::vector<ParcelaComparada>& nuevas,
                                        const std::vector<ParcelaComparada>& catastro,
                                        const std::vector<std::string>& afectadas, Prompts* prompts = nullptr);

// The list of references the user types ("A, B;C D"): split at commas,
// semicolons and blanks.
std::vector<std::string> listaReferencias(const std::string& texto);

// Whether a cadastral reference is rustic: a letter as its sixth character.
bool referenciaRustica(const std::string& referencia);

// The report as text (one row a line, then the outcome), as JSON, as HTML.
std::string textoComparacion(const ResultadoComparacion& r);
std::string jsonComparacion(const ResultadoComparacion& r);
std::string htmlComparacion(const ResultadoComparacion& r, const std::string& titulo);

}  // namespace gml
