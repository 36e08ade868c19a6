#pragma once
// A preview picture as a list of drawing operations on a 390 × 390 surface:
// what the windows paint and the batch tool writes as SVG. Pixel positions are
// integers with the origin at the top left and Y growing downwards.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gml {

inline constexpr int anchoDibujo = 390;
// The face of the reference and area texts; the vertex numbers use the
// surface's own face until a text sets this one.
inline constexpr const char* fuenteTextos = "Courier New";

struct OpDibujo {
    enum class Tipo {
        Limpia,  // a new white picture: black pen, default face
        Color,   // pen colour, `color` with red in the lowest byte
        Mueve,   // pen to (x, y)
        Linea,   // line from the pen to (x, y), which becomes the pen
        Fuente,  // face `texto` for the texts that follow
        Texto,   // `texto` with its top-left corner at (x, y), black on opaque white
    };
    Tipo tipo;
    int x = 0;
    int y = 0;
    std::uint32_t color = 0;
    std::string texto;
};

struct Dibujo {
    int ancho = anchoDibujo;
    int alto = anchoDibujo;
    std::vector<OpDibujo> ops;

    void limpia() { ops.push_back({OpDibujo::Tipo::Limpia, 0, 0, 0, {}}); }
    void color(std::uint32_t c) { ops.push_back({OpDibujo::Tipo::Color, 0, 0, c, {}}); }
    void mueve(int x, int y) { ops.push_back({OpDibujo::Tipo::Mueve, x, y, 0, {}}); }
    // Consecutive points on the same pixel make one: a line to the pixel the
    // last line ended on adds nothing to the picture.
    void linea(int x, int y) {
        if (!ops.empty() && ops.back().tipo == OpDibujo::Tipo::Linea && ops.back().x == x && ops.back().y == y) return;
        ops.push_back({OpDibujo::Tipo::Linea, x, y, 0, {}});
    }
    void fuente(std::string cara) { ops.push_back({OpDibujo::Tipo::Fuente, 0, 0, 0, std::move(cara)}); }
    void texto(int x, int y, std::string t) { ops.push_back({OpDibujo::Tipo::Texto, x, y, 0, std::move(t)}); }
};

// Rounds to the nearest integer, exact halves to the even one.
int redondeaPixel(long double v);

// The number of characters of a UTF-8 text.
int longitudTexto(std::string_view texto);

// Where a label starts, left of its anchor: 6 pixels for every two characters,
// half of them rounded as above (5 characters: 12 pixels; 7 characters: 24).
int desplazamientoTexto(std::string_view texto);

}  // namespace gml
