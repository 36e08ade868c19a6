#include "preview/VistaMultiple.h"

#include <algorithm>
#include <charconv>

#include "app/Errores.h"
#include "coords/Numeros.h"
#include "preview/Encuadre.h"
#include "xml/Documento.h"
#include "xml/PosList.h"

namespace gml {

namespace {

// Elements named `nombre` below `raiz`, in document order; with `anidados`
// false, nothing is looked for inside an element already found.
void recoge(pugi::xml_node raiz, std::initializer_list<std::string_view> nombres, bool anidados,
            std::vector<pugi::xml_node>& hallados) {
    for (pugi::xml_node n = raiz.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        const bool es = std::find(nombres.begin(), nombres.end(), std::string_view(n.name())) != nombres.end();
        if (es) hallados.push_back(n);
        if (!es || anidados) recoge(n, nombres, anidados, hallados);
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
    std::vector<pugi::xml_node> miembros;
    recoge(doc, {"gml:featureMember", "member"}, false, miembros);
    for (pugi::xml_node miembro : miembros) {
        if (!buscaNodo("cp:CadastralParcel", miembro)) continue;
        pugi::xml_node id = buscaNodo("base:localId", miembro);
        if (!id) id = buscaNodo("localId", miembro);
        const std::string referencia = id ? textoNodo(id) : std::string();
        const pugi::xml_node area = buscaNodo("cp:areaValue", miembro);
        const std::string superficie = area ? textoNodo(area) + " m2" : std::string();

        std::vector<pugi::xml_node> superficies;
        recoge(miembro, {"gml:surfaceMember"}, true, superficies);
        for (pugi::xml_node s : superficies) {
            const pugi::xml_node lista = buscaNodo("gml:posList", s);
            if (!lista) continue;
            const std::vector<std::string> v = valoresPosList(textoNodo(lista));
            if (v.size() % 2 != 0)
                throw ErrorArchivo("Error. El archivo \"" + nombre + "\" tiene una lista de coordenadas (gml:posList) "
                                   "con un número impar de valores.");
            if (v.empty()) continue;
            const std::string numero = textoEntero(++anillo);
            for (std::size_t k = 0; k < v.size(); k += 2) {
                FilaAux f;
                f[0] = numero;
                f[4] = v[k];
                f[5] = v[k + 1];
                if (k == 0) {
                    f[6] = referencia;
                    f[7] = superficie;
                }
                tabla.push_back(std::move(f));
            }
        }
    }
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
    const TablaAux t = cargaArchivos({ruta}, doc);
    if (t.empty()) throw Error("Error. El archivo \"" + ruta + "\" no contiene ninguna parcela con coordenadas.");
    AnilloParcela a{{}, {}, t.front()[6], t.front()[7]};
    for (std::size_t i = 0; i < t.size() && t[i][0] == t.front()[0]; ++i) {
        a.MX.push_back(t[i][4]);
        a.MY.push_back(t[i][5]);
    }
    return a;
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
