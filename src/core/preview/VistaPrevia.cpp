/*
 * Turns coordinate columns into a picture of the outline, a table of its vertices in pixels and
 * the anchor for its labels. The public drawing functions first parse the columns into points,
 * then hand both to one shared routine that closes the rings, scales them and records the result.
 * That result keeps the closed points, so the enlarged picture is laid out again from them with no
 * parsing, separator or prompts. The label functions work apart from this, adding text to a
 * picture that is already drawn.
 */
#include "preview/VistaPrevia.h"

#include "coords/Columnas.h"
#include "coords/Medidas.h"
#include "parcel/AnillosParcela.h"
#include "preview/Encuadre.h"

namespace gml {

namespace {

// The drawing, from the vertices already read from every line of the columns;
// with `suelta`, the columns are emptied once closed.
// `huecos`: the parcel's holes, drawn after the exterior on its scale (every
// one read before anything changes), each closed in its columns.
VistaPoligono dibuja(Lineas& MX, Lineas& MY, std::vector<Punto> vertices, std::string ERef, std::string ESup,
                     char separador, Prompts& prompts, bool suelta = false,
                     std::vector<HuecoParcela>* huecos = nullptr) {
    // The texts are set before the empty test, so a blank picture still carries its reference and
    // area.
    VistaPoligono v;
    v.ERef = std::move(ERef);
    v.ESup = std::move(ESup);
    v.dibujo.limpia();
    if (vertices.empty()) return v;

    const bool nombrar = huecos && !huecos->empty();
    std::vector<std::vector<Punto>> verticesHuecos;
    // These points stay index for index with the entries of huecos; the closing loop below relies
    // on that.
    if (huecos)
        for (const HuecoParcela& h : *huecos) verticesHuecos.push_back(leeVertices(h.MX, h.MY, separador));
    // Scale and centre come from the exterior alone. This must stay ahead of the closing calls,
    // because a framing that throws then leaves the columns without an added line.
    const Encuadre e = encuadra(vertices);
    PromptsAnillo exterior(prompts, 0, nombrar);
    // When a closing line is added to the columns, its vertex is appended here too, so points and
    // lines keep the same count.
    if (cierraPoligono(MX, MY, exterior)) anadeUltimoVertice(vertices, MX, MY, separador);
    for (std::size_t k = 0; k < verticesHuecos.size(); ++k) {
        HuecoParcela& h = (*huecos)[k];
        // Index 0 went to the exterior, so hole k is announced as k + 1.
        PromptsAnillo p(prompts, k + 1, true);
        if (cierraPoligono(h.MX, h.MY, p)) anadeUltimoVertice(verticesHuecos[k], h.MX, h.MY, separador);
    }
    // Swapping with a temporary gives the memory back, which clear() need not do, before the table
    // and the drawing operations are reserved. Only the exterior's columns are released here.
    if (suelta) {
        Lineas().swap(MX);
        Lineas().swap(MY);
    }
    v.SGAux.reserve(vertices.size());
    // At most one line per vertex: the pages not needed are never touched.
    v.dibujo.ops.reserve(v.dibujo.ops.size() + vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int px = e.px(vertices[i].x), py = e.py(vertices[i].y);
        if (i == 0)
            v.dibujo.mueve(px, py);
        else
            v.dibujo.linea(px, py);
        // A first vertex at pixel (100, 40) gives the row 1, 100, 40, 102, 42.
        v.SGAux.push_back({static_cast<int>(i) + 1, px, py, px + 2, py + 2});
    }
    // Each hole starts with its own move, so no stroke joins it to the ring before, and its rows
    // count from 1 again.
    for (const std::vector<Punto>& h : verticesHuecos) {
        std::vector<FilaVertice>& filas = v.huecos.emplace_back();
        for (std::size_t i = 0; i < h.size(); ++i) {
            const int px = e.px(h[i].x), py = e.py(h[i].y);
            if (i == 0)
                v.dibujo.mueve(px, py);
            else
                v.dibujo.linea(px, py);
            filas.push_back({static_cast<int>(i) + 1, px, py, px + 2, py + 2});
        }
    }
    v.ECentroX = e.centroX();
    v.ECentroY = e.centroY();
    // Moved last, since the loops above still read both lists.
    v.vertices = std::move(vertices);
    v.verticesHuecos = std::move(verticesHuecos);
    return v;
}

}  // namespace

VistaPoligono dibujaPoligono(Lineas& MX, Lineas& MY, std::string ERef, std::string ESup, char separador,
                             Prompts& prompts) {
    std::vector<Punto> vertices = leeVertices(MX, MY, separador);
    return dibuja(MX, MY, std::move(vertices), std::move(ERef), std::move(ESup), separador, prompts);
}

VistaPoligono dibujaPoligono(Lineas&& MX, Lineas&& MY, std::string ERef, std::string ESup, char separador,
                             Prompts& prompts) {
    std::vector<Punto> vertices = leeVertices(MX, MY, separador);
    return dibuja(MX, MY, std::move(vertices), std::move(ERef), std::move(ESup), separador, prompts, true);
}

VistaPoligono dibujaParcela(FormParcela& f, std::string ESup, char separador, Prompts& prompts) {
    std::vector<Punto> vertices = leeVertices(f.MX, f.MY, separador);
    // The form stays in use: its reference is copied, and its columns and holes are closed in
    // place.
    return dibuja(f.MX, f.MY, std::move(vertices), f.ERefCatas, std::move(ESup), separador, prompts, false, &f.huecos);
}

VistaPoligono dibujaParcela(Lineas&& MX, Lineas&& MY, std::vector<HuecoParcela>&& huecos, std::string ERef,
                            std::string ESup, char separador, Prompts& prompts) {
    std::vector<Punto> vertices = leeVertices(MX, MY, separador);
    return dibuja(MX, MY, std::move(vertices), std::move(ERef), std::move(ESup), separador, prompts, true, &huecos);
}

VistaPoligono dibujaEdificacion(Lineas& MX, Lineas& MY, const std::string& nombre, std::string& ESup,
                                char separador, Prompts& prompts) {
    std::vector<Punto> vertices = calculaSuperficie(MX, MY, ESup, separador, prompts);
    // When its checks failed the area was not read: the drawing reads the columns as they stand.
    if (vertices.empty()) vertices = leeVertices(MX, MY, separador);
    // The unit goes onto a copy, so the caller's field keeps the bare figure: "85" is shown as "85
    // m2".
    return dibuja(MX, MY, std::move(vertices), nombre, ESup + " m2", separador, prompts);
}

Dibujo dibujaAmpliado(const VistaPoligono& v, int W, bool puntos, bool referencia, bool superficie) {
    Dibujo d;
    d.ancho = d.alto = W;
    d.limpia();
    if (v.vertices.empty()) return d;
    // The anchor has to come from this framing as well, because the one stored in v is in pixels
    // of the smaller picture.
    const Encuadre e = encuadraAmpliado(v.vertices, W);
    // A ring on the picture's scale, its vertices numbered from 1 when asked.
    std::vector<FilaVertice> filas;
    auto traza = [&](const std::vector<Punto>& anillo) {
        filas.clear();
        filas.reserve(anillo.size());
        for (std::size_t i = 0; i < anillo.size(); ++i) {
            const int px = e.px(anillo[i].x), py = e.py(anillo[i].y);
            if (i == 0)
                d.mueve(px, py);
            else
                d.linea(px, py);
            filas.push_back({static_cast<int>(i) + 1, px, py, px + 2, py + 2});
        }
        // The rows are shared between rings and cleared for the next one, so the numbers must be
        // written before this ring ends.
        if (puntos) anadePuntos(d, filas);
    };
    traza(v.vertices);
    for (const std::vector<Punto>& h : v.verticesHuecos) traza(h);  // the holes on the same scale
    if (referencia) anadeReferencia(d, v.ERef, e.centroX(), e.centroY());
    if (superficie) anadeSuperficie(d, v.ESup, e.centroX(), e.centroY());
    anadeEscalaYNorte(d, e);
    return d;
}

// Comparing i + 1 with the size keeps an empty table out of the loop, where size() - 1 would wrap
// around. A closed square has five rows and gets the numbers 1 to 4.
void anadePuntos(Dibujo& d, const std::vector<FilaVertice>& filas) {
    for (std::size_t i = 0; i + 1 < filas.size(); ++i)
        d.texto(filas[i].nx, filas[i].ny, std::to_string(filas[i].numero));
}

// The text starts left of the anchor by an offset computed from the text itself. With the anchor
// at y = 200, the reference is placed at 190 and the area at 210, so both can be shown together.
void anadeReferencia(Dibujo& d, const std::string& ERef, int centroX, int centroY) {
    d.fuente(fuenteTextos);
    d.texto(centroX - desplazamientoTexto(ERef), centroY - 10, ERef);
}

void anadeSuperficie(Dibujo& d, const std::string& ESup, int centroX, int centroY) {
    d.fuente(fuenteTextos);
    d.texto(centroX - desplazamientoTexto(ESup), centroY + 10, ESup);
}

}  // namespace gml
