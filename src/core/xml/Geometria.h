#pragma once
// Reading the geometry of a GML file, the same for every reader (parcel and
// building editors, grouping, previews, map page): GML elements are known by
// their namespace, whatever prefix the file binds it to (and by the prefix
// "gml", as the lookups by qualified name know them); rings are read from a
// gml:posList or from one gml:pos per vertex, in two or three dimensions (the
// height is dropped); the reference system is the srsName of the nearest
// element that names it, and only the systems the cadastre takes are accepted.
#include <string>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "coords/Lineas.h"

namespace gml {

// Walks the elements below `raiz` in document order (parents before children)
// without recursion, knowing the namespace each element's prefix is bound to.
class Recorrido {
public:
    explicit Recorrido(pugi::xml_node raiz);
    // The next element, or an empty node after the last. With `entrar` false the
    // elements inside the current one are skipped.
    pugi::xml_node siguiente(bool entrar = true);
    pugi::xml_node actual() const { return n_; }
    // The namespace of the current element ("" when its prefix is not bound) and its local name.
    std::string_view espacio() const;
    std::string_view local() const;
    // Whether the current element is the GML element `nombre` (local name).
    bool esGml(std::string_view nombre) const;

private:
    struct Ligadura {
        std::string_view prefijo, uri;
        int nivel;
    };
    void entra();
    pugi::xml_node raiz_, n_;
    int nivel_ = 0;
    std::vector<Ligadura> ligaduras_;
};

// The GML namespaces (3.2 and 3.1).
bool esEspacioGml(std::string_view uri);

// Whether `n` is the GML element `nombre`, whatever its prefix (the namespace
// declarations of its ancestors are looked up).
bool esElementoGml(pugi::xml_node n, std::string_view nombre);

// The first GML element `nombre` below `raiz` in document order, or none.
pugi::xml_node buscaGml(pugi::xml_node raiz, std::string_view nombre);

// The positions of a ring (gml:exterior, gml:interior, gml:LinearRing or any
// element holding one): its first gml:posList, or else its gml:pos elements in
// order, or else a GML 2 gml:coordinates, appended as X and Y texts, as written. srsDimension (of the list, of
// the position or of the nearest element that gives it) may be 2 or 3; a third
// value is dropped. Throws ErrorArchivo for another dimension or an incomplete
// last position in three dimensions.
void leePosiciones(pugi::xml_node anillo, Lineas& X, Lineas& Y);

// The values of a position list split directly into the two columns: any run
// of blanks separates two values, `dimension` values make one position.
void partePosiciones(std::string_view texto, int dimension, Lineas& X, Lineas& Y);

// The text of a ring's positions when leePosiciones would read them from one
// two-dimensional gml:posList holding a single text (viewed in the document);
// none for any other form. Throws as leePosiciones for a wrong srsDimension.
std::optional<std::string_view> listaPlana(pugi::xml_node anillo);

// The vertices of such a text as the columns of partePosiciones(texto, 2)
// would give them, one call each: x and y; y empty after an odd last value.
void recorreVertices(std::string_view texto, const std::function<void(std::string_view, std::string_view)>& vertice);

// A polygon of the file: a gml:PolygonPatch or a gml:Polygon, its exterior
// ring and its interior rings (holes) in order.
struct PoligonoGml {
    pugi::xml_node nodo;
    pugi::xml_node exterior;
    std::vector<pugi::xml_node> interiores;
};

// The polygons below `raiz` (itself included) in document order.
std::vector<PoligonoGml> poligonosDe(pugi::xml_node raiz);

// The srsName of `n` or of its nearest ancestor that gives one, blanks trimmed;
// empty when none does.
std::string_view srsDe(pugi::xml_node n);

// The EPSG code of a reference system name in any of its spellings
// ("urn:ogc:def:crs:EPSG::25830", "http://www.opengis.net/def/crs/EPSG/0/25830",
// "EPSG:25830", "http://www.opengis.net/gml/srs/epsg.xml#25830"). Only the
// cadastre's systems are taken: 25829, 25830, 25831 (ETRS89 / UTM 29, 30, 31)
// and 32628 (WGS84 / UTM 28); anything else throws ErrorArchivo naming it.
std::string codigoSrs(std::string_view srsName);

// The zone the editors show for an accepted code: its last two digits.
std::string husoDeCodigo(const std::string& codigo);

// What a GML file holds, to tell which editor takes it.
// A file is told by its features, whatever envelope holds them (a WFS
// FeatureCollection with member, a gml:FeatureCollection with
// gml:featureMember, another program's collection): parcels, buildings (and
// pools), or a cadastral file of another kind, zoning or building parts, that
// neither editor takes. Otro: both parcels and buildings, or none of any of
// these (plain polygons, as GDAL or a GIS program writes them, or nothing).
enum class TipoGml { Parcela, Edificio, Otro, Zonificacion, PartesEdificio };
struct ContenidoGml {
    TipoGml tipo = TipoGml::Otro;
    int parcelas = 0;        // CadastralParcel elements
    int edificios = 0;       // Building elements
    int construcciones = 0;  // OtherConstruction elements (pools)
    int anillos = 0;         // exterior and interior rings, of polygons and pools
    int zonas = 0;           // CadastralZoning elements
    int partes = 0;          // BuildingPart elements
    // Polygons and nothing the cadastre names: no parcel, building, pool,
    // zoning or building part.
    bool soloPoligonos() const {
        return parcelas == 0 && edificios == 0 && construcciones == 0 && zonas == 0 && partes == 0 && anillos > 0;
    }
};
ContenidoGml contenidoGml(pugi::xml_node doc);

// The message for a file of another kind opened in an editor; nothing is
// loaded. For Zonificacion and PartesEdificio it says what the file is.
std::string mensajeOtroTipo(TipoGml tipo);

// Whether an editor refuses a file of this kind outright (zoning, building parts).
inline bool esOtroArchivoCatastral(TipoGml tipo) {
    return tipo == TipoGml::Zonificacion || tipo == TipoGml::PartesEdificio;
}

// The start of the message for a file of plain polygons; each reader adds
// what it has taken of them.
inline constexpr const char* avisoSoloPoligonos =
    "¡Atención! El archivo no contiene ninguna parcela catastral ni ningún edificio, sólo polígonos";

}  // namespace gml
