/*
 * Builds a table of polygon rings from parcel files or from a building's constructions, and draws
 * it as a picture with optional labels. Loading appends vertices as text and then ends the ring;
 * drawing converts the texts to numbers, fits them to the picture and stores pixels and label
 * anchors back in the table. The labels and some table cells need those results, so they stay
 * empty until the table has been drawn. Adding a vertex discards the pixels, and the table must
 * then be drawn again.
 */
#include "preview/VistaMultiple.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/Errores.h"
#include "coords/Numeros.h"
#include "preview/Encuadre.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"

namespace gml {

namespace {

// The parcel members of a document in order (a member inside another is part
// of it), each with its reference, its area text and its rings: the exterior
// ring of each of its polygons. `anillo(referencia, superficie, X, Y)` is
// called for every ring that has positions and returns whether to go on.
template <typename VisitaAnillo>
void recorreAnillos(const pugi::xml_document& doc, const std::string& nombre, VisitaAnillo&& anillo) {
    Lineas X, Y;
    for (pugi::xml_node miembro = doc.first_child(); miembro;) {
        const std::string_view n = miembro.type() == pugi::node_element ? miembro.name() : "";
        if (n != "gml:featureMember" && n != "member") {
            miembro = siguienteNodo(miembro, doc);
            continue;
        }
        if (buscaNodo("cp:CadastralParcel", miembro)) {
            // The prefixed name is tried first, then the plain one; with neither, the reference is
            // empty and the ring is still visited.
            pugi::xml_node id = buscaNodo("base:localId", miembro);
            if (!id) id = buscaNodo("localId", miembro);
            const std::string referencia = id ? textoNodo(id) : std::string();
            const pugi::xml_node area = buscaNodo("cp:areaValue", miembro);
            const std::string superficie = area ? textoNodo(area) + " m2" : std::string();
            for (const PoligonoGml& p : poligonosDe(miembro)) {
                if (const std::string_view srs = srsDe(p.nodo); !srs.empty()) {
                    try {
                        // Called only for the exception it may throw; the code is not used. The
                        // catch adds the file name, and a polygon that declares no reference
                        // system is accepted.
                        codigoSrs(srs);
                    } catch (const ErrorArchivo& e) {
                        throw ErrorArchivo("En el archivo \"" + nombre + "\": " + e.what());
                    }
                }
                if (!p.exterior) continue;
                // The two columns are shared by successive rings, so they are emptied before each
                // reading.
                X.clear();
                Y.clear();
                leePosiciones(p.exterior, X, Y);
                if (X.size() != Y.size())
                    throw ErrorArchivo("Error. El archivo \"" + nombre +
                                       "\" tiene una lista de coordenadas (gml:posList) con un número impar de "
                                       "valores.");
                if (X.empty()) continue;
                // A false answer ends the whole walk, not just this member.
                if (!anillo(referencia, superficie, X, Y)) return;
            }
        }
        miembro = siguienteNodo(miembro, doc, false);
    }
}

std::string textoEntero(long long v) {
    char b[24];
    auto [fin, ec] = std::to_chars(b, b + sizeof b, v);
    return std::string(b, fin);
}

// Writes each ring's text (reference or area) at its anchor, shifted by `dy`.
template <typename Texto>
void anadeEtiquetas(Dibujo& d, const TablaAux& t, Texto texto, int dy) {
    // The face is set even when the table has not been drawn, and it is not restored afterwards.
    d.fuente(fuenteTextos);
    if (!t.dibujada()) return;
    for (const TablaAux::Anillo& a : t.anillos()) {
        const std::string& s = texto(a);
        if (!s.empty()) d.texto(a.anclaX - desplazamientoTexto(s), a.anclaY + dy, s);
    }
}

}  // namespace

// --- The table ---------------------------------------------------------------

void TablaAux::reserva(std::size_t vertices, std::size_t bytes) {
    // reserve takes a total, so the new amounts are added to what the table already holds.
    finX_.reserve(finX_.size() + vertices);
    finY_.reserve(finY_.size() + vertices);
    textos_.reserve(textos_.size() + bytes);
}

// The texts lie end to end in one buffer, x before y, and each column stores where its text ends.
// Adding "12.5" and "7" to an empty table records the ends 4 and 5, and the next x starts at 5.
void TablaAux::anadeVertice(std::string_view x, std::string_view y) {
    pixeles_.clear();
    textos_.append(x);
    finX_.push_back(textos_.size());
    textos_.append(y);
    finY_.push_back(textos_.size());
}

// A ring is stored only by its end: it runs from the previous ring's end up to, but not including,
// its own. If no vertex was added since then, no ring is made. The anchors stay 0 until drawing.
void TablaAux::terminaAnillo(std::string referencia, std::string superficie) {
    const std::size_t inicio = anillos_.empty() ? 0 : anillos_.back().fin;
    if (size() == inicio) return;
    anillos_.push_back({size(), std::move(referencia), std::move(superficie), 0, 0});
}

// Finds the first ring whose end is greater than the row. With ends 4 and 9, row 3 is in ring 0
// and row 4 in ring 1; row 9 gives 2, the number of rings, meaning that no ended ring holds it.
std::size_t TablaAux::anilloDe(std::size_t i) const {
    const auto it = std::upper_bound(anillos_.begin(), anillos_.end(), i,
                                     [](std::size_t v, const Anillo& a) { return v < a.fin; });
    return static_cast<std::size_t>(it - anillos_.begin());
}

// Columns 0 and 4 to 7 come from the loaded data; 1 to 3, 8 and 9 also need a drawn table. The
// reference and area show on a ring's first row and the anchors on its last. A row or column out
// of range gives an empty text.
std::string TablaAux::celda(std::size_t fila, int columna) const {
    if (fila >= size()) return {};
    const std::size_t k = anilloDe(fila);
    if (k >= anillos_.size()) return {};  // a ring not yet ended
    const Anillo& a = anillos_[k];
    const bool primera = fila == (k == 0 ? 0 : anillos_[k - 1].fin), ultima = fila + 1 == a.fin;
    switch (columna) {
        case 0: return textoEntero(static_cast<long long>(k) + 1);
        case 4: return std::string(x(fila));
        case 5: return std::string(y(fila));
        case 6: return primera ? a.referencia : std::string();
        case 7: return primera ? a.superficie : std::string();
        default: break;
    }
    if (!dibujada()) return {};
    switch (columna) {
        case 1: return textoEntero(static_cast<long long>(fila) + 1);
        case 2: return textoEntero(pixeles_[fila].x);
        case 3: return textoEntero(pixeles_[fila].y);
        case 8: return ultima ? textoEntero(a.anclaX) : std::string();
        case 9: return ultima ? textoEntero(a.anclaY) : std::string();
        default: return {};
    }
}

// --- Loading -----------------------------------------------------------------

std::uint32_t colorAnillo(int k) {
    // The product is made in 64 bits and cut to 24, so large k wraps instead of overflowing: 1
    // gives 34986, and 480 gives 16793280, which becomes 16064.
    return static_cast<std::uint32_t>((static_cast<unsigned long long>(k) * 34986ULL) & 0xFFFFFFULL);
}

// Appends to whatever the table holds. If a later ring of the document throws, the rings already
// added remain.
void anadeParcelas(const pugi::xml_document& doc, const std::string& nombre, TablaAux& tabla) {
    recorreAnillos(doc, nombre, [&](const std::string& referencia, const std::string& superficie, Lineas& X, Lineas& Y) {
        std::size_t bytes = 0;
        for (std::size_t k = 0; k < X.size(); ++k) bytes += X[k].size() + Y[k].size();
        tabla.reserva(X.size(), bytes);
        for (std::size_t k = 0; k < X.size(); ++k) tabla.anadeVertice(X[k], Y[k]);
        tabla.terminaAnillo(referencia, superficie);
        return true;
    });
}

// One document object is reused for the files in turn. This works because the table copies the
// coordinate texts and does not refer to the document.
TablaAux cargaArchivos(const std::vector<std::string>& rutas, pugi::xml_document& XMLDibujo) {
    TablaAux tabla;
    for (const std::string& ruta : rutas) {
        cargaDocumento(XMLDibujo, ruta);
        anadeParcelas(XMLDibujo, ruta, tabla);
    }
    return tabla;
}

AnilloParcela primerAnillo(const std::string& ruta) {
    pugi::xml_document doc;
    cargaDocumento(doc, ruta);
    std::optional<AnilloParcela> primero;
    recorreAnillos(doc, ruta, [&](const std::string& referencia, const std::string& superficie, Lineas& X, Lineas& Y) {
        // The columns can be moved out because returning false ends the walk before they are used
        // again.
        primero = AnilloParcela{std::move(X), std::move(Y), referencia, superficie};
        return false;
    });
    if (!primero) throw Error("Error. El archivo \"" + ruta + "\" no contiene ninguna parcela con coordenadas.");
    return std::move(*primero);
}

// Works in two passes: the first checks the columns and adds up the sizes, the second copies. Both
// must skip the same entries, those with no positive id or no X. A Y column longer than X is
// accepted and its surplus ignored.
TablaAux cargaEdificaciones(const Edificaciones& lista, bool cerrar) {
    TablaAux tabla;
    std::size_t vertices = 0, bytes = 0;
    for (const EdifProp& e : lista) {
        if (e.id <= 0 || e.coorx.empty()) continue;
        if (e.coory.size() < e.coorx.size())
            throw Error("Error. La edificación \"" + e.nombre + "\" tiene menos coordenadas Y que X.");
        // The extra one leaves room for the closing vertex.
        vertices += e.coorx.size() + 1;
        for (std::size_t k = 0; k < e.coorx.size(); ++k) bytes += e.coorx[k].size() + e.coory[k].size();
    }
    tabla.reserva(vertices, bytes);
    for (const EdifProp& e : lista) {
        if (e.id <= 0 || e.coorx.empty()) continue;
        const Lineas &X = e.coorx, &Y = e.coory;
        for (std::size_t k = 0; k < X.size(); ++k) tabla.anadeVertice(X[k], Y[k]);
        // Closing repeats the first vertex, so 4 open corners become 5 vertices. Ends are compared
        // as text, so "1.0" and "1.00" count as different and the vertex is added.
        if (cerrar && X.size() >= 2 && X.size() == Y.size() && (X.front() != X.back() || Y.front() != Y.back()))
            tabla.anadeVertice(X.front(), Y.front());
        tabla.terminaAnillo();
    }
    return tabla;
}

// --- Drawing -----------------------------------------------------------------

// Fills the pixels and anchors of a table; a friend of TablaAux.
class Dibujante {
public:
    static Dibujo dibuja(TablaAux& tabla, char separador, int W, Encuadre* encuadre = nullptr) {
        // A larger picture (`encuadre` asked for) keeps its bands for the scale and the north.
        if (tabla.empty()) throw Error(sinPoligonos);
        std::vector<Punto> puntos;
        puntos.reserve(tabla.size());
        for (std::size_t i = 0; i < tabla.size(); ++i)
            puntos.push_back({MiStrToFloat(tabla.x(i), separador), MiStrToFloat(tabla.y(i), separador)});
        // The numbers are converted before the table is touched, so a conversion that throws
        // leaves it unchanged.
        const Encuadre e = encuadre ? encuadraAmpliado(puntos, W) : encuadra(puntos, W);
        if (encuadre) *encuadre = e;

        Dibujo d;
        d.ancho = d.alto = W;
        // A ring of n vertices takes n + 1 calls: a colour, a move and n - 1 lines.
        d.ops.reserve(tabla.size() + 2 * tabla.anillos_.size() + 1);
        d.limpia();
        std::vector<TablaAux::Pixel> pixeles(tabla.size());
        std::size_t i = 0;
        int k = 0;
        for (TablaAux::Anillo& a : tabla.anillos_) {
            int maxPx = 0, maxPy = 0, minPx = 0, minPy = 0;
            // The index i is not reset between rings: each starts where the previous one ended.
            for (const std::size_t inicio = i; i < a.fin; ++i) {
                const int px = e.px(puntos[i].x), py = e.py(puntos[i].y);
                pixeles[i] = {px, py};
                if (i == inicio) {
                    // Counting starts at 1, because 0 would give black.
                    d.color(colorAnillo(++k));
                    d.mueve(px, py);
                    maxPx = minPx = px;
                    maxPy = minPy = py;
                } else {
                    d.linea(px, py);
                    maxPx = std::max(maxPx, px);
                    minPx = std::min(minPx, px);
                    maxPy = std::max(maxPy, py);
                    minPy = std::min(minPy, py);
                }
            }
            // The anchor is the middle of the ring's bounding box in pixels, not its centroid.
            // Dividing as long double keeps the half for the rounding: 10 and 25 give 17.5.
            a.anclaX = redondeaPixel(static_cast<long double>(maxPx + minPx) / 2);
            a.anclaY = redondeaPixel(static_cast<long double>(maxPy + minPy) / 2);
        }
        tabla.pixeles_ = std::move(pixeles);
        return d;
    }
};

Dibujo dibujaTodos(TablaAux& tabla, char separador, int W) { return Dibujante::dibuja(tabla, separador, W); }

Dibujo dibujaAmpliado(const TablaAux& tabla, char separador, int W, bool puntos, bool referencias, bool superficies) {
    // Drawing overwrites pixels and anchors, so a copy is used and the caller's table keeps those
    // of its own picture.
    TablaAux t = tabla;
    Encuadre e;
    Dibujo d = Dibujante::dibuja(t, separador, W, &e);
    // The numbers go first because the two label calls below change the text face and leave it
    // changed.
    if (puntos) anadePuntos(d, t);
    if (referencias) anadeReferencias(d, t);
    if (superficies) anadeSuperficies(d, t);
    anadeEscalaYNorte(d, e);
    return d;
}

// Numbering restarts in each ring. In a closed ring the last vertex repeats the first, so 5
// vertices get the numbers 1 to 4. A ring of one vertex gets none.
void anadePuntos(Dibujo& d, const TablaAux& t) {
    if (!t.dibujada()) return;
    const auto& px = t.pixeles();
    std::size_t inicio = 0;
    for (const TablaAux::Anillo& a : t.anillos()) {
        // Every vertex but the ring's last, numbered from 1.
        for (std::size_t i = inicio; i + 1 < a.fin; ++i)
            d.texto(px[i].x, px[i].y, textoEntero(static_cast<long long>(i - inicio) + 1));
        inicio = a.fin;
    }
}

void anadeReferencias(Dibujo& d, const TablaAux& t) {
    // The reference goes 10 pixels above the anchor and the area 10 below it, so both can be shown
    // together: an anchor at y 50 gives 40 and 60.
    anadeEtiquetas(d, t, [](const TablaAux::Anillo& a) -> const std::string& { return a.referencia; }, -10);
}

void anadeSuperficies(Dibujo& d, const TablaAux& t) {
    anadeEtiquetas(d, t, [](const TablaAux::Anillo& a) -> const std::string& { return a.superficie; }, 10);
}

}  // namespace gml
