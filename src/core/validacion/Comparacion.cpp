// New parcels against the cadastral ones, with GEOS: the affected parcels,
// the outer contour vertex by vertex, the areas, gaps, overlaps and the
// identity tolerance. Each parcel meets only the parcels near it, through
// GEOS's tree of envelopes.
#include "validacion/Comparacion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "app/Errores.h"
#include "validacion/GeosComparacion.h"
#include "validacion/ComparacionTextos.h"

namespace gml {

namespace {

using namespace comparacion;

// Measures a set of new parcels against the cadastral parcels they replace and fills one result
// with the findings and the verdict. comparaConCatastro does the work in a fixed order: it cleans
// the input, builds one geometry per parcel, settles which cadastral parcels are affected, and
// then checks contour, holes, areas, gaps, overlaps and kept references. The later checks lean on
// the list of affected indices and on the two unions made from it, so the choice of affected
// parcels has to come first. The helpers above it trace the vertices of a union back to the input
// rings, name the parcels and refuse mixed zones. The verdict is drawn once the checks are done,
// and redacta then turns the finished result into report rows.
constexpr double kTolUrbana = 0.5, kTolRustica = 2.0, kTolArea = 0.05;

// Where each input vertex is, to name a vertex of a union.
struct ClavePunto {
    // The bit patterns of the two coordinates, not their values. Equality is therefore exact to
    // the last bit: a vertex that passed through a union unchanged is found again, while a
    // computed crossing point matches no input vertex, except by coincidence.
    std::uint64_t x, y;
    bool operator==(const ClavePunto&) const = default;
};
struct HashPunto {
    // Multiplying x before mixing in y keeps (a, b) and (b, a) apart in general. It uses the same
    // bits as operator==, so equal keys hash alike, as unordered_map requires.
    std::size_t operator()(const ClavePunto& k) const { return std::hash<std::uint64_t>()(k.x * 1000003u ^ k.y); }
};
// Copies the bytes through memcpy because reading a floating-point number through an integer
// pointer is undefined in C++. Each coordinate must fill 64 bits.
ClavePunto clave(Punto p) {
    ClavePunto k;
    std::memcpy(&k.x, &p.x, sizeof k.x);
    std::memcpy(&k.y, &p.y, sizeof k.y);
    return k;
}
struct Origen {
    std::string parcela;
    int vertice;
};
using Vertices = std::unordered_map<ClavePunto, Origen, HashPunto>;

// try_emplace keeps the first entry for a point. A closed square has five points and the fifth
// repeats the first, so that corner stays vertex 1 and does not become 5. A point shared by two
// parcels likewise keeps the name of the parcel noted first, so the order of the calls matters.
void anotaVertices(const ParcelaComparada& p, const std::string& nombre, Vertices& v) {
    for (const SuperficieComparada& s : p.superficies) {
        for (std::size_t i = 0; i < s.exterior.size(); ++i)
            v.try_emplace(clave(s.exterior[i]), Origen{nombre, static_cast<int>(i) + 1});
        // Holes are numbered from 1 within their own surface, and the numbering of vertices starts
        // again in each ring.
        for (std::size_t k = 0; k < s.huecos.size(); ++k)
            for (std::size_t i = 0; i < s.huecos[k].size(); ++i)
                v.try_emplace(clave(s.huecos[k][i]),
                              Origen{nombre + ", hueco " + std::to_string(k + 1), static_cast<int>(i) + 1});
    }
}

// The vertices of the rings of `poligonos` farther than the rounding from `otro`.
void lejanos(GEOSContextHandle_t h, const std::vector<const GEOSGeometry*>& poligonos, bool conHuecos,
             const Distancias& otro, bool nuevo, const Vertices& origen, std::vector<VerticeDistante>& salida) {
    // Measures each vertex of one ring to the other outline and appends the distant ones to
    // salida, which is not cleared: two calls in a row gather both directions in one list.
    auto mira = [&](const GEOSGeometry* anillo) {
        const std::vector<Punto> p = puntosDe(h, anillo);
        // Written as i + 1 < size because size() - 1 on an empty ring would wrap to a huge
        // unsigned number.
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {  // the closing vertex repeats the first
            const double d = otro.a(p[i]);
            // The negated test also drops a distance that is not a number, which a plain d <=
            // kRedondeo would let through.
            if (!(d > kRedondeo)) continue;
            VerticeDistante v;
            v.nuevo = nuevo;
            v.p = p[i];
            v.distancia = d;
            // A vertex that is not in the map keeps the defaults, an empty parcel and -1. Callers
            // that need only the distances pass an empty map.
            if (auto it = origen.find(clave(p[i])); it != origen.end()) {
                v.parcela = it->second.parcela;
                v.vertice = it->second.vertice;
            }
            salida.push_back(v);
        }
    };
    for (const GEOSGeometry* p : poligonos) {
        // GEOS lends the rings of a polygon: they belong to p and must not be destroyed here.
        mira(geos().GEOSGetExteriorRing_r(h, p));
        if (conHuecos)
            for (int i = 0, n = geos().GEOSGetNumInteriorRings_r(h, p); i < n; ++i)
                mira(geos().GEOSGetInteriorRingN_r(h, p, i));
    }
}

// The reference wins; without one the name is made from the position, counted from 1, and the
// file. The third new parcel of a.gml becomes "Parcela nueva 3 (a.gml)".
std::string nombreParcela(const ParcelaComparada& p, std::size_t i, bool nueva) {
    if (!p.referencia.empty()) return p.referencia;
    std::string n = nueva ? "Parcela nueva " : "Parcela catastral ";
    n += std::to_string(i + 1);
    if (!p.archivo.empty()) n += " (" + p.archivo + ")";
    return n;
}

// The zones named by the parcels: one, or a refusal naming each.
void exigeUnHuso(const std::vector<ParcelaComparada>& nuevas, const std::vector<ParcelaComparada>& catastro) {
    // A vector with a linear search, not a set, so that the message lists the places in the order
    // they were given, each pair of place and zone once.
    std::vector<std::pair<std::string, std::string>> vistos;  // (where, zone)
    std::set<std::string> husos;
    auto mira = [&](const std::vector<ParcelaComparada>& v, const char* sinArchivo) {
        for (const ParcelaComparada& p : v) {
            // A parcel that does not state its zone is compatible with the others; if none states
            // it, the comparison goes ahead.
            if (p.huso.empty()) continue;
            husos.insert(p.huso);
            std::pair<std::string, std::string> e{p.archivo.empty() ? sinArchivo : p.archivo, p.huso};
            if (std::find(vistos.begin(), vistos.end(), e) == vistos.end()) vistos.push_back(e);
        }
    };
    mira(nuevas, "las parcelas nuevas");
    mira(catastro, "las parcelas catastrales");
    if (husos.size() <= 1) return;
    std::string lista;
    for (const auto& [donde, huso] : vistos) lista += (lista.empty() ? "" : "; ") + donde + ", huso " + huso;
    throw Error("Error. Las parcelas no están todas en el mismo huso (" + lista +
                "): solo se pueden comparar parcelas de un mismo huso.");
}

// Doubles as the cancellation point: when progreso returns false, the exception unwinds the whole
// comparison. With no Prompts there is neither progress nor cancelling.
void avanza(Prompts* p, double hecho) {
    if (p && !p->progreso("Comparando con Catastro…", hecho)) throw Cancelado();
}

// The order of the tests matters, since one to one satisfies the later conditions too. One
// affected parcel and three new ones give "Segregación" if a reference is kept and "División" if
// not; three affected and one new give "Agregación" or "Agrupación"; two and two give
// "Reparcelación" either way.
std::string cambioDe(std::size_t afectadas, std::size_t nuevas, bool conservaReferencia) {
    if (afectadas == 1 && nuevas == 1) return "Subsanación de discrepancias";
    if (afectadas == 1) return conservaReferencia ? "Segregación" : "División";
    if (nuevas == 1) return conservaReferencia ? "Agregación" : "Agrupación";
    return "Reparcelación";
}

}  // namespace

bool referenciaRustica(const std::string& r) {
    // The length is checked first because r[5] is the sixth character: "12345A" is rustic,
    // "123456" is not, and a shorter text is not either. Both cases of the letter count.
    return r.size() >= 6 && ((r[5] >= 'A' && r[5] <= 'Z') || (r[5] >= 'a' && r[5] <= 'z'));
}

// Runs of separators yield no empty entries: "A, B;;C" gives A, B and C, and a blank text gives an
// empty list. Repeated references are kept as typed.
std::vector<std::string> listaReferencias(const std::string& texto) {
    std::vector<std::string> r;
    std::string actual;
    for (char c : texto) {
        if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!actual.empty()) r.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.empty()) r.push_back(actual);
    return r;
}

ResultadoComparacion comparaConCatastro(const std::vector<ParcelaComparada>& nuevas,
                                        const std::vector<ParcelaComparada>& catastroDado,
                                        const std::vector<std::string>& afectadasDadas, Prompts* prompts) {
    if (nuevas.empty()) throw Error("Error. No hay parcelas nuevas que comparar.");
    if (catastroDado.empty()) throw Error("Error. No hay parcelas catastrales con las que comparar.");
    // A cadastral parcel given twice (the parcel's own file and that of its
    // neighbours) counts once: the first time it comes.
    std::vector<ParcelaComparada> catastro;
    {
        // Parcels without a reference are all kept, since nothing tells whether two of them are
        // the same. Leaving a repeated one in would count its area twice in the sums.
        std::set<std::string> vistas;
        for (const ParcelaComparada& p : catastroDado)
            if (p.referencia.empty() || vistas.insert(p.referencia).second) catastro.push_back(p);
    }
    exigeUnHuso(nuevas, catastro);
    // The progress closes however the comparison ends.
    struct Fin {
        // The destructor also runs when an exception leaves the function, Cancelado included. It
        // is set up before the first avanza, so that even a cancel at 0 closes the progress.
        Prompts* p;
        ~Fin() {
            if (p) p->finProgreso();
        }
    } fin{prompts};
    avanza(prompts, 0);

    // Must be declared before the geometries: locals are destroyed in reverse order, and the
    // geometries need the handle h to be released.
    Contexto contexto;
    GEOSContextHandle_t h = contexto.h;
    ResultadoComparacion r;

    // Every parcel as one geometry.
    std::vector<Geom> gn, gc;
    // nn and gn run parallel to nuevas, nc and gc to catastro, and one index serves them all. The
    // cadastral numbers in the names count the list after repeats were dropped.
    std::vector<std::string> nn, nc;
    for (std::size_t i = 0; i < nuevas.size(); ++i) {
        gn.push_back(geometriaDe(h, nuevas[i]));
        nn.push_back(nombreParcela(nuevas[i], i, true));
        if (!gn.back())
            throw Error("Error. La parcela nueva " + nn.back() + " no tiene ninguna superficie que se pueda comparar.");
    }
    // A cadastral parcel without a usable surface is not refused, unlike a new one: its entry in
    // gc stays null, and the loops below skip it.
    for (std::size_t i = 0; i < catastro.size(); ++i) {
        gc.push_back(geometriaDe(h, catastro[i]));
        nc.push_back(nombreParcela(catastro[i], i, false));
    }
    const std::vector<const GEOSGeometry*> pn = prestadas(gn), pc = prestadas(gc);
    // Holds the new parcels only, so the indices that cerca returns are positions in nuevas, gn
    // and nn.
    const Arbol arbolNuevas(h, pn);
    avanza(prompts, 0.1);

    // The affected cadastral parcels: those named, and those the new parcels
    // cover more than half of; the others they overlap are neighbours.
    std::set<std::string> nombradas;
    // A reference carried by a new parcel may be missing from the cadastre without complaint,
    // since a new parcel can have one of its own. One the user listed must be there, or the
    // comparison stops.
    for (const ParcelaComparada& p : nuevas)
        if (!p.referencia.empty()) nombradas.insert(p.referencia);
    for (const std::string& ref : afectadasDadas) {
        if (std::none_of(catastro.begin(), catastro.end(),
                         [&](const ParcelaComparada& c) { return c.referencia == ref; }))
            throw Error("Error. La parcela afectada " + ref + " no está entre las parcelas catastrales dadas.");
        nombradas.insert(ref);
    }
    std::vector<bool> afectada(catastro.size(), false);
    std::vector<Geom> comunes(catastro.size());  // the part of each cadastral parcel the new ones cover
    std::vector<double> cubierta(catastro.size(), 0);
    std::vector<std::vector<std::size_t>> pisan(catastro.size());  // the new parcels over each, beyond rounding
    for (std::size_t c = 0; c < catastro.size(); ++c) {
        if (!gc[c]) continue;
        std::vector<Geom> trozos;
        for (std::size_t n : arbolNuevas.cerca(gc[c].get())) {
            Geom t(geos().GEOSIntersection_r(h, gc[c].get(), gn[n].get()), Borra{h});
            // Parcels that merely share a border intersect in a line, whose area is 0, and so do
            // not count as covering each other.
            if (!t || !(area(h, t.get()) > 0)) continue;
            // A sliver of rounding width does not put the new parcel in pisan, which later decides
            // who is judged, but its area still counts in the covered part.
            if (!separa(h, t.get()).anchas.empty()) pisan[c].push_back(n);
            trozos.push_back(std::move(t));
        }
        if (!trozos.empty()) {
            // Several pieces are united rather than summed, so that overlapping new parcels do not
            // count twice. If two of them cover the same 40 m² of a 100 m² parcel, 40 m² are
            // covered, not 80, and the parcel is not taken as affected.
            comunes[c] = trozos.size() == 1 ? std::move(trozos.front()) : une(h, prestadas(trozos));
            cubierta[c] = area(h, comunes[c].get());
        }
        const double propia = area(h, gc[c].get());
        // Strictly more than half: a parcel of 100 m² covered in exactly 50 remains a neighbour
        // unless it is named. A named one is affected however little of it is covered.
        afectada[c] = nombradas.count(catastro[c].referencia) > 0 || (propia > 0 && cubierta[c] > propia / 2);
        // Reports every 64 parcels, moving from 0.1 towards 0.4: with 128 parcels, index 64 gives
        // 0.1 + 0.3 × 0.5 = 0.25.
        if (c % 64 == 0) avanza(prompts, 0.1 + 0.3 * static_cast<double>(c) / static_cast<double>(catastro.size()));
    }
    std::vector<const GEOSGeometry*> pa;
    // Positions in catastro of the affected parcels, in file order. ia, pa and r.afectadas stay
    // parallel, and the motives passed to redacta follow the same order.
    std::vector<std::size_t> ia;
    for (std::size_t c = 0; c < catastro.size(); ++c)
        if (afectada[c] && gc[c]) {
            pa.push_back(gc[c].get());
            ia.push_back(c);
            r.afectadas.push_back(nc[c]);
        }
    if (pa.empty())
        throw Error("Error. Las parcelas nuevas no cubren ninguna de las parcelas catastrales dadas ni nombran a "
                    "ninguna: compruebe los archivos del catastro o indique las parcelas afectadas.");
    r.nuevas = nn;
    bool conserva = false;
    // Only a match with an affected parcel counts as keeping the reference; it chooses between the
    // paired names in cambioDe.
    for (const ParcelaComparada& p : nuevas)
        for (std::size_t c : ia)
            if (!p.referencia.empty() && p.referencia == catastro[c].referencia) conserva = true;
    r.cambio = cambioDe(ia.size(), nuevas.size(), conserva);

    // The outer contours, holes apart, vertex by vertex.
    const Geom un = une(h, pn), ua = une(h, pa);
    avanza(prompts, 0.5);
    const std::vector<Geom> conchasN = conchas(h, un.get()), conchasA = conchas(h, ua.get());
    // The shells are united once more because one can lie inside another, such as a parcel
    // standing in the courtyard of a ring of parcels; only the outermost line is to be compared.
    const Geom contornoN = une(h, prestadas(conchasN)), contornoA = une(h, prestadas(conchasA));
    {
        Vertices origen;
        // The new parcels go first, so a point they share with the cadastre carries the name of
        // the new parcel. Neighbours are left out because the cadastral union is made of affected
        // parcels alone.
        for (std::size_t i = 0; i < nuevas.size(); ++i) anotaVertices(nuevas[i], "parcela nueva " + nn[i], origen);
        for (std::size_t c : ia) anotaVertices(catastro[c], "parcela catastral " + nc[c], origen);
        const Distancias aA(h, contornoDe(h, prestadas(conchasA), false));
        const Distancias aN(h, contornoDe(h, prestadas(conchasN), false));
        // Both directions are needed. If the new outline is the triangle (0,0), (10,0), (0,10) and
        // the cadastral one the full 10 m square, every new vertex lies on the square; only the
        // cadastral corner (10,10) shows the difference, about 7.07 m from the diagonal.
        lejanos(h, poligonosDe(h, contornoN.get()), false, aA, true, origen, r.vertices);
        lejanos(h, poligonosDe(h, contornoA.get()), false, aN, false, origen, r.vertices);
        // The stable sort keeps the order of finding among equal distances, so the report comes
        // out the same on each run.
        std::stable_sort(r.vertices.begin(), r.vertices.end(),
                         [](const VerticeDistante& a, const VerticeDistante& b) { return a.distancia > b.distancia; });
    }
    const Geom ganada = exige(h, geos().GEOSDifference_r(h, contornoN.get(), contornoA.get()), "el área ganada");
    const Geom perdida = exige(h, geos().GEOSDifference_r(h, contornoA.get(), contornoN.get()), "el área perdida");
    const Piezas piezasGanadas = separa(h, ganada.get()), piezasPerdidas = separa(h, perdida.get());
    r.areaGanada = piezasGanadas.areaAnchas();
    r.areaPerdida = piezasPerdidas.areaAnchas();
    // Only the rounding of the gained side is added here. Slivers the new parcels leave uncovered
    // are added with the gaps further down, and taking the lost side here too would count them
    // twice.
    r.redondeo += piezasGanadas.redondeo;
    r.contornoCoincide = r.vertices.empty() && piezasGanadas.anchas.empty() && piezasPerdidas.anchas.empty();
    for (std::size_t c = 0; c < catastro.size(); ++c) {
        // A neighbour is a parcel that is not affected but has some part covered. If that part is
        // all of rounding width, it is not reported.
        if (afectada[c] || !comunes[c]) continue;
        const Piezas p = separa(h, comunes[c].get());
        if (!p.anchas.empty()) r.vecinas.push_back({{nc[c]}, p.areaAnchas(), p.anchas.front().donde});
    }
    avanza(prompts, 0.6);

    // The holes, each with its counterpart.
    {
        const std::vector<Geom> huecosN = agujeros(h, un.get()), huecosA = agujeros(h, ua.get());
        std::vector<bool> usado(huecosN.size(), false);
        for (std::size_t a = 0; a < huecosA.size(); ++a) {
            // huecosN.size() stands for "no counterpart". The new hole with the largest common
            // area wins and the first wins a tie: common areas of 3, 8 and 8 m² choose the second.
            // Holes that only touch have 0 in common and do not pair.
            std::size_t mejor = huecosN.size();
            double comun = 0;
            for (std::size_t n = 0; n < huecosN.size(); ++n) {
                Geom t(geos().GEOSIntersection_r(h, huecosA[a].get(), huecosN[n].get()), Borra{h});
                const double s = area(h, t.get());
                if (s > comun) {
                    comun = s;
                    mejor = n;
                }
            }
            const std::string nombreA = "El hueco " + std::to_string(a + 1) + " del contorno catastral (" +
                                        comparacion::m2(area(h, huecosA[a].get())) + ")";
            if (mejor == huecosN.size()) {
                r.huecos.push_back(nombreA + " no es un hueco de las parcelas nuevas: lo cubren.");
                r.huecosCoinciden = false;
                continue;
            }
            usado[mejor] = true;
            const Distancias dN(h, contornoDe(h, {huecosN[mejor].get()}, false));
            const Distancias dA(h, contornoDe(h, {huecosA[a].get()}, false));
            std::vector<VerticeDistante> v;
            // As with the outer contour, each hole's vertices are measured against the other's
            // outline. The origin map is empty because only the count and the largest distance are
            // told.
            lejanos(h, {huecosA[a].get()}, false, dN, false, {}, v);
            lejanos(h, {huecosN[mejor].get()}, false, dA, true, {}, v);
            const std::string nombreN = "el hueco " + std::to_string(mejor + 1) + " de las parcelas nuevas";
            if (v.empty()) {
                r.huecos.push_back(nombreA + " coincide con " + nombreN + " (±1 cm).");
            } else {
                double maximo = 0;
                for (const VerticeDistante& x : v) maximo = std::max(maximo, x.distancia);
                r.huecos.push_back(nombreA + " no coincide con " + nombreN + ": " + std::to_string(v.size()) +
                                   (v.size() == 1 ? " vértice está" : " vértices están") +
                                   " a más de 1 cm, el más lejano a " + comparacion::metros(maximo) + " m.");
                r.huecosCoinciden = false;
            }
        }
        for (std::size_t n = 0; n < huecosN.size(); ++n) {
            if (usado[n]) continue;
            // A hole of the new parcels inside the cadastral contour is a gap (below).
            Geom t(geos().GEOSIntersection_r(h, huecosN[n].get(), ua.get()), Borra{h});
            const double s = area(h, huecosN[n].get());
            // More than half inside the affected area means the hole is ground left uncovered,
            // which the gaps report. Of a 10 m² hole, 6 m² inside leaves it to them, while 5 m²
            // does not pass the test and it is listed here.
            if (area(h, t.get()) > s / 2) continue;
            r.huecos.push_back("El hueco " + std::to_string(n + 1) + " de las parcelas nuevas (" + comparacion::m2(s) +
                               ") no es un hueco del contorno catastral.");
            r.huecosCoinciden = false;
        }
    }
    avanza(prompts, 0.7);

    // Areas.
    for (std::size_t i = 0; i < nuevas.size(); ++i) {
        r.areasNuevas.push_back({nn[i], nuevas[i].superficie, area(h, gn[i].get())});
        // The sums add the computed area of each parcel, not the area of the union, so ground
        // where two new parcels overlap enters the sum twice.
        r.sumaNuevas += r.areasNuevas.back().calculada;
    }
    for (std::size_t c : ia) {
        r.areasAfectadas.push_back({nc[c], catastro[c].superficie, area(h, gc[c].get())});
        r.sumaAfectadas += r.areasAfectadas.back().calculada;
    }

    // Gaps inside the affected contour, each with the new parcels beside it.
    {
        // Both unions keep their holes, so a courtyard that is a hole on both sides is no gap.
        const Geom sinCubrir = exige(h, geos().GEOSDifference_r(h, ua.get(), un.get()), "lo que queda sin cubrir");
        Piezas p = separa(h, sinCubrir.get());
        r.redondeo += p.redondeo;
        for (std::size_t k = 0; k < p.anchas.size(); ++k) {
            for (std::size_t n : arbolNuevas.cerca(p.geometrias[k])) {
                // Starting from infinity leaves the parcel out of the list if GEOS sets no
                // distance. anchas[k] and geometrias[k] describe the same piece.
                double d = INFINITY;
                geos().GEOSDistance_r(h, p.geometrias[k], gn[n].get(), &d);
                if (d <= kRedondeo) p.anchas[k].parcelas.push_back(nn[n]);
            }
            r.sinCubrir.push_back(p.anchas[k]);
        }
    }
    avanza(prompts, 0.8);

    // Overlaps between new parcels.
    for (std::size_t i = 0; i < nuevas.size(); ++i)
        for (std::size_t j : arbolNuevas.cerca(gn[i].get())) {
            // The tree returns the parcel itself and finds each pair from both ends. Keeping j > i
            // leaves, for three parcels, at most (0,1), (0,2) and (1,2).
            if (j <= i) continue;
            // The pattern asks that the interiors meet, so neighbours sharing only a border are
            // skipped without computing an intersection. GEOS answers 1 for true, 0 for false and
            // 2 for an error, hence the comparison with 1.
            if (geos().GEOSRelatePattern_r(h, gn[i].get(), gn[j].get(), "T********") != 1) continue;
            Geom t(geos().GEOSIntersection_r(h, gn[i].get(), gn[j].get()), Borra{h});
            if (!t) continue;
            const Piezas p = separa(h, t.get());
            r.redondeo += p.redondeo;
            if (!p.anchas.empty()) r.solapes.push_back({{nn[i], nn[j]}, p.areaAnchas(), p.anchas.front().donde});
        }
    avanza(prompts, 0.9);

    // Parcels kept under their reference: the identity tolerance.
    for (std::size_t i = 0; i < nuevas.size(); ++i) {
        if (nuevas[i].referencia.empty()) continue;
        for (std::size_t c : ia) {
            if (catastro[c].referencia != nuevas[i].referencia) continue;
            ParcelaConservada k;
            k.referencia = nuevas[i].referencia;
            k.rustica = referenciaRustica(k.referencia);
            k.tolerancia = k.rustica ? kTolRustica : kTolUrbana;
            // The parcel's own holes take part here, unlike in the contour check: moving a
            // courtyard changes the parcel as much as moving its edge.
            const auto polN = poligonosDe(h, gn[i].get()), polC = poligonosDe(h, gc[c].get());
            const Distancias aC(h, contornoDe(h, polC, true)), aN(h, contornoDe(h, polN, true));
            std::vector<VerticeDistante> v;
            lejanos(h, polN, true, aC, true, {}, v);
            lejanos(h, polC, true, aN, false, {}, v);
            // Distances up to kRedondeo were already left out of v, so a parcel that moved less
            // than that has a displacement of 0 and no place.
            for (const VerticeDistante& x : v)
                if (x.distancia > k.desplazamiento) {
                    k.desplazamiento = x.distancia;
                    k.donde = x.p;
                }
            k.areaNueva = area(h, gn[i].get());
            k.areaCatastral = area(h, gc[c].get());
            // A fraction, not a percentage: from 1000 to 1040 m² it is 0.04, within kTolArea, and
            // to 1060 m² it is 0.06, beyond it. A cadastral area of 0 gives 0 and avoids the
            // division.
            k.diferencia = k.areaCatastral > 0 ? std::fabs(k.areaNueva - k.areaCatastral) / k.areaCatastral : 0;
            // The tolerance says whether a parcel is still the same one: it
            // applies where one parcel stands for one parcel (no other new
            // parcel over the cadastral one, the new one over no other
            // affected parcel). In a segregation or an aggregation the parcel
            // that keeps the reference changes by the change itself.
            k.juzgada = pisan[c] == std::vector<std::size_t>{i};
            for (std::size_t otra : ia)
                if (otra != c && std::find(pisan[otra].begin(), pisan[otra].end(), i) != pisan[otra].end())
                    k.juzgada = false;
            // Both limits are inclusive. It is worked out even for a parcel that is not judged, so
            // read it together with juzgada, as the verdict below does.
            k.dentro = k.desplazamiento <= k.tolerancia && k.diferencia <= kTolArea;
            r.conservadas.push_back(k);
        }
    }

    bool conservadasBien = true;
    for (const ParcelaConservada& k : r.conservadas)
        if (k.juzgada && !k.dentro) conservadasBien = false;
    // Neither rounding nor a difference between the sums of areas enters the verdict; they are
    // only reported.
    r.correcta = r.contornoCoincide && r.huecosCoinciden && r.vecinas.empty() && r.sinCubrir.empty() &&
                 r.solapes.empty() && conservadasBien;

    // For the drawing: the affected parcels first, then their neighbours.
    for (std::size_t c : ia)
        for (const SuperficieComparada& s : catastro[c].superficies) r.dibujoCatastro.push_back(s);
    for (std::size_t c = 0; c < catastro.size(); ++c)
        if (!afectada[c])
            for (const SuperficieComparada& s : catastro[c].superficies) r.dibujoCatastro.push_back(s);
    for (const ParcelaComparada& p : nuevas)
        for (const SuperficieComparada& s : p.superficies) r.dibujoNuevas.push_back(s);

    std::vector<comparacion::Motivo> motivos;
    // One entry per affected parcel, in the order of r.afectadas, because redacta pairs the two
    // lists by index.
    for (std::size_t c : ia) {
        const double propia = area(h, gc[c].get());
        motivos.push_back({nombradas.count(catastro[c].referencia) > 0, propia > 0 ? cubierta[c] / propia : 0});
    }
    // Has to come last: it reads the verdict, the kind of change and all the lists filled above.
    comparacion::redacta(r, motivos);
    return r;
}

}  // namespace gml
