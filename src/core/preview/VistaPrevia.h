#pragma once
// The preview of the polygon being edited: its outline scaled to the picture,
// the vertex table, the label anchor and the texts the window may add.
#include <string>
#include <vector>

#include "app/Prompts.h"
#include "coords/Medidas.h"
#include "coords/Lineas.h"
#include "preview/Dibujo.h"

namespace gml {

// One row of the vertex table, for line i of the columns once closed.
struct FilaVertice {
    int numero = 0;  // i + 1
    int px = 0;
    int py = 0;
    int nx = 0;      // px + 2: where its number starts
    int ny = 0;      // py + 2
};

struct VistaPoligono {
    Dibujo dibujo;                    // the bare outline
    std::vector<FilaVertice> SGAux;   // one row per line, the closing one included
    std::string ERef;                 // reference text to show
    std::string ESup;                 // area text to show
    int ECentroX = anchoDibujo / 2;   // label anchor
    int ECentroY = anchoDibujo / 2;
    std::vector<Punto> vertices;      // the outline as drawn (closed), for a larger picture
};

// The same outline laid out again on a larger square surface, `W` pixels
// wide, as an enlarged preview window shows it: with the texts of the boxes
// that are set, a scale bar and a north arrow. Empty columns: a blank picture.
Dibujo dibujaAmpliado(const VistaPoligono& v, int W, bool puntos, bool referencia, bool superficie);

// Draws the outline held in the columns. Every line is read first (an
// unreadable one throws before anything changes); points that all coincide
// throw gml::Error; then an open ring is closed in the columns, with its
// message. Empty columns give a blank picture.
VistaPoligono dibujaPoligono(Lineas& MX, Lineas& MY, std::string ERef, std::string ESup, char separador,
                             Prompts& prompts);

// The same for columns of no further use (the batch tool's): they are let go
// once read and closed, before the drawing is made.
VistaPoligono dibujaPoligono(Lineas&& MX, Lineas&& MY, std::string ERef, std::string ESup, char separador,
                             Prompts& prompts);

// The building editor's variant: "Cal. Área" runs first on the columns and the
// surface field (its checks only tell the user; the drawing goes on with the
// field as it stands), then the outline is drawn with the construction's name.
VistaPoligono dibujaEdificacion(Lineas& MX, Lineas& MY, const std::string& nombre, std::string& ESup,
                                char separador, Prompts& prompts);

// The texts the check boxes add, onto a picture already drawn.
// Vertex numbers: every row but the last (the closing vertex) at its (nx, ny).
void anadePuntos(Dibujo& d, const std::vector<FilaVertice>& filas);
// Reference above the anchor, area below it, both centred on it in "Courier New".
void anadeReferencia(Dibujo& d, const std::string& ERef, int centroX, int centroY);
void anadeSuperficie(Dibujo& d, const std::string& ESup, int centroX, int centroY);

}  // namespace gml
