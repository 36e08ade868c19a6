// The text of a CAD program's LIST command, pasted by the user.
#include "Fuzz.h"
#include "coords/List.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    return fuzz::ejecuta([&] {
        gml::Lineas MX, MY;
        gml::anadeLineasList(gml::partirLineas(fuzz::texto(datos, n)), MX, MY);
    });
}
