// Grouping of parcel files: the input holds one or two files, split at the
// first line "<!--ARCHIVO-->"; its first byte answers the one-parcel question.
#include "Fuzz.h"
#include "parcel/Agrupacion.h"
#include "xml/Documento.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n == 0) return 0;
    const bool unica = datos[0] & 1;
    std::string_view resto = fuzz::texto(datos + 1, n - 1);
    std::vector<std::string> archivos;
    const std::string_view marca = "\n<!--ARCHIVO-->\n";
    const auto corte = resto.find(marca);
    archivos.push_back(fuzz::escribe("a.gml", resto.substr(0, corte)));
    if (corte != std::string_view::npos) archivos.push_back(fuzz::escribe("b.gml", resto.substr(corte + marca.size())));
    return fuzz::ejecuta([&] {
        pugi::xml_document carga, multiple;
        gml::cargaPlantilla(multiple, gml::plantillaMultiple, GML_SOURCE_DIR "/templates");
        gml::Agrupacion a{archivos, carga, multiple, GML_SOURCE_DIR "/templates", {"GML|*.gml", "gml"},
                          [] { return std::optional<std::string>("REF"); }};
        ScriptedPrompts prompts;
        prompts.respuestas = {unica, true, true};
        prompts.archivos = {(fuzz::carpeta() / "salida.gml").string()};
        gml::agrupaGML(a, prompts);
    });
}
