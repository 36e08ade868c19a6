// The comparison with the cadastre as rows of a report, text, JSON and HTML.
#include "validacion/ComparacionTextos.h"

#include <charconv>
#include <cmath>

#include "coords/Numeros.h"
#include "validacion/Modelo.h"
#include "validacion/Validacion.h"

namespace gml {

namespace comparacion {

namespace {

// Turns the finished comparison into words and data. redacta reads the measured fields of the
// result and writes back its report rows and its one-line summary; the small functions before it
// format numbers, join names and add rows with or without a position. The text, JSON and HTML
// writers come afterwards and change nothing, so redacta must have run first or they find no rows
// and no summary. The JSON also carries the raw measurements, while the text and the HTML rest on
// the rows and the summary alone.
std::string fijo(double v, int decimales) {
    const double escala = std::pow(10.0, decimales);
    // Anything that would round to zero becomes a plain 0: -0.004 with two decimals gives 0.4,
    // under 0.5, and prints "0.00".
    if (std::fabs(v) * escala < 0.5) v = 0;  // no "-0.00"
    char buffer[64];
    // to_chars writes a point as decimal mark whatever the locale. The buffer is enough for
    // ordinary measures; a value such as 1e70 has more than 64 digits, makes it fail, and goes to
    // textoNumeroPunto instead.
    const auto [fin, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimales);
    return ec == std::errc() ? std::string(buffer, fin) : textoNumeroPunto(v);
}

// Joins as Spanish prose does: one name stands alone, two give "A y B", three give "A, B y C". An
// empty list gives an empty text.
std::string lista(const std::vector<std::string>& v) {
    std::string r;
    for (std::size_t i = 0; i < v.size(); ++i) r += (i == 0 ? "" : i + 1 == v.size() ? " y " : ", ") + v[i];
    return r;
}

Lugar lugar(const std::string& etiqueta) {
    Lugar l;
    l.etiqueta = etiqueta;
    return l;
}

// The false and the two zeros mark a row without a position; the zeros are not coordinates. The
// other fila passes true and a real point.
void fila(ResultadoComparacion& r, Gravedad g, const std::string& donde, const std::string& mensaje) {
    r.informe.hallazgos.push_back({g, lugar(donde), false, 0, 0, mensaje});
}
// A place the comparison computed is told to the millimetre.
void fila(ResultadoComparacion& r, Gravedad g, const std::string& donde, Punto p, const std::string& mensaje) {
    // Scales, rounds and scales back: 12.34567 becomes 12.346. Only the reported position is
    // rounded; the point in the result keeps its full precision.
    auto mm = [](double v) { return std::round(v * 1000) / 1000; };
    r.informe.hallazgos.push_back({g, lugar(donde), true, mm(p.x), mm(p.y), mensaje});
}

// Needed because vertex origins begin in lower case ("parcela nueva …") to fit inside a sentence,
// while here they open a label. Only a to z change, so the bytes of a multibyte UTF-8 letter are
// left intact.
std::string mayuscula(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

std::string explicaCambio(const ResultadoComparacion& r) {
    const std::size_t a = r.afectadas.size(), n = r.nuevas.size();
    // One is told in words and the rest in figures, so one affected parcel and three new ones read
    // "una parcela catastral afectada y 3 parcelas nuevas".
    auto parcelas = [](std::size_t k, const char* una, const char* varias) {
        return k == 1 ? std::string("una parcela ") + una : std::to_string(k) + " parcelas " + varias;
    };
    std::string m = r.cambio + ": " + parcelas(a, "catastral afectada", "catastrales afectadas") + " y " +
                    parcelas(n, "nueva", "nuevas");
    // Recognises the change by its exact text, so these words must stay equal, accents included,
    // to those cambioDe returns; otherwise the clause about the reference is silently lost.
    if (r.cambio == "Segregación" || r.cambio == "Agregación") m += "; la nueva conserva una referencia catastral";
    return m + ".";
}

}  // namespace

// A distance just beyond the centimetre is told to the millimetre, so that
// it does not read as "0.01".
std::string metros(double v) { return fijo(v, std::fabs(v) < 0.015 && v != 0 ? 3 : 2); }
std::string m2(double v) { return fijo(v, 2) + " m²"; }
// Takes a fraction and shows one decimal: 0.05 gives "5.0 %".
std::string porcentaje(double f) { return fijo(f * 100, 1) + " %"; }

// Clears the rows first, so calling it twice does not duplicate them. The order of the blocks is
// the order of the report. Findings that go against the new parcels are added as errors and plain
// information as notes, and the summary at the end counts the errors.
void redacta(ResultadoComparacion& r, const std::vector<Motivo>& motivos) {
    r.informe.hallazgos.clear();
    const Gravedad E = Gravedad::Error, N = Gravedad::Nota;

    // The parcels and the kind of change.
    for (std::size_t i = 0; i < r.afectadas.size(); ++i) {
        // motivos runs parallel to r.afectadas; a shorter list is tolerated, and the parcels
        // beyond its end get a default Motivo.
        const Motivo m = i < motivos.size() ? motivos[i] : Motivo{};
        fila(r, N, "Parcela catastral " + r.afectadas[i],
             "Parcela catastral afectada " + r.afectadas[i] + ": las parcelas nuevas cubren el " +
                 porcentaje(m.cubierta) + " de ella" +
                 (m.nombrada ? "; la nombran las parcelas nuevas o la lista de afectadas" : "") + ".");
    }
    fila(r, N, "Parcelas nuevas",
         "Parcelas nuevas (" + std::to_string(r.nuevas.size()) + "): " + lista(r.nuevas) + ".");
    fila(r, N, "Tipo de cambio", explicaCambio(r));

    // The outer contour.
    if (r.contornoCoincide) {
        fila(r, N, "Contorno exterior", "El contorno exterior coincide con el catastral (±1 cm)");
    } else {
        // The contour can differ with no distant vertex, when only a piece of area was gained or
        // lost; the sentence then ends without a count. One vertex and several need different
        // verbs.
        fila(r, E, "Contorno exterior",
             "El contorno exterior no coincide con el catastral" +
                 (r.vertices.empty() ? std::string(".")
                  : r.vertices.size() == 1
                      ? std::string(": 1 vértice está a más de 1 cm del otro contorno.")
                      : ": " + std::to_string(r.vertices.size()) + " vértices están a más de 1 cm del otro contorno."));
        for (const VerticeDistante& v : r.vertices) {
            const std::string otro = v.nuevo ? "del contorno catastral" : "del contorno de las parcelas nuevas";
            // An empty parcel marks a point created by the union, such as the crossing of two
            // edges. It has no vertex number to tell, so the row names only the contour it lies
            // on.
            if (v.parcela.empty())
                fila(r, E, v.nuevo ? "Contorno de las parcelas nuevas" : "Contorno catastral", v.p,
                     "Un punto del contorno " + std::string(v.nuevo ? "de las parcelas nuevas" : "catastral") +
                         " está a " + metros(v.distancia) + " m " + otro + ".");
            else
                fila(r, E, mayuscula(v.parcela) + ", vértice " + std::to_string(v.vertice), v.p,
                     "El vértice " + std::to_string(v.vertice) + " de la " + v.parcela + " está a " +
                         metros(v.distancia) + " m " + otro + ".");
        }
        // The area holds only pieces wider than rounding, so slivers alone leave it at 0 and
        // produce no row.
        if (r.areaGanada > 0)
            fila(r, E, "Contorno exterior",
                 "Las parcelas nuevas ocupan " + m2(r.areaGanada) + " fuera del contorno catastral (área ganada).");
        if (r.areaPerdida > 0)
            fila(r, E, "Contorno exterior",
                 "Las parcelas nuevas dejan fuera " + m2(r.areaPerdida) + " del contorno catastral (área perdida).");
    }
    for (const AreaSituada& v : r.vecinas)
        fila(r, E, "Parcela catastral " + v.parcelas.front(), v.donde,
             "Las parcelas nuevas toman " + m2(v.area) + " de la parcela colindante " + v.parcelas.front() + ".");
    for (const std::string& h : r.huecos)
        fila(r, h.find(" coincide con ") != std::string::npos ? N : E, "Huecos", h);

    // Areas.
    double indicadas = 0;
    // The stated total is shown only when each affected parcel states its area. With 500 m² stated
    // for one and nothing for another, "indicada 500" would pass a partial sum off as the whole.
    bool todasIndicadas = true;
    for (const AreaParcela& a : r.areasNuevas)
        fila(r, N, "Parcela nueva " + a.parcela,
             "Superficie de la parcela nueva " + a.parcela + ": " + m2(a.calculada) +
                 (a.indicada ? " (indicada " + validacion::numero(*a.indicada) + " m²)" : "") + ".");
    for (const AreaParcela& a : r.areasAfectadas) {
        fila(r, N, "Parcela catastral " + a.parcela,
             "Superficie de la parcela catastral " + a.parcela + ": " +
                 (a.indicada ? "indicada " + validacion::numero(*a.indicada) + " m², " : "") + "calculada " + m2(a.calculada) +
                 ".");
        if (a.indicada) indicadas += *a.indicada;
        else todasIndicadas = false;
    }
    // The difference is new minus cadastral, both computed: 1010 and 1000 m² give 10.00 m², and a
    // negative figure means ground was lost.
    fila(r, N, "Superficies",
         "Suma de las parcelas nuevas: " + m2(r.sumaNuevas) + "; de las catastrales afectadas: " +
             m2(r.sumaAfectadas) + (todasIndicadas ? " (indicada " + validacion::numero(indicadas) + " m²)" : "") +
             "; diferencia: " + m2(r.sumaNuevas - r.sumaAfectadas) + ".");

    // Gaps and overlaps.
    for (const AreaSituada& g : r.sinCubrir) {
        // Chooses the wording by how many new parcels border the gap: none places it in the
        // contour, one gives "junto a", and several give "entre" with their list.
        std::string donde = g.parcelas.empty()      ? std::string(" dentro del contorno catastral")
                            : g.parcelas.size() == 1 ? " junto a la parcela nueva " + g.parcelas.front()
                                                     : " entre las parcelas nuevas " + lista(g.parcelas);
        fila(r, E, "Sin cubrir", g.donde, "Queda sin cubrir un hueco de " + m2(g.area) + donde + ".");
    }
    for (const AreaSituada& s : r.solapes)
        fila(r, E, "Parcelas nuevas " + lista(s.parcelas), s.donde,
             "Las parcelas nuevas " + lista(s.parcelas) + " se solapan en " + m2(s.area) + ".");
    if (r.sinCubrir.empty() && r.solapes.empty())
        fila(r, N, "Huecos y solapes",
             "Las parcelas nuevas cubren todo el contorno catastral y no se solapan entre sí.");
    // Under 0.005 m² two decimals would print "0.00 m²" right after saying that there are
    // differences, so a bound is told instead.
    if (r.redondeo > 0)
        fila(r, N, "Redondeo",
             "Hay diferencias de redondeo (de menos de 1 cm de ancho) que suman " +
                 (r.redondeo < 0.005 ? std::string("menos de 0.01 m²") : m2(r.redondeo)) + ".");

    // The identity tolerance.
    for (const ParcelaConservada& k : r.conservadas) {
        std::string m = "La parcela " + k.referencia + " conserva su referencia: su mayor desplazamiento es de " +
                        metros(k.desplazamiento) + " m (tolerancia de identidad ±" + metros(k.tolerancia) +
                        " m, referencia " + (k.rustica ? "rústica" : "urbana") + ") y su superficie cambia un " +
                        porcentaje(k.diferencia) + " (límite 5 %)";
        // The displacement and the change of area are told even when the tolerance does not apply;
        // the text then says why, naming the kind of change. The "la" before it fits because the
        // names of the changes are feminine.
        if (!k.juzgada)
            m += "; la tolerancia de identidad no se aplica: la parcela no sustituye a una sola parcela, cambia con "
                 "la " + r.cambio + ".";
        else
            m += k.dentro ? ": dentro de la tolerancia de identidad." : ": fuera de la tolerancia de identidad.";
        // k.donde is set only along with a displacement above 0, so without one the row carries no
        // position. A parcel that is not judged gives a note, even beyond the limits.
        if (k.desplazamiento > 0) fila(r, k.juzgada && !k.dentro ? E : N, "Parcela " + k.referencia, k.donde, m);
        else fila(r, N, "Parcela " + k.referencia, m);
    }

    // Counted after the last row is in. The figure is of rows, not of causes: one displaced corner
    // can bring a contour row, a row for the vertex and another for the area. The verdict, not
    // this count, chooses the sentence.
    const int errores = r.informe.errores();
    r.resumen = r.correcta ? "La comparación con el catastro es correcta: el contorno exterior coincide, no hay "
                             "solapes ni huecos sin cubrir y las parcelas que conservan su referencia están dentro "
                             "de la tolerancia."
                           : "La comparación con el catastro encuentra " +
                                 (errores == 1 ? std::string("1 diferencia.")
                                               : std::to_string(errores) + " diferencias.");
}

}  // namespace comparacion

namespace {


// A number of the JSON: to a tenth of a millimetre; null when it is none
// (an outline with absurd coordinates).
std::string num(double v) {
    // JSON has no way to write infinity or NaN, and a bare "inf" would make the whole document
    // unreadable.
    if (!std::isfinite(v)) return "null";
    // From about 1e12 on, neighbouring doubles lie some 0.0001 apart, so a fourth decimal no
    // longer means anything and the number is written by textoNumeroPunto.
    return std::fabs(v) < 1e12 ? textoRedondeado(v, 4) : textoNumeroPunto(v);
}

// No quotes are added around the names here: textoJson has to supply them along with the escapes.
// An empty list gives "[]".
std::string cadenas(const std::vector<std::string>& v) {
    std::string r = "[";
    for (std::size_t i = 0; i < v.size(); ++i) r += (i ? "," : "") + textoJson(v[i]);
    return r + "]";
}

std::string situadas(const std::vector<AreaSituada>& v) {
    std::string r = "[";
    // The separator is wrapped in std::string because C++ cannot add two character pointers; the
    // same is done in the other loops.
    for (std::size_t i = 0; i < v.size(); ++i)
        r += std::string(i ? "," : "") + "{\"parcelas\":" + cadenas(v[i].parcelas) + ",\"area\":" + num(v[i].area) +
             ",\"x\":" + num(v[i].donde.x) + ",\"y\":" + num(v[i].donde.y) + "}";
    return r + "]";
}

std::string areas(const std::vector<AreaParcela>& v) {
    std::string r = "[";
    // An area that was not stated is null, which keeps it apart from a stated area of 0.
    for (std::size_t i = 0; i < v.size(); ++i)
        r += std::string(i ? "," : "") + "{\"parcela\":" + textoJson(v[i].parcela) +
             ",\"indicada\":" + (v[i].indicada ? num(*v[i].indicada) : "null") + ",\"calculada\":" + num(v[i].calculada) +
             "}";
    return r + "]";
}

const char* logico(bool b) { return b ? "true" : "false"; }

}  // namespace

// One row a line, in the order redacta added them, and the summary as the last line.
std::string textoComparacion(const ResultadoComparacion& r) {
    std::string t;
    for (const Hallazgo& h : r.informe.hallazgos) t += lineaHallazgo(h) + "\n";
    return t + r.resumen + "\n";
}

std::string jsonComparacion(const ResultadoComparacion& r) {
    // The result is built by hand, so each piece must carry its own commas and brackets. The
    // opening text is wrapped in std::string because logico returns a character pointer.
    std::string j = "{\"correcta\":" + std::string(logico(r.correcta)) + ",\"resumen\":" + textoJson(r.resumen) +
                    ",\"afectadas\":" + cadenas(r.afectadas) + ",\"nuevas\":" + cadenas(r.nuevas) +
                    ",\"cambio\":" + textoJson(r.cambio) + ",\"contorno_coincide\":" + logico(r.contornoCoincide) +
                    ",\"vertices\":[";
    for (std::size_t i = 0; i < r.vertices.size(); ++i) {
        const VerticeDistante& v = r.vertices[i];
        // A vertex made by the union appears here with an empty parcela and vertice -1; readers of
        // the JSON have to expect both.
        j += std::string(i ? "," : "") + "{\"nuevo\":" + logico(v.nuevo) + ",\"parcela\":" + textoJson(v.parcela) +
             ",\"vertice\":" + std::to_string(v.vertice) + ",\"x\":" + num(v.p.x) + ",\"y\":" + num(v.p.y) +
             ",\"distancia\":" + num(v.distancia) + "}";
    }
    j += "],\"area_ganada\":" + num(r.areaGanada) + ",\"area_perdida\":" + num(r.areaPerdida) +
         ",\"vecinas\":" + situadas(r.vecinas) + ",\"huecos\":" + cadenas(r.huecos) +
         ",\"huecos_coinciden\":" + logico(r.huecosCoinciden) + ",\"areas_nuevas\":" + areas(r.areasNuevas) +
         ",\"areas_afectadas\":" + areas(r.areasAfectadas) + ",\"suma_nuevas\":" + num(r.sumaNuevas) +
         ",\"suma_afectadas\":" + num(r.sumaAfectadas) + ",\"diferencia\":" + num(r.sumaNuevas - r.sumaAfectadas) +
         ",\"sin_cubrir\":" + situadas(r.sinCubrir) + ",\"solapes\":" + situadas(r.solapes) +
         ",\"redondeo\":" + num(r.redondeo) + ",\"conservadas\":[";
    for (std::size_t i = 0; i < r.conservadas.size(); ++i) {
        const ParcelaConservada& k = r.conservadas[i];
        // diferencia is the fraction, 0.04 where the text says "4.0 %", and dentro has a value
        // even if juzgada is false.
        j += std::string(i ? "," : "") + "{\"referencia\":" + textoJson(k.referencia) +
             ",\"desplazamiento\":" + num(k.desplazamiento) + ",\"tolerancia\":" + num(k.tolerancia) +
             ",\"rustica\":" + logico(k.rustica) + ",\"area_nueva\":" + num(k.areaNueva) +
             ",\"area_catastral\":" + num(k.areaCatastral) + ",\"diferencia\":" + num(k.diferencia) +
             ",\"juzgada\":" + logico(k.juzgada) + ",\"dentro\":" + logico(k.dentro) + "}";
    }
    // jsonInforme is put in without quotes, so it must return a complete JSON value. The outlines
    // kept for the drawing are not exported.
    return j + "],\"informe\":" + jsonInforme(r.informe) + "}";
}

std::string htmlComparacion(const ResultadoComparacion& r, const std::string& titulo) {
    // Works on a copy, because r is constant and the summary has to travel inside the report, in
    // notaEsquema, to reach htmlInforme.
    InformeValidacion inf = r.informe;
    inf.notaEsquema = r.resumen;
    return htmlInforme(inf, titulo);
}

}  // namespace gml
