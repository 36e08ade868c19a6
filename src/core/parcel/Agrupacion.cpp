#include "parcel/Agrupacion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "app/Archivos.h"
#include "app/BloqueTexto.h"
#include "app/Errores.h"
#include "app/Textos.h"
#include "coords/Medidas.h"
#include "coords/Numeros.h"
#include "validacion/Union.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"
#include "xml/PosList.h"
#include "xml/Geometria.h"

namespace gml {

namespace {

const std::string kCancelada = " Se ha cancelado la agrupación.";

// Ends the grouping: its text is shown and nothing is saved.
struct Detencion {
    std::string texto;
};

bool esElemento(pugi::xml_node n, const char* nombre) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), nombre) == 0;
}

pugi::xml_node siguiente(pugi::xml_node n, pugi::xml_node raiz, bool bajar = true) {
    return siguienteNodo(n, raiz, bajar);
}

// Whether `n` lies inside `ancestro`.
bool dentroDe(pugi::xml_node n, pugi::xml_node ancestro) {
    for (n = n.parent(); n; n = n.parent())
        if (n == ancestro) return true;
    return false;
}

// Whether `n` is a member of a collection: "member" of a WFS collection, or
// "gml:featureMember" of a GML one (written as a "member" in the grouping).
bool esMiembro(pugi::xml_node n) { return esElemento(n, "member") || esElemento(n, "gml:featureMember"); }

// The members of a document, in order, in one walk (a member inside another
// travels with it).
std::vector<pugi::xml_node> miembrosDe(pugi::xml_node doc) {
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node n = doc.first_child(); n;) {
        if (esMiembro(n)) {
            r.push_back(n);
            n = siguiente(n, doc, false);
        } else {
            n = siguiente(n, doc);
        }
    }
    return r;
}

// What the grouping uses of one member, found in a single walk over it: the
// first element of each name, and every surface and coordinate list in order.
struct Partes {
    pugi::xml_node parcela, area, inferior, superior, localIdBase, localId, multiSuperficie, punto;
    std::vector<pugi::xml_node> superficies;  // gml:surfaceMember
    // The member's reference: its base:localId, or its localId when it has none.
    pugi::xml_node referencia() const { return localIdBase ? localIdBase : localId; }
};

Partes analiza(pugi::xml_node miembro) {
    Partes p;
    auto primero = [](pugi::xml_node& campo, pugi::xml_node n) {
        if (!campo) campo = n;
    };
    // A surface member inside another travels with it when that one is moved:
    // only the outermost are listed, so no listed node is ever freed by a move.
    pugi::xml_node superficieActual;
    for (pugi::xml_node n = miembro.first_child(); n; n = siguiente(n, miembro)) {
        if (n.type() != pugi::node_element) continue;
        const std::string_view nombre = n.name();
        if (nombre == "gml:surfaceMember") {
            if (!superficieActual || !dentroDe(n, superficieActual)) {
                p.superficies.push_back(n);
                superficieActual = n;
            }
        } else if (nombre == "gml:lowerCorner") primero(p.inferior, n);
        else if (nombre == "gml:upperCorner") primero(p.superior, n);
        else if (nombre == "gml:MultiSurface") primero(p.multiSuperficie, n);
        else if (nombre == "gml:Point") primero(p.punto, n);
        else if (nombre == "cp:CadastralParcel") primero(p.parcela, n);
        else if (nombre == "cp:areaValue") primero(p.area, n);
        else if (nombre == "base:localId") primero(p.localIdBase, n);
        else if (nombre == "localId") primero(p.localId, n);
    }
    return p;
}


// Numbers in the files have a point as decimal separator.
double leeNumero(std::string_view texto) {
    const auto t = valoresPosList(texto);
    if (t.empty()) return 0;
    return MiStrToFloat(t.size() == 1 ? t[0] : texto, '.');
}

std::optional<Punto> leeEsquina(pugi::xml_node esquina) {
    if (!esquina) return std::nullopt;
    const std::string texto = textoNodo(esquina);
    const auto t = valoresPosList(texto);
    if (t.size() < 2) throw ErrorConversion("'" + texto + "' no es una coordenada X Y válida.");
    return Punto{MiStrToFloat(t[0], '.'), MiStrToFloat(t[1], '.')};
}

struct Envolvente {
    bool hay = false;
    Punto inferior, superior;
    void anade(Punto p) { anade(p, p); }
    void anade(Punto bajo, Punto alto) {
        if (!hay) {
            inferior = bajo;
            superior = alto;
            hay = true;
            return;
        }
        if (bajo.x < inferior.x) inferior.x = bajo.x;
        if (bajo.y < inferior.y) inferior.y = bajo.y;
        if (alto.x > superior.x) superior.x = alto.x;
        if (alto.y > superior.y) superior.y = alto.y;
    }
};

// Every position of the member's polygons (their exterior rings, which hold
// the holes).
Envolvente envolventeDeListas(const std::vector<PoligonoGml>& poligonos) {
    Envolvente e;
    for (const PoligonoGml& p : poligonos) {
        if (!p.exterior) continue;
        Lineas X, Y;
        leePosiciones(p.exterior, X, Y);
        for (std::size_t i = 0; i < X.size() && i < Y.size(); ++i)
            e.anade(Punto{MiStrToFloat(X[i], '.'), MiStrToFloat(Y[i], '.')});
    }
    return e;
}

// Refuses a member whose geometry (its polygons) is in a reference system the
// cadastre does not take.
void compruebaSistemas(const std::vector<PoligonoGml>& poligonos) {
    for (const PoligonoGml& p : poligonos)
        if (const std::string_view srs = srsDe(p.nodo); !srs.empty()) codigoSrs(srs);
}

// The member's envelope: its corners where it has them, its coordinates (of
// its polygons) where not.
void anadeEnvolvente(Envolvente& total, const Partes& p, const std::vector<PoligonoGml>& poligonos) {
    std::optional<Punto> bajo = leeEsquina(p.inferior), alto = leeEsquina(p.superior);
    if (!bajo || !alto) {
        const Envolvente propia = envolventeDeListas(poligonos);
        if (propia.hay) {
            if (!bajo) bajo = propia.inferior;
            if (!alto) alto = propia.superior;
        }
    }
    if (bajo && alto) total.anade(*bajo, *alto);
    else if (bajo) total.anade(*bajo);
    else if (alto) total.anade(*alto);
}

// Namespace declarations in scope at `n`, the nearest of each prefix, in the
// order of their names. They point into the document.
using Espacios = std::vector<std::pair<std::string_view, std::string_view>>;
Espacios espaciosDeNombres(pugi::xml_node n) {
    Espacios r;
    auto tiene = [&r](std::string_view nombre) {
        return std::any_of(r.begin(), r.end(), [&](const auto& e) { return e.first == nombre; });
    };
    for (; n && n.type() == pugi::node_element; n = n.parent())
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string_view nombre = a.name();
            if ((nombre == "xmlns" || nombre.starts_with("xmlns:")) && !tiene(nombre)) r.emplace_back(nombre, a.value());
        }
    std::sort(r.begin(), r.end());
    return r;
}

// Where elements are moved to, with the namespaces in scope there (they stay
// the same while elements are added below it).
struct Destino {
    explicit Destino(pugi::xml_node n) : nodo(n), espacios(espaciosDeNombres(n)) {}
    pugi::xml_node nodo;
    Espacios espacios;
};

// Moves an element to the end of `destino`'s children. Coming from another
// document, it keeps the namespaces its prefixes were bound to there: those
// the destination lacks or binds otherwise are declared on the moved element.
pugi::xml_node traslada(pugi::xml_node nodo, const Destino& destino) {
    if (nodo.root() == destino.nodo.root()) return mueveNodo(nodo, destino.nodo);
    const Espacios origen = espaciosDeNombres(nodo.parent());
    pugi::xml_node copia = mueveNodo(nodo, destino.nodo);
    for (const auto& espacio : origen) {
        const auto& [nombre, uri] = espacio;
        const std::string n(nombre);
        if (uri.empty() || copia.attribute(n.c_str())) continue;
        auto it = std::find_if(destino.espacios.begin(), destino.espacios.end(),
                               [&](const auto& e) { return e.first == espacio.first; });
        if (it == destino.espacios.end() || it->second != uri)
            copia.append_attribute(n.c_str()).set_value(std::string(uri).c_str());
    }
    return copia;
}

// A member moved into the grouped collection: a "gml:featureMember" becomes
// a "member" of the collection's own namespace. A default namespace it
// carried from its file goes down to its elements, which may rely on it.
pugi::xml_node trasladaMiembro(pugi::xml_node miembro, const Destino& destino) {
    const bool gml = esElemento(miembro, "gml:featureMember");
    pugi::xml_node copia = traslada(miembro, destino);
    if (!gml) return copia;
    copia.set_name("member");
    if (pugi::xml_attribute defecto = copia.attribute("xmlns")) {
        const std::string uri = defecto.value();
        copia.remove_attribute(defecto);
        for (pugi::xml_node hijo : copia.children())
            if (hijo.type() == pugi::node_element && !hijo.attribute("xmlns"))
                hijo.append_attribute("xmlns").set_value(uri.c_str());
    }
    return copia;
}

// Gives every repeated gml:id below `raiz` (itself included) a suffix "_2", "_3"...
void idsUnicos(pugi::xml_node raiz) {
    std::unordered_set<std::string> vistos;
    for (pugi::xml_node n = raiz; n; n = siguiente(n, raiz)) {
        pugi::xml_attribute a = n.attribute("gml:id");
        if (!a || vistos.insert(a.value()).second) continue;
        const std::string id = a.value();
        for (int k = 2;; ++k) {
            std::string otro = id + "_" + std::to_string(k);
            if (vistos.insert(otro).second) {
                a.set_value(otro.c_str());
                break;
            }
        }
    }
}

std::string quitaPuntoFinal(std::string t) {
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

// The bytes of a file, read to its end at the end of `bloque`: none when it
// cannot be opened. As a stream does, a read that fails keeps what came
// before (a folder reads as empty).
std::optional<std::string_view> leeBytes(const std::string& ruta, BloqueTexto& bloque) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    const std::size_t previsto = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0;
    std::size_t leidos = 0;
    while (true) {
        if (std::max(previsto, leidos) > limiteGml.bytes) {
            ::close(fd);
            throw ErrorArchivo(mensajeLimite(ruta, limiteGml));
        }
        // Room for the rest of the file as it was seen, and one byte to see its end.
        const std::span<char> hueco = bloque.hueco(std::max<std::size_t>(previsto, leidos) - leidos + 1);
        const ssize_t r = ::read(fd, hueco.data(), hueco.size());
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        bloque.usa(static_cast<std::size_t>(r));
        leidos += static_cast<std::size_t>(r);
    }
    ::close(fd);
    return bloque.termina();
}

// Whether the document holds parcels of the old format (CadastralParcels 3.0).
bool esCp3(const pugi::xml_document& doc) {
    Recorrido r(doc);
    for (pugi::xml_node n = r.siguiente(); n; n = r.siguiente())
        if (r.local() == "CadastralParcel")
            return r.espacio() == "urn:x-inspire:specification:gmlas:CadastralParcels:3.0" ||
                   r.espacio() == "http://inspire.ec.europa.eu/schemas/cp/3.0";
    return false;
}

// Whether a text is valid UTF-8 (what the grouped file declares).
bool utf8Valido(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        char32_t v = 0, minimo = 0;
        if ((c & 0xE0) == 0xC0) n = 1, v = c & 0x1F, minimo = 0x80;
        else if ((c & 0xF0) == 0xE0) n = 2, v = c & 0x0F, minimo = 0x800;
        else if ((c & 0xF8) == 0xF0) n = 3, v = c & 0x07, minimo = 0x10000;
        else return false;
        if (t.size() - i <= n) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(t[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            v = (v << 6) | (d & 0x3F);
        }
        if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// A member is checked as the parcel writer checks what it writes: its texts
// and attributes valid UTF-8, its local identifiers of the characters the
// cadastre takes. Otherwise the grouping ends, naming the file.
void compruebaMiembro(pugi::xml_node miembro, const std::string& ruta) {
    for (pugi::xml_node n = miembro; n; n = siguiente(n, miembro)) {
        bool valido = n.type() != pugi::node_pcdata && n.type() != pugi::node_cdata ? utf8Valido(n.name())
                                                                                      : utf8Valido(n.value());
        for (pugi::xml_attribute a : n.attributes()) valido = valido && utf8Valido(a.name()) && utf8Valido(a.value());
        if (!valido) {
            pugi::xml_node e = n.type() == pugi::node_element ? n : n.parent();
            throw Detencion{"Error. El archivo \"" + ruta + "\" tiene texto que no es UTF-8 válido (en un elemento \"" +
                            (utf8Valido(e.name()) ? std::string(e.name()) : std::string("?")) +
                            "\"): el catastro no lo admitiría. Guárdelo con la codificación que declara." +
                            kCancelada};
        }
        if (n.type() != pugi::node_element) continue;
        const std::string_view nombre = n.name();
        if (nombre != "localId" && !nombre.ends_with(":localId")) continue;
        std::string id = textoNodo(n);
        while (!id.empty() && static_cast<unsigned char>(id.back()) <= ' ') id.pop_back();
        std::size_t inicio = 0;
        while (inicio < id.size() && static_cast<unsigned char>(id[inicio]) <= ' ') ++inicio;
        id.erase(0, inicio);
        const bool admitido = std::all_of(id.begin(), id.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                   c == '-';
        });
        if (!admitido)
            throw Detencion{"Error. En el archivo \"" + ruta + "\", el identificador local (localId) \"" + id +
                            "\" tiene caracteres no admitidos: solo letras sin acentos, cifras, \".\", \"_\" y \"-\"." +
                            kCancelada};
    }
}

// The listed files, each read once. From the file system they are all read
// before the question (their zones are seen in these bytes), together in the
// grouping's block, and given back once loaded; another source is asked for
// each file when its turn comes.
class Listado {
public:
    Listado(const Agrupacion& a, BloqueTexto& bloque) : a_(a), bloque_(bloque) {
        if (a_.leeArchivo) return;
        textos_.reserve(a_.archivos.size());
        for (const std::string& ruta : a_.archivos) textos_.push_back(leeBytes(ruta, bloque));
    }

    // The refusal of files of different zones, if they are.
    std::optional<std::string> husosDistintos() const {
        return a_.leeArchivo ? gml::husosDistintos(a_.archivos) : gml::husosDistintos(a_.archivos, textos_);
    }

    // Reads file `k` into the document; a file that cannot be read or is not
    // well-formed ends the grouping.
    void lee(std::size_t k) {
        pugi::xml_document& doc = a_.XMLCarga;
        const std::string& ruta = a_.archivos[k];
        std::string bytes;
        std::string_view texto;
        try {
            if (a_.leeArchivo) texto = bytes = a_.leeArchivo(ruta);
            else if (textos_[k]) texto = *textos_[k];
            else throw Error("");
        } catch (const Error&) {
            doc.reset();
            throw Detencion{"Error. No se puede abrir el archivo \"" + ruta +
                            "\". Compruebe que existe y que se puede leer." + kCancelada};
        }
        try {
            cargaDocumentoTexto(doc, texto, ruta);
        } catch (const Error& e) {
            throw Detencion{"Error. " + quitaPuntoFinal(e.what()) + "." + kCancelada};
        }
        // The document holds its own copy: the file's bytes are not read again.
        if (!a_.leeArchivo) bloque_.sueltaHasta(texto);
        if (esCp3(doc)) {
            doc.reset();
            throw Detencion{"Error. El archivo \"" + ruta +
                            "\" es de parcelas en el formato antiguo (CP 3.0), que la agrupación no toma: conviértalo "
                            "antes al formato actual (CP 4.0) y agrupe el archivo convertido." + kCancelada};
        }
    }

private:
    const Agrupacion& a_;
    BloqueTexto& bloque_;
    std::vector<std::optional<std::string_view>> textos_;  // none: the file could not be opened
};

// Tells how the grouping goes before file `k` is read; the user may cancel
// there, and the grouping then ends with nothing saved.
void avanza(Prompts& prompts, const std::string& ruta, std::size_t k, std::size_t n) {
    const std::string nombre = std::filesystem::u8path(ruta).filename().string();
    if (!prompts.progreso("Agrupando el archivo \"" + nombre + "\" (" + std::to_string(k + 1) + " de " +
                              std::to_string(n) + ")…",
                          static_cast<double>(k) / static_cast<double>(n)))
        throw Cancelado();
}

std::string sinParcelas(const std::string& ruta) {
    return "Error. El archivo \"" + ruta +
           "\" no contiene ninguna parcela (elemento \"member\" con \"cp:CadastralParcel\")." + kCancelada;
}

// The positions of a ring as points (a point is the decimal separator).
std::vector<Punto> puntosAnillo(pugi::xml_node borde) {
    Lineas X, Y;
    leePosiciones(borde, X, Y);
    std::vector<Punto> p;
    p.reserve(X.size());
    for (std::size_t i = 0; i < X.size() && i < Y.size(); ++i) p.push_back({MiStrToFloat(X[i], '.'), MiStrToFloat(Y[i], '.')});
    return p;
}

std::string textoPosiciones(const std::vector<Punto>& p) {
    std::string t;
    for (const Punto& v : p) {
        if (!t.empty()) t += ' ';
        t += textoNumeroPunto(v.x);
        t += ' ';
        t += textoNumeroPunto(v.y);
    }
    return t;
}

// Writes `puntos` as the ring of `borde` (a gml:exterior or gml:interior):
// one position list, with the attributes the ring's list had (its count
// brought up to date).
void ponAnillo(pugi::xml_node borde, const std::vector<Punto>& puntos) {
    pugi::xml_node anillo = borde.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!anillo) anillo = borde.append_child("gml:LinearRing");
    const std::string_view nombre = anillo.name();
    const std::string prefijo(nombre.substr(0, nombre.find(':') == std::string_view::npos ? 0 : nombre.find(':') + 1));
    std::vector<std::pair<std::string, std::string>> atributos;
    if (pugi::xml_node lista = buscaGml(anillo, "posList"))
        for (pugi::xml_attribute a : lista.attributes()) atributos.emplace_back(a.name(), a.value());
    while (anillo.first_child()) anillo.remove_child(anillo.first_child());
    pugi::xml_node lista = anillo.append_child((prefijo + "posList").c_str());
    for (const auto& [n, v] : atributos)
        lista.append_attribute(n.c_str()).set_value(n == "count" ? std::to_string(puntos.size()).c_str() : v.c_str());
    ponTexto(lista, textoPosiciones(puntos));
}

// A surface member for a piece of the union, shaped as `modelo` (a surface
// member the piece was made of): its first polygon with the piece's rings.
pugi::xml_node superficiePieza(pugi::xml_node multi, pugi::xml_node modelo, const PiezaUnion& pieza,
                               const std::string& id) {
    pugi::xml_node nuevo = multi.append_copy(modelo);
    std::vector<PoligonoGml> poligonos = poligonosDe(nuevo);
    for (std::size_t i = 1; i < poligonos.size(); ++i) poligonos[i].nodo.parent().remove_child(poligonos[i].nodo);
    const PoligonoGml& p = poligonos.front();
    for (pugi::xml_node hueco : p.interiores) hueco.parent().remove_child(hueco);
    ponAnillo(p.exterior, pieza.exterior);
    const std::string_view nombre = p.exterior.name();
    const std::string prefijo(nombre.substr(0, nombre.find(':') == std::string_view::npos ? 0 : nombre.find(':') + 1));
    pugi::xml_node ultimo = p.exterior;
    for (const std::vector<Punto>& hueco : pieza.huecos) {
        pugi::xml_node padre = p.nodo;
        pugi::xml_node interior = padre.insert_copy_after(p.exterior, ultimo);
        interior.set_name((prefijo + "interior").c_str());
        ponAnillo(interior, hueco);
        ultimo = interior;
    }
    if (pugi::xml_node s = buscaNodo("gml:Surface", nuevo)) ponAtributo(s, "gml:id", id);
    return nuevo;
}

// Dissolves the surfaces of the one parcel (those of `multi`, each with the
// file it came from) that share a side or overlap. Overlaps are named with
// their area among `avisos`; a union that cannot be made leaves the surfaces
// as they are and says so there, as an error. None when there was nothing to
// join or it could not be made.
std::optional<ResultadoUnion> disuelve(pugi::xml_node multi,
                                       const std::vector<std::pair<pugi::xml_node, std::string>>& origenes,
                                       std::vector<Hallazgo>& avisos, const std::function<std::string(int)>& nuevoId) {
    std::vector<SuperficieUnion> entradas;
    std::vector<std::size_t> deSuperficie;  // the surface member of each polygon
    std::vector<std::size_t> poligonosPorSuperficie(origenes.size(), 0);
    try {
        for (std::size_t k = 0; k < origenes.size(); ++k)
            for (const PoligonoGml& p : poligonosDe(origenes[k].first)) {
                if (!p.exterior) continue;
                SuperficieUnion s;
                s.exterior = puntosAnillo(p.exterior);
                for (pugi::xml_node hueco : p.interiores) s.huecos.push_back(puntosAnillo(hueco));
                entradas.push_back(std::move(s));
                deSuperficie.push_back(k);
                ++poligonosPorSuperficie[k];
            }
    } catch (const Error&) {
        return std::nullopt;  // the validator names what cannot be read
    }
    if (entradas.size() < 2) return std::nullopt;
    std::optional<ResultadoUnion> r;
    try {
        r = uneSuperficies(entradas);
    } catch (const Error& e) {
        Hallazgo h;
        h.lugar.etiqueta = "Parcela agrupada";
        h.mensaje = std::string("No se ha podido comprobar si las superficies de las parcelas se tocan o se solapan: ") +
                    e.what();
        avisos.push_back(h);
        return std::nullopt;
    }
    if (!r) {
        Hallazgo h;
        h.lugar.etiqueta = "Parcela agrupada";
        h.mensaje = "No se ha podido comprobar si las superficies de las parcelas se tocan o se solapan: GEOS no ha "
                    "podido unirlas (¿alguna no es una superficie válida?). No se da por buena sin comprobarla.";
        avisos.push_back(h);
        return std::nullopt;
    }
    for (const SolapeUnion& s : r->solapes) {
        const std::string area = redondeaCadena(textoNumeroPunto(s.area), 4);
        if (MiStrToFloat(area, '.') <= 0) continue;
        Hallazgo h;
        h.lugar.etiqueta = "Parcela agrupada";
        h.gravedad = Gravedad::Aviso;
        h.mensaje = "Las superficies de " + origenes[deSuperficie[static_cast<std::size_t>(s.a)]].second + " y de " +
                    origenes[deSuperficie[static_cast<std::size_t>(s.b)]].second + " se solapan en " +
                    area + " m²: en la parcela agrupada esa superficie cuenta una sola vez.";
        avisos.push_back(h);
    }
    if (!r->disuelto) return r;
    // The surfaces rebuilt from the pieces, in order: a piece that is one
    // surface member as it came stays that member.
    std::vector<pugi::xml_node> lista;
    std::vector<bool> quedan(origenes.size(), false);
    int numero = 1;
    for (const PiezaUnion& pieza : r->piezas) {
        if (pieza.origen.empty()) continue;
        const std::size_t k = deSuperficie[static_cast<std::size_t>(pieza.origen.front())];
        if (pieza.origen.size() == 1 && poligonosPorSuperficie[k] == 1) {
            quedan[k] = true;
            lista.push_back(origenes[k].first);
        } else {
            lista.push_back(superficiePieza(multi, origenes[k].first, pieza, nuevoId(numero++)));
        }
    }
    for (std::size_t k = 0; k < origenes.size(); ++k)
        if (!quedan[k]) multi.remove_child(origenes[k].first);
    for (pugi::xml_node n : lista) multi.append_move(n);
    return r;
}

// One parcel made of the surfaces of every member. False when the user did not
// give a valid reference (the cancel mark).
bool unaParcela(const Agrupacion& a, Listado& listado, pugi::xml_node coleccion, Prompts& prompts,
                std::vector<Hallazgo>& avisos, std::string& nombre) {
    const std::optional<std::string> referencia = a.pideReferencia ? a.pideReferencia() : std::nullopt;
    if (!referencia) {
        prompts.message("Se ha cancelado la agrupación. No se ha realizado ninguna acción.");
        return false;
    }
    if (referencia->empty()) {
        prompts.message("Error. No ha rellenado ningún nombre/referencia");
        return false;
    }
    if (!compruebaCaracteres(*referencia)) {
        prompts.message(textos::caracteresReferencia);
        return false;
    }
    const std::string& R = *referencia;
    nombre = R + ".gml";

    double suma = 0;
    Envolvente envolvente;
    std::string r;  // reference of the member being read
    pugi::xml_node base;
    std::optional<Destino> multiBase;
    const Destino destinoColeccion(coleccion);
    Partes partesBase;
    std::unordered_set<std::string> idsSuperficie;
    std::vector<std::pair<pugi::xml_node, std::string>> origenes;  // each surface moved, and where it came from
    auto idSuperficie = [&](int numero) {
        std::string id;
        do id = "Surface_ES.LOCAL.CP." + std::to_string(numero++) + r;
        while (!idsSuperficie.insert(id).second);
        return id;
    };

    for (std::size_t k = 0; k < a.archivos.size(); ++k) {
        const std::string& ruta = a.archivos[k];
        avanza(prompts, ruta, k, a.archivos.size());
        listado.lee(k);
        const std::vector<pugi::xml_node> miembros = miembrosDe(a.XMLCarga);
        if (miembros.empty()) {
            if (k == 0)
                throw Detencion{"Error. El archivo \"" + ruta +
                                "\" no contiene ninguna parcela (elemento \"member\"), así que no hay base sobre la "
                                "que agrupar." + kCancelada};
            throw Detencion{"Error. El archivo \"" + ruta + "\" no contiene ninguna parcela (elemento \"member\")." +
                            kCancelada};
        }
        for (pugi::xml_node m : miembros) compruebaMiembro(m, ruta);
        try {
            for (pugi::xml_node m : miembros) {
                if (!base) {
                    // The first member of the first file is the one parcel of the output.
                    base = trasladaMiembro(m, destinoColeccion);
                    partesBase = analiza(base);
                    if (!partesBase.multiSuperficie)
                        throw Detencion{"Error. La primera parcela del archivo \"" + ruta +
                                        "\" no tiene geometría (elemento \"gml:MultiSurface\"), así que no hay base "
                                        "sobre la que agrupar." + kCancelada};
                    multiBase.emplace(partesBase.multiSuperficie);
                    m = base;
                }
                const Partes p = m == base ? partesBase : analiza(m);
                const std::vector<PoligonoGml> poligonos = poligonosDe(m);
                compruebaSistemas(poligonos);
                if (p.area) suma += leeNumero(textoNodo(p.area));
                anadeEnvolvente(envolvente, p, poligonos);
                if (pugi::xml_node n = p.referencia()) r = textoNodo(n);
                int i = 0;
                const std::string nombre = std::filesystem::path(ruta).filename().string() + (r.empty() ? "" : " (" + r + ")");
                for (pugi::xml_node superficie : p.superficies) {
                    ++i;
                    if (pugi::xml_node s = buscaNodo("gml:Surface", superficie))
                        ponAtributo(s, "gml:id", idSuperficie(i + 1));
                    origenes.push_back({traslada(superficie, *multiBase), nombre});
                }
            }
        } catch (const ErrorConversion& e) {
            throw Detencion{"Error. En el archivo \"" + ruta + "\": " + e.what() + kCancelada};
        } catch (const ErrorArchivo& e) {
            throw Detencion{"En el archivo \"" + ruta + "\": " + quitaPuntoFinal(e.what()) + "." + kCancelada};
        }
    }

    // Surfaces that share a side or overlap become one; the area is then
    // that of the result, as "Cal. Área" writes an area.
    const std::optional<ResultadoUnion> union_ = disuelve(multiBase->nodo, origenes, avisos, [&](int k) {
        std::string id;
        do id = "Surface_ES.LOCAL.CP." + std::to_string(k++) + R;
        while (!idsSuperficie.insert(id).second);
        return id;
    });
    if (partesBase.area)
        ponTexto(partesBase.area, union_ && union_->disuelto ? redondeaCadena(textoNumeroPunto(union_->area), 4)
                                                             : textoNumeroPunto(suma));
    if (envolvente.hay) {
        const Punto& lo = envolvente.inferior;
        const Punto& hi = envolvente.superior;
        if (partesBase.inferior) ponTexto(partesBase.inferior, textoNumeroPunto(lo.x) + " " + textoNumeroPunto(lo.y));
        if (partesBase.superior) ponTexto(partesBase.superior, textoNumeroPunto(hi.x) + " " + textoNumeroPunto(hi.y));
        // The centre of the envelope, or a point inside the parcel when it falls outside.
        Punto centro{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
        if (union_) centro = puntoEnUnion(*union_, centro);
        if (pugi::xml_node pos = buscaNodo("gml:pos", partesBase.punto))
            ponTexto(pos, textoNumeroPunto(centro.x) + " " + textoNumeroPunto(centro.y));
    }
    if (pugi::xml_node n = partesBase.referencia()) ponTexto(n, R);
    if (partesBase.parcela) ponAtributo(partesBase.parcela, "gml:id", "ES.LOCAL.CP." + R);
    if (multiBase) ponAtributo(multiBase->nodo, "gml:id", "Multisurface_ES.LOCAL.CP." + R);
    if (partesBase.punto) ponAtributo(partesBase.punto, "gml:id", "ReferencePoint_ES.LOCAL.CP." + R);
    idsUnicos(base);
    return true;
}

// The collection's members as they will be saved: each is checked and
// written out where it will stand, then taken out again, so that the grouped
// document is never whole in memory. Their text goes into the grouping's block.
struct Miembros {
    explicit Miembros(BloqueTexto& b) : bloque(b) {}
    BloqueTexto& bloque;
    ValidacionPorPartes validacion;
    std::vector<std::string_view> texto;  // in order, each run that lies in one piece
    int cuenta = 0;

    void anade(pugi::xml_node miembro) {
        validacion.anade(miembro);
        anadeTextoNodo(miembro, [this](std::string_view trozo) { bloque.sigue(trozo); });
        const std::string_view escrito = bloque.termina();
        if (!texto.empty() && texto.back().data() + texto.back().size() == escrito.data())
            texto.back() = std::string_view(texto.back().data(), texto.back().size() + escrito.size());
        else
            texto.push_back(escrito);
        ++cuenta;
    }
};

// Every parcel member of every file, unchanged. False when a reference repeats.
bool variasParcelas(const Agrupacion& a, Listado& listado, pugi::xml_node coleccion, Prompts& prompts,
                    Miembros& salida) {
    bool sinRepetidas = true;
    std::unordered_map<std::string, int> vistas;  // references taken, and how many times
    const Destino destino(coleccion);
    // What the template holds comes first.
    salida.validacion.anade(coleccion);
    for (std::size_t k = 0; k < a.archivos.size(); ++k) {
        const std::string& ruta = a.archivos[k];
        avanza(prompts, ruta, k, a.archivos.size());
        listado.lee(k);
        int parcelas = 0;
        for (pugi::xml_node m : miembrosDe(a.XMLCarga)) {
            const Partes p = analiza(m);
            if (!p.parcela) continue;
            compruebaMiembro(m, ruta);
            try {
                compruebaSistemas(poligonosDe(m));
            } catch (const ErrorArchivo& e) {
                throw Detencion{"En el archivo \"" + ruta + "\": " + quitaPuntoFinal(e.what()) + "." + kCancelada};
            }
            if (pugi::xml_node n = p.referencia()) {
                const std::string ref = textoNodo(n);
                int& veces = vistas[ref];
                for (int i = 0; i < veces; ++i)
                    prompts.message("Error. Referencia catastral " + ref +
                                    " repetida. No puede estar la misma referencia varias veces en el mismo GML.");
                if (veces > 0) sinRepetidas = false;
                ++veces;
            }
            const pugi::xml_node copia = trasladaMiembro(m, destino);
            salida.anade(copia);
            coleccion.remove_child(copia);
            ++parcelas;
        }
        if (parcelas == 0) throw Detencion{sinParcelas(ruta)};
    }
    return sinRepetidas;
}

// Builds the grouped document and saves it; true when a file was written.
bool agrupaYGuarda(const Agrupacion& a, pugi::xml_node coleccion, Prompts& prompts) {
    BloqueTexto bloque;
    Listado listado(a, bloque);
    if (const auto distintos = listado.husosDistintos()) {
        prompts.message(*distintos + kCancelada);
        return false;
    }
    const std::optional<bool> respuesta = prompts.confirmOrCancel("¿Los GML que va a agrupar forman UNA ÚNICA PARCELA?");
    if (!respuesta) return false;  // the user backed out of the question
    const bool unica = *respuesta;
    Miembros miembros(bloque);
    std::vector<Hallazgo> avisos;  // what joining the surfaces found, for the report
    // The save dialog proposes the grouped parcel's reference, or a name of its own.
    Dialogo dialogo = a.SDArchivoGML;
    std::string nombre = "agrupacion.gml";
    try {
        if (!(unica ? unaParcela(a, listado, coleccion, prompts, avisos, nombre)
                    : variasParcelas(a, listado, coleccion, prompts, miembros)))
            return false;
    } catch (const Detencion& d) {
        prompts.message(d.texto);
        return false;
    }
    // The collection says how many members it returns: those in the document
    // (the template's, and the one parcel) and those written apart.
    int cuenta = miembros.cuenta;
    for (pugi::xml_node n : coleccion.children())
        if (esElemento(n, "member")) ++cuenta;
    ponAtributo(coleccion, "numberMatched", std::to_string(cuenta));
    ponAtributo(coleccion, "numberReturned", std::to_string(cuenta));

    InformeValidacion informe = unica ? validaDocumento(a.XMLMultiple, false) : miembros.validacion.termina();
    informe.hallazgos.insert(informe.hallazgos.begin(), avisos.begin(), avisos.end());
    if (!prompts.revisaHallazgos(informe)) return false;
    if (dialogo.nombre.empty()) dialogo.nombre = nombre;
    const std::optional<std::string> ruta = prompts.chooseSaveFile(dialogo);
    if (!ruta) return false;
    guardaDocumentoConHijos(a.XMLMultiple, *ruta, coleccion, miembros.texto);
    return true;
}

void recargaPlantilla(const Agrupacion& a) {
    a.XMLMultiple.reset();
    cargaPlantilla(a.XMLMultiple, plantillaMultiple, a.carpetaPlantilla);
}

}  // namespace

bool agrupaGML(const Agrupacion& a, Prompts& prompts) {
    if (a.archivos.size() < 2) {
        prompts.message(
            "Error. Debe haber más de un archivo GML en la columna de la derecha para poder agruparlos.");
        return false;
    }
    const pugi::xml_node coleccion = buscaNodo("FeatureCollection", a.XMLMultiple);
    if (!coleccion) {
        prompts.message("Error. No se ha podido encontrar la base para unir los GMLs");
        return false;
    }
    // Whatever happens, the next grouping starts from the bare template.
    bool escrito = false;
    try {
        escrito = agrupaYGuarda(a, coleccion, prompts);
    } catch (...) {
        try {
            recargaPlantilla(a);
        } catch (const Error&) {
        }
        throw;
    }
    recargaPlantilla(a);
    return escrito;
}

}  // namespace gml
