// A building GML file as "Cargar GML" of the building editor reads it, and
// the map page made from what was read. The batch tool's reading, which goes
// through the constructions without keeping them, and its page written in
// pieces must give exactly the same: the same refusal, messages, fields,
// constructions and page bytes. Any difference aborts.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Fuzz.h"
#include "building/LeeEdificio.h"
#include "preview/PaginaWeb.h"
#include "xml/Documento.h"

namespace {

[[noreturn]] void diferencia(const char* que) {
    std::fprintf(stderr, "La lectura por recorrido no da lo mismo que la carga del editor: %s\n", que);
    std::abort();
}

// The message of the program's own error the action ends with; empty when it ends well.
template <typename Accion>
std::string errorDe(Accion&& accion) {
    try {
        accion();
    } catch (const gml::Error& e) {
        return e.what();
    }
    return {};
}

std::vector<std::string> campos(const gml::FormEdificio& f) {
    return {f.ERefCatas, f.RBRefCatas ? "1" : "0", f.CBHuso,    f.CBEstado,    f.CBUso,
            f.EFechaConstruc, f.ENInmueble, f.ENViv, f.ENSobreRas, f.ESuptot};
}

bool igual(const gml::EdifProp& a, const gml::EdifProp& b) {
    return a.id == b.id && a.nombre == b.nombre && a.tipo == b.tipo && a.e_i == b.e_i && a.coorx == b.coorx &&
           a.coory == b.coory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        pugi::xml_document doc;
        gml::cargaDocumentoTexto(doc, fuzz::texto(datos, n), "edificio.gml");
        gml::FormEdificio f, fRecorrido;
        gml::Edificaciones lista;
        gml::ListaElementos lb;
        ScriptedPrompts prompts, pRecorrido;
        const std::string errorCarga = errorDe([&] { gml::leeEdificio(doc, f, lista, lb, prompts); });
        std::optional<gml::ConstruccionesEdificio> recorrido;
        if (errorDe([&] { recorrido.emplace(doc, fRecorrido, pRecorrido); }) != errorCarga) diferencia("el error");
        if (!errorCarga.empty()) return;
        if (pRecorrido.mensajes() != prompts.mensajes()) diferencia("los mensajes");
        if (campos(fRecorrido) != campos(f)) diferencia("los campos del edificio");
        if (recorrido->size() != lista.size()) diferencia("el número de construcciones");
        gml::EdifProp e;
        for (std::size_t i = 0; i < lista.size(); ++i) {
            recorrido->lee(i, e);
            if (!igual(e, lista[i])) diferencia("una construcción");
        }

        gml::FormMapa mapa{f.editor.MX, f.editor.MY, f.CBHuso, lista, '.'};
        const gml::ExtremosMapa extremos{"http://lib", "http://orto", "http://catastro"};
        fuzz::ejecuta([&] { (void)gml::paginaConstruccion(mapa, extremos, prompts); });
        std::string pagina, paginaRecorrido;
        const std::string errorPagina = errorDe([&] { pagina = gml::paginaEdificio(mapa, extremos, prompts); });
        // The page as the batch tool writes it: the first construction is the one edited.
        gml::FormMapa mapaRecorrido;
        mapaRecorrido.CBHuso = fRecorrido.CBHuso;
        recorrido->lee(0, e);
        mapaRecorrido.MX = e.coorx;
        mapaRecorrido.MY = e.coory;
        const auto recorre = [&](const std::function<void(const gml::EdifProp&)>& cada) {
            gml::EdifProp c;
            for (std::size_t i = 0; i < recorrido->size(); ++i) {
                recorrido->lee(i, c);
                cada(c);
            }
        };
        const std::string errorRecorrido = errorDe([&] {
            gml::escribePaginaEdificio(mapaRecorrido, recorre, extremos,
                                       [&](std::string_view trozo) { paginaRecorrido += trozo; });
        });
        if (errorRecorrido != errorPagina) diferencia("el error de la página");
        if (errorPagina.empty() && paginaRecorrido != pagina) diferencia("la página");
    });
}
