#include "Cli.h"
#include "app/Archivos.h"
#include "app/Errores.h"
#include "coords/Medidas.h"
#include "coords/Numeros.h"
#include "preview/Svg.h"
#include "preview/VistaMultiple.h"
#include "preview/VistaPrevia.h"

namespace cli {

namespace {

// A parcel file begins with its XML markup; anything else is read as coordinates.
bool esXml(const std::string& ruta) {
    const std::string bytes = gml::leeArchivo(ruta);
    std::size_t i = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    return i < bytes.size() && bytes[i] == '<';
}

}  // namespace

// vista ENTRADA -o SALIDA.svg [--puntos] [--referencia TEXTO] [--superficie]
int cmdVista(Argumentos& a, PromptsTerminal& p) {
    const auto salida = a.opcion("-o");
    const auto referencia = a.opcion("--referencia");
    const bool puntos = a.bandera("--puntos");
    const bool superficie = a.bandera("--superficie");
    const auto resto = a.resto();
    if (resto.size() != 1) throw ErrorUso{"La orden vista necesita un archivo de entrada."};
    if (!salida) throw ErrorUso{"Falta -o SALIDA.svg."};

    gml::Lineas MX, MY;
    std::string area;  // the parcel file's own, when it has one
    if (esXml(resto[0])) {
        gml::AnilloParcela anillo = gml::primerAnillo(resto[0]);
        MX = std::move(anillo.MX);
        MY = std::move(anillo.MY);
        area = std::move(anillo.superficie);
    } else {
        leeEntradaParcela(resto[0], MX, MY);
    }
    if (MX.empty()) {
        p.error("Error. El archivo \"" + resto[0] + "\" no contiene coordenadas.");
        return Fallo;
    }

    gml::VistaPoligono v = gml::dibujaPoligono(MX, MY, referencia.value_or(""), "", '.', p);
    if (area.empty())
        area = gml::redondeaCadena(gml::textoNumero(gml::CalculaArea(MX, MY, '.'), '.'), 4) + " m2";
    v.ESup = area;
    if (puntos) gml::anadePuntos(v.dibujo, v.SGAux);
    if (referencia) gml::anadeReferencia(v.dibujo, v.ERef, v.ECentroX, v.ECentroY);
    if (superficie) gml::anadeSuperficie(v.dibujo, v.ESup, v.ECentroX, v.ECentroY);
    gml::guardaAtomico(*salida, gml::textoSvg(v.dibujo));
    return Exito;
}

}  // namespace cli
