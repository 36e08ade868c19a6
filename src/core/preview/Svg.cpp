/*
 * Turns a recorded list of drawing operations into SVG text by replaying it in order with a
 * current colour, text face and pen, as a painting surface would. Consecutive line operations are
 * gathered into one polyline, which is written out when something that affects it or must be
 * painted after it arrives. Order matters throughout, because SVG paints later elements over
 * earlier ones.
 */
#include "preview/Svg.h"

#include <charconv>

namespace gml {

namespace {

// The faces the windows use, with their pixel metrics: size, ascent, line
// height and the advance of a character (of a digit, for the surface's face).
struct Metrica {
    const char* familia;
    int tamano, ascenso, alto, avance;
};
constexpr Metrica fuenteSuperficie{"DejaVu Sans, sans-serif", 11, 10, 13, 7};
// The family starts with a comma because the picture's own face name is put in front of it,
// leaving these as fallbacks.
constexpr Metrica fuenteMonoespaciada{", Liberation Mono, monospace", 10, 8, 11, 6};

std::string n(long long v) {
    // 24 bytes hold the longest 64-bit value, 20 characters with its sign, so the error code is
    // not checked.
    char b[24];
    auto [fin, ec] = std::to_chars(b, b + sizeof b, v);
    return std::string(b, fin);
}

// Appends "x,y" to a list of points.
void anadePunto(std::string& puntos, int x, int y) {
    char b[32];
    // An int takes at most 11 characters, so 12 bytes for x leave room for the comma and y.
    char* fin = std::to_chars(b, b + 12, x).ptr;
    *fin++ = ',';
    fin = std::to_chars(fin, b + sizeof b, y).ptr;
    puntos.append(b, fin);
}

// Serves both element text and quoted attributes, hence the quote. Bytes of multibyte UTF-8
// characters pass through unchanged.
std::string escapa(const std::string& t) {
    std::string r;
    for (char c : t) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            default: r += c;
        }
    }
    return r;
}

std::string colorHex(std::uint32_t c) {
    static const char* digitos = "0123456789abcdef";
    // Red is in the low byte: 0x0088AA gives "#aa8800".
    const unsigned rgb[3] = {c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu};
    std::string r = "#";
    for (unsigned v : rgb) {
        r += digitos[v >> 4];
        r += digitos[v & 0xF];
    }
    return r;
}

}  // namespace

std::string textoSvg(const Dibujo& d) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(d.ancho) + "\" height=\"" + n(d.alto) +
         "\" viewBox=\"0 0 " + n(d.ancho) + " " + n(d.alto) + "\" shape-rendering=\"crispEdges\">\n";
    std::uint32_t color = 0;
    std::string cara;          // empty: the surface's own face
    int penX = 0, penY = 0;    // a picture's pen starts at the corner
    std::string trazo;         // the points of the line being drawn
    // Uses the colour current at the time of the call, so it must run before the colour changes.
    // With no line pending it writes nothing.
    auto cierraTrazo = [&] {
        if (!trazo.empty())
            s += "<polyline fill=\"none\" stroke=\"" + colorHex(color) + "\" stroke-width=\"1\" points=\"" +
                 trazo + "\"/>\n";
        trazo.clear();
    };
    for (const OpDibujo& op : d.ops) {
        switch (op.tipo) {
            case OpDibujo::Tipo::Limpia:
                // Elements already written stay in the output and are covered by the white
                // rectangle.
                cierraTrazo();
                color = 0;
                cara.clear();
                penX = penY = 0;
                s += "<rect x=\"0\" y=\"0\" width=\"" + n(d.ancho) + "\" height=\"" + n(d.alto) +
                     "\" fill=\"#ffffff\"/>\n";
                break;
            case OpDibujo::Tipo::Color:
                cierraTrazo();
                color = op.color;
                break;
            case OpDibujo::Tipo::Mueve:
                cierraTrazo();
                penX = op.x;
                penY = op.y;
                break;
            case OpDibujo::Tipo::Linea:
                // A point on the pixel the line already reached adds nothing.
                if (!trazo.empty() && op.x == penX && op.y == penY) break;
                // The pen's position opens the list, so a first line to the pen's own pixel still
                // gives a two-point polyline.
                if (trazo.empty()) anadePunto(trazo, penX, penY);
                trazo += ' ';
                anadePunto(trazo, op.x, op.y);
                penX = op.x;
                penY = op.y;
                break;
            case OpDibujo::Tipo::Fuente:
                // The pending line stays open, since a face does not affect it.
                cara = op.texto;
                break;
            case OpDibujo::Tipo::Texto: {
                cierraTrazo();
                if (op.texto.empty()) break;
                const Metrica& m = cara.empty() ? fuenteSuperficie : fuenteMonoespaciada;
                const std::string familia = cara.empty() ? m.familia : escapa(cara) + m.familia;
                // The white box behind the text is sized from the fixed advance: length 3 in the
                // surface's face gives 21 by 13.
                s += "<rect x=\"" + n(op.x) + "\" y=\"" + n(op.y) + "\" width=\"" +
                     n(m.avance * longitudTexto(op.texto)) + "\" height=\"" + n(m.alto) + "\" fill=\"#ffffff\"/>\n";
                // SVG places text by its baseline, so the ascent is added to the top corner: y 20
                // becomes 30 in the surface's face.
                s += "<text x=\"" + n(op.x) + "\" y=\"" + n(op.y + m.ascenso) + "\" font-family=\"" + familia +
                     "\" font-size=\"" + n(m.tamano) + "\" fill=\"#000000\">" + escapa(op.texto) + "</text>\n";
                break;
            }
        }
    }
    cierraTrazo();
    s += "</svg>\n";
    return s;
}

}  // namespace gml
