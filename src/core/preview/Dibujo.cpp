#include "preview/Dibujo.h"

#include <cmath>

namespace gml {

int redondeaPixel(long double v) {
    // nearbyint follows the rounding mode, which the program never changes from
    // round-to-nearest-even.
    return static_cast<int>(std::nearbyint(v));
}

int longitudTexto(std::string_view texto) {
    int n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;  // continuation bytes are part of the character before
    return n;
}

int desplazamientoTexto(std::string_view texto) {
    return 6 * redondeaPixel(static_cast<long double>(longitudTexto(texto)) / 2);
}

}  // namespace gml
