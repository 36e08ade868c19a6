// "exportar": a parcel, collection or building file as a DXF drawing, a KML
// or a GeoJSON file, the format by the output's extension.
#include "Cli.h"
#include "exportacion/Exporta.h"
#include "exportacion/Exportadores.h"

namespace cli {

// exportar ARCHIVO.gml -o SALIDA.dxf|.kml|.geojson
int cmdExportar(Argumentos& a, PromptsTerminal&) {
    const auto salida = a.opcion("-o");
    const auto resto = a.resto();
    if (resto.size() != 1) throw ErrorUso{"exportar necesita un único ARCHIVO.gml."};
    if (!salida) throw ErrorUso{"Falta -o SALIDA.dxf, SALIDA.kml o SALIDA.geojson."};
    if (!gml::exportacion::formatoDe(*salida))
        throw ErrorUso{"La SALIDA de exportar debe acabar en .dxf, .kml o .geojson."};
    gml::exportacion::exportaArchivo(resto[0], *salida);
    return Exito;
}

}  // namespace cli
