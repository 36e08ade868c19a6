// "comparar": new parcels against the cadastral parcels they replace; the
// report on standard output (or JSON); exit 1 unless the comparison is right.
#include "Cli.h"
#include "validacion/Comparacion.h"

namespace cli {

// comparar NUEVO.gml... --catastro CATASTRAL.gml... [--afectadas RC,...] [--json]
int cmdComparar(Argumentos& a, PromptsTerminal& p) {
    const bool json = a.bandera("--json");
    std::vector<std::string> afectadas;
    for (const std::string& lista : a.opciones("--afectadas"))
        for (std::string& ref : gml::listaReferencias(lista)) afectadas.push_back(std::move(ref));
    // Every file after --catastro is cadastral.
    const std::vector<std::string> todos = a.todos();
    std::vector<std::string> nuevos, catastro;
    bool enCatastro = false;
    for (const std::string& t : todos) {
        if (t == "--catastro") {
            enCatastro = true;
            continue;
        }
        if (t.size() > 1 && t[0] == '-') throw ErrorUso{"Opción desconocida: " + t + "."};
        (enCatastro ? catastro : nuevos).push_back(t);
    }
    if (!enCatastro) throw ErrorUso{"comparar necesita --catastro y los archivos del catastro."};
    if (nuevos.empty()) throw ErrorUso{"comparar necesita al menos un NUEVO.gml antes de --catastro."};
    if (catastro.empty()) throw ErrorUso{"comparar necesita al menos un CATASTRAL.gml después de --catastro."};
    const auto r = gml::comparaConCatastro(gml::leeParcelasComparadas(nuevos), gml::leeParcelasComparadas(catastro),
                                           afectadas, &p);
    if (json) std::cout << gml::jsonComparacion(r) << '\n';
    else std::cout << gml::textoComparacion(r);
    return r.correcta ? Exito : Fallo;
}

}  // namespace cli
