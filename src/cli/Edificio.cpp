#include "Cli.h"

namespace cli {

int cmdEdificio(Argumentos&, PromptsTerminal&) {
    std::cerr << "Orden aún no disponible en esta versión.\n";
    return Fallo;
}

int leerEdificio(const std::string&, PromptsTerminal&) {
    std::cerr << "Orden aún no disponible en esta versión.\n";
    return Fallo;
}

}  // namespace cli
