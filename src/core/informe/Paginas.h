#pragma once
// The report's pages as the program lays them out: numbered A4 pages, each a
// list of drawing operations in millimetres from the top left corner of the
// paper. The PDF writer and the printer draw the same operations; the layout
// measures text through `MideTexto`, which each of them provides, so the pages
// do not depend on how they are drawn.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gml::informe {

struct PuntoMm {
    double x = 0;
    double y = 0;
};

enum class Alineacion { Izquierda, Centro, Derecha };

// A line of text: `x` is its left end, centre or right end as `alineacion`
// says; `y` is its baseline. The size is in typographic points.
struct Texto {
    double x = 0;
    double y = 0;
    double tamano = 9;
    Alineacion alineacion = Alineacion::Izquierda;
    bool negrita = false;
    std::string texto;
};

// A straight line; its width in millimetres.
struct Linea {
    PuntoMm a, b;
    double grosor = 0.25;
};

// Closed rings filled with the even-odd rule (a ring inside another is a hole
// in it) and/or outlined. `relleno` is the grey of the fill, 0 black to 1
// white; a negative value is no fill. `grosor` 0 is no outline.
struct Poligono {
    std::vector<std::vector<PuntoMm>> anillos;
    double relleno = -1;
    double grosor = 0.25;
};

using Operacion = std::variant<Texto, Linea, Poligono>;

struct Pagina {
    int numero = 0;  // from 1
    std::vector<Operacion> operaciones;
};

// The whole document: every page is A4 upright.
struct Paginas {
    static constexpr double ancho = 210;
    static constexpr double alto = 297;
    std::string titulo;
    std::vector<Pagina> paginas;
};

// How wide a text comes out in the renderer's font (DejaVu Sans), in millimetres.
class MideTexto {
public:
    virtual ~MideTexto() = default;
    virtual double ancho(std::string_view texto, double tamano, bool negrita) = 0;
};

// The family every renderer draws the report in.
inline constexpr const char* familiaInforme = "DejaVu Sans";

}  // namespace gml::informe
