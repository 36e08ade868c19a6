#include "xml/Documento.h"

#include <algorithm>
#include <cctype>
#include <sstream>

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

const char* descripcion(pugi::xml_parse_status estado) {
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
                       ", columna " + std::to_string(columna) + "): " + descripcion(r.status) + ".");
}

pugi::xml_node buscaEn(std::string_view nombre, pugi::xml_node lista) {
    for (pugi::xml_node n = lista.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && nombre == n.name()) return n;
        if (n.first_child())
            if (pugi::xml_node r = buscaEn(nombre, n)) return r;
    }
    return {};
}

}  // namespace

void cargaDocumentoTexto(pugi::xml_document& doc, std::string_view texto, const std::string& nombre) {
    doc.reset();
    const auto r = doc.load_buffer(texto.data(), texto.size(), opcionesLectura, codificacionDeclarada(texto));
    compruebaResultado(doc, r, texto, nombre);
    if (!doc.document_element()) {
        doc.reset();
        throw ErrorArchivo("El archivo \"" + nombre + "\" no contiene ningún elemento XML.");
    }
}

void cargaDocumento(pugi::xml_document& doc, const std::string& ruta) {
    doc.reset();
    const std::string bytes = leeArchivo(ruta);
    cargaDocumentoTexto(doc, bytes, ruta);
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

std::string textoDocumento(const pugi::xml_document& doc) {
    pugi::xml_encoding cod = pugi::encoding_utf8;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_declaration) {
            const std::string e = minusculas(n.attribute("encoding").value());
            if (e == "iso-8859-1" || e == "latin1" || e == "windows-1252") cod = pugi::encoding_latin1;
        }
    std::ostringstream s;
    doc.save(s, "  ", pugi::format_default, cod);
    return s.str();
}

void guardaDocumento(const pugi::xml_document& doc, const std::string& ruta) {
    guardaAtomico(ruta, textoDocumento(doc));
}

pugi::xml_node buscaNodo(std::string_view nombre, pugi::xml_node lista) { return buscaEn(nombre, lista); }

int CuentaOcurrencias(std::string_view nombre, pugi::xml_node lista) {
    int total = 0;
    for (pugi::xml_node n = lista.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && nombre == n.name()) ++total;
        if (n.first_child()) total += CuentaOcurrencias(nombre, n);
    }
    return total;
}

pugi::xml_node buscaOcurrencia(std::string_view nombre, pugi::xml_node lista, int posicion) {
    if (posicion <= 0) return {};
    pugi::xml_node ultimo;
    int cuenta = 0;
    // Iterative depth-first walk below `lista`, parents before children.
    pugi::xml_node n = lista.first_child();
    while (n) {
        if (n.type() == pugi::node_element && nombre == n.name()) {
            ultimo = n;
            if (++cuenta == posicion) return n;
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling() && n != lista) n = n.parent();
        if (!n || n == lista) break;
        n = n.next_sibling();
    }
    return ultimo;
}

std::string textoNodo(pugi::xml_node nodo) {
    if (nodo.type() == pugi::node_pcdata || nodo.type() == pugi::node_cdata) return nodo.value();
    std::string texto;
    for (pugi::xml_node n = nodo.first_child(); n; n = n.next_sibling()) texto += textoNodo(n);
    return texto;
}

void ponTexto(pugi::xml_node nodo, std::string_view texto) {
    for (pugi::xml_node n = nodo.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            throw Error(std::string("Error. No se puede poner texto en el elemento <") + nodo.name() +
                        ">, que contiene otros elementos.");
    while (nodo.first_child()) nodo.remove_child(nodo.first_child());
    if (!texto.empty()) nodo.append_child(pugi::node_pcdata).set_value(std::string(texto).c_str());
}

void ponAtributo(pugi::xml_node nodo, const char* nombre, std::string_view valor) {
    pugi::xml_attribute a = nodo.attribute(nombre);
    if (!a) a = nodo.append_attribute(nombre);
    a.set_value(std::string(valor).c_str());
}

pugi::xml_node mueveNodo(pugi::xml_node nodo, pugi::xml_node destino) {
    if (nodo.root() == destino.root()) {
        return destino.append_move(nodo);
    }
    pugi::xml_node copia = destino.append_copy(nodo);
    nodo.parent().remove_child(nodo);
    return copia;
}

}  // namespace gml
