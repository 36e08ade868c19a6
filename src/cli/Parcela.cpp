#include <algorithm>
#include <pugixml.hpp>

#include "Cli.h"
#include "coords/Medidas.h"
#include "parcel/EscritorParcela.h"
#include "xml/Documento.h"

namespace cli {

namespace {
const gml::Dialogo kDialogoGml{"Archivos GML|*.gml", "gml"};
}

// parcela ENTRADA -o SALIDA.gml [--ref REF] [--otra] [--huso HUSO] [--sup SUPERFICIE]
int cmdParcela(Argumentos& a, PromptsTerminal& p) {
    gml::FormParcela f;
    const auto salida = a.opcion("-o");
    if (auto ref = a.opcion("--ref")) f.ERefCatas = *ref;
    f.RBRefCatas = !a.bandera("--otra");
    if (auto huso = a.opcion("--huso")) f.CBHuso = *huso;
    const auto sup = a.opcion("--sup");
    const auto resto = a.resto();
    if (resto.size() != 1) throw ErrorUso{"parcela necesita un único archivo ENTRADA."};
    if (!salida || salida->empty()) throw ErrorUso{"parcela necesita -o SALIDA.gml."};

    pugi::xml_document plantilla;
    gml::cargaPlantilla(plantilla, "BASE_PARCELAS.XML", carpetaPlantilla("BASE_PARCELAS.XML"));
    leeEntradaParcela(resto[0], f.MX, f.MY);
    std::vector<gml::Punto> vertices;  // read once, for the area and the centroid
    if (sup) {
        f.ESup = *sup;
    } else {
        // As "Cal. Área" does; its checks have told the user what is wrong.
        vertices = gml::calculaSuperficie(f.MX, f.MY, f.ESup, '.', p);
        if (f.ESup.empty()) return Fallo;
    }
    p.salida = salida;
    return gml::creaGmlParcela(f, plantilla, '.', p, kDialogoGml, std::move(vertices)) ? Exito : Fallo;
}

}  // namespace cli
