#include "parcel/Agrupacion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <cstring>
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

// The elements named "member" of a document, in order, in one walk (a member
// inside another travels with it).
std::vector<pugi::xml_node> miembrosDe(pugi::xml_node doc) {
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node n = doc.first_child(); n;) {
        if (esElemento(n, "member")) {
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

// One parcel made of the surfaces of every member. False when the user did not
// give a valid reference (the cancel mark).
bool unaParcela(const Agrupacion& a, Listado& listado, pugi::xml_node coleccion, Prompts& prompts) {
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

    double suma = 0;
    Envolvente envolvente;
    std::string r;  // reference of the member being read
    pugi::xml_node base;
    std::optional<Destino> multiBase;
    const Destino destinoColeccion(coleccion);
    Partes partesBase;
    std::unordered_set<std::string> idsSuperficie;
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
        try {
            for (pugi::xml_node m : miembros) {
                if (!base) {
                    // The first member of the first file is the one parcel of the output.
                    base = traslada(m, destinoColeccion);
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
                for (pugi::xml_node superficie : p.superficies) {
                    ++i;
                    if (pugi::xml_node s = buscaNodo("gml:Surface", superficie))
                        ponAtributo(s, "gml:id", idSuperficie(i + 1));
                    traslada(superficie, *multiBase);
                }
            }
        } catch (const ErrorConversion& e) {
            throw Detencion{"Error. En el archivo \"" + ruta + "\": " + e.what() + kCancelada};
        } catch (const ErrorArchivo& e) {
            throw Detencion{"En el archivo \"" + ruta + "\": " + quitaPuntoFinal(e.what()) + "." + kCancelada};
        }
    }

    if (partesBase.area) ponTexto(partesBase.area, textoNumeroPunto(suma));
    if (envolvente.hay) {
        const Punto& lo = envolvente.inferior;
        const Punto& hi = envolvente.superior;
        if (partesBase.inferior) ponTexto(partesBase.inferior, textoNumeroPunto(lo.x) + " " + textoNumeroPunto(lo.y));
        if (partesBase.superior) ponTexto(partesBase.superior, textoNumeroPunto(hi.x) + " " + textoNumeroPunto(hi.y));
        if (pugi::xml_node pos = buscaNodo("gml:pos", partesBase.punto))
            ponTexto(pos, textoNumeroPunto((lo.x + hi.x) / 2) + " " + textoNumeroPunto((lo.y + hi.y) / 2));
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
            const pugi::xml_node copia = traslada(m, destino);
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
    try {
        if (!(unica ? unaParcela(a, listado, coleccion, prompts) : variasParcelas(a, listado, coleccion, prompts, miembros)))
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

    if (!prompts.revisaHallazgos(unica ? validaDocumento(a.XMLMultiple, false) : miembros.validacion.termina()))
        return false;
    const std::optional<std::string> ruta = prompts.chooseSaveFile(a.SDArchivoGML);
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
