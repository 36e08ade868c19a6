// Number texts: reading in the regional format, the column reading, the
// rounding of texts and the surface field.
#include "Fuzz.h"
#include "coords/Numeros.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n == 0) return 0;
    const char separador = (datos[0] & 1) ? ',' : '.';
    const int precision = datos[0] >> 4;
    const std::string_view t = fuzz::texto(datos + 1, n - 1);
    fuzz::ejecuta([&] {
        if (auto v = gml::leeNumeroRegional(t, separador)) (void)gml::textoNumero(*v, separador);
    });
    fuzz::ejecuta([&] { (void)gml::MiStrToFloat(t, separador); });
    fuzz::ejecuta([&] { (void)gml::redondeaCadena(t, precision); });
    fuzz::ejecuta([&] {
        std::string s(t);
        (void)gml::normalizaSuperficie(s, separador);
    });
    return 0;
}
