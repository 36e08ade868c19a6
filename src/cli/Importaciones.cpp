#include <algorithm>
#include <cctype>

#include "Cli.h"
#include "building/ImportaEdificio.h"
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

void leeImportacionesEdificio(Argumentos& a, gml::Edificaciones& lista) {
    gml::ImportacionesEdificio importaciones;
    importaciones.dxf = a.opciones("--dxf");
    importaciones.list = a.opciones("--list");
    importaciones.marcas = a.opcion("--marcas");
    if (importaciones.marcas && importaciones.dxf.empty() && importaciones.list.empty())
        throw ErrorUso{"--marcas necesita --dxf o --list."};
    gml::importaConstrucciones(importaciones, lista);
}

}  // namespace cli
