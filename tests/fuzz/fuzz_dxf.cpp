// A DXF drawing as the parcel editor (its hatch) and the building editor (its
// polylines) read it.
#include <sstream>

#include "Fuzz.h"
#include "coords/Dxf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string ruta = fuzz::escribe("dibujo.dxf", fuzz::texto(datos, n));
    fuzz::ejecuta([&] {
        gml::Lineas MX, MY;
        gml::cargaHatchDxf(ruta, MX, MY);
    });
    fuzz::ejecuta([&] { (void)gml::polilineasDxf(ruta); });
    return 0;
}
