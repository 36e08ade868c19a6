#pragma once
// Downloads from the cadastre's public services (INSPIRE WFS of parcels and
// buildings, and the parcel at a point), shared by the editors and the batch
// tool. The program goes to the network only here, when the user asks for a
// download: each service an action needs is asked once, never retried. While
// it waits it reports "Descargando del catastro…" through `Prompts::progreso`
// and stops within a tenth of a second when the user cancels (`Cancelado`).
// Every failure is an `Error` with one Spanish message; nothing is changed.
//
// Where the services are: the environment variable GML_CATASTRO
// ("http(s)://host[:port]"; empty or unset: the cadastre itself), and how long
// an answer may keep silent: GML_CATASTRO_ESPERA, in seconds (20 by default).
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "app/Prompts.h"

namespace gml::catastro {

// What the progress reports say while a request runs.
inline constexpr const char* tareaDescarga = "Descargando del catastro…";
// The answer's size beyond which the download stops.
inline constexpr long long maximoRespuesta = 50LL * 1024 * 1024;

// A cadastral reference as the services take it: blanks around it trimmed,
// upper case; of a 20-character reference its first 14. Anything else that is
// not 14 letters and digits, and a rustic reference of Navarra or of the
// Basque provinces (their cadastres are their own), throws with the reason.
std::string referencia(std::string_view texto);

// The zone a reference's parcel is asked in when none is given: that of a
// rustic reference's province, otherwise "30".
std::string husoPorDefecto(std::string_view referencia);

// The scheme, host and port the services are asked at, and the wait; throws
// when GML_CATASTRO or GML_CATASTRO_ESPERA are not what they must be.
struct Servidor {
    std::string base;     // "https://host[:port]", without a final slash
    double espera = 20;   // seconds an answer may keep silent
};
Servidor servidor();

// An answer of the parcel or building services, read: the document, and the
// text it is saved as (UTF-8, its declaration saying so).
struct Descarga {
    pugi::xml_document doc;
    std::string texto() const;
};

// The parcel of `ref` (a reference as `referencia` gives it) in zone `huso`
// ("28" to "31", as the editors' zone box holds it): one request.
Descarga parcela(const std::string& ref, const std::string& huso, Prompts& prompts);

// The parcel and its neighbours in one collection, the parcel first: the
// neighbours' request, and the parcel's when that answer lacks it.
Descarga vecinas(const std::string& ref, const std::string& huso, Prompts& prompts);

// The parcel's buildings and then its other constructions (pools) in one
// building collection: two requests (one when it has no buildings, which is
// an error).
Descarga edificios(const std::string& ref, const std::string& huso, Prompts& prompts);

// The reference of the parcel at the point (x, y), numbers as typed (a point
// or a comma as decimal separator), in zone `huso`: one request.
std::string referenciaEnPunto(std::string_view x, std::string_view y, const std::string& huso, Prompts& prompts);

}  // namespace gml::catastro
