// "informe": the coordinate and area report of a GML file, as PDF or as the
// listing of its vertices, by the extension of the output.
#include <algorithm>
#include <cctype>

#include "Cli.h"
#include "informe/Datos.h"
#include "informe/Listado.h"
#include "informe/Pdf.h"

namespace cli {

namespace {

std::string extension(const std::string& ruta) {
    const auto punto = ruta.find_last_of('.');
    const auto barra = ruta.find_last_of('/');
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return "";
    std::string e = ruta.substr(punto + 1);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

}  // namespace

// informe ARCHIVO.gml -o INFORME.pdf|LISTADO.csv [--tecnico T] [--encargo E] [--municipio M]
int cmdInforme(Argumentos& a, PromptsTerminal& p) {
    const auto salida = a.opcion("-o");
    gml::informe::Firmante firmante;
    firmante.tecnico = a.opcion("--tecnico").value_or("");
    firmante.encargo = a.opcion("--encargo").value_or("");
    firmante.municipio = a.opcion("--municipio").value_or("");
    const auto resto = a.resto();
    if (resto.size() != 1) throw ErrorUso{"informe necesita un único ARCHIVO.gml."};
    if (!salida) throw ErrorUso{"Falta -o INFORME.pdf o -o LISTADO.csv."};
    const std::string ext = extension(*salida);
    if (ext != "pdf" && ext != "csv") throw ErrorUso{"La salida de informe acaba en .pdf (el informe) o en .csv (el listado)."};

    gml::informe::DatosInforme datos = gml::informe::datosArchivo(resto[0], p);
    datos.firmante = firmante;
    if (ext == "pdf")
        gml::informe::guardaInformePdf(datos, *salida, &p);
    else
        gml::informe::guardaListado(datos, *salida);
    return Exito;
}

}  // namespace cli
