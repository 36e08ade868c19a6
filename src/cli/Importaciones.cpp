/*
 * Reads coordinates from text files or DXF drawings, for one parcel outline chosen by file
 * extension or for a batch of constructions gathered from the import options.
 */
#include <algorithm>
#include <cctype>

#include "Cli.h"
#include "building/ImportaEdificio.h"
#include "coords/ArchivoCoordenadas.h"
#include "dxf/ImportaDxf.h"

namespace cli {

namespace {
bool esDibujo(const std::string& ruta) {
    // Without this check the subtraction below would wrap around for a short path and substr would
    // throw.
    if (ruta.size() < 4) return false;
    std::string ext = ruta.substr(ruta.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".dxf";
}
}  // namespace

void leeEntradaParcela(const std::string& ruta, gml::Lineas& MX, gml::Lineas& MY, std::size_t sombreado,
                       gml::Prompts* p) {
    if (!esDibujo(ruta)) {
        if (sombreado != 0) throw ErrorUso{"--sombreado sólo sirve con un dibujo .dxf."};
        gml::cargaArchivoCoordenadas(ruta, MX, MY, p);
        return;
    }
    gml::ParcelaDxf parcela;
    try {
        // Hatches count from 1, so 0, meaning none was asked for, becomes 1.
        parcela = gml::parcelaDeDibujo(gml::leeDibujoDxf(ruta, gml::dxf::Sombreados), sombreado == 0 ? 1 : sombreado);
    } catch (const gml::dxf::ErrorDibujo& e) {
        // Rethrown as gml::Error with the path worked into the message.
        throw gml::Error(gml::mensajeConRuta(e.what(), ruta));
    }
    // Appended only after the drawing was read, so a failure leaves the caller's columns
    // unchanged.
    MX.anade(parcela.MX);
    MY.anade(parcela.MY);
    if (!parcela.aviso.empty() && p) p->message(parcela.aviso);
}

void leeImportacionesEdificio(Argumentos& a, gml::Edificaciones& lista, gml::Prompts& p) {
    gml::ImportacionesEdificio importaciones;
    importaciones.dxf = a.opciones("--dxf");
    importaciones.list = a.opciones("--list");
    importaciones.marcas = a.opcion("--marcas");
    if (importaciones.marcas && importaciones.dxf.empty() && importaciones.list.empty())
        throw ErrorUso{"--marcas necesita --dxf o --list."};
    for (const std::string& aviso : gml::importaConstrucciones(importaciones, lista)) p.message(aviso);
}

}  // namespace cli
