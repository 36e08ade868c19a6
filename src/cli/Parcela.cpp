#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Cli.h"
#include "coords/Medidas.h"
#include "parcel/EscritorParcela.h"
#include "xml/Documento.h"

namespace cli {

namespace {
const gml::Dialogo kDialogoGml{"Archivos GML|*.gml", "gml"};

// A long outline passes through several large arrays in turn (the columns,
// the vertices, the checks, the text of the file). The allocator keeps the
// memory of each for the next instead of handing it back to the system and
// taking fresh pages, every one of which costs the system a fault: a quarter
// of the command's time for 100,000 vertices.
void reusaMemoria() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}
}

// parcela ENTRADA -o SALIDA.gml [--ref REF] [--otra] [--huso HUSO] [--sup SUPERFICIE] [--sombreado N]
int cmdParcela(Argumentos& a, PromptsTerminal& p) {
    reusaMemoria();
    gml::FormParcela f;
    const auto salida = a.opcion("-o");
    if (auto ref = a.opcion("--ref")) f.ERefCatas = *ref;
    f.RBRefCatas = !a.bandera("--otra");
    if (auto huso = a.opcion("--huso")) f.CBHuso = *huso;
    const auto sup = a.opcion("--sup");
    std::size_t sombreado = 0;
    if (const auto n = a.opcion("--sombreado")) {
        const auto v = std::from_chars(n->data(), n->data() + n->size(), sombreado);
        if (v.ec != std::errc() || v.ptr != n->data() + n->size() || sombreado == 0)
            throw ErrorUso{"--sombreado necesita el número de un sombreado del dibujo (1, 2, ...)."};
    }
    const auto resto = a.resto();
    if (resto.size() != 1) throw ErrorUso{"parcela necesita un único archivo ENTRADA."};
    if (!salida || salida->empty()) throw ErrorUso{"parcela necesita -o SALIDA.gml."};
    salidaDistinta(*salida, resto);

    pugi::xml_document plantilla;
    gml::cargaPlantilla(plantilla, "BASE_PARCELAS.XML", carpetaPlantilla("BASE_PARCELAS.XML"));
    leeEntradaParcela(resto[0], f.MX, f.MY, sombreado, &p);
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
