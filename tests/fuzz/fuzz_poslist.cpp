// The text of a position list, as every GML reader splits it.
#include "Fuzz.h"
#include "xml/PosList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        gml::Lineas X, Y;
        gml::partePosList(fuzz::texto(datos, n), X, Y);
    });
}
