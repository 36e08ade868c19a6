#pragma once
// What the exports (DXF, KML, GeoJSON) take: geometry, not forms. Each figure
// is a parcel, a building's construction with its courtyards, or a pool; each
// ring keeps its coordinate texts as the file or the editor had them (for the
// drawing) beside their values (for longitude and latitude).
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/Prompts.h"
#include "building/EdifProp.h"
#include "building/FormEdificio.h"
#include "coords/Lineas.h"
#include "coords/Medidas.h"
#include "parcel/FormParcela.h"

namespace gml::exportacion {

// The drawing's layer of each kind of ring, and of the references.
enum class Capa { Parcela, Hueco, Edificacion, Patio, Piscina };
const char* nombreCapa(Capa c);
inline constexpr const char* capaReferencia = "REFERENCIA";

struct Anillo {
    Capa capa = Capa::Parcela;
    std::vector<std::string> x, y;  // the texts, with a point as decimal separator
    std::vector<Punto> puntos;      // their values, one per vertex
};

struct Figura {
    enum Clase { Parcela, Edificacion, Piscina } clase = Parcela;
    std::string nombre;  // the parcel's reference, or the construction's name
    Anillo exterior;
    std::vector<Anillo> interiores;  // holes of a parcel, courtyards of a construction
};

// A text of the drawing's REFERENCIA layer: a reference at a point inside its outline.
struct Rotulo {
    std::string texto;
    Punto punto;
    double altura = 1;
};

struct Exportacion {
    std::string huso;  // the zone box's text ("30"); its EPSG code by codigoEPSG
    std::vector<Figura> figuras;
    std::vector<Rotulo> rotulos;
};

// The zone as an EPSG code for longitude and latitude; throws Error when the
// zone is not one the cadastre uses (28 to 31).
std::string epsgExportacion(const Exportacion& e);

// The parcels of the parcel editor or of a file: each its outline (layer
// PARCELA) and its holes (HUECO), its reference as a text inside it.
// Throws ErrorConversion for a coordinate that is not a number, Error for a
// ring of fewer than three vertices or columns of different lengths.
Exportacion deParcelas(const std::vector<FormParcela>& parcelas, char separador);

// The building of the building editor (the shown construction taken from the
// editor) or of a file, walked as the writer walks it: each exterior
// construction (EDIFICACION) with the interior ones that follow it (PATIO),
// each pool apart (PISCINA); the building's reference once, inside the first
// construction. Constructions without vertices are left out.
Exportacion deEdificio(const FormEdificio& f, const Edificaciones& lista, int elemActual, char separador);

// A parcel, collection or building file: its parcels as the parcel editor
// reads them, or every building, building part and pool of the file, each
// polygon with its courtyards, named by its local identifier, the reference
// of each building as a text inside its first polygon.
Exportacion deDocumento(const pugi::xml_document& doc);

}  // namespace gml::exportacion
