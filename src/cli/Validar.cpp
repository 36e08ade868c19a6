// "validar": the findings of the validator on one or several GML files, one a
// line (or JSON); exit 1 when there is an error.
#include "Cli.h"
#include "validacion/Validacion.h"

namespace cli {

// validar [--json] ARCHIVO.gml...
int cmdValidar(Argumentos& a, PromptsTerminal& p) {
    const bool json = a.bandera("--json");
    const auto archivos = a.resto();
    if (archivos.empty()) throw ErrorUso{"validar necesita al menos un ARCHIVO.gml."};
    const gml::InformeValidacion inf = gml::validaArchivos(archivos, p);
    if (json) std::cout << gml::jsonInforme(inf) << '\n';
    else std::cout << gml::textoInforme(inf);
    return inf.hayErrores() ? Fallo : Exito;
}

bool PromptsTerminal::revisaHallazgos(const gml::InformeValidacion& inf) {
    for (const gml::Hallazgo& h : inf.hallazgos) std::cerr << gml::lineaHallazgo(h) << '\n';
    if (!inf.hayErrores()) return true;
    if (forzar) {
        std::cerr << "Se guarda el archivo a pesar de los errores (--forzar).\n";
        return true;
    }
    std::cerr << "Error. No se guarda el archivo porque la comprobación ha encontrado errores; corríjalos o use "
                 "--forzar para guardarlo de todos modos.\n";
    return false;
}

}  // namespace cli
