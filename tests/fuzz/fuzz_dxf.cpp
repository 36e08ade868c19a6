// A DXF drawing as the parcel editor (its hatch) and the building editor (its
// polylines) read it.
#include <sstream>

#include "Fuzz.h"
#include "dxf/ImportaDxf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string bytes(fuzz::texto(datos, n));
    fuzz::ejecuta([&] {
        std::istringstream entrada(bytes);
        (void)gml::parcelaDeDibujo(gml::dxf::leeDibujo(entrada, gml::dxf::Sombreados));
    });
    fuzz::ejecuta([&] {
        std::istringstream entrada(bytes);
        (void)gml::polilineasDeDibujo(gml::dxf::leeDibujo(entrada, gml::dxf::Polilineas));
    });
    return 0;
}
