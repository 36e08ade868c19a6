#pragma once
// Vertex coordinates taken from a DXF drawing in text form. The drawing is not
// parsed as a whole: the scan looks for the first line naming one entity and
// from there collects every value that follows a group code line "10" (X) or
// "20" (Y), up to the end of that section. The file is streamed line by line,
// so memory holds only the columns collected.
#include <fstream>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coords/Lineas.h"

namespace gml {

inline constexpr const char* entidadHatch = "HATCH";
inline constexpr const char* entidadPolilinea = "LWPOLYLINE";

inline constexpr const char* errorAbrirDxf =
    "Error al cargar el fichero. Fichero abierto por otro programa o fichero erróneo. Pruebe a cerrar Autocad e "
    "intentelo de nuevo.";

// Called when the scan meets a further line naming the entity, with the columns
// collected so far; whoever starts a new outline there empties them (or not).
using AlNuevaEntidad = std::function<void(Lineas& MX, Lineas& MY)>;

// A line names the entity when it equals the entity's name once its spaces are
// removed ("HATCH", "  HATCH"; not "HATCHED" nor "HATCHBACKGROUNDCOLOR").
bool esLineaMarca(std::string_view linea, std::string_view entidad);

// The scan of an open drawing: appends to MX and MY every value of 7 or more
// characters after a "10" or "20" line, rounded to 4 decimals, from the first
// line naming `entidad` to the first line holding "ENDSEC" or the end of the
// file. `alNueva`, when given, is called for every further line naming the
// entity. Throws ErrorArchivo when reading fails, ErrorConversion on a value
// that is not a number; what was appended before stays. Returns whether a line
// naming the entity was found.
bool escaneaDxf(std::istream& entrada, std::string_view entidad, Lineas& MX, Lineas& MY,
                const AlNuevaEntidad& alNueva = {});

// Opens a drawing for the scan; the stream is not open when the file cannot be
// read (missing, a folder, no permission, held by another program).
std::ifstream abreDxf(const std::string& ruta);

// The hatch of a drawing appended to the columns, as the parcel editor takes
// it. Throws ErrorArchivo with `errorAbrirDxf` when the file cannot be opened.
void cargaHatchDxf(const std::string& ruta, Lineas& MX, Lineas& MY);

// Each polyline of a drawing as its own pair of columns, in drawing order: what
// the building editor makes of it, one construction per polyline. Throws
// ErrorArchivo with `errorAbrirDxf` when the file cannot be opened.
std::vector<std::pair<Lineas, Lineas>> polilineasDxf(const std::string& ruta);

}  // namespace gml
