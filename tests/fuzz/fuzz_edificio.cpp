// A building GML file as "Cargar GML" of the building editor reads it, and
// the map page made from what was read.
#include "Fuzz.h"
#include "building/LeeEdificio.h"
#include "preview/PaginaWeb.h"
#include "xml/Documento.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        pugi::xml_document doc;
        gml::cargaDocumentoTexto(doc, fuzz::texto(datos, n), "edificio.gml");
        gml::FormEdificio f;
        gml::Edificaciones lista;
        gml::ListaElementos lb;
        ScriptedPrompts prompts;
        gml::leeEdificio(doc, f, lista, lb, prompts);
        gml::FormMapa mapa{f.editor.MX, f.editor.MY, f.CBHuso, lista, '.'};
        const gml::ExtremosMapa extremos{"http://lib", "http://orto", "http://catastro"};
        fuzz::ejecuta([&] { (void)gml::paginaConstruccion(mapa, extremos, prompts); });
        fuzz::ejecuta([&] { (void)gml::paginaEdificio(mapa, extremos, prompts); });
    });
}
