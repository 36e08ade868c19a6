/*
 * Turns a DXF drawing into columns of coordinate text, one outline for a parcel or one pair of
 * columns per polyline, and words the refusals and notices the user sees. A caller first gets a
 * dxf::Dibujo from the file, read with the Lectura flag that matches what it wants, then passes it
 * to the parcel or the polyline conversion. Both conversions refuse through the same message
 * builder, which uses the counts kept for entities that were not asked for. No state is shared
 * between calls; the one input that gets changed is a drawing handed over as an rvalue.
 */
#include "dxf/ImportaDxf.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/Archivos.h"
#include "coords/Numeros.h"

namespace gml {

namespace {

std::string cuenta(std::size_t n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

// "3 líneas (LINE), 2 textos (TEXT)": the other entities, for the messages.
std::string otrasEntidades(const dxf::Dibujo& d) {
    // Counts are summed and names only listed: 3 LINE and 2 TEXT give a total of 5 and the names
    // "LINE, TEXT", in the map's alphabetical order. An empty result tells sinEntidades that there
    // is nothing else to mention.
    std::size_t total = 0;
    std::string nombres;
    for (const auto& [nombre, n] : d.otras) {
        total += n;
        if (!nombres.empty()) nombres += ", ";
        nombres += nombre;
    }
    if (total == 0) return "";
    return cuenta(total, "entidad", "entidades") + " de otro tipo (" + citaTexto(nombres, 60) + ")";
}

// Words cover 1 to 5, and 6 gives "6.º"; 0 would give an empty text, so callers check the range
// first.
std::string ordinal(std::size_t n) {
    static const char* nombres[] = {"", "primero", "segundo", "tercero", "cuarto", "quinto"};
    return n < 6 ? nombres[n] : std::to_string(n) + ".º";
}

// Shoelace sum with coordinates taken from the first vertex, since products of full UTM values
// would lose digits in a double. The modulo closes the outline, and the absolute value makes its
// direction irrelevant. The square (10,10), (12,10), (12,12), (10,12) adds 0 + 4 + 4 + 0, so its
// area is 4.
double area(const dxf::Contorno& c) {
    double s = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const dxf::P2& a = c[i];
        const dxf::P2& b = c[(i + 1) % c.size()];
        s += (a.x - c[0].x) * (b.y - c[0].y) - (b.x - c[0].x) * (a.y - c[0].y);
    }
    return std::fabs(s) / 2;
}

bool dentro(dxf::P2 p, const dxf::Contorno& c) {
    bool in = false;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        // Even-odd rule: each edge crossed to the right of the point flips the answer. Comparing
        // with > on both ends counts a vertex at the point's height once, and leaves out
        // horizontal edges, so the division below cannot be by zero.
        if ((c[i].y > p.y) != (c[j].y > p.y) &&
            p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
            in = !in;
    }
    return in;
}

// What a drawing without the entities looked for holds instead, for the
// refusal: "El dibujo no tiene sombreados (HATCH); tiene 3 polilíneas: …".
struct Ausencia {
    const char* falta;              // "sombreados (HATCH)"
    std::size_t otros;              // how many of the other kind this reader counts
    const char *singular, *plural;  // that kind: "polilínea", "polilíneas"
    const char* conOtros;           // what to do when there are some
    const char* sinOtros;           // what to do when there are only entities of other kinds
};

// Returns the error for the caller to throw. The text keeps the opening "El dibujo ", which
// mensajeConRuta looks for to insert the path.
dxf::ErrorDibujo sinEntidades(const dxf::Dibujo& d, const Ausencia& a) {
    std::string m = std::string("El dibujo no tiene ") + a.falta;
    const std::string otras = otrasEntidades(d);
    if (a.otros > 0)
        m += "; tiene " + cuenta(a.otros, a.singular, a.plural) + ": " + a.conOtros;
    else if (!otras.empty())
        m += std::string(" ni ") + a.plural + "; tiene " + otras + ": " + a.sinOtros;
    else
        m += " ni ninguna otra entidad en el espacio modelo.";
    return dxf::ErrorDibujo(m);
}

}  // namespace

std::string mensajeConRuta(const std::string& mensaje, const std::string& ruta) {
    const std::string prefijo = "El dibujo ";
    // With the path a.dxf, "El dibujo no tiene…" becomes "El dibujo "a.dxf" no tiene…"; a message
    // with another opening is put whole after a colon.
    if (mensaje.rfind(prefijo, 0) == 0) return prefijo + "\"" + ruta + "\" " + mensaje.substr(prefijo.size());
    return "El dibujo \"" + ruta + "\": " + mensaje;
}

bool puedeAbrirseDxf(const std::string& ruta) {
    const auto camino = std::filesystem::u8path(ruta);
    std::error_code ec;
    // Folders are ruled out first because on Linux opening one for reading can succeed. The
    // error_code form does not throw for a missing path, which then fails at the opening.
    if (std::filesystem::is_directory(camino, ec)) return false;
    return std::ifstream(camino, std::ios::binary).is_open();
}

dxf::Dibujo leeDibujoDxf(const std::string& ruta, dxf::Lectura que, Prompts* prompts) {
    const auto camino = std::filesystem::u8path(ruta);
    std::error_code ec;
    if (std::filesystem::is_directory(camino, ec) || ::access(camino.c_str(), R_OK) != 0)
        throw ErrorArchivo(std::string(errorAbrirDxf) + " (" + ruta + ")");
    EntradaArchivo f = abreLectura(ruta, limiteDibujo);
    if (!prompts) return dxf::leeDibujo(f, que);
    const auto bytes = std::filesystem::file_size(camino, ec);
    // Closes the progress from a destructor, so it also happens when the reading throws,
    // cancellation included.
    struct Fin {
        Prompts& p;
        ~Fin() { p.finProgreso(); }
    } fin{*prompts};
    return dxf::leeDibujo(f, que, prompts, ec ? 0 : static_cast<std::size_t>(bytes));
}

ParcelaDxf parcelaDeDibujo(const dxf::Dibujo& d, std::size_t n) {
    if (d.sombreados.empty())
        throw sinEntidades(d, {"sombreados (HATCH)", d.numPolilineas, "polilínea", "polilíneas",
                               "cárguelo desde el editor de edificios o sombréelo.",
                               "dibuje la parcela como un sombreado."});
    const std::size_t total = d.sombreados.size();
    // Checked before n - 1 is used: n is unsigned, and 0 would wrap around.
    if (n < 1 || n > total)
        throw dxf::ErrorDibujo("El dibujo tiene " + cuenta(total, "sombreado", "sombreados") + ": no hay sombreado " +
                               std::to_string(n) + ".");
    const dxf::Sombreado& s = d.sombreados[n - 1];
    // The outer path is the one that encloses the most; the paths inside it are
    // holes, the others separate parts.
    std::size_t exterior = 0;
    // Starts below zero so that the first path is taken even with area 0; on equal areas the
    // earlier path stays.
    double mayor = -1;
    for (std::size_t i = 0; i < s.contornos.size(); ++i) {
        const double a = s.contornos[i].size() >= 3 ? area(s.contornos[i]) : 0;
        if (a > mayor) {
            mayor = a;
            exterior = i;
        }
    }
    if (s.contornos.empty() || s.contornos[exterior].size() < 3)
        throw dxf::ErrorDibujo("El " + ordinal(n) + " sombreado del dibujo no tiene ningún contorno de al menos tres "
                               "vértices que se pueda leer: vuelva a sombrear la parcela.");
    std::size_t huecos = 0, partes = 0;
    for (std::size_t i = 0; i < s.contornos.size(); ++i) {
        if (i == exterior || s.contornos[i].empty()) continue;
        // A path is classed by its first vertex alone, which is why empty ones are skipped above.
        if (dentro(s.contornos[i][0], s.contornos[exterior])) ++huecos;
        else ++partes;
    }

    ParcelaDxf r;
    dxf::anadeColumnas(s.contornos[exterior], r.MX, r.MY);
    std::vector<std::string> avisos;
    if (!d.avisoUnidades.empty()) avisos.push_back(d.avisoUnidades);
    if (total > 1)
        avisos.push_back("El dibujo tiene " + std::to_string(total) + " sombreados: se ha cargado el " + ordinal(n) +
                         "; " + (total == 2 ? std::string("el otro no se ha cargado.")
                                            : "los otros " + std::to_string(total - 1) + " no se han cargado."));
    // The loaded outline is counted too: with partes at 2 the notice speaks of 3 separate outlines
    // and says the other 2 were not loaded.
    if (partes > 0)
        avisos.push_back("El sombreado cargado tiene " + std::to_string(partes + 1) +
                         " contornos separados: se ha cargado el mayor; " +
                         (partes == 1 ? std::string("el otro no se ha cargado.")
                                      : "los otros " + std::to_string(partes) + " no se han cargado."));
    if (huecos > 0)
        avisos.push_back("El sombreado cargado tiene " + cuenta(huecos, "hueco", "huecos") +
                         " que el editor de parcelas no puede representar; " +
                         (huecos == 1 ? "no se ha cargado." : "no se han cargado."));
    for (const std::string& a : avisos) r.aviso += (r.aviso.empty() ? "" : " ") + a;
    return r;
}

namespace {

// The columns of every polyline; with `suelta`, each polyline's points are let
// go as soon as its columns are written, so that the points and the text of a
// large drawing are not held at once, and columns already written are taken.
std::vector<std::pair<Lineas, Lineas>> polilineas(const dxf::Dibujo& d, dxf::Dibujo* suelta) {
    // A pending column error also means there were polylines, so it must not end in the "no tiene"
    // refusal; it is rethrown just below.
    if (d.polilineas.empty() && d.columnas.empty() && !d.errorColumnas)
        throw sinEntidades(d, {"polilíneas (LWPOLYLINE o POLYLINE)", d.numSombreados, "sombreado", "sombreados",
                               "cárguelo desde el editor de parcelas o dibuje cada construcción como una polilínea "
                               "cerrada.",
                               "dibuje cada construcción como una polilínea cerrada."});
    if (d.errorColumnas) std::rethrow_exception(d.errorColumnas);
    if (!d.columnas.empty()) return suelta ? std::move(suelta->columnas) : d.columnas;
    std::vector<std::pair<Lineas, Lineas>> r(d.polilineas.size());
    for (std::size_t i = 0; i < d.polilineas.size(); ++i) {
        dxf::anadeColumnas(d.polilineas[i], r[i].first, r[i].second);
        // Swapping with a temporary frees the memory, which clear() would not have to do. The
        // outer vector keeps its size, so the loop over d, the same object as *suelta, stays
        // valid.
        if (suelta) dxf::Contorno().swap(suelta->polilineas[i]);
    }
    return r;
}

}  // namespace

std::vector<std::pair<Lineas, Lineas>> polilineasDeDibujo(const dxf::Dibujo& d) { return polilineas(d, nullptr); }

std::vector<std::pair<Lineas, Lineas>> polilineasDeDibujo(dxf::Dibujo&& d) { return polilineas(d, &d); }

}  // namespace gml
