// Parcel files drawn together on one scale (the multi-file preview).
#include "Fuzz.h"
#include "preview/VistaMultiple.h"
#include "xml/Documento.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        pugi::xml_document doc;
        gml::cargaDocumentoTexto(doc, fuzz::texto(datos, n), "parcela.gml");
        gml::TablaAux tabla;
        int anillo = 1;
        gml::anadeParcelas(doc, "parcela.gml", tabla, anillo);
        if (tabla.empty()) return;
        gml::Dibujo d = gml::dibujaTodos(tabla, '.');
        gml::anadePuntos(d, tabla);
        gml::anadeReferencias(d, tabla);
        gml::anadeSuperficies(d, tabla);
    });
}
