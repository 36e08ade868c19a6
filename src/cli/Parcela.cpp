#include "Cli.h"

namespace cli {

int cmdParcela(Argumentos&, PromptsTerminal&) {
    std::cerr << "Orden aún no disponible en esta versión.\n";
    return Fallo;
}

int leerParcela(const std::string&, PromptsTerminal&) {
    std::cerr << "Orden aún no disponible en esta versión.\n";
    return Fallo;
}

}  // namespace cli
