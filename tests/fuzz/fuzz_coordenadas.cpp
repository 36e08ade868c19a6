// Coordinate text files as the editors' "Cargar" reads them.
#include "Fuzz.h"
#include "app/Archivos.h"
#include "coords/ArchivoCoordenadas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        gml::Lineas MX, MY;
        gml::anadeLineasCoordenadas(gml::aUtf8(std::string(fuzz::texto(datos, n))), MX, MY);
    });
}
