#include "preview/VistaMultiple.h"

#include <algorithm>
#include <charconv>
#include <functional>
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
// ring of each of its polygons. `anillo` is called for every ring that has
// positions and returns whether to go on.
using VisitaAnillo = std::function<bool(const std::string& referencia, const std::string& superficie, Lineas& X,
                                        Lineas& Y)>;

void recorreAnillos(const pugi::xml_document& doc, const std::string& nombre, const VisitaAnillo& anillo) {
    for (pugi::xml_node miembro = doc.first_child(); miembro;) {
        const std::string_view n = miembro.type() == pugi::node_element ? miembro.name() : "";
        if (n != "gml:featureMember" && n != "member") {
            miembro = siguienteNodo(miembro, doc);
            continue;
        }
        if (buscaNodo("cp:CadastralParcel", miembro)) {
            pugi::xml_node id = buscaNodo("base:localId", miembro);
            if (!id) id = buscaNodo("localId", miembro);
            const std::string referencia = id ? textoNodo(id) : std::string();
            const pugi::xml_node area = buscaNodo("cp:areaValue", miembro);
            const std::string superficie = area ? textoNodo(area) + " m2" : std::string();
            for (const PoligonoGml& p : poligonosDe(miembro)) {
                if (const std::string_view srs = srsDe(p.nodo); !srs.empty()) {
                    try {
                        codigoSrs(srs);
                    } catch (const ErrorArchivo& e) {
                        throw ErrorArchivo("En el archivo \"" + nombre + "\": " + e.what());
                    }
                }
                if (!p.exterior) continue;
                Lineas X, Y;
                leePosiciones(p.exterior, X, Y);
                if (X.size() != Y.size())
                    throw ErrorArchivo("Error. El archivo \"" + nombre +
                                       "\" tiene una lista de coordenadas (gml:posList) con un número impar de "
                                       "valores.");
                if (X.empty()) continue;
                if (!anillo(referencia, superficie, X, Y)) return;
            }
        }
        miembro = siguienteNodo(miembro, doc, false);
    }
}

int entero(const std::string& texto) {
    int v = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), v);
    return v;
}

std::string textoEntero(long long v) {
    char b[24];
    auto [fin, ec] = std::to_chars(b, b + sizeof b, v);
    return std::string(b, fin);
}

bool empiezaAnillo(const TablaAux& t, std::size_t i) { return i == 0 || t[i][0] != t[i - 1][0]; }

// Writes the text of column `columna` of each ring's first row at the ring's
// anchor, shifted by `dy`.
void anadeEtiquetas(Dibujo& d, const TablaAux& t, std::size_t columna, int dy) {
    d.fuente(fuenteTextos);
    std::string actual;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (empiezaAnillo(t, i)) actual = t[i][columna];
        if (t[i][8].empty() || actual.empty()) continue;
        d.texto(entero(t[i][8]) - desplazamientoTexto(actual), entero(t[i][9]) + dy, actual);
    }
}

}  // namespace

std::uint32_t colorAnillo(int k) {
    return static_cast<std::uint32_t>((static_cast<unsigned long long>(k) * 34986ULL) & 0xFFFFFFULL);
}

void anadeParcelas(const pugi::xml_document& doc, const std::string& nombre, TablaAux& tabla, int& anillo) {
    recorreAnillos(doc, nombre, [&](const std::string& referencia, const std::string& superficie, Lineas& X, Lineas& Y) {
        const std::string numero = textoEntero(++anillo);
        tabla.reserve(tabla.size() + X.size());
        for (std::size_t k = 0; k < X.size(); ++k) {
            FilaAux& f = tabla.emplace_back();
            f[0] = numero;
            f[4] = std::move(X[k]);
            f[5] = std::move(Y[k]);
            if (k == 0) {
                f[6] = referencia;
                f[7] = superficie;
            }
        }
        return true;
    });
}

TablaAux cargaArchivos(const std::vector<std::string>& rutas, pugi::xml_document& XMLDibujo) {
    TablaAux tabla;
    int anillo = 0;
    for (const std::string& ruta : rutas) {
        cargaDocumento(XMLDibujo, ruta);
        anadeParcelas(XMLDibujo, ruta, tabla, anillo);
    }
    return tabla;
}

AnilloParcela primerAnillo(const std::string& ruta) {
    pugi::xml_document doc;
    cargaDocumento(doc, ruta);
    std::optional<AnilloParcela> primero;
    recorreAnillos(doc, ruta, [&](const std::string& referencia, const std::string& superficie, Lineas& X, Lineas& Y) {
        primero = AnilloParcela{std::move(X), std::move(Y), referencia, superficie};
        return false;
    });
    if (!primero) throw Error("Error. El archivo \"" + ruta + "\" no contiene ninguna parcela con coordenadas.");
    return std::move(*primero);
}

TablaAux cargaEdificaciones(const Edificaciones& lista) {
    TablaAux tabla;
    int anillo = 0;
    for (const EdifProp& e : lista) {
        if (e.id <= 0 || e.coorx.empty()) continue;
        if (e.coory.size() < e.coorx.size())
            throw Error("Error. La edificación \"" + e.nombre + "\" tiene menos coordenadas Y que X.");
        const std::string numero = textoEntero(++anillo);
        for (std::size_t k = 0; k < e.coorx.size(); ++k) {
            FilaAux f;
            f[0] = numero;
            f[4] = e.coorx[k];
            f[5] = e.coory[k];
            tabla.push_back(std::move(f));
        }
    }
    return tabla;
}

Dibujo dibujaTodos(TablaAux& tabla, char separador) {
    if (tabla.empty()) throw Error(sinPoligonos);
    std::vector<Punto> puntos;
    puntos.reserve(tabla.size());
    for (const FilaAux& f : tabla) puntos.push_back({MiStrToFloat(f[4], separador), MiStrToFloat(f[5], separador)});
    const Encuadre e = encuadra(puntos);

    Dibujo d;
    d.limpia();
    int k = 0;
    int maxPx = 0, maxPy = 0, minPx = 0, minPy = 0;
    for (std::size_t i = 0; i < tabla.size(); ++i) {
        FilaAux& f = tabla[i];
        const int px = e.px(puntos[i].x), py = e.py(puntos[i].y);
        f[1] = textoEntero(static_cast<long long>(i) + 1);
        f[2] = textoEntero(px);
        f[3] = textoEntero(py);
        f[8].clear();
        f[9].clear();
        if (empiezaAnillo(tabla, i)) {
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
        if (i + 1 == tabla.size() || empiezaAnillo(tabla, i + 1)) {
            f[8] = textoEntero(redondeaPixel(static_cast<long double>(maxPx + minPx) / 2));
            f[9] = textoEntero(redondeaPixel(static_cast<long double>(maxPy + minPy) / 2));
        }
    }
    return d;
}

void anadePuntos(Dibujo& d, const TablaAux& t) {
    int b = 1, a = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const int anillo = entero(t[i][0]);
        const FilaAux& previa = t[i - 1];
        if (anillo > b) {
            b = anillo;
            a = entero(previa[1]);
        } else {
            d.texto(entero(previa[2]), entero(previa[3]), textoEntero(entero(previa[1]) - a));
        }
    }
}

void anadeReferencias(Dibujo& d, const TablaAux& t) { anadeEtiquetas(d, t, 6, -10); }

void anadeSuperficies(Dibujo& d, const TablaAux& t) { anadeEtiquetas(d, t, 7, 10); }

}  // namespace gml
