/*
 * Turns the report's data into pages of drawing operations with absolute positions in millimetres.
 * `maqueta` drives one `Maquetador` through the data block, the summary when there are several
 * sections, each section's drawing and tables, and last the footers. The steps share the cursor
 * `y_` and the last page of `p_`: a block makes sure its height fits, writes at offsets from `y_`
 * and then moves it down. `encaje` and `redondoPorArriba` hold no state and choose the drawing's
 * scale, and the latter also the grid step and the bar's length.
 */
#include "informe/Maquetacion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "app/Errores.h"

namespace gml::informe {

namespace {

// The paper: margins, the header line and the footer line, in millimetres.
constexpr double izquierda = 15, derecha = 195, cuerpoArriba = 31, cuerpoAbajo = 280;
// The drawing's frame and the part of it the rings may take.
constexpr double altoMarco = 118, margenDibujo = 10;
// The vertex table: the right end of each column, the row's height.
constexpr double colNumero = 27, colX = 68, colY = 110, colDistancia = 142, colAzimut = 190;
// The row is in millimetres and the letter in points: 8.5 pt is about 3 mm, so a baseline 3.2 mm
// below the row's top stays inside its 4.3 mm.
constexpr double filaTabla = 4.3, letraTabla = 8.5;
// The areas table: the right end of each number column.
constexpr double colVertices = 118, colSuperficie = 158, colPerimetro = 190;
// Greys run from 0 black to 1 white, so a pool stands out lighter than the parcel or footprint it
// lies on.
constexpr double grisParcela = 0.88, grisPiscina = 0.97, grisBarra = 0.5;

// Halves round away from zero, so 2.5 gives "3". The value must fit a `long long`; the coordinates
// do because `encaje` has already refused those above 1e12.
std::string entero(double v) {
    const double r = std::round(v);
    return std::to_string(static_cast<long long>(r == 0 ? 0 : r));
}

// Builds the pages from top to bottom and never goes back to an earlier one until `termina`. It
// keeps references to the data and to the text measurer, so both must outlive it. There is no page
// until `nuevaPagina` has run, directly or through `asegura`, and the writing helpers need one.
class Maquetador {
public:
    Maquetador(const DatosInforme& d, MideTexto& mide) : d_(d), mide_(mide) { p_.titulo = tituloInforme; }

    // Comes last: it moves the pages out, and what is written afterwards would be missing from the
    // total and have no footer.
    Paginas termina() {
        // The footer, once the number of pages is known.
        const std::string total = std::to_string(p_.paginas.size());
        // Operations are pushed on each page directly because `texto` and `linea` only reach the
        // last one. The footer sits at 284 mm and below, clear of the body, which ends at 280.
        for (Pagina& pg : p_.paginas) {
            pg.operaciones.push_back(Linea{{izquierda, 284}, {derecha, 284}, 0.2});
            pg.operaciones.push_back(Texto{izquierda, 288.5, 7.5, Alineacion::Izquierda, false,
                                           d_.programa + " · " + d_.fecha});
            pg.operaciones.push_back(Texto{derecha, 288.5, 7.5, Alineacion::Derecha, false,
                                           "Página " + std::to_string(pg.numero) + " de " + total});
        }
        return std::move(p_);
    }

    // The page is added before its header is written, since the helpers write to the last page.
    // The cursor goes back to the top of the body, so a table broken in the middle has to write
    // its column headings again itself.
    void nuevaPagina() {
        Pagina pg;
        pg.numero = static_cast<int>(p_.paginas.size()) + 1;
        p_.paginas.push_back(std::move(pg));
        texto(izquierda, 20, 13, Alineacion::Izquierda, true, tituloInforme);
        // Cut to 60 mm and aligned right at 195, the reference starts no further left than 135 mm
        // and leaves the rest of the line to the title.
        if (!d_.referencia.empty())
            texto(derecha, 20, 9, Alineacion::Derecha, false, ajusta(d_.referencia, 60, 9, false));
        linea(izquierda, 23, derecha, 23, 0.35);
        y_ = cuerpoArriba;
    }

    // Starts a page when `alto` millimetres do not fit below the cursor.
    void asegura(double alto) {
        // With the cursor at 275, a row of 4.3 mm ends at 279.3 and stays, while a block of 10 mm
        // would end at 285 and goes to a new page. The block is moved whole, not split.
        if (p_.paginas.empty() || y_ + alto > cuerpoAbajo) nuevaPagina();
    }

    // Each `campo` asks for its own room, so a long list of files can run on to another page
    // between one field and the next. The surveyor's fields leave no gap when they are empty.
    void datos() {
        asegura(10);
        texto(izquierda, y_ + 4, 11, Alineacion::Izquierda, true, "Datos del informe");
        y_ += 8;
        std::string sistema = "EPSG:" + d_.epsg;
        if (!d_.nombreSistema.empty()) sistema += " (" + d_.nombreSistema + ")";
        sistema += ", huso " + d_.huso;
        campo("Referencia:", d_.referencia.empty() ? "sin referencia" : d_.referencia);
        campo("Sistema de referencia:", sistema);
        if (d_.archivos.empty()) campo("Archivo GML:", "sin guardar todavía");
        for (const ArchivoInforme& a : d_.archivos) {
            campo("Archivo GML:", a.nombre);
            campo("SHA-256:", a.sha256);
        }
        campo("Fecha:", d_.fecha);
        campo("Programa:", d_.programa);
        if (!d_.firmante.tecnico.empty()) campo("Técnico:", d_.firmante.tecnico);
        if (!d_.firmante.encargo.empty()) campo("Encargo:", d_.firmante.encargo);
        if (!d_.firmante.municipio.empty()) campo("Municipio:", d_.firmante.municipio);
        y_ += 3;
    }

    // One row per section, with the column headings repeated on every page the table reaches.
    void resumenColeccion() {
        titulo("Resumen de la colección (" + std::to_string(d_.secciones.size()) + " parcelas)");
        auto cabecera = [this] {
            texto(izquierda, y_ + 3.2, letraTabla, Alineacion::Izquierda, true, "Parcela");
            texto(colVertices, y_ + 3.2, letraTabla, Alineacion::Derecha, true, "Vértices");
            texto(colSuperficie, y_ + 3.2, letraTabla, Alineacion::Derecha, true, "Superficie neta (m²)");
            texto(colPerimetro, y_ + 3.2, letraTabla, Alineacion::Derecha, true, "Perímetro (m)");
            linea(izquierda, y_ + 4.3, derecha, y_ + 4.3, 0.25);
            y_ += filaTabla + 0.6;
        };
        asegura(2 * filaTabla);
        cabecera();
        double total = 0;
        for (const SeccionInforme& s : d_.secciones) {
            // Tested here and not through `asegura`, which would start the page without telling
            // that the headings have to be written again.
            if (y_ + filaTabla > cuerpoAbajo) {
                nuevaPagina();
                cabecera();
            }
            // Every ring's vertices; the perimeter of the outer boundary (the exteriors').
            std::size_t vertices = 0, recintos = 0, huecos = 0;
            double perimetro = 0;
            for (const AnilloInforme& a : s.anillos) {
                vertices += a.vertices.size();
                if (a.clase == ClaseAnillo::Hueco) ++huecos;
                if (a.clase == ClaseAnillo::Exterior) {
                    ++recintos;
                    perimetro += a.perimetro;
                }
            }
            const double neta = superficieNeta(s);
            // The total adds the areas as numbers, not the texts printed in the rows.
            total += neta;
            std::string nombre = s.referencia.empty() ? s.titulo : s.referencia;
            // Only what departs from a single plain ring is told: two exteriors and one hole give
            // "(2 recintos, 1 hueco)", one exterior without holes gives nothing.
            std::string partes;
            if (recintos > 1) partes = std::to_string(recintos) + " recintos";
            if (huecos > 0)
                partes += (partes.empty() ? "" : ", ") + std::to_string(huecos) + (huecos == 1 ? " hueco" : " huecos");
            if (!partes.empty()) nombre += " (" + partes + ")";
            // From 15 mm, a cut at 80 mm ends at 95 and leaves 23 mm for the vertex count, which
            // is aligned right at 118.
            texto(izquierda, y_ + 3.2, letraTabla, Alineacion::Izquierda, false, ajusta(nombre, 80, letraTabla, false));
            texto(colVertices, y_ + 3.2, letraTabla, Alineacion::Derecha, false, std::to_string(vertices));
            texto(colSuperficie, y_ + 3.2, letraTabla, Alineacion::Derecha, false, dosDecimales(neta));
            texto(colPerimetro, y_ + 3.2, letraTabla, Alineacion::Derecha, false, dosDecimales(perimetro));
            y_ += filaTabla;
        }
        asegura(filaTabla + 1);
        linea(izquierda, y_ + 0.5, derecha, y_ + 0.5, 0.25);
        texto(izquierda, y_ + 4, letraTabla, Alineacion::Izquierda, true, "Total");
        texto(colSuperficie, y_ + 4, letraTabla, Alineacion::Derecha, true, dosDecimales(total));
        y_ += filaTabla + 4;
    }

    // In a collection every parcel starts its own page. A single section follows the data block if
    // 140 mm are left: the title, the coordinates above the frame, the frame's 118 mm and the
    // lines below it. `dibujo` asks for no room itself, so this request must cover it whole.
    void seccion(const SeccionInforme& s, bool paginaPropia) {
        if (paginaPropia)
            nuevaPagina();
        else
            asegura(10 + altoMarco + 12);
        titulo(s.titulo);
        dibujo(s);
        superficies(s);
        for (const AnilloInforme& a : s.anillos) vertices(a);
    }

private:
    // The reference holds only until the next page is added, which may move the vector's elements;
    // take it again for each operation.
    Pagina& pagina() { return p_.paginas.back(); }
    // `y` is the baseline, not the top of the line, which is why callers add some 3 to 5 mm to the
    // cursor.
    void texto(double x, double y, double tamano, Alineacion al, bool negrita, std::string t) {
        pagina().operaciones.push_back(Texto{x, y, tamano, al, negrita, std::move(t)});
    }
    void linea(double x1, double y1, double x2, double y2, double grosor) {
        pagina().operaciones.push_back(Linea{{x1, y1}, {x2, y2}, grosor});
    }

    // The text cut with "…" to `ancho` millimetres.
    std::string ajusta(const std::string& t, double ancho, double tamano, bool negrita) {
        if (mide_.ancho(t, tamano, negrita) <= ancho) return t;
        std::string r = t;
        while (!r.empty()) {
            // Back to the start of the last UTF-8 character.
            std::size_t fin = r.size() - 1;
            while (fin > 0 && (static_cast<unsigned char>(r[fin]) & 0xC0) == 0x80) --fin;
            // A whole character goes each time: "ñ" is two bytes, C3 B1, and dropping only the
            // second would leave invalid UTF-8. If not even one character fits beside the
            // ellipsis, the result is "…" alone.
            r.erase(fin);
            if (mide_.ancho(r + "…", tamano, negrita) <= ancho) break;
        }
        return r + "…";
    }

    // Lines of at most `ancho` millimetres: broken at blanks, or inside a
    // word too long for a line of its own.
    std::vector<std::string> envuelve(const std::string& t, double ancho, double tamano) {
        // Words are added greedily to `actual`, the line being filled, and a line is stored only
        // when the next word does not fit in it.
        std::vector<std::string> lineas;
        std::string actual;
        std::size_t i = 0;
        while (i < t.size()) {
            std::size_t fin = t.find(' ', i);
            if (fin == std::string::npos) fin = t.size();
            std::string palabra = t.substr(i, fin - i);
            i = fin + 1;
            const std::string junto = actual.empty() ? palabra : actual + " " + palabra;
            if (mide_.ancho(junto, tamano, false) <= ancho) {
                actual = junto;
                continue;
            }
            if (!actual.empty()) lineas.push_back(actual);
            actual.clear();
            // A word wider than the line goes over several, character by character.
            std::string trozo;
            // A word that would fit a line of its own also passes through here: it never exceeds
            // the width, so it comes out whole in `trozo` and starts the next line.
            for (std::size_t k = 0; k < palabra.size();) {
                std::size_t largo = 1;
                while (k + largo < palabra.size() && (static_cast<unsigned char>(palabra[k + largo]) & 0xC0) == 0x80)
                    ++largo;
                const std::string mas = trozo + palabra.substr(k, largo);
                // A first character is accepted even when it is wider than the line; otherwise an
                // empty line would be stored before it.
                if (!trozo.empty() && mide_.ancho(mas, tamano, false) > ancho) {
                    lineas.push_back(trozo);
                    trozo = palabra.substr(k, largo);
                } else {
                    trozo = mas;
                }
                k += largo;
            }
            actual = trozo;
        }
        // An empty text still gives one empty line, so `campo` moves the cursor for it like for
        // the others.
        if (!actual.empty() || lineas.empty()) lineas.push_back(actual);
        return lineas;
    }

    // The value is wrapped in the 137 mm from 58 to the right margin. Room is asked for all its
    // lines at once, 13.2 mm for three, so that the label and its value stay on the same page.
    void campo(const std::string& etiqueta, const std::string& valor) {
        constexpr double columnaValor = 58, tamano = 9, alto = 4.4;
        const auto lineas = envuelve(valor, derecha - columnaValor, tamano);
        asegura(alto * static_cast<double>(lineas.size()));
        texto(izquierda, y_ + 3.3, tamano, Alineacion::Izquierda, true, etiqueta);
        for (const std::string& l : lineas) {
            texto(columnaValor, y_ + 3.3, tamano, Alineacion::Izquierda, false, l);
            y_ += alto;
        }
    }

    // It asks for 12 mm but uses 8, so a heading is not left at the very foot of the page.
    void titulo(const std::string& t) {
        asegura(12);
        texto(izquierda, y_ + 4.5, 11, Alineacion::Izquierda, true, ajusta(t, derecha - izquierda, 11, true));
        y_ += 8;
    }

    void dibujo(const SeccionInforme& s);
    void superficies(const SeccionInforme& s);
    void vertices(const AnilloInforme& a);

    const DatosInforme& d_;
    MideTexto& mide_;
    Paginas p_;
    double y_ = cuerpoArriba;
};

// The operations are added in painting order: grid, fills, numbers and reference, then arrow, bar
// and frame. Moving the fills after the numbers would cover them.
void Maquetador::dibujo(const SeccionInforme& s) {
    // The frame leaves room above it for the grid coordinates.
    y_ += 4;
    const double x0 = izquierda, y0 = y_, ancho = derecha - izquierda, alto = altoMarco;
    const Encaje e = encaje(s, ancho - 2 * margenDibujo, alto - 2 * margenDibujo);
    // At 1:500 a metre is 1000 / 500 = 2 mm on the paper.
    const double mmPorMetro = 1000 / e.escala;
    const double cx = x0 + ancho / 2, cy = y0 + alto / 2;
    // The sign of Y is turned because the paper grows downwards and the ground's Y grows
    // northwards: at 1:500, a point 10 m north of the centre falls 20 mm above `cy`.
    auto papel = [&](double X, double Y) { return PuntoMm{cx + (X - e.centroX) * mmPorMetro, cy - (Y - e.centroY) * mmPorMetro}; };
    auto anillo = [&](const AnilloInforme& a) {
        std::vector<PuntoMm> r;
        r.reserve(a.vertices.size());
        for (const VerticeInforme& v : a.vertices) r.push_back(papel(v.X, v.Y));
        return r;
    };

    // The scale bar's corner, bottom left, which the grid leaves clear.
    const double barra = redondoPorArriba(40 / mmPorMetro, false);
    // At 1:200, 40 mm are 8 m, rounded up to 10 m, so the bar is 50 mm long. Steps of 2.5 are
    // excluded for the bar and the grid because `entero` would print 2.5 as 3.
    const double largoBarra = barra * mmPorMetro;
    const double bx = x0 + 6, by = y0 + alto - 8;
    // The area kept clear reaches 32 mm beyond the bar, for the scale's text, and 5 mm above it,
    // for its figures.
    auto enLaBarra = [&](double x, double y) { return x < bx + largoBarra + 32 && y > by - 5; };

    // Grid: a tick and the coordinate at the frame's edges every round
    // number of metres, about 25 mm apart on the paper, and a small cross
    // where the lines meet inside.
    const double paso = redondoPorArriba(25 / mmPorMetro, false);
    // The ground covered by the whole frame, not just by the rings. At 1:500 the 180 mm of width
    // are 90 m: centred on 440000, from 439955 to 440045.
    const double xMin = e.centroX - ancho / 2 / mmPorMetro, xMax = e.centroX + ancho / 2 / mmPorMetro;
    const double yMin = e.centroY - alto / 2 / mmPorMetro, yMax = e.centroY + alto / 2 / mmPorMetro;
    // Counted, not added up: far from the origin a step may be below the
    // coordinates' precision.
    auto marcas = [paso](double desde, double hasta) {
        std::vector<double> r;
        // Marks are multiples of the step. With 20 m between 439955 and 440045, `primera` is 21998
        // and `ultima` 22002, which gives 439960, 439980 and so on up to 440040. At 25 mm or more
        // apart no more than 8 fit in the frame; the limit of 50 ends the loop even with numbers
        // so large that adding 1 changes nothing.
        const double primera = std::ceil(desde / paso), ultima = std::floor(hasta / paso);
        for (double k = 0; primera + k <= ultima && k < 50; ++k) r.push_back((primera + k) * paso);
        return r;
    };
    const std::vector<double> xs = marcas(xMin, xMax), ys = marcas(yMin, yMax);
    for (double X : xs) {
        const double px = papel(X, 0).x;
        // Marks within 4 mm of a corner are skipped, where their figures would run into the corner
        // or the other axis.
        if (px < x0 + 4 || px > x0 + ancho - 4) continue;
        linea(px, y0, px, y0 + 2, 0.2);
        linea(px, y0 + alto - 2, px, y0 + alto, 0.2);
        texto(px, y0 - 1.2, 6.5, Alineacion::Centro, false, entero(X));
        texto(px, y0 + alto + 3.2, 6.5, Alineacion::Centro, false, entero(X));
    }
    for (double Y : ys) {
        const double py = papel(0, Y).y;
        if (py < y0 + 4 || py > y0 + alto - 4) continue;
        linea(x0, py, x0 + 2, py, 0.2);
        linea(x0 + ancho - 2, py, x0 + ancho, py, 0.2);
        // Where the bar is, only the left figure is left out; the right edge still gives that
        // coordinate.
        if (!enLaBarra(x0, py)) texto(x0 + 2.5, py - 0.8, 6.5, Alineacion::Izquierda, false, entero(Y));
        texto(x0 + ancho - 2.5, py - 0.8, 6.5, Alineacion::Derecha, false, entero(Y));
    }
    for (double X : xs)
        for (double Y : ys) {
            const PuntoMm p = papel(X, Y);
            if (p.x < x0 + 6 || p.x > x0 + ancho - 6 || p.y < y0 + 6 || p.y > y0 + alto - 6 || enLaBarra(p.x, p.y))
                continue;
            linea(p.x - 1, p.y, p.x + 1, p.y, 0.1);
            linea(p.x, p.y - 1, p.x, p.y + 1, 0.1);
        }

    // The rings: footprints and their holes filled together, pools apart.
    Poligono relleno{{}, grisParcela, 0.35};
    for (const AnilloInforme& a : s.anillos)
        if (a.clase != ClaseAnillo::Piscina) relleno.anillos.push_back(anillo(a));
    // Exteriors and holes must share one polygon for the even-odd rule to leave the holes
    // unpainted; as separate polygons the holes would come out grey. A section with only pools
    // adds no empty polygon.
    if (!relleno.anillos.empty()) pagina().operaciones.push_back(std::move(relleno));
    for (const AnilloInforme& a : s.anillos)
        if (a.clase == ClaseAnillo::Piscina) pagina().operaciones.push_back(Poligono{{anillo(a)}, grisPiscina, 0.3});

    // The vertex numbers, just outside each vertex, away from its ring's
    // middle; a number that would fall on one already written is left out
    // (the table lists every vertex). Written numbers are kept by cells of
    // the paper, so that looking for a neighbour is quick at any size.
    constexpr double separacion = 2.4;
    std::map<std::pair<long, long>, std::vector<PuntoMm>> escritos;
    // Besides testing, it records the point when it is free, so it must be called once for each
    // number. Cells are as wide as the separation, so two points closer than that are at most one
    // cell apart on each axis and nine cells are enough: x = 4.7 is in cell 1 and x = 4.9 in cell
    // 2.
    auto libre = [&](PuntoMm q) {
        const long cx = std::lround(std::floor(q.x / separacion)), cy = std::lround(std::floor(q.y / separacion));
        for (long i = cx - 1; i <= cx + 1; ++i)
            for (long j = cy - 1; j <= cy + 1; ++j) {
                const auto it = escritos.find({i, j});
                if (it == escritos.end()) continue;
                for (const PuntoMm& o : it->second)
                    if (std::hypot(o.x - q.x, o.y - q.y) < separacion) return false;
            }
        escritos[{cx, cy}].push_back(q);
        return true;
    };
    std::size_t numerados = 0, vertices = 0;
    for (const AnilloInforme& a : s.anillos) {
        double mx = 0, my = 0;
        for (const VerticeInforme& v : a.vertices) {
            mx += v.X;
            my += v.Y;
        }
        // The middle is the mean of the vertices. In an empty ring this divides by zero, but the
        // result is not used because the loop below does not run.
        mx /= static_cast<double>(a.vertices.size());
        my /= static_cast<double>(a.vertices.size());
        const PuntoMm m = papel(mx, my);
        for (std::size_t i = 0; i < a.vertices.size(); ++i) {
            const PuntoMm p = papel(a.vertices[i].X, a.vertices[i].Y);
            // A vertex 3 mm right of the middle and 4 mm above it gives the direction (0.6, -0.8),
            // so its number goes 1.08 mm right and 1.44 mm up. A vertex exactly on the middle has
            // no direction and keeps its number on itself.
            double ux = p.x - m.x, uy = p.y - m.y;
            const double largo = std::hypot(ux, uy);
            if (largo > 0) {
                ux /= largo;
                uy /= largo;
            }
            // Counted before the test for room, so that the difference from `numerados` tells
            // below whether the note is needed.
            ++vertices;
            const PuntoMm q{p.x + 1.8 * ux, p.y + 1.8 * uy};
            if (!libre(q)) continue;
            ++numerados;
            texto(q.x, q.y + 0.9, 5.5, Alineacion::Centro, false, std::to_string(i + 1));
        }
    }
    if (!s.referencia.empty())
        texto(cx, cy + 1.2, 9, Alineacion::Centro, true, ajusta(s.referencia, ancho - 30, 9, true));

    // North arrow, top right.
    const double nx = x0 + ancho - 12, ny = y0 + 7;
    // The arrow needs no turning, since `papel` always puts grid north upwards.
    texto(nx, ny, 9, Alineacion::Centro, true, "N");
    pagina().operaciones.push_back(
        Poligono{{{{nx, ny + 1.5}, {nx + 2.6, ny + 10}, {nx, ny + 8}, {nx - 2.6, ny + 10}}}, 0, 0.2});

    // Scale bar, bottom left: four parts of a round length about 40 mm long,
    // grey and white in turn.
    for (int k = 0; k < 4; ++k) {
        // The white parts are filled with 1.0 and not left unfilled, so nothing drawn beneath
        // shows through the bar.
        const double a = bx + largoBarra * k / 4, b = bx + largoBarra * (k + 1) / 4;
        pagina().operaciones.push_back(
            Poligono{{{{a, by}, {b, by}, {b, by + 1.6}, {a, by + 1.6}}}, k % 2 == 0 ? grisBarra : 1.0, 0.15});
    }
    texto(bx, by - 1, 6.5, Alineacion::Centro, false, "0");
    texto(bx + largoBarra, by - 1, 6.5, Alineacion::Centro, false, entero(barra) + " m");
    texto(bx + largoBarra + 5, by + 1.6, 8.5, Alineacion::Izquierda, true, "Escala 1:" + entero(e.escala));

    // The frame comes after the rest, so it must have no fill (-1) or it would cover the drawing.
    pagina().operaciones.push_back(
        Poligono{{{{x0, y0}, {x0 + ancho, y0}, {x0 + ancho, y0 + alto}, {x0, y0 + alto}}}, -1, 0.35});
    y_ = y0 + alto + 7;
    if (numerados < vertices) {
        texto(izquierda, y_ + 0.3, 7, Alineacion::Izquierda, false,
              "En el dibujo se numeran " + std::to_string(numerados) + " de los " + std::to_string(vertices) +
                  " vértices: los demás no caben sin montarse. La tabla los da todos.");
        y_ += 5;
    }
}

// One row per ring and then the totals. `fila` asks for room row by row, so the table can pass to
// another page, where its headings are not repeated.
void Maquetador::superficies(const SeccionInforme& s) {
    const bool edificio = d_.clase == ClaseInforme::Edificio;
    auto fila = [this](const std::string& nombre, const std::string& n, const std::string& sup, const std::string& per,
                       bool negrita) {
        asegura(filaTabla);
        texto(izquierda, y_ + 3.2, letraTabla, Alineacion::Izquierda, negrita, ajusta(nombre, 85, letraTabla, negrita));
        texto(colVertices, y_ + 3.2, letraTabla, Alineacion::Derecha, negrita, n);
        texto(colSuperficie, y_ + 3.2, letraTabla, Alineacion::Derecha, negrita, sup);
        texto(colPerimetro, y_ + 3.2, letraTabla, Alineacion::Derecha, negrita, per);
        y_ += filaTabla;
    };
    asegura(3 * filaTabla);
    texto(izquierda, y_ + 3.5, 9.5, Alineacion::Izquierda, true, "Superficies");
    y_ += 5;
    fila(edificio ? "Edificación" : "Anillo", "Vértices", "Superficie (m²)", "Perímetro (m)", true);
    linea(izquierda, y_ - 0.2, derecha, y_ - 0.2, 0.25);
    y_ += 0.6;
    for (const AnilloInforme& a : s.anillos)
        fila(a.detalle.empty() ? a.nombre : a.nombre + " (" + a.detalle + ")", std::to_string(a.vertices.size()),
             dosDecimales(a.area), dosDecimales(a.perimetro), false);
    linea(izquierda, y_ + 0.3, derecha, y_ + 0.3, 0.25);
    y_ += 0.6;
    // For a building the footprint comes from its rings, but the built area is the text given in
    // the data, which is not computed or checked against them here. Pools have a row only when
    // their area is above zero.
    if (edificio) {
        fila("Huella (exteriores menos patios)", "", dosDecimales(superficieNeta(s)), "", true);
        if (superficiePiscinas(s) > 0) fila("Piscinas", "", dosDecimales(superficiePiscinas(s)), "", true);
        fila("Superficie construida indicada", "", d_.supConstruida.empty() ? "no indicada" : conComa(d_.supConstruida), "",
             true);
    } else {
        fila("Superficie neta", "", dosDecimales(superficieNeta(s)), "", true);
    }
    y_ += 4;
}

// The row numbers are the ones `dibujo` writes beside the vertices, both being the position in the
// ring plus one, so the two must keep the same order.
void Maquetador::vertices(const AnilloInforme& a) {
    const std::string nombre = a.detalle.empty() ? a.nombre : a.nombre + " (" + a.detalle + ")";
    auto cabecera = [&](bool sigue) {
        texto(izquierda, y_ + 3.5, 9.5, Alineacion::Izquierda, true,
              ajusta("Vértices: " + nombre + (sigue ? " (continuación)" : ""), derecha - izquierda, 9.5, true));
        y_ += 5.5;
        texto(colNumero, y_ + 3.2, letraTabla, Alineacion::Derecha, true, "Nº");
        texto(colX, y_ + 3.2, letraTabla, Alineacion::Derecha, true, "X (m)");
        texto(colY, y_ + 3.2, letraTabla, Alineacion::Derecha, true, "Y (m)");
        texto(colDistancia, y_ + 3.2, letraTabla, Alineacion::Derecha, true, "Distancia (m)");
        texto(colAzimut, y_ + 3.2, letraTabla, Alineacion::Derecha, true, "Azimut");
        linea(izquierda, y_ + 4.3, derecha, y_ + 4.3, 0.25);
        y_ += filaTabla + 0.6;
    };
    // The heading, the explanation and at least two rows together.
    asegura(5.5 + 4 + 3 * filaTabla + 1);
    // The 23.4 mm just secured hold the 10.4 of the headings and 13 more, enough for three rows of
    // 4.3.
    cabecera(false);
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        // A page that begins with the continued headings has 238.6 mm left, which hold 55 rows.
        if (y_ + filaTabla > cuerpoAbajo) {
            nuevaPagina();
            cabecera(true);
        }
        const VerticeInforme& v = a.vertices[i];
        texto(colNumero, y_ + 3.2, letraTabla, Alineacion::Derecha, false, std::to_string(i + 1));
        // `x` and `y` are printed as the texts they already are; the numbers `X` and `Y` serve
        // only for the drawing.
        texto(colX, y_ + 3.2, letraTabla, Alineacion::Derecha, false, v.x);
        texto(colY, y_ + 3.2, letraTabla, Alineacion::Derecha, false, v.y);
        texto(colDistancia, y_ + 3.2, letraTabla, Alineacion::Derecha, false, dosDecimales(v.distancia));
        texto(colAzimut, y_ + 3.2, letraTabla, Alineacion::Derecha, false, textoAzimut(v.azimut));
        y_ += filaTabla;
    }
    // The explanation may pass alone to a new page, where it needs no headings.
    asegura(5);
    texto(izquierda, y_ + 3.2, 7, Alineacion::Izquierda, false,
          "Distancia y azimut de cada vértice al siguiente (el último, al primero); azimut desde el norte de la "
          "cuadrícula, en sentido horario.");
    y_ += 8;
}

}  // namespace

double redondoPorArriba(double v, bool conDosYMedio) {
    // Written as a negated comparison so that NaN also gives 1, like zero, negatives and infinity;
    // the logarithm below needs a positive finite number.
    if (!(v > 0) || !std::isfinite(v)) return 1;
    // Starts at the power of ten not above `v`. For 320 it is 100, and 100, 200 and 250 fall
    // short, so the result is 500; for 730 even 500 falls short and the next turn gives 1000.
    double potencia = std::pow(10.0, std::floor(std::log10(v)));
    for (;;) {
        for (double f : {1.0, 2.0, 2.5, 5.0}) {
            if (f == 2.5 && !conDosYMedio) continue;
            // A hair of tolerance: 500.0000001 is 500.
            if (f * potencia >= v * (1 - 1e-9)) return f * potencia;
        }
        potencia *= 10;
    }
}

Encaje encaje(const SeccionInforme& s, double anchoMm, double altoMm) {
    // The limits start inverted, so the first vertex replaces them all; if they are still inverted
    // afterwards, there was no vertex.
    double minX = std::numeric_limits<double>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const AnilloInforme& a : s.anillos)
        for (const VerticeInforme& v : a.vertices) {
            minX = std::min(minX, v.X);
            maxX = std::max(maxX, v.X);
            minY = std::min(minY, v.Y);
            maxY = std::max(maxY, v.Y);
        }
    if (minX > maxX) throw Error("Error. No hay vértices que dibujar.");
    // Each axis gives the N at which it just fits, and the larger one rules. For 60 × 30 m in 160
    // × 98 mm they are 375 and about 306, so 375 is rounded up to 1:500. A contour flat along one
    // axis still has a scale from the other.
    const double necesaria = std::max((maxX - minX) * 1000 / anchoMm, (maxY - minY) * 1000 / altoMm);
    if (!(necesaria > 0)) throw Error("Error. Todos los vértices están en el mismo punto: el contorno no se puede dibujar.");
    if (!std::isfinite(necesaria) || std::fabs(minX) > 1e12 || std::fabs(maxX) > 1e12 || std::fabs(minY) > 1e12 ||
        std::fabs(maxY) > 1e12)
        throw Error("Error. Las coordenadas son demasiado grandes para dibujar el contorno: no son coordenadas UTM.");
    Encaje e;
    // Nothing is drawn larger than life: 5 cm across 160 mm would need 0.31, rounded to 0.5, and
    // stays at 1:1.
    e.escala = std::max(1.0, redondoPorArriba(necesaria));
    // The middle of the extent, not the mean of the vertices, so that the margins come out equal
    // on opposite sides.
    e.centroX = (minX + maxX) / 2;
    e.centroY = (minY + maxY) / 2;
    return e;
}

// The first page is opened before anything is written. Without sections the report is just the
// data block and the footer. An error from `encaje` leaves through here and no pages are returned.
Paginas maqueta(const DatosInforme& datos, MideTexto& mide) {
    Maquetador m(datos, mide);
    m.nuevaPagina();
    m.datos();
    const bool coleccion = datos.secciones.size() > 1;
    if (coleccion) m.resumenColeccion();
    for (std::size_t i = 0; i < datos.secciones.size(); ++i) m.seccion(datos.secciones[i], coleccion);
    return m.termina();
}

}  // namespace gml::informe
