// A DXF drawing as the parcel editor (its hatch) and the building editor (its
// polylines) read it. The building editor's reading, which writes the columns
// of text as it reads, is compared with the polylines read as points and then
// written: the same columns, or the same refusal. Any difference aborts.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

#include "Fuzz.h"
#include "dxf/ImportaDxf.h"

namespace {

using Columnas = std::vector<std::pair<gml::Lineas, gml::Lineas>>;

// The columns, or the kind and text of the error.
struct Lectura {
    Columnas columnas;
    std::string tipo, error;
};

Lectura lee(const std::string& bytes, gml::dxf::Lectura que) {
    Lectura r;
    try {
        std::istringstream entrada(bytes);
        r.columnas = gml::polilineasDeDibujo(gml::dxf::leeDibujo(entrada, que));
    } catch (const gml::Error& e) {
        r.tipo = typeid(e).name();
        r.error = e.what();
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string bytes(fuzz::texto(datos, n));
    fuzz::ejecuta([&] {
        std::istringstream entrada(bytes);
        (void)gml::parcelaDeDibujo(gml::dxf::leeDibujo(entrada, gml::dxf::Sombreados));
    });
    const Lectura puntos = lee(bytes, gml::dxf::Polilineas);
    const Lectura columnas = lee(bytes, gml::dxf::Columnas);
    if (puntos.tipo != columnas.tipo || puntos.error != columnas.error || puntos.columnas != columnas.columnas) {
        std::fprintf(stderr, "Las columnas escritas al leer no son las de los puntos leídos:\n  puntos: %s (%zu)\n  "
                             "columnas: %s (%zu)\n",
                     puntos.error.c_str(), puntos.columnas.size(), columnas.error.c_str(), columnas.columnas.size());
        std::abort();
    }
    fuzz::ejecuta([&] {
        if (!puntos.error.empty()) throw gml::Error(puntos.error);
    });
    return 0;
}
