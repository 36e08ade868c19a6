#include "coords/ArchivoCoordenadas.h"

#include "app/Archivos.h"
#include "coords/Columnas.h"

namespace gml {

void anadeLineasCoordenadas(std::string_view texto, Lineas& MX, Lineas& MY) {
    for (const std::string& linea : partirLineas(texto)) {
        if (linea.empty()) continue;
        const std::size_t p = linea.find(' ');
        if (p == std::string::npos) {
            MX.emplace_back();
            MY.push_back(linea);
            continue;
        }
        std::size_t q = p;
        while (q + 1 < linea.size() && linea[q + 1] == ' ') ++q;
        MX.push_back(linea.substr(0, p));
        MY.push_back(linea.substr(q + 1));
    }
}

void cargaArchivoCoordenadas(const std::string& ruta, Lineas& MX, Lineas& MY) {
    anadeLineasCoordenadas(aUtf8(leeArchivo(ruta)), MX, MY);
}

std::string textoArchivoCoordenadas(const Lineas& MX, const Lineas& MY) {
    std::string texto;
    for (std::size_t i = 0; i < MX.size() && i < MY.size(); ++i) texto += MX[i] + " " + MY[i] + "\r\n";
    return texto;
}

bool guardaCoordenadas(Lineas& MX, Lineas& MY, const Dialogo& SDCoord, Prompts& prompts) {
    const auto ruta = prompts.chooseSaveFile(SDCoord);
    if (!ruta) return false;
    limpiaComas(MX, MY, prompts);
    if (MX.size() != MY.size()) {
        prompts.message(mismoNumeroCoordenadasArchivo);
        return false;
    }
    guardaAtomico(*ruta, textoArchivoCoordenadas(MX, MY));
    return true;
}

bool cargaCoordenadas(Lineas& MX, Lineas& MY, const Dialogo& ODCoord, Prompts& prompts) {
    const auto ruta = prompts.chooseOpenFile(ODCoord);
    if (!ruta) return false;
    cargaArchivoCoordenadas(*ruta, MX, MY);
    return true;
}

}  // namespace gml
