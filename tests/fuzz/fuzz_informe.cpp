// A GML file as the report reads and lays it out: every parcel or the
// building, measured, drawn at its scale and tabulated over its pages (text
// measured at a fixed width, so that no font library is needed).
#include "Fuzz.h"
#include "informe/Datos.h"
#include "informe/Maquetacion.h"
#include "xml/Documento.h"

namespace {
class MideFijo : public gml::informe::MideTexto {
public:
    double ancho(std::string_view texto, double tamano, bool) override {
        return static_cast<double>(texto.size()) * tamano * 0.2;
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        pugi::xml_document doc;
        const std::string_view t = fuzz::texto(datos, n);
        gml::cargaDocumentoTexto(doc, t, "informe.gml");
        ScriptedPrompts prompts;
        const gml::informe::DatosInforme d = gml::informe::datosDocumento(doc, "informe.gml", t, prompts);
        MideFijo mide;
        const gml::informe::Paginas p = gml::informe::maqueta(d, mide);
        if (p.paginas.empty()) std::abort();
    });
}
