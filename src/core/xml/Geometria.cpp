/*
 * Reads geometry out of a GML tree: ring coordinates as separate X and Y columns, polygons with
 * their rings, the reference system code, and counts that tell what kind of file it is. Recorrido
 * steps through the elements below a root while keeping a stack of the namespace bindings in
 * force, and the searches for rings, positions and polygons ask it whether the current element is
 * GML. Coordinate text then goes through a splitter that reports offsets, and the figures are
 * passed on as text, not converted to numbers. srsDimension and srsName are inherited, so they are
 * looked up by climbing the ancestors, which needs nodes still attached to their document.
 */
#include "xml/Geometria.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/Errores.h"
#include "xml/Documento.h"
#include "xml/PosList.h"

namespace gml {

namespace {

constexpr std::string_view kBlancos = " \t\r\n";

// Trims blanks at both ends without copying: the result views the caller's text. Text that is
// empty or all blanks gives an empty view, and past that test the second search is sure to find a
// character.
std::string_view recorta(std::string_view t) {
    const auto i = t.find_first_not_of(kBlancos);
    if (i == std::string_view::npos) return {};
    return t.substr(i, t.find_last_not_of(kBlancos) - i + 1);
}

// "gml:posList" gives "gml"; a name without a colon gives an empty prefix, which stands for the
// default namespace in the lookups below.
std::string_view prefijoDe(std::string_view nombre) {
    const auto dos = nombre.find(':');
    return dos == std::string_view::npos ? std::string_view() : nombre.substr(0, dos);
}

std::string_view localDe(std::string_view nombre) {
    const auto dos = nombre.find(':');
    return dos == std::string_view::npos ? nombre : nombre.substr(dos + 1);
}

// The namespace bound to `prefijo` at `n`, looked up through its ancestors.
std::string_view espacioEn(pugi::xml_node n, std::string_view prefijo) {
    // An empty prefix looks for the plain "xmlns" attribute, "gml" for "xmlns:gml".
    const std::string atributo = prefijo.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefijo);
    // The nearest declaration wins, as XML scoping requires. An xmlns="" therefore ends the climb
    // with an empty value, the same answer as no declaration. The climb stops at the document
    // node, which is not an element.
    for (; n && n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(atributo.c_str())) return a.value();
    return {};
}

// A text cut for a message: at most 40 characters, "…" after a cut.
std::string cita(std::string_view t) {
    if (t.size() <= 40) return std::string(t);
    // The 40 counts bytes. If the first byte left out is a UTF-8 continuation byte, the cut moves
    // back to the start of that character, so no half character reaches the message.
    std::size_t corte = 40;
    while (corte > 0 && (static_cast<unsigned char>(t[corte]) & 0xC0) == 0x80) --corte;
    return std::string(t.substr(0, corte)) + "…";
}

// srsDimension of `n` or of its nearest ancestor that gives one; 0 when none does.
int dimensionDe(pugi::xml_node n) {
    for (; n && n.type() == pugi::node_element; n = n.parent()) {
        // An attribute that is present decides the matter, good or bad: the climb does not go past
        // an invalid one to look for a better value higher up.
        const pugi::xml_attribute a = n.attribute("srsDimension");
        if (!a) continue;
        const std::string_view v = recorta(a.value());
        int d = 0;
        // The whole trimmed value must be the number: " 3 " gives 3, while "2.0" stops at the
        // point and is refused, as an empty value is.
        const auto [p, e] = std::from_chars(v.data(), v.data() + v.size(), d);
        if (e != std::errc() || p != v.data() + v.size() || (d != 2 && d != 3))
            throw ErrorArchivo("Error. El archivo tiene coordenadas de dimensión srsDimension=\"" + cita(a.value()) +
                               "\": el programa lee coordenadas X Y (dimensión 2) o X Y Z (dimensión 3, "
                               "de las que deja fuera la altura).");
        return d;
    }
    return 0;
}

}  // namespace

// --- Walking -----------------------------------------------------------------

Recorrido::Recorrido(pugi::xml_node raiz) : raiz_(raiz) {}

// Brings the binding stack up to date for the element just reached, so nivel_ and n_ must be set
// first. Bindings of the same level or deeper belong to elements already left: arriving at level 2
// from level 3 drops those marked 3 and 2 and keeps those marked 1.
void Recorrido::entra() {
    while (!ligaduras_.empty() && ligaduras_.back().nivel >= nivel_) ligaduras_.pop_back();
    for (pugi::xml_attribute at = n_.first_attribute(); at; at = at.next_attribute()) {
        const char* nombre = at.name();
        // A cheap test of the first letter comes before the comparison. A name such as "xmlnsx"
        // gets past this line but matches neither branch below.
        if (nombre[0] != 'x' || std::string_view(nombre).substr(0, 5) != "xmlns") continue;
        const std::string_view v = nombre;
        // The default namespace is stored under an empty prefix, which is what prefijoDe returns
        // for an unprefixed name, so espacio() needs no special case for it.
        if (v == "xmlns") ligaduras_.push_back({{}, at.value(), nivel_});
        else if (v.starts_with("xmlns:")) ligaduras_.push_back({v.substr(6), at.value(), nivel_});
    }
}

// Advances to the next element in document order, without recursion, and returns it. With `entrar`
// false the descendants of the current element are skipped. nivel_ follows each move down or up,
// since entra() relies on it to discard old bindings.
pugi::xml_node Recorrido::siguiente(bool entrar) {
    pugi::xml_node n = n_;
    for (;;) {
        // No current node means the walk has not begun: it starts at the first child, so the root
        // itself is not returned. The end of the walk leaves the same state, and a further call
        // would start over.
        if (!n) {
            n = raiz_.first_child();
            nivel_ = 1;
        } else if (entrar && n.first_child()) {
            n = n.first_child();
            ++nivel_;
        } else {
            // Climbs until some ancestor has a sibling to go on to. Testing for the root first
            // keeps the walk from leaking into the root's own siblings.
            while (n != raiz_ && !n.next_sibling()) {
                n = n.parent();
                --nivel_;
            }
            if (n == raiz_) {
                n_ = pugi::xml_node();
                return n_;
            }
            n = n.next_sibling();
        }
        if (!n) {
            n_ = pugi::xml_node();
            return n_;
        }
        // The request to skip concerns the element being left. Texts and comments passed on the
        // way to the next element must not carry it further.
        entrar = true;
        if (n.type() == pugi::node_element) break;
    }
    n_ = n;
    entra();
    return n_;
}

// Searches from the innermost binding outwards, so a prefix declared again deeper down hides the
// outer one.
std::string_view Recorrido::espacio() const {
    const std::string_view prefijo = prefijoDe(n_.name());
    for (auto it = ligaduras_.rbegin(); it != ligaduras_.rend(); ++it)
        if (it->prefijo == prefijo) return it->uri;
    // Declared above the walk's start.
    return espacioEn(raiz_, prefijo);
}

std::string_view Recorrido::local() const { return localDe(n_.name()); }

// The prefix "gml" names GML whatever it is bound to, as the program's lookups
// by qualified name always took it; any other prefix bound to GML does too.
bool Recorrido::esGml(std::string_view nombre) const {
    // The local name is compared first, so the namespace is looked up just for elements whose name
    // already matches.
    return local() == nombre && (prefijoDe(n_.name()) == "gml" || esEspacioGml(espacio()));
}

// The comparison is exact: a different ending or another GML version's URI does not count as GML.
bool esEspacioGml(std::string_view uri) {
    return uri == "http://www.opengis.net/gml/3.2" || uri == "http://www.opengis.net/gml";
}

// The same rule as Recorrido::esGml for a single node outside a walk. It climbs the ancestors for
// the binding, which the walk avoids by keeping its stack.
bool esElementoGml(pugi::xml_node n, std::string_view nombre) {
    if (n.type() != pugi::node_element || localDe(n.name()) != nombre) return false;
    const std::string_view prefijo = prefijoDe(n.name());
    return prefijo == "gml" || esEspacioGml(espacioEn(n, prefijo));
}

// Searches below `raiz` and leaves `raiz` itself out, so callers that may already hold the wanted
// element test it with esElementoGml first.
pugi::xml_node buscaGml(pugi::xml_node raiz, std::string_view nombre) {
    Recorrido r(raiz);
    while (pugi::xml_node n = r.siguiente())
        if (r.esGml(nombre)) return n;
    return {};
}

// --- Positions ---------------------------------------------------------------

namespace {

// The blanks among the 64 bytes at `p`, one bit each (bit i: p[i]).
std::uint64_t blancosDe(const char* p) {
#if defined(__SSE2__)
    // Four loads of 16 bytes give 16 bits each, placed at bits 0, 16, 32 and 48. All 64 bytes must
    // be readable; the loads need no alignment.
    std::uint64_t m = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i blanco = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\n'))),
                                            _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\r'))));
        m |= std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(blanco))) << (16 * k);
    }
    return m;
#else
    std::uint64_t m = 0;
    for (std::size_t i = 0; i < 64; ++i)
        m |= std::uint64_t(p[i] == ' ' || p[i] == '\n' || p[i] == '\t' || p[i] == '\r') << i;
    return m;
#endif
}

// Calls `valor(inicio, largo)` for each run of characters between blanks,
// in order. The text is looked at 64 bytes at a time: the places where a
// run starts or ends are the bits of one mask, taken one by one.
template <class F>
void recorreValores(std::string_view texto, F&& valor) {
    const std::size_t n = texto.size();
    bool dentro = false;        // within a run at the end of the last stretch
    std::size_t inicio = 0;     // where that run started
    char resto[64];
    for (std::size_t base = 0; base < n; base += 64) {
        const char* p = texto.data() + base;
        // Reading 64 bytes here would run past the text, so the tail is copied out. Its padding
        // also closes a run that reaches the end of the text.
        if (n - base < 64) {  // the last stretch, filled up with blanks
            std::memcpy(resto, p, n - base);
            std::memset(resto + (n - base), ' ', 64 - (n - base));
            p = resto;
        }
        // For "12 3" the filled bits are 0, 1 and 3. Compared with themselves shifted by one they
        // differ at 0, 2, 3 and 4, which gives a run at 0 of length 2 and one at 3 of length 1.
        // `dentro` supplies the bit shifted in, so a number lying across two stretches is not
        // split.
        const std::uint64_t llenos = ~blancosDe(p);
        // A bit where a byte differs from the one before: a run starts or ends there.
        std::uint64_t cambios = llenos ^ ((llenos << 1) | (dentro ? 1 : 0));
        while (cambios != 0) {
            const std::size_t i = base + static_cast<std::size_t>(std::countr_zero(cambios));
            // Clears the lowest set bit, so changes are taken from left to right and alternate
            // between start and end.
            cambios &= cambios - 1;
            if (dentro) valor(inicio, i - inicio);
            else inicio = i;
            dentro = !dentro;
        }
    }
    // Reached with an open run when the text's length is a multiple of 64 and its last byte is not
    // blank: there was no padding to end the run.
    if (dentro) valor(inicio, n - inicio);
}

}  // namespace

// Appends to X and Y, keeping what they held. Values are dealt out in turn by column, and a third
// one is dropped: with dimension 3, "1 2 0 4 5 0" adds 1 and 4 to X, 2 and 5 to Y. `dimension`
// must be 2 or 3.
void partePosiciones(std::string_view texto, int dimension, Lineas& X, Lineas& Y) {
    int columna = 0;
    // Room for every value at once, lines and characters: one allocation per
    // column, not one per doubling (nor two columns alive while one doubles).
    std::size_t valores[2] = {0, 0}, caracteres[2] = {0, 0};
    recorreValores(texto, [&](std::size_t, std::size_t largo) {
        if (columna < 2) {
            ++valores[columna];
            caracteres[columna] += largo;
        }
        columna = columna + 1 == dimension ? 0 : columna + 1;
    });
    columna = 0;
    // The amounts reserved are totals, so what the columns already hold is added in.
    X.reserve(X.size() + valores[0], X.caracteres() + caracteres[0]);
    Y.reserve(Y.size() + valores[1], Y.caracteres() + caracteres[1]);
    recorreValores(texto, [&](std::size_t inicio, std::size_t largo) {
        if (columna == 0) X.emplace_back(texto.substr(inicio, largo));
        else if (columna == 1) Y.emplace_back(texto.substr(inicio, largo));
        columna = columna + 1 == dimension ? 0 : columna + 1;
    });
    // After whole positions the column is back at 0. The check comes after the values have been
    // appended, so X and Y keep them when this throws.
    if (dimension == 3 && columna != 0)
        throw ErrorArchivo("Error. Una lista de coordenadas de dimensión 3 (X Y Z) del archivo tiene una última "
                           "posición incompleta: compruebe que el archivo está entero.");
}

// Goes over X Y pairs in one pass, without building columns. The views point into `texto` and last
// as long as it does. An odd count hands on the last X with an empty Y: "1 2 3" calls with (1, 2)
// and then (3, empty).
void recorreVertices(std::string_view texto, const std::function<void(std::string_view, std::string_view)>& vertice) {
    std::string_view x;
    bool conX = false;
    recorreValores(texto, [&](std::size_t inicio, std::size_t largo) {
        if (!conX) {
            x = texto.substr(inicio, largo);
        } else {
            vertice(x, texto.substr(inicio, largo));
        }
        conX = !conX;
    });
    if (conX) vertice(x, {});
}

namespace {
void parteTexto(pugi::xml_node n, int dimension, Lineas& X, Lineas& Y) {
    const std::string_view directo = textoDirecto(n);
    // A single text node, or no content at all, is split where it lies, without a copy.
    if (!directo.empty() || !n.first_child()) {
        partePosiciones(directo, dimension, X, Y);
        return;
    }
    // Text broken up by comments or CDATA sections is joined with nothing in between, so a number
    // cut by a comment becomes whole again. Text inside child elements is left out.
    std::string texto;
    for (pugi::xml_node t = n.first_child(); t; t = t.next_sibling())
        if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata) texto += t.value();
    partePosiciones(texto, dimension, X, Y);
}
}  // namespace

// Gives the list's text as a view into the document, for callers that can read plain X Y pairs. It
// gives nothing when there is no posList, when its dimension is 3, or when its text is not one
// single node. An empty posList is not a refusal: it gives an empty view.
std::optional<std::string_view> listaPlana(pugi::xml_node anillo) {
    const pugi::xml_node lista = esElementoGml(anillo, "posList") ? anillo : buscaGml(anillo, "posList");
    if (!lista || dimensionDe(lista) == 3) return std::nullopt;
    const std::string_view directo = textoDirecto(lista);
    if (directo.empty() && lista.first_child()) return std::nullopt;
    return directo;
}

// Tries three notations in order: one posList, then a series of pos elements, then GML 2
// coordinates. The first one found is used alone, even if it holds no values, so a ring is not
// read twice.
void leePosiciones(pugi::xml_node anillo, Lineas& X, Lineas& Y) {
    if (pugi::xml_node lista = esElementoGml(anillo, "posList") ? anillo : buscaGml(anillo, "posList")) {
        // Without a stated dimension a list is taken as X Y pairs, since the count of its values
        // cannot settle it: six values could be three pairs or two triples.
        const int d = dimensionDe(lista);
        parteTexto(lista, d ? d : 2, X, Y);
        return;
    }
    Recorrido r(anillo);
    bool posiciones = false;
    while (pugi::xml_node n = r.siguiente())
        if (r.esGml("pos")) {
            // One position: without a stated dimension, its own count of values (2 or 3).
            int d = dimensionDe(n);
            // Without this a lone "1 2 3" would be read as pairs and its height 3 would land in X.
            if (!d) d = valoresPosList(textoNodo(n)).size() == 3 ? 3 : 2;
            parteTexto(n, d, X, Y);
            posiciones = true;
        }
    if (posiciones) return;
    // GML 2: "x,y[,z] x,y[,z] ..." in gml:coordinates.
    if (pugi::xml_node c = buscaGml(anillo, "coordinates")) {
        // The separators default to a comma within a position and a blank between positions. `cs`
        // has to be one character because the split below uses just cs[0].
        const std::string cs = c.attribute("cs") ? c.attribute("cs").value() : ",";
        const std::string ts = c.attribute("ts") ? c.attribute("ts").value() : " ";
        const std::string_view decimal = c.attribute("decimal") ? c.attribute("decimal").value() : ".";
        if (cs.size() != 1 || decimal != ".")
            throw ErrorArchivo("Error. El archivo escribe sus coordenadas (gml:coordinates) con separadores que el "
                               "programa no lee: use el punto como separador decimal y la coma entre X e Y.");
        const std::string texto = textoNodo(c);
        std::string separadores(kBlancos);
        separadores += ts;
        std::size_t i = 0;
        while (i < texto.size()) {
            while (i < texto.size() && separadores.find(texto[i]) != std::string::npos) ++i;
            const std::size_t inicio = i;
            while (i < texto.size() && separadores.find(texto[i]) == std::string::npos) ++i;
            // Nothing but separators was left at the end of the text.
            if (i == inicio) break;
            const std::string_view tupla = std::string_view(texto).substr(inicio, i - inicio);
            const std::size_t coma = tupla.find(cs[0]);
            // For "1,2,3" the commas are at 1 and 3, so Y takes the one character between them and
            // the height is dropped. For "1,2" there is no second comma: the length computed from
            // npos is huge, and substr cuts it at the end of the text.
            const std::size_t otra = coma == std::string_view::npos ? coma : tupla.find(cs[0], coma + 1);
            X.emplace_back(tupla.substr(0, coma));
            if (coma != std::string_view::npos) Y.emplace_back(tupla.substr(coma + 1, otra - coma - 1));
        }
    }
}

// --- Polygons ----------------------------------------------------------------

namespace {
PoligonoGml poligono(pugi::xml_node nodo) {
    PoligonoGml p{nodo, {}, {}};
    // Its rings: the exterior and interior elements directly inside it.
    for (pugi::xml_node h = nodo.first_child(); h; h = h.next_sibling()) {
        if (h.type() != pugi::node_element) continue;
        if (esElementoGml(h, "exterior") || esElementoGml(h, "outerBoundaryIs")) {
            // The first outer boundary is kept and later ones are passed over. The nodes stored
            // are the boundary elements that wrap the rings, which leePosiciones can search below.
            // `exterior` stays empty when there is none.
            if (!p.exterior) p.exterior = h;
        } else if (esElementoGml(h, "interior") || esElementoGml(h, "innerBoundaryIs")) {
            p.interiores.push_back(h);
        }
    }
    return p;
}
}  // namespace

std::vector<PoligonoGml> poligonosDe(pugi::xml_node raiz) {
    std::vector<PoligonoGml> r;
    // The walk starts below its root, so a root that is itself a polygon is handled here.
    if (esElementoGml(raiz, "PolygonPatch") || esElementoGml(raiz, "Polygon")) {
        r.push_back(poligono(raiz));
        return r;
    }
    Recorrido rec(raiz);
    for (pugi::xml_node n = rec.siguiente(); n;) {
        // esGml answers for the walk's current element, so it is asked before moving on. The
        // contents of a polygon just taken are then skipped, and polygons nested in it are not
        // listed.
        const bool es = rec.esGml("PolygonPatch") || rec.esGml("Polygon");
        if (es) r.push_back(poligono(n));
        n = rec.siguiente(!es);
    }
    return r;
}

// --- Reference systems -------------------------------------------------------

std::string_view srsDe(pugi::xml_node n) {
    for (; n && n.type() == pugi::node_element; n = n.parent()) {
        // A missing or blank srsName does not stop the climb; the nearest ancestor with a real one
        // is used.
        const std::string_view v = recorta(n.attribute("srsName").value());
        if (!v.empty()) return v;
    }
    return {};
}

std::string codigoSrs(std::string_view srsName) {
    const std::string_view t = recorta(srsName);
    // The code is the run of digits that ends the name, after the word EPSG.
    std::size_t fin = t.size(), inicio = fin;
    while (inicio > 0 && t[inicio - 1] >= '0' && t[inicio - 1] <= '9') --inicio;
    bool epsg = false;
    // The word may stand anywhere before the digits, in either case, with anything in between:
    // "EPSG:25830" and "epsg::25830" both pass. A bare "25830" does not.
    for (std::size_t i = 0; i + 4 <= inicio && !epsg; ++i) {
        // Setting bit 0x20 turns an ASCII capital into its small letter.
        auto m = [&](std::size_t k, char c) { return (t[i + k] | 0x20) == c; };
        epsg = m(0, 'e') && m(1, 'p') && m(2, 's') && m(3, 'g');
    }
    if (!epsg || inicio == fin)
        throw ErrorArchivo("Error. El archivo usa el sistema de referencia \"" + cita(t) +
                           "\", que el programa no reconoce. Se admiten ETRS89 / UTM husos 29, 30 y 31 (EPSG 25829, "
                           "25830 y 25831) y WGS84 / UTM huso 28 (EPSG 32628).");
    // Leading zeros are dropped before comparing, so "025830" is read as 25830.
    std::string_view codigo = t.substr(inicio);
    while (codigo.size() > 1 && codigo.front() == '0') codigo.remove_prefix(1);
    if (codigo != "25829" && codigo != "25830" && codigo != "25831" && codigo != "32628")
        throw ErrorArchivo("Error. El archivo usa el sistema de referencia EPSG " + cita(codigo) +
                           ", que el catastro no admite. Se admiten ETRS89 / UTM husos 29, 30 y 31 (EPSG 25829, "
                           "25830 y 25831) y WGS84 / UTM huso 28 (EPSG 32628): transforme las coordenadas a uno de "
                           "ellos antes de cargarlo.");
    return std::string(codigo);
}

// The zone is the last two digits of the code: "25830" gives "30", "32628" gives "28". This holds
// for the four codes codigoSrs accepts; a code shorter than two characters makes substr throw.
std::string husoDeCodigo(const std::string& codigo) { return codigo.substr(codigo.size() - 2); }

// --- Kind of file ------------------------------------------------------------

ContenidoGml contenidoGml(pugi::xml_node doc) {
    // Elements are counted by local name, whatever their namespace and depth. `anillos` counts the
    // boundary elements around rings, in their GML 3 and GML 2 names.
    ContenidoGml c;
    for (pugi::xml_node n = doc.first_child(); n; n = siguienteNodo(n, doc)) {
        if (n.type() != pugi::node_element) continue;
        const std::string_view local = localDe(n.name());
        if (local == "exterior" || local == "interior" || local == "outerBoundaryIs" || local == "innerBoundaryIs")
            ++c.anillos;
        else if (local == "CadastralParcel") ++c.parcelas;
        else if (local == "Building") ++c.edificios;
        else if (local == "OtherConstruction") ++c.construcciones;
        else if (local == "CadastralZoning") ++c.zonas;
        else if (local == "BuildingPart") ++c.partes;
    }
    const bool parcela = c.parcelas > 0, edificio = c.edificios + c.construcciones > 0;
    // Parcels and buildings together give Otro, as neither reading would fit the whole file. Other
    // constructions count as buildings.
    c.tipo = parcela && !edificio ? TipoGml::Parcela : edificio && !parcela ? TipoGml::Edificio : TipoGml::Otro;
    // Zones and parts decide the type just when there is no parcel or building: a building file
    // that also has BuildingPart elements stays Edificio. With both present, zones win over parts.
    if (!parcela && !edificio) {
        if (c.zonas > 0) c.tipo = TipoGml::Zonificacion;
        else if (c.partes > 0) c.tipo = TipoGml::PartesEdificio;
    }
    return c;
}

// The last return takes whatever the tests above let through, so a kind added to TipoGml needs its
// own test here or it gets the parcel message.
std::string mensajeOtroTipo(TipoGml tipo) {
    if (tipo == TipoGml::Zonificacion)
        return "El archivo es una zonificación catastral (CadastralZoning), no una parcela ni un edificio: no se ha "
               "cargado nada.";
    if (tipo == TipoGml::PartesEdificio)
        return "El archivo es un conjunto de partes de edificio (BuildingPart), no una parcela ni un edificio: no se "
               "ha cargado nada.";
    if (tipo == TipoGml::Edificio)
        return "Error. Este archivo es un GML de edificio: ábralo con \"Cargar GML\" en el editor de edificios. "
               "No se ha cargado nada.";
    return "Error. Este archivo es un GML de parcela: ábralo con \"Cargar GML\" en el editor de parcelas. "
           "No se ha cargado nada.";
}

}  // namespace gml
