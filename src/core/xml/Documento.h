#pragma once
// XML documents over pugixml: loading, saving, and finding elements by their
// qualified name as written ("gml:posList", or "localId" under a default
// namespace), depth-first in document order. Namespace URIs play no part.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "app/Archivos.h"

namespace gml {

// Documents nested deeper than this are refused on loading.
inline constexpr int profundidadLimite = 256;

// Loads a file into `doc`, replacing what it held. On failure `doc` is left
// empty and ErrorArchivo is thrown with the reason and the position; so is a
// document nested deeper than profundidadLimite, with its depth.
void cargaDocumento(pugi::xml_document& doc, const std::string& ruta);

// Loads XML text held in memory (same rules and errors).
void cargaDocumentoTexto(pugi::xml_document& doc, std::string_view texto, const std::string& nombre);

// Loads a template by its name from `carpeta`; when empty, from the first of the
// working directory, the program's folder and the installed data folder that
// holds it (see app/Recursos.h).
void cargaPlantilla(pugi::xml_document& doc, const std::string& nombre, const std::string& carpeta = "");

// Throws when the document holds no element (a template that failed to load).
void exigeContenido(const pugi::xml_document& doc, const std::string& nombre);

// The document as text, in the encoding its declaration names.
std::string textoDocumento(const pugi::xml_document& doc);

// Saves atomically, writing the text straight into the temporary file.
void guardaDocumento(const pugi::xml_document& doc, const std::string& ruta);

// Saves as guardaDocumento does, with the text of `elemento` (an element of
// `doc` holding nothing) written by `texto` where that text goes: a long text
// goes from its source into the file, never held whole in memory. The text
// must be plain ASCII and need no escaping (numbers and blanks). The document
// is left as it was.
void guardaDocumentoConTexto(pugi::xml_document& doc, const std::string& ruta, pugi::xml_node elemento,
                             const std::function<void(const EscribeBytes&)>& texto);

// The text of `nodo` as the save of its document writes it where it stands
// (indented to its depth, in the declared encoding), handed on in pieces.
void anadeTextoNodo(pugi::xml_node nodo, const EscribeBytes& escribe);

// Saves atomically with `hijos` (pieces of text, in order) as the last
// children of `padre`: the text of elements that were there when
// anadeTextoNodo wrote them, and have been taken out since. The bytes are
// those the document holding them would save. The document is left as it was.
void guardaDocumentoConHijos(pugi::xml_document& doc, const std::string& ruta, pugi::xml_node padre,
                             std::span<const std::string_view> hijos);

// The first element named `nombre` among the children of `lista` and their
// descendants, in document order; an empty node when there is none. Passing the
// document searches all of it; passing an element searches below it only.
// What a failed parse means, in Spanish ("la etiqueta de cierre no corresponde a la de apertura").
const char* descripcionXml(pugi::xml_parse_status estado);

pugi::xml_node buscaNodo(std::string_view nombre, pugi::xml_node lista);

// How many elements named `nombre` there are below `lista` (nested ones too).
int CuentaOcurrencias(std::string_view nombre, pugi::xml_node lista);

// The element named `nombre` at `posicion` (from 1) in document order; past the
// end, the last one; none for no match or a position of 0 or less.
pugi::xml_node buscaOcurrencia(std::string_view nombre, pugi::xml_node lista, int posicion);

// The node after `n` in document order below `raiz` (parents before children),
// without recursion; with `bajar` false the descendants of `n` are skipped.
// Empty after the last node.
pugi::xml_node siguienteNodo(pugi::xml_node n, pugi::xml_node raiz, bool bajar = true);

// The text content of an element (all its descendant text).
std::string textoNodo(pugi::xml_node nodo);

// The text of an element holding a single text node, viewed in the document
// (valid while the document is unchanged); empty for any other element.
std::string_view textoDirecto(pugi::xml_node nodo);

// Replaces the text of an element; throws when it holds child elements.
void ponTexto(pugi::xml_node nodo, std::string_view texto);

// Sets an attribute by its qualified name, adding it when missing.
void ponAtributo(pugi::xml_node nodo, const char* nombre, std::string_view valor);

// Moves an element, with everything in it, to the end of `destino`'s children
// (which may belong to another document). Returns the moved element.
pugi::xml_node mueveNodo(pugi::xml_node nodo, pugi::xml_node destino);

}  // namespace gml
