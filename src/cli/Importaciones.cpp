#include <algorithm>
#include <cctype>

#include "Cli.h"
#include "coords/ArchivoCoordenadas.h"
#include "coords/Dxf.h"

namespace cli {

namespace {
bool esDibujo(const std::string& ruta) {
    if (ruta.size() < 4) return false;
    std::string ext = ruta.substr(ruta.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".dxf";
}
}  // namespace

void leeEntradaParcela(const std::string& ruta, gml::Lineas& MX, gml::Lineas& MY) {
    if (esDibujo(ruta))
        gml::cargaHatchDxf(ruta, MX, MY);
    else
        gml::cargaArchivoCoordenadas(ruta, MX, MY);
}

void leeImportacionesEdificio(Argumentos&, gml::Edificaciones&) {}

}  // namespace cli
