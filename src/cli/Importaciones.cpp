#include "Cli.h"
#include "coords/ArchivoCoordenadas.h"

namespace cli {

void leeEntradaParcela(const std::string& ruta, gml::Lineas& MX, gml::Lineas& MY) {
    gml::cargaArchivoCoordenadas(ruta, MX, MY);
}

void leeImportacionesEdificio(Argumentos&, gml::Edificaciones&) {}

}  // namespace cli
