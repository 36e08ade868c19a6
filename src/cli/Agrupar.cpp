#include "Cli.h"

namespace cli {

int cmdAgrupar(Argumentos&, PromptsTerminal&) {
    std::cerr << "Orden aún no disponible en esta versión.\n";
    return Fallo;
}

}  // namespace cli
