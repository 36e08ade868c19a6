// Parcel files drawn together on one scale (the multi-file preview).
#include "Fuzz.h"
#include "preview/VistaMultiple.h"
#include "xml/Documento.h"

// Parses the fuzzer's bytes as one document and collects its parcels in a table; an empty table
// ends the run, otherwise points, references and surfaces are added in turn to the drawing made
// from it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        pugi::xml_document doc;
        gml::cargaDocumentoTexto(doc, fuzz::texto(datos, n), "parcela.gml");
        gml::TablaAux tabla;
        gml::anadeParcelas(doc, "parcela.gml", tabla);
        if (tabla.empty()) return;
        gml::Dibujo d = gml::dibujaTodos(tabla, '.');
        gml::anadePuntos(d, tabla);
        gml::anadeReferencias(d, tabla);
        gml::anadeSuperficies(d, tabla);
    });
}
