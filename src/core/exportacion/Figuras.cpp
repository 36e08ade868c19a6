/*
 * Turns parcels, buildings and loaded GML documents into one common form, an Exportacion of
 * figures with their rings, labels and zone, from which the drawing and map writers work. All
 * rings go through anilloDe, which checks them and keeps each coordinate both as text and as
 * number. The editors' forms enter by deParcelas and deEdificio; deDocumento sends parcel files
 * through the first and walks building files itself. The zone is carried along unchecked, and
 * epsgExportacion validates it when longitude and latitude are needed.
 */
#include "exportacion/Figuras.h"

#include <algorithm>
#include <cmath>

#include "app/Errores.h"
#include "coords/Numeros.h"
#include "parcel/LectorParcela.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"

namespace gml::exportacion {

namespace {

// A coordinate's text as the drawing takes it: the blanks around it dropped,
// a decimal comma as a point; a plain decimal stays as written, any other
// number (an exponent) is written out plainly.
std::string textoCoordenada(std::string_view linea, char separador, double& valor) {
    // Returns the text for the drawing and sets `valor` for the calculations. "  +4321,50 " gives
    // the text "4321.50", its final zero kept, and the value 4321.5.
    std::string t(quitaBlancos(linea));
    if (const auto c = t.find(','); c != std::string::npos) t[c] = '.';
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (const auto v = leeDecimalSencillo(t, '.')) {
        valor = *v;
        return t;
    }
    // Not a plain decimal: tried first with the comma already changed to a point, then as
    // originally written with the user's separator.
    auto v = leeNumeroRegional(t, '.');
    if (!v) v = leeNumeroRegional(linea, separador);
    if (!v || !std::isfinite(*v)) throw ErrorConversion("Error. La coordenada \"" + citaTexto(linea) + "\" no es un número.");
    valor = *v;
    return textoNumeroPunto(*v);
}

// The ring of two columns, their empty lines left out, as the writers take them.
Anillo anilloDe(const Lineas& X, const Lineas& Y, char separador, Capa capa, const std::string& que) {
    Anillo a;
    a.capa = capa;
    // Each column drops its own empty lines, so coordinates pair by their order among the filled
    // ones: X "1", "", "2" with Y "3", "4", "" gives (1,3) and (2,4).
    std::vector<std::string_view> xs, ys;
    for (std::string_view l : X)
        if (!quitaBlancos(l).empty()) xs.push_back(l);
    for (std::string_view l : Y)
        if (!quitaBlancos(l).empty()) ys.push_back(l);
    // The loop below indexes both columns with one counter, so unequal lengths have to stop here.
    if (xs.size() != ys.size())
        throw Error("Error. " + que + " tiene " + std::to_string(xs.size()) + " coordenadas X y " +
                    std::to_string(ys.size()) + " coordenadas Y: debe haber el mismo número.");
    // The texts and the points are filled in step: index i is the same vertex in x, y and puntos,
    // which the DXF writer relies on.
    for (std::size_t i = 0; i < xs.size(); ++i) {
        Punto p;
        a.x.push_back(textoCoordenada(xs[i], separador, p.x));
        a.y.push_back(textoCoordenada(ys[i], separador, p.y));
        a.puntos.push_back(p);
    }
    // Closed or not as written: three different vertices at least.
    std::size_t n = a.puntos.size();
    // The closing vertex is left out of the count but stays in the ring; the writers drop or add
    // it as their format needs. A B C A counts 3 and passes, A B A counts 2 and is refused.
    if (n > 1 && a.puntos.front().x == a.puntos.back().x && a.puntos.front().y == a.puntos.back().y) --n;
    if (n < 3) throw Error("Error. " + que + " tiene menos de tres vértices: no se puede exportar.");
    return a;
}

// The reference's text: inside the outline, its height after the outline's size.
Rotulo rotuloDe(const std::string& texto, const Anillo& a) {
    Rotulo r;
    r.texto = texto;
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (const Punto& p : a.puntos) {
        xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
    }
    // The middle of the box stands in when CalculaCentroide throws.
    Punto centro{(xMin + xMax) / 2, (yMin + yMax) / 2};
    try {
        centro = CalculaCentroide(a.puntos);
    } catch (const Error&) {
        // No area: the middle of its box.
    }
    // The centroid of an L or U shaped outline can lie outside it, so it is not used directly.
    r.punto = puntoDentro(a.puntos, centro);
    // A fortieth of the longer side, between 0.2 and 20: 100 metres gives 2.5, 4 metres gives 0.2
    // instead of 0.1, and 1000 metres gives 20 instead of 25.
    r.altura = std::clamp(std::max(xMax - xMin, yMax - yMin) / 40, 0.2, 20.0);
    return r;
}

// The reader gives each parcel's first polygon: a parcel of several surfaces
// (one grouped from several files) gets the others here, each after the first
// one and under the same reference, so that none is left out of the export.
void anadeOtrasSuperficies(const pugi::xml_document& doc, Exportacion& e) {
    // Needs `e` just as deParcelas leaves it, one figure per parcel in the document's order; k
    // follows that order while figures are being inserted.
    std::size_t k = 0;  // the parcel's figure, in the reader's order
    Recorrido r(doc);
    for (pugi::xml_node n = r.siguiente(); n;) {
        if (r.local() != "CadastralParcel") {
            n = r.siguiente();
            continue;
        }
        const std::vector<PoligonoGml> poligonos = poligonosDe(n);
        // The walk moves on before the tests below, so `continue` cannot come back to the same
        // parcel.
        n = r.siguiente(false);
        if (poligonos.empty()) continue;  // the reader leaves it out too
        if (k >= e.figuras.size()) break;
        // Gathered apart because inserting into e.figuras moves its elements, and figure k is
        // still being read for its name.
        std::vector<Figura> otras;
        // Starts at 1, since the first surface is already figure k.
        for (std::size_t p = 1; p < poligonos.size(); ++p) {
            const std::string que = "La superficie " + std::to_string(p + 1) + " de la parcela " + e.figuras[k].nombre;
            Figura f;
            f.clase = Figura::Parcela;
            f.nombre = e.figuras[k].nombre;
            Lineas X, Y;
            leePosiciones(poligonos[p].exterior, X, Y);
            f.exterior = anilloDe(X, Y, '.', Capa::Parcela, que);
            for (pugi::xml_node h : poligonos[p].interiores) {
                Lineas hx, hy;
                leePosiciones(h, hx, hy);
                f.interiores.push_back(anilloDe(hx, hy, '.', Capa::Hueco, que));
            }
            otras.push_back(std::move(f));
        }
        e.figuras.insert(e.figuras.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::make_move_iterator(otras.begin()),
                         std::make_move_iterator(otras.end()));
        // Steps over the parcel's first surface and those just inserted: with three surfaces and k
        // = 0, the new ones take places 1 and 2 and the next parcel is at 3. No labels are added,
        // so the reference is drawn once, on the first surface.
        k += 1 + otras.size();
    }
}

}  // namespace

// textoDxf orders these names and colorCapa picks colours by comparing the same words, so a
// changed or new layer has to be entered there too.
const char* nombreCapa(Capa c) {
    switch (c) {
        case Capa::Parcela: return "PARCELA";
        case Capa::Hueco: return "HUECO";
        case Capa::Edificacion: return "EDIFICACION";
        case Capa::Patio: return "PATIO";
        case Capa::Piscina: return "PISCINA";
    }
    return "0";
}

// Also serves as a check alone: guarda in Exporta.cpp calls it for the map formats and ignores the
// result. The drawing does without it.
std::string epsgExportacion(const Exportacion& e) {
    if (e.huso != "28" && e.huso != "29" && e.huso != "30" && e.huso != "31")
        throw Error("Error. El huso \"" + e.huso +
                    "\" no es válido: escriba 28 (Canarias), 29, 30 o 31. Sin él no se pueden calcular la longitud "
                    "y la latitud.");
    return codigoEPSG(e.huso);
}

Exportacion deParcelas(const std::vector<FormParcela>& parcelas, char separador) {
    Exportacion e;
    if (parcelas.empty()) throw Error("Error. No hay ninguna parcela que exportar.");
    // The first parcel's zone stands for the whole export; the others' zones are not compared
    // here.
    e.huso = parcelas.front().CBHuso;
    for (std::size_t k = 0; k < parcelas.size(); ++k) {
        const FormParcela& p = parcelas[k];
        // Begins in lower case to fit inside a sentence, as in "El hueco 1 de la parcela 2". For
        // the outline's own messages the first letter is replaced by "L".
        const std::string de = parcelas.size() == 1 ? std::string("la parcela")
                                                    : "la parcela " + std::to_string(k + 1) +
                                                          (p.ERefCatas.empty() ? "" : " (" + p.ERefCatas + ")");
        Figura f;
        f.clase = Figura::Parcela;
        f.nombre = p.ERefCatas;
        f.exterior = anilloDe(p.MX, p.MY, separador, Capa::Parcela, "L" + de.substr(1));
        for (std::size_t h = 0; h < p.huecos.size(); ++h)
            f.interiores.push_back(anilloDe(p.huecos[h].MX, p.huecos[h].MY, separador, Capa::Hueco,
                                            "El hueco " + std::to_string(h + 1) + " de " + de));
        // The label is made before the figure is moved into the list, because the move empties its
        // outline.
        if (!f.nombre.empty()) e.rotulos.push_back(rotuloDe(f.nombre, f.exterior));
        e.figuras.push_back(std::move(f));
    }
    return e;
}

Exportacion deEdificio(const FormEdificio& f, const Edificaciones& lista, int elemActual, char separador) {
    Exportacion e;
    e.huso = f.CBHuso;
    auto construccion = [&](int k) { return construccionDe(f, lista, elemActual, k); };
    // Empty means no filled line in either column. A construction with just one column filled is
    // not skipped: it reaches anilloDe, which refuses it for its unequal counts.
    auto vacia = [](const Construccion& c) {
        return std::none_of(c.x.begin(), c.x.end(), [](std::string_view l) { return !quitaBlancos(l).empty(); }) &&
               std::none_of(c.y.begin(), c.y.end(), [](std::string_view l) { return !quitaBlancos(l).empty(); });
    };
    auto nombre = [](const Construccion& c, int k) {
        return "La edificación " + std::to_string(k + 1) + (c.nombre.empty() ? "" : " (" + c.nombre + ")");
    };
    // The writer's walk: an exterior ring and the interior rings after it; pools apart.
    const int n = static_cast<int>(lista.size());
    // k is advanced inside the body, since one figure may use up several entries. Exterior,
    // Interior, Piscina, Exterior gives three figures, the first with a courtyard.
    for (int k = 0; k < n;) {
        const Construccion c = construccion(k);
        const bool piscina = c.tipo == "Piscina";
        // Interior rings are taken by the inner loop below, so one met here has no usable exterior
        // before it. After an empty exterior its interior rings are passed over in this way too.
        if ((!piscina && c.e_i != "Exterior") || vacia(c)) {
            ++k;
            continue;
        }
        Figura fig;
        fig.clase = piscina ? Figura::Piscina : Figura::Edificacion;
        fig.nombre = c.nombre;
        fig.exterior = anilloDe(c.x, c.y, separador, piscina ? Capa::Piscina : Capa::Edificacion, nombre(c, k));
        ++k;
        if (!piscina)
            for (; k < n && construccion(k).e_i == "Interior"; ++k) {
                const Construccion i = construccion(k);
                if (!vacia(i)) fig.interiores.push_back(anilloDe(i.x, i.y, separador, Capa::Patio, nombre(i, k)));
            }
        e.figuras.push_back(std::move(fig));
    }
    if (e.figuras.empty()) throw Error("Error. El edificio no tiene ninguna edificación con coordenadas que exportar.");
    if (!f.ERefCatas.empty()) {
        // The reference goes on the first building; if there are just pools, on the first of them.
        const auto primera = std::find_if(e.figuras.begin(), e.figuras.end(),
                                          [](const Figura& g) { return g.clase == Figura::Edificacion; });
        e.rotulos.push_back(rotuloDe(f.ERefCatas, (primera != e.figuras.end() ? *primera : e.figuras.front()).exterior));
    }
    return e;
}

Exportacion deDocumento(const pugi::xml_document& doc) {
    if (contenidoGml(doc).tipo != TipoGml::Edificio) {
        std::vector<FormParcela> parcelas = leeParcelas(doc);
        if (parcelas.empty()) throw Error("Error. El archivo no contiene ninguna parcela ni ningún edificio que exportar.");
        Exportacion e = deParcelas(parcelas, '.');
        // Has to follow deParcelas, whose figures it completes.
        anadeOtrasSuperficies(doc, e);
        return e;
    }
    // Every building (or part) and every pool of the file, each polygon with
    // its courtyards, named by its local identifier: a file may hold a whole
    // municipality, not only the one building the editor takes.
    Exportacion e;
    Recorrido r(doc);
    int numero = 0;
    for (pugi::xml_node n = r.siguiente(); n;) {
        const std::string_view local = r.local();
        const bool piscina = local == "OtherConstruction";
        if (local != "Building" && local != "BuildingPart" && !piscina) {
            n = r.siguiente();
            continue;
        }
        // Counted even when the element turns out to have no polygon. The number is used in
        // messages when there is no identifier; the figure's own name then stays empty and the map
        // writers number it.
        ++numero;
        std::string referencia;
        Recorrido dentro(n);
        // The first localId in the element's order wins.
        for (pugi::xml_node m = dentro.siguiente(); m; m = dentro.siguiente())
            if (dentro.local() == "localId") {
                referencia = textoNodo(m);
                break;
            }
        const std::string que = (piscina ? "La piscina " : "El edificio ") +
                                (referencia.empty() ? std::to_string(numero) : referencia);
        bool primero = true;
        for (const PoligonoGml& p : poligonosDe(n)) {
            // The first polygon that names its reference system settles the zone for the file;
            // until then each one is tried. If none does, the zone stays empty, which still allows
            // a drawing but not a map format.
            if (e.huso.empty())
                if (const std::string_view srs = srsDe(p.nodo); !srs.empty()) e.huso = husoDeCodigo(codigoSrs(srs));
            Figura f;
            f.clase = piscina ? Figura::Piscina : Figura::Edificacion;
            f.nombre = referencia;
            Lineas X, Y;
            leePosiciones(p.exterior, X, Y);
            f.exterior = anilloDe(X, Y, '.', piscina ? Capa::Piscina : Capa::Edificacion, que);
            for (pugi::xml_node h : p.interiores) {
                Lineas hx, hy;
                leePosiciones(h, hx, hy);
                f.interiores.push_back(anilloDe(hx, hy, '.', Capa::Patio, que));
            }
            // One label per building, on its first polygon, and none for pools. It is made before
            // the figure is moved away.
            if (primero && !piscina && !referencia.empty()) e.rotulos.push_back(rotuloDe(referencia, f.exterior));
            primero = false;
            e.figuras.push_back(std::move(f));
        }
        n = r.siguiente(false);
    }
    if (e.figuras.empty()) throw Error("Error. El archivo no contiene ninguna edificación con coordenadas que exportar.");
    return e;
}

}  // namespace gml::exportacion
