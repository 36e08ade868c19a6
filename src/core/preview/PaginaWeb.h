#pragma once
// The web map page of the building editor: the outlines drawn over the
// cadastral and orthophoto map services, made from one of two HTML templates
// by a small tag replacer and opened in the user's browser.
#include <functional>
#include <string>
#include <string_view>

#include "app/Archivos.h"
#include "app/Prompts.h"
#include "building/EdifProp.h"
#include "coords/Lineas.h"

namespace gml {

// Where the page finds the map library and the two map services: scheme and
// host, without a final "/". Each has a public default and can be replaced by
// an environment variable (GML_MAPA_LIB, GML_MAPA_ORTO, GML_MAPA_CATASTRO).
struct ExtremosMapa {
    std::string lib;       // content delivery host of the map library
    std::string orto;      // orthophoto WMS host
    std::string catastro;  // cadastral map services host
};
// Each value is only a scheme, a host and a port: "http(s)://host[:port]" (a
// final "/" is dropped); anything else throws Error naming the variable.
ExtremosMapa extremosMapa();
bool esServidorWeb(std::string_view url);

// When the map library is copied beside the page (in `carpetaPagina`), the page
// loads that copy ("." as its host), so that it works without the library's host.
void usaBibliotecaLocal(ExtremosMapa& extremos, const std::string& carpetaPagina);

// The page producer: copies `plantilla` and replaces every tag "<#name>" with
// what `etiqueta` returns for that name. Replaced text is not searched again.
using ManejadorEtiqueta = std::function<std::string(std::string_view nombre)>;
std::string produceContenido(std::string_view plantilla, const ManejadorEtiqueta& etiqueta);

// Tag names are compared without regard to case.
bool mismaEtiqueta(std::string_view a, std::string_view b);

// What the page reads from the building editor.
struct FormMapa {
    Lineas MX, MY;       // the construction being edited
    std::string CBHuso;  // the zone, as typed
    gml::Edificaciones Edificaciones;
    char separador = '.';
};

// The two templates, lines ending in CR LF, with the endpoints and the zone's
// EPSG code and projection filled in; their tags are still to be replaced.
std::string plantillaMapa1(const ExtremosMapa& extremos, const std::string& epsg);
std::string plantillaMapa2(const ExtremosMapa& extremos, const std::string& epsg);

// The proj4 definition of the projection of an EPSG code the program writes.
std::string definicionProyeccion(const std::string& epsg);

// "minX,minY,maxX,maxY" of the polygon in the columns, rounded to whole metres
// (halves to even). Throws when a text is not a number or MY is shorter.
std::string calculaBox(const Lineas& MX, const Lineas& MY, char separador);

// The page of the construction being edited (template 1) and of every
// construction of the list (template 2). Every coordinate is read as a number
// and written with a point; a text that is not a number, a Y column shorter
// than its X column or empty columns throw, and no page is made.
std::string paginaConstruccion(const FormMapa& form, const ExtremosMapa& extremos, Prompts& prompts);
std::string paginaEdificio(const FormMapa& form, const ExtremosMapa& extremos, Prompts& prompts);

// The constructions of a building handed one by one, in the list's order, to `cada`.
using RecorreEdificaciones = std::function<void(const std::function<void(const EdifProp&)>& cada)>;

// The page of every construction written through `escribe` as it is made, for
// a building too large to hold twice: the same page and the same checks as
// paginaEdificio, with the constructions given by `recorre` instead of
// form.Edificaciones (which is not used). A check that fails throws partway.
void escribePaginaEdificio(const FormMapa& form, const RecorreEdificaciones& recorre, const ExtremosMapa& extremos,
                           const EscribeBytes& escribe);

// Where the editor writes its pages, in the working directory.
inline constexpr const char* archivoMapa1 = "ejemplo_catastro_montado.html";
inline constexpr const char* archivoMapa2 = "ejemplo_catastro_montado2.html";

}  // namespace gml
