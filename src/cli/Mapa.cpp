// "mapa": the web map page of a building file (every construction) or of a
// parcel file (its first ring), made by the same page producer as the editor.
#include <pugixml.hpp>

#include "Cli.h"
#include "app/Archivos.h"
#include "coords/Numeros.h"
#include "preview/PaginaWeb.h"
#include "xml/Documento.h"

namespace cli {

namespace {

// A position list as written in the file: X and Y texts taken in turn,
// separated by any run of blanks or line breaks.
void partePosiciones(const std::string& texto, gml::Lineas& x, gml::Lineas& y) {
    std::size_t n = 0, p = 0;
    while ((p = texto.find_first_not_of(" \t\r\n", p)) != std::string::npos) {
        const std::size_t q = texto.find_first_of(" \t\r\n", p);
        (n++ % 2 == 0 ? x : y).push_back(texto.substr(p, q - p));
        p = q;
    }
}

void elementos(pugi::xml_node nodo, const char* nombre, std::vector<pugi::xml_node>& r) {
    for (pugi::xml_node h : nodo.children()) {
        if (h.type() != pugi::node_element) continue;
        if (std::string_view(h.name()) == nombre) r.push_back(h);
        elementos(h, nombre, r);
    }
}

std::vector<pugi::xml_node> elementos(pugi::xml_node nodo, const char* nombre) {
    std::vector<pugi::xml_node> r;
    elementos(nodo, nombre, r);
    return r;
}

gml::EdifProp anillo(pugi::xml_node nodo, const char* tipo, const char* e_i) {
    gml::EdifProp c;
    c.tipo = tipo;
    c.e_i = e_i;
    if (auto pos = gml::buscaNodo("gml:posList", nodo)) partePosiciones(gml::textoNodo(pos), c.coorx, c.coory);
    return c;
}

// The zone as the readers take it: the last two characters of the reference
// system's name, from the first surface or else the first element naming one.
std::string husoDe(const pugi::xml_document& d) {
    std::string srs;
    if (auto s = gml::buscaNodo("gml:Surface", d)) srs = s.attribute("srsName").value();
    if (srs.empty())
        if (auto x = d.select_node("//*[@srsName]")) srs = x.node().attribute("srsName").value();
    return srs.size() > 2 ? srs.substr(srs.size() - 2) : srs;
}

}  // namespace

int cmdMapa(Argumentos& a, PromptsTerminal& p) {
    const auto salida = a.opcion("-o");
    const auto resto = a.resto();
    if (resto.size() != 1 || !salida) throw ErrorUso{"mapa necesita un ARCHIVO.gml y -o PAGINA.html."};
    pugi::xml_document d;
    gml::cargaDocumento(d, resto[0]);

    gml::FormMapa form;
    form.CBHuso = husoDe(d);
    const bool edificio = gml::buscaNodo("bu-ext2d:Building", d) || gml::buscaNodo("bu-ext2d:OtherConstruction", d);
    std::string pagina;
    if (edificio) {
        // Every ring of every patch (its exterior rings, then its interior
        // rings), then every pool; the first is the one "being edited".
        for (pugi::xml_node parche : elementos(d, "gml:PolygonPatch")) {
            for (pugi::xml_node r : elementos(parche, "gml:exterior"))
                form.Edificaciones.push_back(anillo(r, "Edificación", "Exterior"));
            for (pugi::xml_node r : elementos(parche, "gml:interior"))
                form.Edificaciones.push_back(anillo(r, "Edificación", "Interior"));
        }
        for (pugi::xml_node piscina : elementos(d, "bu-ext2d:OtherConstruction"))
            form.Edificaciones.push_back(anillo(piscina, "Piscina", "Exterior"));
        if (!form.Edificaciones.empty()) {
            form.MX = form.Edificaciones.front().coorx;
            form.MY = form.Edificaciones.front().coory;
        }
        pagina = gml::paginaEdificio(form, gml::extremosMapa(), p);
    } else {
        if (auto pos = gml::buscaNodo("gml:posList", d)) partePosiciones(gml::textoNodo(pos), form.MX, form.MY);
        pagina = gml::paginaConstruccion(form, gml::extremosMapa(), p);
    }
    gml::guardaAtomico(*salida, pagina);
    return Exito;
}

}  // namespace cli
