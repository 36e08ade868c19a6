/*
 * Groups the GML files left over once the options are taken out into one output, either a single
 * parcel under a given reference or a collection, and turns the result of agrupaGML into the exit
 * code.
 */
#include <pugixml.hpp>

#include "Cli.h"
#include "parcel/Agrupacion.h"
#include "xml/Documento.h"

namespace cli {

// agrupar -o SALIDA.gml (--unica REF | --coleccion) ARCHIVO.gml...
int cmdAgrupar(Argumentos& a, PromptsTerminal& p) {
    const auto salida = a.opcion("-o");
    const auto unica = a.opcion("--unica");
    const bool coleccion = a.bandera("--coleccion");
    const auto archivos = a.resto();
    if (!salida) throw ErrorUso{"Falta -o SALIDA.gml."};
    // Equal booleans cover both wrong cases: neither option given (false == false) and both given
    // (true == true).
    if (unica.has_value() == coleccion) throw ErrorUso{"Indique --unica REF o --coleccion (una de las dos)."};
    if (archivos.empty()) throw ErrorUso{"Faltan los archivos GML que se van a agrupar."};
    salidaDistinta(*salida, archivos);

    pugi::xml_document carga, multiple;
    const std::string carpeta = carpetaPlantilla(gml::plantillaMultiple);
    gml::cargaPlantilla(multiple, gml::plantillaMultiple, carpeta);
    p.salida = salida;
    p.respuesta = unica.has_value();  // "¿... UNA ÚNICA PARCELA?"
    const gml::Agrupacion agrupacion{archivos, carga, multiple, carpeta, {"Archivos GML|*.gml", "gml"},
                                     [&] { return unica; }};
    return gml::agrupaGML(agrupacion, p) ? Exito : Fallo;
}

}  // namespace cli
