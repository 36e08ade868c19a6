// A GML file exported to a drawing and converted to CP 4.0, as "exportar" and
// "convertir" take it. The drawing holds one closed polyline per ring of what
// was read; a conversion that ends well gives a document that converts again
// to the same bytes. Anything else aborts.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Fuzz.h"
#include "exportacion/ConversionCp4.h"
#include "exportacion/Exportadores.h"
#include "exportacion/Figuras.h"
#include "xml/Documento.h"

namespace {

[[noreturn]] void falla(const char* que) {
    std::fprintf(stderr, "Exportación o conversión incoherente: %s\n", que);
    std::abort();
}

std::size_t cuenta(const std::string& texto, const std::string& que) {
    std::size_t n = 0;
    for (std::size_t i = texto.find(que); i != std::string::npos; i = texto.find(que, i + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        pugi::xml_document doc;
        gml::cargaDocumentoTexto(doc, fuzz::texto(datos, n), "entrada.gml");
        fuzz::ejecuta([&] {
            const gml::exportacion::Exportacion e = gml::exportacion::deDocumento(doc);
            std::size_t anillos = 0;
            for (const auto& f : e.figuras) anillos += 1 + f.interiores.size();
            const std::string dxf = gml::exportacion::textoDxf(e);
            if (cuenta(dxf, "\n  0\nLWPOLYLINE\n") != anillos) falla("polilíneas");
            if (cuenta(dxf, "\n 70\n1\n 43\n") != anillos) falla("polilíneas cerradas");
        });
        gml::exportacion::OpcionesConversion o;
        o.carpetaPlantillas = GML_SOURCE_DIR "/templates";
        o.referencia = "REF-1";
        const gml::exportacion::ResultadoConversion r = gml::exportacion::convierteCp4(doc, "entrada.gml", o);
        pugi::xml_document otra;
        gml::cargaDocumentoTexto(otra, r.texto, "convertido.gml");
        if (gml::exportacion::convierteCp4(otra, "convertido.gml", o).texto != r.texto) falla("la segunda conversión");
    });
}
