// A parcel GML file as "Cargar GML" of the parcel editor reads it.
#include "Fuzz.h"
#include "parcel/LectorParcela.h"
#include "xml/Documento.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        pugi::xml_document doc;
        gml::cargaDocumentoTexto(doc, fuzz::texto(datos, n), "parcela.gml");
        gml::FormParcela f;
        ScriptedPrompts prompts;
        gml::leeParcela(doc, f, prompts);
    });
}
