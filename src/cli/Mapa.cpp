// "mapa": the web map page of a building file (every construction) or of a
// parcel file (its first ring), made by the same page producer as the editor.
#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <utility>

#include "Cli.h"
#include "app/Archivos.h"
#include "app/Recursos.h"
#include "coords/Numeros.h"
#include "building/LeeEdificio.h"
#include "parcel/LectorParcela.h"
#include "preview/PaginaWeb.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

}  // namespace

int cmdMapa(Argumentos& a, PromptsTerminal& p) {
    const auto salida = a.opcion("-o");
    const auto resto = a.resto();
    if (resto.size() != 1 || !salida) throw ErrorUso{"mapa necesita un ARCHIVO.gml y -o PAGINA.html."};
    salidaDistinta(*salida, resto);
    pugi::xml_document d;
    gml::cargaDocumento(d, resto[0]);

    gml::FormMapa form;
    gml::PromptsCallados silencio;  // read as "Cargar GML" reads it, without its messages
    const gml::ContenidoGml contenido = gml::contenidoGml(d);
    if (contenido.tipo == gml::TipoGml::Edificio) {
        // Every construction, read again from the document as the page is
        // written, so that neither the list nor the page is held whole. The
        // first construction is the one "being edited".
        gml::FormEdificio f;
        const gml::ConstruccionesEdificio lista(d, contenido, f, silencio);
        gml::EdifProp primera;
        lista.lee(0, primera);
        form.CBHuso = f.CBHuso;
        form.MX = std::move(primera.coorx);
        form.MY = std::move(primera.coory);
        const auto recorre = [&lista](const std::function<void(const gml::EdifProp&)>& cada) {
            gml::EdifProp e;
            for (std::size_t i = 0; i < lista.size(); ++i) {
                lista.lee(i, e);
                cada(e);
            }
        };
        const gml::ExtremosMapa extremos = gml::extremosMapa();
        gml::guardaAtomico(*salida, [&](const gml::EscribeBytes& escribe) {
            gml::escribePaginaEdificio(form, recorre, extremos, escribe);
        });
    } else {
        gml::FormParcela f;
        gml::leeParcela(d, f, silencio);
        d.reset();
        form.CBHuso = f.CBHuso;
        form.MX = std::move(f.MX);
        form.MY = std::move(f.MY);
        form.huecos = std::move(f.huecos);
        gml::guardaAtomico(*salida, gml::paginaConstruccion(form, gml::extremosMapa(), p));
    }
    // The scripts the page loads from its own folder go beside it, as they
    // do beside the editor's pages, so that it works where it is written.
    const fs::path pagina = fs::u8path(*salida);
    const std::string carpeta = pagina.has_parent_path() ? pagina.parent_path().string() : std::string(".");
    gml::rutaPaginaMapa(pagina.filename().string(), carpeta, carpeta, gml::carpetasRecursos());
    return Exito;
}

}  // namespace cli
