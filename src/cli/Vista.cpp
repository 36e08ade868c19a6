#include <filesystem>
#include <fstream>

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
// Only the start of the file is read: a byte-order mark and blanks, then "<".
bool esXml(const std::string& ruta) {
    std::ifstream f(std::filesystem::u8path(ruta), std::ios::binary);
    if (!f) return false;  // the reader of the coordinates says why
    int c = f.get();
    if (c == 0xEF && f.get() == 0xBB && f.get() == 0xBF) c = f.get();
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = f.get();
    return c == '<';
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
    salidaDistinta(*salida, resto);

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

    // The area first (closing the ring does not change it): the columns are
    // let go as soon as the drawing has read them.
    if (area.empty())
        area = gml::redondeaCadena(gml::textoNumero(gml::CalculaArea(MX, MY, '.'), '.'), 4) + " m2";
    gml::VistaPoligono v = gml::dibujaPoligono(std::move(MX), std::move(MY), referencia.value_or(""), "", '.', p);
    v.ESup = area;
    if (puntos) gml::anadePuntos(v.dibujo, v.SGAux);
    if (referencia) gml::anadeReferencia(v.dibujo, v.ERef, v.ECentroX, v.ECentroY);
    if (superficie) gml::anadeSuperficie(v.dibujo, v.ESup, v.ECentroX, v.ECentroY);
    gml::guardaAtomico(*salida, gml::textoSvg(v.dibujo));
    return Exito;
}

}  // namespace cli
