// "convertir": parcel files of the old format (CP 3.0), of other programs or
// of GDAL made into CP 4.0 files written by the program's own writers.
#include "Cli.h"
#include "exportacion/ConversionCp4.h"

namespace cli {

// convertir ENTRADA.gml -o SALIDA.gml | convertir ENTRADA.gml... -d CARPETA
//           [--ref REF [--otra]] [--forzar]
int cmdConvertir(Argumentos& a, PromptsTerminal& p) {
    gml::exportacion::Conversion c;
    c.salida = a.opcion("-o");
    c.carpeta = a.opcion("-d");
    c.opciones.referencia = a.opcion("--ref");
    c.opciones.otra = a.bandera("--otra");
    c.opciones.pistaReferencia = " Indíquela con --ref REF (sólo para un archivo de una parcela).";
    c.entradas = a.resto();
    if (c.entradas.empty()) throw ErrorUso{"convertir necesita al menos un ENTRADA.gml."};
    if (c.salida.has_value() == c.carpeta.has_value())
        throw ErrorUso{"Indique -o SALIDA.gml (un archivo) o -d CARPETA (uno o varios), una de las dos."};
    if (c.salida && c.entradas.size() > 1) throw ErrorUso{"Con -o se convierte un solo archivo; para varios, use -d CARPETA."};
    if (c.opciones.referencia && c.entradas.size() > 1)
        throw ErrorUso{"--ref sólo vale para convertir un archivo de una sola parcela."};
    const int escritos = gml::exportacion::convierteArchivos(c, p);
    return escritos == static_cast<int>(c.entradas.size()) ? Exito : Fallo;
}

}  // namespace cli
