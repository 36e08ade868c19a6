// "mapa": the web map page of a building file (every construction) or of a
// parcel file (its first ring), made by the same page producer as the editor.
#include <pugixml.hpp>
#include <utility>

#include "Cli.h"
#include "app/Archivos.h"
#include "coords/Numeros.h"
#include "building/LeeEdificio.h"
#include "parcel/LectorParcela.h"
#include "preview/PaginaWeb.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"

namespace cli {

namespace {

// The batch tool reads the file as the editors' "Cargar GML" do, without
// their messages.
class Silencio : public gml::Prompts {
public:
    void message(const std::string&) override {}
    void error(const std::string&) override {}
    bool confirm(const std::string&) override { return true; }
    std::optional<std::string> chooseOpenFile(const gml::Dialogo&) override { return std::nullopt; }
    std::vector<std::string> chooseOpenFiles(const gml::Dialogo&) override { return {}; }
    std::optional<std::string> chooseSaveFile(const gml::Dialogo&) override { return std::nullopt; }
};

}  // namespace

int cmdMapa(Argumentos& a, PromptsTerminal& p) {
    const auto salida = a.opcion("-o");
    const auto resto = a.resto();
    if (resto.size() != 1 || !salida) throw ErrorUso{"mapa necesita un ARCHIVO.gml y -o PAGINA.html."};
    pugi::xml_document d;
    gml::cargaDocumento(d, resto[0]);

    gml::FormMapa form;
    Silencio silencio;
    const bool edificio = gml::contenidoGml(d).tipo == gml::TipoGml::Edificio;
    std::string pagina;
    if (edificio) {
        // Every construction; the first is the one "being edited".
        gml::FormEdificio f;
        gml::ListaElementos lb;
        gml::leeEdificio(d, f, form.Edificaciones, lb, silencio);
        d.reset();  // read: its memory goes before the page is made
        form.CBHuso = f.CBHuso;
        form.MX = std::move(f.editor.MX);
        form.MY = std::move(f.editor.MY);
        pagina = gml::paginaEdificio(form, gml::extremosMapa(), p);
    } else {
        gml::FormParcela f;
        gml::leeParcela(d, f, silencio);
        d.reset();
        form.CBHuso = f.CBHuso;
        form.MX = std::move(f.MX);
        form.MY = std::move(f.MY);
        pagina = gml::paginaConstruccion(form, gml::extremosMapa(), p);
    }
    gml::guardaAtomico(*salida, pagina);
    return Exito;
}

}  // namespace cli
