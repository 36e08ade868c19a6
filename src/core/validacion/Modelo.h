#pragma once
// Inside the validator: the geometry to check, whatever it came from (the
// editors' columns or a file), and the checks that run over it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coords/Lineas.h"
#include "validacion/Hallazgos.h"
#include "validacion/Validacion.h"

namespace gml::validacion {

using Vertice = PuntoXY;

// The box around an edge, or (grown with `anade`) around any vertices; an
// empty box takes the first it is given.
struct Caja {
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    Caja() = default;
    Caja(const Vertice& a, const Vertice& b)
        : xMin(std::min(a.x, b.x)), xMax(std::max(a.x, b.x)), yMin(std::min(a.y, b.y)), yMax(std::max(a.y, b.y)) {}
    void anade(const Caja& o) {
        xMin = std::min(xMin, o.xMin);
        xMax = std::max(xMax, o.xMax);
        yMin = std::min(yMin, o.yMin);
        yMax = std::max(yMax, o.yMax);
    }
    // Whether two boxes share a point (their edges included).
    bool toca(const Caja& o) const { return !(xMax < o.xMin || o.xMax < xMin || yMax < o.yMin || o.yMax < yMin); }
};

struct Anillo {
    std::vector<Vertice> puntos;
    int construccion = -1;   // for the finding's place
    int indice = 0;          // 0 exterior, 1... interior
    std::string etiqueta;    // "Edificación 2 (Patio)", "Parcela X, anillo exterior"
};

struct Poligono {
    Anillo exterior;
    std::vector<Anillo> interiores;
    bool piscina = false;
};

// A feature: a parcel, a building (all its surfaces) or a pool.
struct Elemento {
    enum Clase { Parcela, Edificio, Piscina } clase = Parcela;
    std::string etiqueta;
    int construccion = -1;
    std::vector<Poligono> poligonos;
    std::optional<double> superficie;      // the stated area (parcels)
    std::optional<Vertice> referencia;     // the reference point (parcels)
};

struct Modelo {
    std::vector<Elemento> elementos;
    int huso = 0;                 // 28..31 when known; 0 when the zone is wrong or unknown
    std::string epsg;             // the code the geometry names
    bool exigeCierre = false;     // rings must be closed as written (files)
    bool orientacion = false;     // the orientation of the rings is reported (files)
    std::string archivo;          // for the places
};

// Adds a finding.
void anade(InformeValidacion& inf, Gravedad g, const Lugar& lugar, const std::string& mensaje);
void anade(InformeValidacion& inf, Gravedad g, const Lugar& lugar, Vertice p, const std::string& mensaje);

// The place of a vertex of a ring (vertice -1: the ring itself).
Lugar lugarDe(const Anillo& a, int vertice, const std::string& archivo);

// Whether a closed ring is certainly simple: at least three vertices not in
// one line, and no edge meeting another except its neighbours at their shared
// vertex. False also when the floating point cannot settle it, or when the
// ring is too tangled for a quick answer: GEOS then decides. Long rings are
// first tried with a tree of boxes over runs of edges and, when too many
// edges lie side by side for it, by sweeping a line across them
// (`soloBarrido` goes straight to the sweep).
bool anilloSimple(const std::vector<Vertice>& p, bool soloBarrido = false);
// Up to this many edges a ring's every pair of edges is compared: cheaper
// than any index, and than asking GEOS.
inline constexpr std::size_t kAnilloCorto = 48;

// Where a point lies against a closed ring: by the number of its edges that
// a ray to the east crosses, each side settled with an exact sign. On an edge,
// or too near one for the floating point to tell, is the boundary.
enum class Posicion { Fuera, Borde, Dentro };
Posicion posicionEnAnillo(const std::vector<Vertice>& r, const Vertice& q);

// The same for a surface with holes (each ring closed): its rings simple, no
// two of them meeting, every hole inside the exterior ring and outside the
// other holes. Settled here only for small surfaces (a construction and its
// patios); false otherwise.
bool superficieSimple(const std::vector<Vertice>& exterior, const std::vector<const std::vector<Vertice>*>& huecos);

// Whether a closed ring already found simple runs counter-clockwise, from
// the turn at its leftmost vertex; none when the floating point cannot tell.
std::optional<bool> antihorarioSimple(const std::vector<Vertice>& p);

// A ring of two columns as the writers read them (commas, empty lines, each
// value through leeCoordenada), closed; columns of different lengths or a text
// that is not a number are reported and give none. `prestados`: the same
// columns already read, one vertex per line; when they match, the ring takes
// them over (no copy) and `*tomados` is set: the caller gives them back.
std::optional<Anillo> anilloDeColumnas(const Lineas& X, const Lineas& Y, char separador, int construccion,
                                       const std::string& etiqueta, int indice, InformeValidacion& inf,
                                       std::vector<Vertice>* prestados = nullptr, bool* tomados = nullptr);

// The zone box: 28 to 31 only. Sets the model's zone and code; any other is reported.
void compruebaHuso(const std::string& huso, Modelo& m, InformeValidacion& inf);

// The checks of a model built from an editor: geometry and plausibility.
// Returns the surfaces found valid.
std::vector<const Poligono*> compruebaModelo(const Modelo& m, InformeValidacion& inf);

// Rings, surfaces, overlaps, surface against area and reference points.
// Returns the surfaces found valid (their rings simple).
std::vector<const Poligono*> compruebaGeometria(const Modelo& m, InformeValidacion& inf);
// The outline within Spain once taken to longitude and latitude; long edges.
void compruebaPlausibilidad(const Modelo& m, InformeValidacion& inf);

// The zone of an EPSG code (25828..25831, 32628..32631); 0 for any other.
int husoDeEpsg(const std::string& epsg);
// The EPSG code at the end of a srsName ("urn:ogc:def:crs:EPSG::25830", ".../EPSG/0/25830").
std::string epsgDeSrs(const std::string& srsName);

// A coordinate as the writers take it: its first comma as a point, then read
// with a point or, failing that, with the regional separator.
std::optional<double> leeCoordenada(std::string_view texto, char separador);

// General number text with a point.
std::string numero(double v);

}  // namespace gml::validacion
