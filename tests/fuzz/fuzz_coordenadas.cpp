// Coordinate text files as the editors' "Cargar" reads them (the bytes of the
// file: byte-order marks, UTF-16 and Windows-1252 are the reader's own work).
#include "Fuzz.h"
#include "coords/ArchivoCoordenadas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        gml::Lineas MX, MY;
        gml::anadeLineasCoordenadas(fuzz::texto(datos, n), MX, MY);
    });
}
