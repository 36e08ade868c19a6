#include "preview/VistaPrevia.h"

#include "coords/Columnas.h"
#include "coords/Medidas.h"
#include "preview/Encuadre.h"

namespace gml {

namespace {

// The drawing, from the vertices already read from every line of the columns;
// with `suelta`, the columns are emptied once closed.
VistaPoligono dibuja(Lineas& MX, Lineas& MY, std::vector<Punto> vertices, std::string ERef, std::string ESup,
                     char separador, Prompts& prompts, bool suelta = false) {
    VistaPoligono v;
    v.ERef = std::move(ERef);
    v.ESup = std::move(ESup);
    v.dibujo.limpia();
    if (vertices.empty()) return v;

    const Encuadre e = encuadra(vertices);
    if (cierraPoligono(MX, MY, prompts)) anadeUltimoVertice(vertices, MX, MY, separador);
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
        v.SGAux.push_back({static_cast<int>(i) + 1, px, py, px + 2, py + 2});
    }
    v.ECentroX = e.centroX();
    v.ECentroY = e.centroY();
    v.vertices = std::move(vertices);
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

VistaPoligono dibujaEdificacion(Lineas& MX, Lineas& MY, const std::string& nombre, std::string& ESup,
                                char separador, Prompts& prompts) {
    std::vector<Punto> vertices = calculaSuperficie(MX, MY, ESup, separador, prompts);
    // When its checks failed the area was not read: the drawing reads the columns as they stand.
    if (vertices.empty()) vertices = leeVertices(MX, MY, separador);
    return dibuja(MX, MY, std::move(vertices), nombre, ESup + " m2", separador, prompts);
}

Dibujo dibujaAmpliado(const VistaPoligono& v, int W, bool puntos, bool referencia, bool superficie) {
    Dibujo d;
    d.ancho = d.alto = W;
    d.limpia();
    if (v.vertices.empty()) return d;
    const Encuadre e = encuadraAmpliado(v.vertices, W);
    std::vector<FilaVertice> filas;
    filas.reserve(v.vertices.size());
    for (std::size_t i = 0; i < v.vertices.size(); ++i) {
        const int px = e.px(v.vertices[i].x), py = e.py(v.vertices[i].y);
        if (i == 0)
            d.mueve(px, py);
        else
            d.linea(px, py);
        filas.push_back({static_cast<int>(i) + 1, px, py, px + 2, py + 2});
    }
    if (puntos) anadePuntos(d, filas);
    if (referencia) anadeReferencia(d, v.ERef, e.centroX(), e.centroY());
    if (superficie) anadeSuperficie(d, v.ESup, e.centroX(), e.centroY());
    anadeEscalaYNorte(d, e);
    return d;
}

void anadePuntos(Dibujo& d, const std::vector<FilaVertice>& filas) {
    for (std::size_t i = 0; i + 1 < filas.size(); ++i)
        d.texto(filas[i].nx, filas[i].ny, std::to_string(filas[i].numero));
}

void anadeReferencia(Dibujo& d, const std::string& ERef, int centroX, int centroY) {
    d.fuente(fuenteTextos);
    d.texto(centroX - desplazamientoTexto(ERef), centroY - 10, ERef);
}

void anadeSuperficie(Dibujo& d, const std::string& ESup, int centroX, int centroY) {
    d.fuente(fuenteTextos);
    d.texto(centroX - desplazamientoTexto(ESup), centroY + 10, ESup);
}

}  // namespace gml
