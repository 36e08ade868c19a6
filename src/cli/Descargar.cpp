// descargar: a parcel, its neighbours or its buildings from the cadastre, or
// the reference of the parcel at a point.
#include <iostream>

#include "Cli.h"
#include "app/Archivos.h"
#include "catastro/Catastro.h"

namespace cli {

namespace {

// Compares the exact text, with no trimming or number conversion, so "030" is refused just as "32"
// is.
std::string husoDado(const std::string& h) {
    if (h != "28" && h != "29" && h != "30" && h != "31")
        throw ErrorUso{"--huso debe ser 28, 29, 30 o 31, y es \"" + h + "\"."};
    return h;
}

}  // namespace

// descargar REFCAT -o SALIDA.gml [--huso H] [--vecinas | --edificios]
// descargar --punto X Y --huso H
int cmdDescargar(Argumentos& a, PromptsTerminal& p) {
    // Options and flags are taken out before resto() is called, because it throws on any
    // "--option" still there.
    const auto salida = a.opcion("-o");
    const auto huso = a.opcion("--huso");
    const bool vecinas = a.bandera("--vecinas");
    const bool edificios = a.bandera("--edificios");
    // The option takes only one value, so Y stays behind as the single positional: "--punto 440000
    // 4070000" gives *x = "440000" and resto[0] = "4070000".
    if (const auto x = a.opcion("--punto")) {
        const auto resto = a.resto();
        if (resto.size() != 1) throw ErrorUso{"--punto necesita las dos coordenadas X e Y del punto."};
        if (!huso) throw ErrorUso{"--punto necesita --huso H."};
        if (salida || vecinas || edificios) throw ErrorUso{"--punto sólo escribe la referencia: sin -o, --vecinas ni --edificios."};
        std::cout << gml::catastro::referenciaEnPunto(*x, resto[0], husoDado(*huso), p) << '\n';
        return Exito;
    }
    if (vecinas && edificios) throw ErrorUso{"--vecinas y --edificios no van juntas: elija una."};
    const auto resto = a.resto();
    if (resto.size() != 1) throw ErrorUso{"descargar necesita una única referencia catastral REFCAT."};
    if (!salida || salida->empty()) throw ErrorUso{"descargar necesita -o SALIDA.gml."};
    const std::string ref = gml::catastro::referencia(resto[0]);
    // A zone given by hand is checked first; without one it is worked out from the reference.
    const std::string h = huso ? husoDado(*huso) : gml::catastro::husoPorDefecto(ref);
    const gml::catastro::Descarga d = vecinas     ? gml::catastro::vecinas(ref, h, p)
                                      : edificios ? gml::catastro::edificios(ref, h, p)
                                                  : gml::catastro::parcela(ref, h, p);
    // Reached only once the download has returned, so an exception there leaves an existing output
    // file as it was.
    gml::guardaAtomico(*salida, d.texto());
    return Exito;
}

}  // namespace cli
