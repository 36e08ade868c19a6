#include "xml/Documento.h"

#include <algorithm>
#include <optional>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

#include "app/Archivos.h"
#include "app/Errores.h"
#include "app/Recursos.h"

namespace gml {

namespace {

constexpr unsigned opcionesLectura = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;

std::string minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The encoding named by an XML declaration at the start of the text.
pugi::xml_encoding codificacionDeclarada(std::string_view inicio) {
    const std::string cabecera = minusculas(std::string(inicio.substr(0, std::min<std::size_t>(inicio.size(), 200))));
    if (cabecera.rfind("<?xml", 0) != 0) return pugi::encoding_auto;
    const auto fin = cabecera.find("?>");
    const std::string decl = cabecera.substr(0, fin);
    for (const char* latin : {"iso-8859-1", "iso8859-1", "latin1", "latin-1", "windows-1252", "cp1252", "iso-8859-15"})
        if (decl.find(latin) != std::string::npos) return pugi::encoding_latin1;
    return pugi::encoding_auto;
}


void compruebaResultado(pugi::xml_document& doc, const pugi::xml_parse_result& r, std::string_view texto,
                        const std::string& nombre) {
    if (r) return;
    // Line and column of the failure, for the user.
    const std::size_t offset = std::min<std::size_t>(static_cast<std::size_t>(r.offset), texto.size());
    std::size_t linea = 1, columna = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (texto[i] == '\n') {
            ++linea;
            columna = 1;
        } else {
            ++columna;
        }
    }
    doc.reset();
    throw ErrorArchivo("El archivo \"" + nombre + "\" no es un XML válido (línea " + std::to_string(linea) +
                       ", columna " + std::to_string(columna) + "): " + descripcionXml(r.status) + ".");
}

// The node after `n` in document order below `raiz`, parents before children;
// with `bajar` false the descendants of `n` are skipped. Empty at the end.
pugi::xml_node siguienteEn(pugi::xml_node n, pugi::xml_node raiz, bool bajar = true) {
    if (bajar && n.first_child()) return n.first_child();
    while (n && n != raiz) {
        if (n.next_sibling()) return n.next_sibling();
        n = n.parent();
    }
    return {};
}

// The depth of the deepest element (the root element is at depth 1).
int profundidadMaxima(const pugi::xml_document& doc) {
    int maxima = 0, actual = 0;
    pugi::xml_node n = doc.first_child();
    while (n) {
        if (n.type() == pugi::node_element) maxima = std::max(maxima, actual + 1);
        if (n.first_child()) {
            n = n.first_child();
            ++actual;
            continue;
        }
        while (n && n != doc && !n.next_sibling()) {
            n = n.parent();
            --actual;
        }
        if (!n || n == doc) break;
        n = n.next_sibling();
    }
    return maxima;
}

}  // namespace

static void compruebaCargado(pugi::xml_document& doc, const std::string& nombre);

void cargaDocumentoTexto(pugi::xml_document& doc, std::string_view texto, const std::string& nombre) {
    doc.reset();
    const auto r = doc.load_buffer(texto.data(), texto.size(), opcionesLectura, codificacionDeclarada(texto));
    compruebaResultado(doc, r, texto, nombre);
    compruebaCargado(doc, nombre);
}

static void compruebaCargado(pugi::xml_document& doc, const std::string& nombre) {
    if (!doc.document_element()) {
        doc.reset();
        throw ErrorArchivo("El archivo \"" + nombre + "\" no contiene ningún elemento XML.");
    }
    // No cadastral file comes near this depth; a deeper one is refused here, so
    // that nothing that reads, moves or saves a document meets it.
    if (const int profundidad = profundidadMaxima(doc); profundidad > profundidadLimite) {
        doc.reset();
        throw ErrorArchivo("El archivo \"" + nombre + "\" tiene elementos anidados a " + std::to_string(profundidad) +
                           " niveles de profundidad, y el programa admite como mucho " +
                           std::to_string(profundidadLimite) +
                           ": no es un GML de parcela ni de edificio. Compruebe que ha elegido el archivo correcto.");
    }
}

void cargaDocumento(pugi::xml_document& doc, const std::string& ruta) {
    doc.reset();
    // A pipe or a device has no size to read up to and cannot be opened
    // twice: its bytes are read once to the end, within the limit.
    struct stat tipo {};
    if (::stat(ruta.c_str(), &tipo) == 0 && !S_ISREG(tipo.st_mode) && !S_ISDIR(tipo.st_mode)) {
        const std::string bytes = leeArchivo(ruta, limiteGml);
        cargaDocumentoTexto(doc, bytes, ruta);
        return;
    }
    // The file is read once, into a buffer the document parses in place and keeps.
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) throw ErrorArchivo("No se puede abrir el archivo \"" + ruta + "\": " + motivoSistema(errno) + ".");
    struct stat st {};
    if (::fstat(::fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
        const int codigo = S_ISDIR(st.st_mode) ? EISDIR : errno;
        std::fclose(f);
        throw ErrorArchivo("No se puede abrir el archivo \"" + ruta + "\": " + motivoSistema(codigo) + ".");
    }
    if (static_cast<std::uint64_t>(st.st_size) > limiteGml.bytes) {
        std::fclose(f);
        throw ErrorArchivo(mensajeLimite(ruta, limiteGml));
    }
    std::size_t tamano = static_cast<std::size_t>(st.st_size), leidos = 0;
    char* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(tamano ? tamano : 1));
    if (!buffer) {
        std::fclose(f);
        throw ErrorArchivo("No hay memoria suficiente para leer el archivo \"" + ruta + "\".");
    }
    while (leidos < tamano) {
        const std::size_t n = std::fread(buffer + leidos, 1, tamano - leidos, f);
        if (n == 0) break;
        leidos += n;
    }
    const bool fallo = std::ferror(f) != 0;
    std::fclose(f);
    if (fallo) {
        pugi::get_memory_deallocation_function()(buffer);
        throw ErrorArchivo("Error al leer el archivo \"" + ruta + "\".");
    }
    const pugi::xml_encoding cod = codificacionDeclarada(std::string_view(buffer, leidos));
    const auto r = doc.load_buffer_inplace_own(buffer, leidos, opcionesLectura, cod);
    if (!r) {
        // The buffer was changed by the parse: the position is told from the file as it is.
        doc.reset();
        const std::string bytes = leeArchivo(ruta);
        compruebaResultado(doc, r, bytes, ruta);
    }
    compruebaCargado(doc, ruta);
}

void cargaPlantilla(pugi::xml_document& doc, const std::string& nombre, const std::string& carpeta) {
    const std::string ruta =
        carpeta.empty() ? rutaRecurso(nombre, "No se ha podido cargar la plantilla") : carpeta + "/" + nombre;
    try {
        cargaDocumento(doc, ruta);
    } catch (const Error& e) {
        throw ErrorArchivo("No se ha podido cargar la plantilla \"" + nombre + "\". " + e.what());
    }
}

void exigeContenido(const pugi::xml_document& doc, const std::string& nombre) {
    if (!doc.document_element())
        throw Error("Error. La plantilla \"" + nombre +
                    "\" no está cargada: compruebe que el archivo está junto al programa y reinícielo.");
}

namespace {
pugi::xml_encoding codificacionDocumento(pugi::xml_node doc) {
    for (pugi::xml_node n = doc.root().first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_declaration) {
            const std::string e = minusculas(n.attribute("encoding").value());
            if (e == "iso-8859-1" || e == "latin1" || e == "windows-1252") return pugi::encoding_latin1;
        }
    return pugi::encoding_utf8;
}

// Appends pugixml's output to a text.
struct AlTexto : pugi::xml_writer {
    std::string& t;
    explicit AlTexto(std::string& s) : t(s) {}
    void write(const void* datos, std::size_t tamano) override { t.append(static_cast<const char*>(datos), tamano); }
};

// Hands pugixml's output to the save's writer as it comes.
struct EscritorSalida : pugi::xml_writer {
    const EscribeBytes& escribe;
    explicit EscritorSalida(const EscribeBytes& e) : escribe(e) {}
    void write(const void* datos, std::size_t tamano) override {
        escribe(std::string_view(static_cast<const char*>(datos), tamano));
    }
};
}  // namespace

std::string textoDocumento(const pugi::xml_document& doc) {
    std::string texto;
    AlTexto escritor{texto};
    doc.save(escritor, "  ", pugi::format_default, codificacionDocumento(doc));
    return texto;
}

void guardaDocumento(const pugi::xml_document& doc, const std::string& ruta) {
    const pugi::xml_encoding cod = codificacionDocumento(doc);
    guardaAtomico(ruta, [&](const EscribeBytes& escribe) {
        EscritorSalida escritor{escribe};
        doc.save(escritor, "  ", pugi::format_default, cod);
    });
}

namespace {
// Where `marca` is in `texto`, when it is there exactly once.
std::optional<std::size_t> unaVez(std::string_view texto, std::string_view marca) {
    const std::size_t donde = texto.find(marca);
    if (donde == std::string_view::npos || texto.find(marca, donde + 1) != std::string_view::npos) return std::nullopt;
    return donde;
}

// Saves atomically `resto` with what `medio` writes in place of its bytes [desde, hasta).
void guardaConHueco(const std::string& ruta, std::string_view resto, std::size_t desde, std::size_t hasta,
                    const std::function<void(const EscribeBytes&)>& medio) {
    guardaAtomico(ruta, [&](const EscribeBytes& escribe) {
        escribe(resto.substr(0, desde));
        medio(escribe);
        escribe(resto.substr(hasta));
    });
}
}  // namespace

void guardaDocumentoConTexto(pugi::xml_document& doc, const std::string& ruta, pugi::xml_node elemento,
                             const std::function<void(const EscribeBytes&)>& texto) {
    // Whatever happens, the element is left empty, as it came.
    struct Vacia {
        pugi::xml_node e;
        ~Vacia() {
            while (e.first_child()) e.remove_child(e.first_child());
        }
    } vacia{elemento};
    // The rest of the document is small: written whole with a mark in the
    // element for a moment, it is cut there, and the text goes in between.
    constexpr std::string_view marca = "@@texto-aparte@@";
    ponTexto(elemento, marca);
    const std::string resto = textoDocumento(doc);
    ponTexto(elemento, "");
    const std::optional<std::size_t> corte = unaVez(resto, marca);
    if (!corte) {
        // A document that holds the mark somewhere else: the text goes in whole.
        std::string entero;
        texto([&entero](std::string_view trozo) { entero.append(trozo); });
        ponTexto(elemento, entero);
        guardaDocumento(doc, ruta);
        return;
    }
    guardaConHueco(ruta, resto, *corte, *corte + marca.size(), texto);
}

void anadeTextoNodo(pugi::xml_node nodo, const EscribeBytes& escribe) {
    unsigned profundidad = 0;
    for (pugi::xml_node n = nodo.parent(); n && n.type() != pugi::node_document; n = n.parent()) ++profundidad;
    EscritorSalida escritor{escribe};
    nodo.print(escritor, "  ", pugi::format_default, codificacionDocumento(nodo), profundidad);
}

void guardaDocumentoConHijos(pugi::xml_document& doc, const std::string& ruta, pugi::xml_node padre,
                             std::span<const std::string_view> hijos) {
    if (std::all_of(hijos.begin(), hijos.end(), [](std::string_view t) { return t.empty(); })) {
        guardaDocumento(doc, ruta);
        return;
    }
    // The rest of the document is written with an empty element of a name no
    // parsed document holds in the children's place, and the line it takes is
    // cut out. A comment may hold anything, so the mark is changed until it
    // appears once.
    for (int intento = 0;; ++intento) {
        const std::string nombre = "@@hijos-aparte-" + std::to_string(intento) + "@@";
        pugi::xml_node marca = padre.append_child(nombre.c_str());
        const std::string resto = textoDocumento(doc);
        padre.remove_child(marca);
        const std::optional<std::size_t> corte = unaVez(resto, "<" + nombre + " />");
        if (!corte) continue;
        const std::size_t desde = resto.rfind('\n', *corte) + 1;  // npos + 1 is 0
        const std::size_t fin = resto.find('\n', *corte);
        const std::size_t hasta = fin == std::string::npos ? resto.size() : fin + 1;
        guardaConHueco(ruta, resto, desde, hasta, [&](const EscribeBytes& escribe) {
            for (const std::string_view t : hijos) escribe(t);
        });
        return;
    }
}

pugi::xml_node siguienteNodo(pugi::xml_node n, pugi::xml_node raiz, bool bajar) { return siguienteEn(n, raiz, bajar); }

pugi::xml_node buscaNodo(std::string_view nombre, pugi::xml_node lista) {
    for (pugi::xml_node n = lista.first_child(); n; n = siguienteEn(n, lista))
        if (n.type() == pugi::node_element && nombre == n.name()) return n;
    return {};
}

int CuentaOcurrencias(std::string_view nombre, pugi::xml_node lista) {
    int total = 0;
    for (pugi::xml_node n = lista.first_child(); n; n = siguienteEn(n, lista))
        if (n.type() == pugi::node_element && nombre == n.name()) ++total;
    return total;
}

pugi::xml_node buscaOcurrencia(std::string_view nombre, pugi::xml_node lista, int posicion) {
    if (posicion <= 0) return {};
    pugi::xml_node ultimo;
    int cuenta = 0;
    for (pugi::xml_node n = lista.first_child(); n; n = siguienteEn(n, lista))
        if (n.type() == pugi::node_element && nombre == n.name()) {
            ultimo = n;
            if (++cuenta == posicion) return n;
        }
    return ultimo;
}

std::string_view textoDirecto(pugi::xml_node nodo) {
    const pugi::xml_node hijo = nodo.first_child();
    if (hijo && !hijo.next_sibling() && (hijo.type() == pugi::node_pcdata || hijo.type() == pugi::node_cdata))
        return hijo.value();
    return {};
}

std::string textoNodo(pugi::xml_node nodo) {
    if (nodo.type() == pugi::node_pcdata || nodo.type() == pugi::node_cdata) return nodo.value();
    // The usual case, an element holding one text, without walking.
    if (const pugi::xml_node hijo = nodo.first_child(); hijo && !hijo.next_sibling()) {
        if (hijo.type() == pugi::node_pcdata || hijo.type() == pugi::node_cdata) return hijo.value();
    }
    std::string texto;
    for (pugi::xml_node n = nodo.first_child(); n; n = siguienteEn(n, nodo))
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) texto += n.value();
    return texto;
}

void ponTexto(pugi::xml_node nodo, std::string_view texto) {
    for (pugi::xml_node n = nodo.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            throw Error(std::string("Error. No se puede poner texto en el elemento <") + nodo.name() +
                        ">, que contiene otros elementos.");
    while (nodo.first_child()) nodo.remove_child(nodo.first_child());
    // A value ends at a NUL, as a C string would (no copy made to find it).
    texto = texto.substr(0, texto.find('\0'));
    if (!texto.empty()) nodo.append_child(pugi::node_pcdata).set_value(texto.data(), texto.size());
}

void ponAtributo(pugi::xml_node nodo, const char* nombre, std::string_view valor) {
    pugi::xml_attribute a = nodo.attribute(nombre);
    if (!a) a = nodo.append_attribute(nombre);
    valor = valor.substr(0, valor.find('\0'));
    a.set_value(valor.data(), valor.size());
}

pugi::xml_node mueveNodo(pugi::xml_node nodo, pugi::xml_node destino) {
    if (nodo.root() == destino.root()) {
        return destino.append_move(nodo);
    }
    pugi::xml_node copia = destino.append_copy(nodo);
    nodo.parent().remove_child(nodo);
    return copia;
}

const char* descripcionXml(pugi::xml_parse_status estado) {
    switch (estado) {
        case pugi::status_file_not_found: return "no se encuentra el archivo";
        case pugi::status_io_error: return "error al leer el archivo";
        case pugi::status_out_of_memory: return "no hay memoria suficiente";
        case pugi::status_unrecognized_tag: return "etiqueta no reconocida";
        case pugi::status_bad_pi: return "instrucción de proceso mal formada";
        case pugi::status_bad_comment: return "comentario mal formado";
        case pugi::status_bad_cdata: return "sección CDATA mal formada";
        case pugi::status_bad_doctype: return "declaración de tipo de documento mal formada";
        case pugi::status_bad_pcdata: return "texto mal formado";
        case pugi::status_bad_start_element: return "etiqueta de apertura mal formada";
        case pugi::status_bad_attribute: return "atributo mal formado";
        case pugi::status_bad_end_element: return "etiqueta de cierre mal formada";
        case pugi::status_end_element_mismatch: return "la etiqueta de cierre no corresponde a la de apertura";
        case pugi::status_append_invalid_root: return "raíz no válida";
        case pugi::status_no_document_element: return "el documento no tiene ningún elemento";
        default: return "error de formato";
    }
}

}  // namespace gml
