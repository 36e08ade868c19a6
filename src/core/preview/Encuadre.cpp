#include "preview/Encuadre.h"

#include <algorithm>
#include <cmath>

#include "app/Errores.h"
#include "coords/Numeros.h"

namespace gml {

namespace {

// A picture position is worked out in extended precision and rounded to the
// nearest pixel, halves to even. The same sum in double precision differs from
// it by far less than a millionth of a pixel, so when the double result is not
// that close to a half it rounds to the same pixel, and the extended sum is only
// needed near a half.
constexpr double cercaDeMedio = 1e-6;

template <class Exacto>
int pixel(double aproximado, Exacto exacto) {
    const double entero = std::floor(aproximado);
    const double fraccion = aproximado - entero;
    if (std::abs(fraccion - 0.5) > cercaDeMedio)
        return static_cast<int>(fraccion < 0.5 ? entero : entero + 1);
    return redondeaPixel(exacto());
}

}  // namespace

int Encuadre::px(double x) const {
    return pixel((x - minXd) * (W - 40) / Ed,
                 [&] { return (static_cast<long double>(x) - minX) * (W - 40) / E; }) +
           offX;
}

int Encuadre::py(double y) const {
    return pixel((W - 40) - (y - minYd) * (W - 40) / Ed,
                 [&] { return (W - 40) - (static_cast<long double>(y) - minY) * (W - 40) / E; }) +
           offY;
}

int Encuadre::centroX() const { return redondeaPixel(offX + ((maxX + minX) / 2 - minX) * (W - 40) / E); }

int Encuadre::centroY() const {
    return redondeaPixel(offY + (W - 40) - ((maxY + minY) / 2 - minY) * (W - 40) / E);
}

Encuadre encuadra(const std::vector<Punto>& puntos, int W) {
    if (puntos.empty()) throw Error(sinExtension);
    Encuadre e;
    e.W = W;
    // The box of the points themselves, so that coordinates of any sign or size
    // are framed alike.
    e.minX = e.maxX = puntos.front().x;
    e.minY = e.maxY = puntos.front().y;
    for (const Punto& p : puntos) {
        e.maxX = std::max<long double>(e.maxX, p.x);
        e.maxY = std::max<long double>(e.maxY, p.y);
        e.minX = std::min<long double>(e.minX, p.x);
        e.minY = std::min<long double>(e.minY, p.y);
    }
    const long double dx = e.maxX - e.minX, dy = e.maxY - e.minY;
    e.E = dy > dx ? dy : dx;
    if (!(e.E > 0)) throw Error(sinExtension);
    e.minXd = static_cast<double>(e.minX);
    e.minYd = static_cast<double>(e.minY);
    e.Ed = static_cast<double>(e.E);
    const int cX = redondeaPixel(((e.maxX + e.minX) / 2 - e.minX) * (W - 40) / e.E) - 20;
    const int cY = (W - 40) - redondeaPixel(((e.maxY + e.minY) / 2 - e.minY) * (W - 40) / e.E) - 20;
    e.offX = (W - 40) / 2 - cX;
    e.offY = (W - 40) / 2 - cY;
    return e;
}

Encuadre encuadraAmpliado(const std::vector<Punto>& puntos, int W) {
    Encuadre e = encuadra(puntos, W - 2 * kBandaAmpliado);
    e.offX += kBandaAmpliado;
    e.offY += kBandaAmpliado;
    return e;
}

void anadeEscalaYNorte(Dibujo& d, const Encuadre& e) {
    const int W = e.W + 2 * kBandaAmpliado;
    d.color(0);
    // The scale bar, bottom left: a round length (1, 2 or 5 times a power of
    // ten metres) near a quarter of the picture.
    const long double metrosPorPixel = e.E / (e.W - 40);
    const long double objetivo = metrosPorPixel * W / 4;
    long double potencia = std::pow(10.0L, std::floor(std::log10(objetivo)));
    long double largo = potencia;
    for (const long double f : {2.0L, 5.0L, 10.0L})
        if (potencia * f <= objetivo) largo = potencia * f;
    const int pixeles = redondeaPixel(largo / metrosPorPixel);
    const int x0 = 12, y0 = W - 12;
    d.mueve(x0, y0 - 5);
    d.linea(x0, y0);
    d.linea(x0 + pixeles, y0);
    d.linea(x0 + pixeles, y0 - 5);
    std::string texto = textoNumeroPunto(static_cast<double>(largo));
    for (char& c : texto)
        if (c == '.') c = ',';
    d.texto(x0 + pixeles + 6, y0 - 12, texto + " m");
    // The north arrow, top right: grid north is up.
    const int xn = W - 16;
    d.mueve(xn, 32);
    d.linea(xn, 6);
    d.mueve(xn - 5, 14);
    d.linea(xn, 6);
    d.linea(xn + 5, 14);
    d.texto(xn - 18, 8, "N");
}

}  // namespace gml
