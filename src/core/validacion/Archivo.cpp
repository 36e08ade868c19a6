// GML files: their geometry as the validator's model, their identifiers and
// reference systems, and the whole check of one or several files.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/Archivos.h"
#include "app/Errores.h"
#include "validacion/Esquemas.h"
#include "validacion/Modelo.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"
#include "xml/PosList.h"

namespace gml::validacion {

namespace {

std::string_view local(pugi::xml_node n) {
    std::string_view s = n.name();
    const auto dos = s.find(':');
    return dos == std::string_view::npos ? s : s.substr(dos + 1);
}

bool es(pugi::xml_node n, std::string_view nombreLocal) {
    return n.type() == pugi::node_element && local(n) == nombreLocal;
}

// The first element below `n` with that local name.
pugi::xml_node primero(pugi::xml_node n, std::string_view nombreLocal) {
    Recorrido r(n);
    for (pugi::xml_node x = r.siguiente(); x; x = r.siguiente())
        if (r.local() == nombreLocal) return x;
    return {};
}

std::string textoDe(pugi::xml_node n) { return textoNodo(n); }

std::string recorta(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return std::string(s);
}

std::optional<double> leeDoble(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || fin != t.data() + t.size()) return std::nullopt;
    return v;
}

// Line numbers of the text the document was read from.
class NumerosDeLinea {
public:
    explicit NumerosDeLinea(const std::string* texto) : texto_(texto) {
        if (texto_)
            for (std::size_t i = 0; i < texto_->size(); ++i)
                if ((*texto_)[i] == '\n') saltos_.push_back(i);
    }
    int de(pugi::xml_node n) const {
        if (!texto_ || n.offset_debug() < 0) return 0;
        const auto off = static_cast<std::size_t>(n.offset_debug());
        return static_cast<int>(std::lower_bound(saltos_.begin(), saltos_.end(), off) - saltos_.begin()) + 1;
    }
    std::string etiqueta(pugi::xml_node n) const {
        const int l = de(n);
        return std::string(n.name()) + (l > 0 ? " (línea " + std::to_string(l) + ")" : "");
    }

private:
    const std::string* texto_;
    std::vector<std::size_t> saltos_;
};

struct Lector {
    Modelo& m;
    InformeValidacion& inf;
    const NumerosDeLinea& lineas;

    int dimension(pugi::xml_node lista) const {
        for (pugi::xml_node n = lista; n; n = n.parent()) {
            const std::string_view d = n.attribute("srsDimension").value();
            int v = 0;
            if (!d.empty() && std::from_chars(d.data(), d.data() + d.size(), v).ec == std::errc() && v >= 2) return v;
        }
        return 2;
    }

    // The ring's positions, as the readers take them (posList, or pos elements).
    bool leeAnillo(pugi::xml_node borde, Anillo& a) {
        Lineas x, y;
        try {
            leePosiciones(borde, x, y);
        } catch (const Error& e) {
            anade(inf, Gravedad::Error, lugarDe(a, -1, m.archivo), e.what());
            return false;
        }
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
            const auto vx = leeDoble(x[i]), vy = leeDoble(y[i]);
            if (!vx || !vy) {
                anade(inf, Gravedad::Error, lugarDe(a, static_cast<int>(i), m.archivo),
                      "La coordenada \"" + std::string(vx ? y[i] : x[i]) + "\" no es un número.");
                return false;
            }
            a.puntos.push_back({*vx, *vy});
        }
        if (x.size() != y.size())
            anade(inf, Gravedad::Error, lugarDe(a, -1, m.archivo), "La lista de coordenadas tiene un valor suelto al final.");
        return true;
    }

    void leePoligono(const PoligonoGml& pol, Elemento& e, int numero, int total) {
        Poligono p;
        p.piscina = e.clase == Elemento::Piscina;
        const std::string base = e.etiqueta + (total > 1 ? ", superficie " + std::to_string(numero) : "");
        p.exterior.construccion = e.construccion;
        p.exterior.etiqueta = base + ", anillo exterior";
        // A ring that could not be read has its finding already; an empty or
        // missing one is an error here (a surface without coordinates is no
        // surface, never a pass).
        bool leido = true;
        if (!pol.exterior) {
            leido = false;
            anade(inf, Gravedad::Error, lugarDe(p.exterior, -1, m.archivo),
                  "La superficie no tiene anillo exterior (gml:exterior).");
        } else if (!leeAnillo(pol.exterior, p.exterior)) {
            leido = false;
            p.exterior.puntos.clear();
        } else if (p.exterior.puntos.empty()) {
            leido = false;
            anade(inf, Gravedad::Error, lugarDe(p.exterior, -1, m.archivo),
                  "El anillo exterior no tiene ninguna coordenada (su lista de posiciones está vacía).");
        }
        int i = 0;
        for (pugi::xml_node borde : pol.interiores) {
            Anillo a;
            a.construccion = e.construccion;
            a.indice = ++i;
            a.etiqueta = base + ", anillo interior " + std::to_string(i);
            if (!leeAnillo(borde, a)) continue;
            if (a.puntos.empty()) {
                anade(inf, Gravedad::Error, lugarDe(a, -1, m.archivo),
                      "El anillo interior no tiene ninguna coordenada (su lista de posiciones está vacía).");
                continue;
            }
            p.interiores.push_back(std::move(a));
        }
        if (!leido) return;
        e.poligonos.push_back(std::move(p));
    }

    void leeElemento(pugi::xml_node f, Elemento::Clase clase, int indice, bool completo) {
        Elemento e;
        e.clase = clase;
        e.construccion = indice;
        pugi::xml_node id = primero(f, "inspireId");
        pugi::xml_node localId = primero(id ? id : f, "localId");
        const std::string ref = localId ? recorta(textoDe(localId)) : std::string(f.attribute("gml:id").value());
        const char* nombre = clase == Elemento::Parcela ? "Parcela" : clase == Elemento::Edificio ? "Edificio" : "Piscina";
        e.etiqueta = std::string(nombre) + " " + ref;

        const std::vector<PoligonoGml> poligonos = poligonosDe(f);
        for (std::size_t i = 0; i < poligonos.size(); ++i)
            leePoligono(poligonos[i], e, static_cast<int>(i) + 1, static_cast<int>(poligonos.size()));

        if (completo) {
            if (clase == Elemento::Parcela) {
                if (pugi::xml_node area = primero(f, "areaValue")) {
                    if (auto v = leeDoble(recorta(textoDe(area)))) e.superficie = *v;
                    else
                        anade(inf, Gravedad::Error, lugar(e), "La superficie \"" + recorta(textoDe(area)) + "\" no es un número.");
                }
                if (pugi::xml_node ref = primero(f, "referencePoint"))
                    if (pugi::xml_node pos = primero(ref, "pos")) {
                        const auto v = valoresPosList(textoDe(pos));
                        if (v.size() >= 2)
                            if (auto x = leeDoble(v[0]), y = leeDoble(v[1]); x && y) e.referencia = Vertice{*x, *y};
                    }
            }
            compruebaIdentificador(f, id, e);
        }
        m.elementos.push_back(std::move(e));
    }

    Lugar lugar(const Elemento& e) const {
        Lugar l;
        l.archivo = m.archivo;
        l.construccion = e.construccion;
        l.etiqueta = e.etiqueta;
        return l;
    }

    // The namespace and the local identifier of a feature.
    void compruebaIdentificador(pugi::xml_node f, pugi::xml_node id, const Elemento& e) {
        const bool parcela = e.clase == Elemento::Parcela;
        const char* oficial = parcela ? "ES.SDGC.CP" : "ES.SDGC.BU";
        const char* otra = parcela ? "ES.LOCAL.CP" : "ES.LOCAL.BU";
        pugi::xml_node ns = primero(id ? id : f, "namespace");
        const std::string texto = ns ? recorta(textoDe(ns)) : "";
        if (!ns)
            anade(inf, Gravedad::Error, lugar(e),
                  std::string("Falta el espacio de nombres del identificador (namespace): debe ser ") + oficial + " o " +
                      otra + ".");
        else if (texto != oficial && texto != otra)
            anade(inf, Gravedad::Error, lugar(e),
                  "El espacio de nombres \"" + texto + "\" no vale para " + (parcela ? "una parcela" : "un edificio") +
                      ": debe ser " + oficial + " o " + otra + ".");
        pugi::xml_node localId = primero(id ? id : f, "localId");
        const std::string ref = localId ? recorta(textoDe(localId)) : "";
        if (ref.empty()) {
            anade(inf, Gravedad::Error, lugar(e), "El identificador local (localId) está vacío o falta.");
            return;
        }
        for (unsigned char c : ref)
            if (!std::isalnum(c) || c >= 0x80) {
                if (c == '.' || c == '_' || c == '-') continue;
                anade(inf, Gravedad::Error, lugar(e),
                      "El identificador local \"" + ref +
                          "\" tiene caracteres no admitidos: solo letras sin acentos, cifras, \".\", \"_\" y \"-\".");
                break;
            }
    }
};

// The reference systems named in a document (srsName), each code with the
// first element that names it, in the order they appear.
class Sistemas {
public:
    void mira(pugi::xml_node n, const NumerosDeLinea& lineas) {
        pugi::xml_attribute s = n.attribute("srsName");
        if (!s) return;
        // A run of elements naming the same system is counted once.
        if (hayAnterior_ && anterior_ == s.value()) return;
        anterior_ = s.value();
        hayAnterior_ = true;
        std::string codigo = epsgDeSrs(s.value());
        if (std::none_of(vistos_.begin(), vistos_.end(), [&](const Visto& v) { return v.codigo == codigo; }))
            vistos_.push_back({std::move(codigo), s.value(), lineas.etiqueta(n)});
    }

    // Codes the cadastre does not take, and more than one code; the model takes the first.
    void informa(Modelo& m, InformeValidacion& inf, const Lugar& general) const {
        for (const Visto& v : vistos_) {
            if (husoDeEpsg(v.codigo) != 0) continue;
            Lugar l = general;
            l.etiqueta = v.etiqueta;
            anade(inf, Gravedad::Error, l,
                  "El sistema de referencia \"" + v.srsName +
                      "\" no es ninguno de los husos 28 a 31 que admite el catastro (EPSG 25829, 25830, 25831 o 32628).");
        }
        if (vistos_.size() > 1) {
            std::string lista;
            for (const Visto& v : vistos_) lista += (lista.empty() ? "" : ", ") + std::string("EPSG ") + v.codigo + " en " + v.etiqueta;
            anade(inf, Gravedad::Error, general,
                  "Las geometrías del archivo no están todas en el mismo sistema de referencia: " + lista +
                      ". Todas deben estar en el mismo huso.");
        }
        if (!vistos_.empty()) {
            m.epsg = vistos_.front().codigo;
            m.huso = vistos_.size() == 1 ? husoDeEpsg(m.epsg) : 0;
        }
    }

private:
    struct Visto {
        std::string codigo, srsName, etiqueta;
    };
    std::vector<Visto> vistos_;
    std::string anterior_;  // the last srsName, already counted
    bool hayAnterior_ = false;
};

// Every element of `parte`, itself first, then those below it in document order.
// `f(n)` says whether to go into n's elements.
template <class F>
void recorreElementos(pugi::xml_node parte, F&& f) {
    if (parte.type() == pugi::node_element && !f(parte)) return;
    Recorrido r(parte);
    for (pugi::xml_node n = r.siguiente(); n;) n = r.siguiente(f(n));
}

// The features (parcels, buildings, pools) of `parte`, read into the model in
// document order; `indice` counts them.
void leeElementos(pugi::xml_node parte, Lector& lector, int& indice, bool completo) {
    recorreElementos(parte, [&](pugi::xml_node n) {
        const std::string_view l = local(n);
        const bool parcela = l == "CadastralParcel", edificio = l == "Building", piscina = l == "OtherConstruction";
        if (!(parcela || edificio || piscina)) return true;
        lector.leeElemento(n, parcela ? Elemento::Parcela : edificio ? Elemento::Edificio : Elemento::Piscina, indice++,
                           completo);
        return false;  // nothing inside a feature is another one
    });
}

// Every gml:id of the document once, and the reference systems agree.
void compruebaDocumento(const pugi::xml_document& doc, const NumerosDeLinea& lineas, Modelo& m, InformeValidacion& inf,
                        bool completo) {
    Lugar general;
    general.archivo = m.archivo;
    std::unordered_map<std::string, std::vector<pugi::xml_node>> ids;
    std::vector<std::string> ordenIds;
    Sistemas sistemas;
    pugi::xml_node raiz = doc.document_element();
    recorreElementos(doc, [&](pugi::xml_node n) {
        if (pugi::xml_attribute a = n.attribute("gml:id"); a && completo) {
            auto& v = ids[a.value()];
            if (v.empty()) ordenIds.push_back(a.value());
            v.push_back(n);
        }
        sistemas.mira(n, lineas);
        return true;
    });
    for (const std::string& id : ordenIds) {
        const auto& v = ids[id];
        if (v.size() < 2) continue;
        std::string donde;
        for (pugi::xml_node n : v) donde += (donde.empty() ? "" : ", ") + lineas.etiqueta(n);
        Lugar l = general;
        l.etiqueta = "gml:id \"" + id + "\"";
        anade(inf, Gravedad::Error, l,
              "El identificador gml:id \"" + id + "\" se repite " + std::to_string(v.size()) + " veces (" + donde +
                  "). Cada gml:id debe ser único en el archivo.");
    }
    sistemas.informa(m, inf, general);

    if (!completo || !raiz) return;
    if (!raiz.attribute("xmlns:xlink")) {
        Lugar l = general;
        l.etiqueta = lineas.etiqueta(raiz);
        anade(inf, Gravedad::Error, l,
              "Falta la declaración xmlns:xlink en el elemento raíz (xmlns:xlink=\"http://www.w3.org/1999/xlink\").");
    }
    int miembros = 0;
    for (pugi::xml_node n : raiz.children())
        if (es(n, "member")) ++miembros;
    for (const char* atributo : {"numberMatched", "numberReturned"}) {
        pugi::xml_attribute a = raiz.attribute(atributo);
        if (!a) continue;
        const std::string v = a.value();
        if (v == std::to_string(miembros) || (v == "unknown" && std::strcmp(atributo, "numberMatched") == 0)) continue;
        Lugar l = general;
        l.etiqueta = lineas.etiqueta(raiz);
        anade(inf, Gravedad::Error, l,
              std::string(atributo) + " dice \"" + v + "\" pero el archivo tiene " + std::to_string(miembros) +
                  " miembros (member).");
    }
}

// The model and every check but the schemas.
void validaArbol(const pugi::xml_document& doc, const std::string* texto, Modelo& m, InformeValidacion& inf,
                 bool completo) {
    const NumerosDeLinea lineas(texto);
    m.exigeCierre = true;
    m.orientacion = completo;
    compruebaDocumento(doc, lineas, m, inf, completo);
    Lector lector{m, inf, lineas};
    int indice = 0;
    leeElementos(doc, lector, indice, completo);
    if (indice == 0 && completo) {
        Lugar l;
        l.archivo = m.archivo;
        anade(inf, Gravedad::Error, l, "El archivo no tiene ninguna parcela ni ningún edificio.");
    }
    compruebaGeometria(m, inf);
    compruebaPlausibilidad(m, inf);
}

std::string nombreArchivo(const std::string& ruta) { return std::filesystem::path(ruta).filename().string(); }

// The namespace URI of the root element and every namespace declared on it.
std::pair<std::string, std::set<std::string>> espacios(pugi::xml_node raiz) {
    std::set<std::string> todos;
    std::string prefijo;
    const std::string_view nombre = raiz.name();
    if (auto dos = nombre.find(':'); dos != std::string_view::npos) prefijo = std::string(nombre.substr(0, dos));
    std::string propio;
    for (pugi::xml_attribute a : raiz.attributes()) {
        const std::string_view n = a.name();
        if (n == "xmlns" || n.starts_with("xmlns:")) {
            todos.insert(a.value());
            if ((prefijo.empty() && n == "xmlns") || (!prefijo.empty() && n.substr(6) == prefijo)) propio = a.value();
        }
    }
    return {propio, todos};
}

// The code of the first srsName of a text, in document order, as the parser
// reads it; none when it is not well-formed or has none.
std::optional<std::string> codigoDeTexto(std::string bytes) {
    const std::string texto = aUtf8(std::move(bytes));
    pugi::xml_document doc;
    if (!doc.load_buffer(texto.data(), texto.size(), pugi::parse_default, pugi::encoding_utf8)) return std::nullopt;
    Recorrido r(doc);
    for (pugi::xml_node n = r.siguiente(); n; n = r.siguiente())
        if (pugi::xml_attribute s = n.attribute("srsName")) return epsgDeSrs(s.value());
    return std::nullopt;
}

// The same for a file; none also when it cannot be read (the grouping itself
// reports that).
std::optional<std::string> codigoLeido(const std::string& ruta) {
    std::string bytes;
    try {
        bytes = leeArchivo(ruta);
    } catch (const Error&) {
        return std::nullopt;
    }
    return codigoDeTexto(std::move(bytes));
}

bool espacio(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What the text of a file shows of its first srsName.
struct Vistazo {
    enum Estado {
        Hallado,     // `valor` is its value, as the parser gives it
        Ninguno,     // the text has none
        Incompleto,  // the text ends before it is known (only part of the file was read)
        Dudoso,      // the parser may read it otherwise: ask the parser
    } estado;
    std::string valor;
};

// The first attribute srsName of the text's elements, found without building
// the tree. On a text the parser takes it reads what the parser reads: markup
// is followed tag by tag, comments, CDATA sections and processing instructions
// are passed over to their ends, and quoted values whole. Whatever it does not
// follow exactly as the parser does is Dudoso: a document type declaration, a
// reference (&...;) in the value, a null byte, a tag it cannot read.
Vistazo primerSrsName(std::string_view t, bool completo) {
    const std::size_t nulo = t.find('\0');
    if (nulo != std::string_view::npos) t = t.substr(0, nulo);
    const Vistazo fin{nulo != std::string_view::npos ? Vistazo::Dudoso
                      : completo                      ? Vistazo::Ninguno
                                                      : Vistazo::Incompleto,
                      {}};
    const Vistazo dudoso{Vistazo::Dudoso, {}};
    std::size_t i = 0;
    const std::size_t n = t.size();
    // Past `marca` from `desde`; false when the text ends first.
    auto salta = [&](std::size_t desde, std::string_view marca) {
        const std::size_t p = t.find(marca, desde);
        if (p == std::string_view::npos) return false;
        i = p + marca.size();
        return true;
    };
    auto blancos = [&] {
        while (i < n && espacio(t[i])) ++i;
    };
    while (true) {
        const std::size_t menor = t.find('<', i);
        if (menor == std::string_view::npos) return fin;
        i = menor + 1;
        if (i >= n) return fin;
        if (t.substr(i).starts_with("!--")) {
            if (!salta(i + 3, "-->")) return fin;
        } else if (t.substr(i).starts_with("![CDATA[")) {
            if (!salta(i + 8, "]]>")) return fin;
        } else if (t[i] == '!') {
            if (n - i < 8) return fin;
            return dudoso;
        } else if (t[i] == '?') {
            if (!salta(i + 1, "?>")) return fin;
        } else if (t[i] == '/') {
            if (!salta(i + 1, ">")) return fin;
        } else {
            // A start tag: its name, then its attributes.
            while (i < n && !espacio(t[i]) && t[i] != '/' && t[i] != '>') ++i;
            while (true) {
                blancos();
                if (i >= n) return fin;
                if (t[i] == '>') break;
                if (t[i] == '/') {
                    if (i + 1 >= n) return fin;
                    if (t[i + 1] != '>') return dudoso;
                    break;
                }
                const std::size_t inicioNombre = i;
                while (i < n && !espacio(t[i]) && t[i] != '=' && t[i] != '/' && t[i] != '>') ++i;
                const std::string_view nombre = t.substr(inicioNombre, i - inicioNombre);
                blancos();
                if (i >= n) return fin;
                if (t[i] != '=') return dudoso;
                ++i;
                blancos();
                if (i >= n) return fin;
                if (t[i] != '"' && t[i] != '\'') return dudoso;
                const std::size_t cierre = t.find(t[i], i + 1);
                if (cierre == std::string_view::npos) return fin;
                const std::string_view valor = t.substr(i + 1, cierre - i - 1);
                i = cierre + 1;
                if (nombre != "srsName") continue;
                if (valor.find('&') != std::string_view::npos) return dudoso;
                std::string v(valor);
                std::replace_if(v.begin(), v.end(), espacio, ' ');
                return {Vistazo::Hallado, std::move(v)};
            }
        }
    }
}

// The code of the first srsName of a file from a look at its start (the whole
// file when the start does not tell). The same as codigoLeido for every file
// the parser takes.
// `inicio` holds the bytes read of each file (kInicio of them).
constexpr std::size_t kInicio = 64 * 1024;
std::optional<std::string> codigoVisto(const std::string& ruta, char* inicio) {
    bool completo = false;
    std::size_t leidos = 0;
    {
        const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::nullopt;  // as codigoLeido: the grouping reports it
        while (leidos < kInicio) {
            const ssize_t r = ::read(fd, inicio + leidos, kInicio - leidos);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                ::close(fd);
                return std::nullopt;
            }
            if (r == 0) {
                completo = true;
                break;
            }
            leidos += static_cast<std::size_t>(r);
        }
        ::close(fd);
    }
    Vistazo v = primerSrsName(std::string_view(inicio, leidos), completo);
    if (v.estado == Vistazo::Incompleto) {
        std::string texto;
        try {
            texto = leeArchivo(ruta);
        } catch (const Error&) {
            return std::nullopt;
        }
        v = primerSrsName(texto, true);
    }
    switch (v.estado) {
    case Vistazo::Hallado:
        return epsgDeSrs(v.valor);
    case Vistazo::Ninguno:
        return std::nullopt;
    default:
        return codigoLeido(ruta);
    }
}

}  // namespace

}  // namespace gml::validacion

namespace gml {

using namespace validacion;

InformeValidacion validaDocumento(const pugi::xml_document& doc, bool completo) {
    InformeValidacion inf;
    Modelo m;
    validaArbol(doc, nullptr, m, inf, completo);
    return inf;
}

struct ValidacionPorPartes::Estado {
    Estado() {
        m.exigeCierre = true;
        m.orientacion = false;
    }
    Modelo m;
    InformeValidacion elementos;  // what the features' reading found, after the systems' findings
    Sistemas sistemas;
    const NumerosDeLinea lineas{nullptr};
    Lector lector{m, elementos, lineas};
    int indice = 0;
};

ValidacionPorPartes::ValidacionPorPartes() : e_(std::make_unique<Estado>()) {}
ValidacionPorPartes::~ValidacionPorPartes() = default;

void ValidacionPorPartes::anade(pugi::xml_node parte) {
    recorreElementos(parte, [&](pugi::xml_node n) {
        e_->sistemas.mira(n, e_->lineas);
        return true;
    });
    leeElementos(parte, e_->lector, e_->indice, false);
}

InformeValidacion ValidacionPorPartes::termina() {
    InformeValidacion inf;
    e_->sistemas.informa(e_->m, inf, Lugar{});
    inf.hallazgos.insert(inf.hallazgos.end(), std::make_move_iterator(e_->elementos.hallazgos.begin()),
                         std::make_move_iterator(e_->elementos.hallazgos.end()));
    compruebaGeometria(e_->m, inf);
    compruebaPlausibilidad(e_->m, inf);
    e_ = std::make_unique<Estado>();
    return inf;
}

namespace {

// The first element with more attributes than the schema check takes.
pugi::xml_node demasiadosAtributos(const pugi::xml_document& doc) {
    pugi::xml_node hallado;
    recorreElementos(doc, [&](pugi::xml_node n) {
        if (hallado) return false;
        std::size_t k = 0;
        for (pugi::xml_attribute a = n.first_attribute(); a && k <= kAtributosMaximos; a = a.next_attribute()) ++k;
        if (k > kAtributosMaximos) hallado = n;
        return !hallado;
    });
    return hallado;
}

// The namespaces a file uses, for its driver schema: those its root declares
// and that of its first parcel, wherever it is declared.
std::set<std::string> espaciosDeElementos(const pugi::xml_document& doc, std::set<std::string> todos) {
    Recorrido r(doc);
    for (pugi::xml_node n = r.siguiente(); n; n = r.siguiente()) {
        if (r.local() != "CadastralParcel") continue;
        const std::string_view nombre = n.name();
        const auto dos = nombre.find(':');
        const std::string atributo =
            dos == std::string_view::npos ? std::string("xmlns") : "xmlns:" + std::string(nombre.substr(0, dos));
        for (pugi::xml_node a = n; a; a = a.parent())
            if (pugi::xml_attribute d = a.attribute(atributo.c_str())) {
                todos.insert(d.value());
                break;
            }
        break;
    }
    return todos;
}

// Every check of a file's bytes, named `nombre` in the findings. `ruta`,
// when given, is the file they were read from.
void validaTexto(std::string bytes, const std::string& nombre, const std::string& ruta, const std::string& carpeta,
                 const std::vector<std::string>& miradas, InformeValidacion& inf,
                 const std::function<void(double)>& avance) {
    Lugar general;
    general.archivo = nombre;
    std::string texto = aUtf8(bytes);
    // Text that was already UTF-8 is kept once: libxml2 reads the same bytes.
    const bool mismos = texto == bytes;
    if (mismos) std::string().swap(bytes);
    const std::string& original = mismos ? texto : bytes;
    std::string driver;
    pugi::xml_node muchos;
    std::string etiquetaMuchos;
    std::size_t cuantos = 0;
    bool dtd = false;
    {
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_buffer(texto.data(), texto.size(),
                                                         pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
        avance(0.2);
        if (!r) {
            const auto hasta =
                texto.begin() + std::min<std::ptrdiff_t>(r.offset, static_cast<std::ptrdiff_t>(texto.size()));
            const int linea = static_cast<int>(std::count(texto.begin(), hasta, '\n')) + 1;
            general.etiqueta = "línea " + std::to_string(linea);
            anade(inf, Gravedad::Error, general,
                  std::string("El archivo no es un XML bien formado: ") + descripcionXml(r.status) + ".");
            return;
        }
        {
            Modelo m;
            m.archivo = general.archivo;
            validaArbol(doc, &texto, m, inf, true);
        }
        avance(0.6);
        const auto [propio, todos] = espacios(doc.document_element());
        driver = esquemaDeRaiz(propio, espaciosDeElementos(doc, todos));
        for (pugi::xml_node n : doc.children())
            if (n.type() == pugi::node_doctype) dtd = true;
        if (!carpeta.empty() && !driver.empty() && !dtd)
            if ((muchos = demasiadosAtributos(doc))) {
                for (pugi::xml_attribute a = muchos.first_attribute(); a; a = a.next_attribute()) ++cuantos;
                etiquetaMuchos = NumerosDeLinea(&texto).etiqueta(muchos);
            }
        // The tree is let go before libxml2 builds its own.
    }
    // A document type declaration is none of a cadastral file's, and its
    // entities could make libxml2's reading grow without end: such a file
    // does not reach it.
    if (dtd && !carpeta.empty() && !driver.empty()) {
        inf.esquema = EstadoEsquema::Fallido;
        inf.notaEsquema = "No se ha comprobado con los esquemas: el archivo declara un tipo de documento (<!DOCTYPE>).";
        anade(inf, Gravedad::Error, general,
              "El archivo declara un tipo de documento (<!DOCTYPE>), que un GML de parcela o de edificio no lleva: no "
              "se ha comprobado con los esquemas. Quite esa declaración.");
        return;
    }
    if (muchos) {
        general.etiqueta = etiquetaMuchos;
        inf.esquema = EstadoEsquema::Fallido;
        inf.notaEsquema = "No se ha comprobado con los esquemas: el elemento " + etiquetaMuchos + " tiene " +
                          std::to_string(cuantos) + " atributos, y se comprueban elementos de " +
                          std::to_string(kAtributosMaximos) + " como mucho.";
        anade(inf, Gravedad::Error, general,
              "El elemento tiene " + std::to_string(cuantos) + " atributos, y el programa admite como mucho " +
                  std::to_string(kAtributosMaximos) +
                  " en un elemento: no es un GML de parcela ni de edificio, y no se ha comprobado con los esquemas.");
        return;
    }
    // libxml2 builds its own tree of the whole file: from a regular file it
    // reads the bytes itself, and this copy is let go first.
    struct stat st {};
    if (!carpeta.empty() && !driver.empty() && !ruta.empty() && ::stat(ruta.c_str(), &st) == 0 &&
        S_ISREG(st.st_mode)) {
        std::string().swap(texto);
        std::string().swap(bytes);
        compruebaEsquema({}, driver, carpeta, general.archivo, inf, miradas, ruta);
        return;
    }
    compruebaEsquema(original, driver, carpeta, general.archivo, inf, miradas);
}

void validaUno(const std::string& ruta, const std::string& carpeta, const std::vector<std::string>& miradas,
               InformeValidacion& inf, const std::function<void(double)>& avance) {
    std::string bytes;
    try {
        bytes = leeArchivo(ruta);
    } catch (const Error& e) {
        Lugar general;
        general.archivo = nombreArchivo(ruta);
        anade(inf, Gravedad::Error, general, std::string("No se puede leer el archivo: ") + e.what());
        return;
    }
    avance(0.1);
    validaTexto(std::move(bytes), nombreArchivo(ruta), ruta, carpeta, miradas, inf, avance);
}

void anadeAvisos(const BusquedaEsquemas& b, InformeValidacion& inf, const std::string& archivo) {
    for (const std::string& a : b.avisos) {
        Lugar l;
        l.archivo = archivo;
        anade(inf, Gravedad::Aviso, l, a);
    }
}

}  // namespace

InformeValidacion validaArchivo(const std::string& ruta, const std::string& carpetaEsquemas) {
    return validaArchivo(ruta, carpetaEsquemas, [](double) {});
}

InformeValidacion validaArchivo(const std::string& ruta, const std::string& carpetaEsquemas,
                                const std::function<void(double)>& avance) {
    InformeValidacion inf;
    if (!carpetaEsquemas.empty()) {
        validaUno(ruta, carpetaEsquemas, {}, inf, avance);
        return inf;
    }
    const BusquedaEsquemas b = buscaEsquemas();
    anadeAvisos(b, inf, nombreArchivo(ruta));
    validaUno(ruta, b.carpeta, b.miradas, inf, avance);
    return inf;
}

InformeValidacion validaBytesArchivo(const std::string& bytes, const std::string& nombre,
                                     const std::string& carpetaEsquemas) {
    InformeValidacion inf;
    BusquedaEsquemas b;
    if (carpetaEsquemas.empty()) {
        b = buscaEsquemas();
        anadeAvisos(b, inf, nombre);
    } else {
        b.carpeta = carpetaEsquemas;
    }
    validaTexto(bytes, nombre, "", b.carpeta, b.miradas, inf, [](double) {});
    return inf;
}

namespace {
InformeValidacion validaVarios(const std::vector<std::string>& rutas, const std::string& carpetaEsquemas,
                               const std::function<bool(const std::string&, double)>& progreso);
}

InformeValidacion validaArchivos(const std::vector<std::string>& rutas, const std::string& carpetaEsquemas) {
    return validaVarios(rutas, carpetaEsquemas, [](const std::string&, double) { return true; });
}

InformeValidacion validaArchivos(const std::vector<std::string>& rutas, Prompts& prompts,
                                 const std::string& carpetaEsquemas) {
    return validaVarios(rutas, carpetaEsquemas,
                        [&prompts](const std::string& tarea, double hecho) { return prompts.progreso(tarea, hecho); });
}

namespace {
InformeValidacion validaVarios(const std::vector<std::string>& rutas, const std::string& carpetaEsquemas,
                               const std::function<bool(const std::string&, double)>& progreso) {
    InformeValidacion total;
    // The schemas are looked for once; what the search tells comes first.
    BusquedaEsquemas b;
    if (carpetaEsquemas.empty()) {
        b = buscaEsquemas();
        anadeAvisos(b, total, "");
    } else {
        b.carpeta = carpetaEsquemas;
    }
    std::vector<std::string> notas;
    bool sinEsquemas = false, fallido = false, hecho = false;
    for (std::size_t k = 0; k < rutas.size(); ++k) {
        const std::string& ruta = rutas[k];
        const std::string tarea = "Comprobando el archivo \"" + nombreArchivo(ruta) + "\" (" + std::to_string(k + 1) +
                                  " de " + std::to_string(rutas.size()) + ")…";
        // Between the steps of each file: the checks change nothing, so
        // cancelling simply stops them.
        auto avance = [&](double f) {
            if (!progreso(tarea, (static_cast<double>(k) + f) / static_cast<double>(rutas.size())))
                throw Cancelado();
        };
        avance(0);
        InformeValidacion inf;
        validaUno(ruta, b.carpeta, b.miradas, inf, avance);
        total.hallazgos.insert(total.hallazgos.end(), inf.hallazgos.begin(), inf.hallazgos.end());
        sinEsquemas |= inf.esquema == EstadoEsquema::SinEsquemas;
        fallido |= inf.esquema == EstadoEsquema::Fallido;
        hecho |= inf.esquema == EstadoEsquema::Hecho;
        if (!inf.notaEsquema.empty()) notas.push_back(nombreArchivo(ruta) + ": " + inf.notaEsquema);
    }
    // The worst state of all the files: a check not made is never reported as passed.
    total.esquema = fallido ? EstadoEsquema::Fallido
                    : sinEsquemas ? EstadoEsquema::SinEsquemas
                    : hecho ? EstadoEsquema::Hecho
                            : EstadoEsquema::NoPedido;
    for (const std::string& n : notas) total.notaEsquema += (total.notaEsquema.empty() ? "" : "\n") + n;
    return total;
}
}  // namespace

std::string carpetaEsquemasPorDefecto() { return carpetaEsquemasBuscada(); }

namespace {

// The refusal of files of different zones. `visto(i)` is the code of file i
// from a look at its text: the same as `leido(i)`, the parser's, on every file
// the parser takes, but a file it refuses may give one, so two codes are only
// a reason to ask the parser about every file.
std::optional<std::string> husosDe(const std::vector<std::string>& archivos,
                                   const std::function<std::optional<std::string>(std::size_t)>& visto,
                                   const std::function<std::optional<std::string>(std::size_t)>& leido) {
    std::set<std::string> vistos;
    for (std::size_t i = 0; i < archivos.size(); ++i)
        if (const auto codigo = visto(i)) vistos.insert(*codigo);
    if (vistos.size() < 2) return std::nullopt;

    std::vector<std::pair<std::string, std::string>> husos;  // file, its code
    std::set<std::string> distintos;
    for (std::size_t i = 0; i < archivos.size(); ++i)
        if (const auto codigo = leido(i)) {
            husos.push_back({nombreArchivo(archivos[i]), *codigo});
            distintos.insert(*codigo);
        }
    if (distintos.size() < 2) return std::nullopt;
    std::string lista;
    for (const auto& [archivo, codigo] : husos) {
        const int h = husoDeEpsg(codigo);
        lista += (lista.empty() ? "" : ", ") + archivo + " (" +
                 (h ? "huso " + std::to_string(h) + ", " : std::string()) + "EPSG " + codigo + ")";
    }
    return "Error. No se pueden agrupar archivos de husos distintos: " + lista +
           ". Pase todos los archivos al mismo huso antes de agruparlos.";
}

}  // namespace

std::optional<std::string> husosDistintos(const std::vector<std::string>& archivos) {
    const std::unique_ptr<char[]> inicio(new char[kInicio]);
    return husosDe(
        archivos, [&](std::size_t i) { return codigoVisto(archivos[i], inicio.get()); },
        [&](std::size_t i) { return codigoLeido(archivos[i]); });
}

std::optional<std::string> husosDistintos(const std::vector<std::string>& archivos,
                                          const std::vector<std::optional<std::string_view>>& textos) {
    auto texto = [&](std::size_t i) -> const std::optional<std::string_view>& { return textos.at(i); };
    return husosDe(
        archivos,
        [&](std::size_t i) -> std::optional<std::string> {
            if (!texto(i)) return std::nullopt;
            const Vistazo v = primerSrsName(*texto(i), true);
            if (v.estado == Vistazo::Hallado) return epsgDeSrs(v.valor);
            if (v.estado == Vistazo::Ninguno) return std::nullopt;
            return codigoDeTexto(std::string(*texto(i)));
        },
        [&](std::size_t i) { return texto(i) ? codigoDeTexto(std::string(*texto(i))) : std::nullopt; });
}

}  // namespace gml
