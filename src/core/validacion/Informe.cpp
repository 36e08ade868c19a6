// Findings as text, HTML and JSON; the prompts' default way of showing them.
#include <cmath>
#include <sstream>

#include <pugixml.hpp>

#include "app/Prompts.h"
#include "app/Textos.h"
#include "coords/Numeros.h"
#include "validacion/Modelo.h"
#include "validacion/Validacion.h"

namespace gml::validacion {

// Collects validation findings and renders them as text, HTML or JSON. Findings enter through the
// two anade forms, with their place made by lugarDe, and each writer walks them in the order they
// were added. Text and HTML share the Spanish helpers for severity, place and coordinates; JSON
// keeps the raw indexes, counted from 0 with -1 for none. Prompts::revisaHallazgos uses the same
// text lines to tell the user about warnings, or to ask whether to go on despite errors.
void anade(InformeValidacion& inf, Gravedad g, const Lugar& lugar, const std::string& mensaje) {
    inf.hallazgos.push_back({g, lugar, false, 0, 0, mensaje});
}

// Only this form sets hayPunto, without which no writer shows x and y.
void anade(InformeValidacion& inf, Gravedad g, const Lugar& lugar, Vertice p, const std::string& mensaje) {
    inf.hallazgos.push_back({g, lugar, true, p.x, p.y, mensaje});
}

Lugar lugarDe(const Anillo& a, int vertice, const std::string& archivo) {
    Lugar l;
    l.archivo = archivo;
    l.construccion = a.construccion;
    l.anillo = a.indice;
    l.vertice = vertice;
    // People count from 1: vertice 2 is kept as 2 but labelled "vértice 3". With -1 the label
    // stays that of the ring.
    l.etiqueta = a.etiqueta + (vertice >= 0 ? ", vértice " + std::to_string(vertice + 1) : "");
    return l;
}

std::string numero(double v) { return textoNumeroPunto(v); }

}  // namespace gml::validacion

namespace gml {

namespace {


// These words are both the CSS class of the HTML rows and the severity in the JSON; changing one
// changes both outputs, and "error" must match the style rule.
const char* claseGravedad(Gravedad g) { return g == Gravedad::Error ? "error" : g == Gravedad::Aviso ? "aviso" : "nota"; }

// Counts errors and warnings; notes are listed in the report but not counted here.
std::string resumen(const InformeValidacion& inf) {
    return textos::cuenta(inf.errores(), "error", "errores") + " y " + textos::cuenta(inf.avisos(), "aviso", "avisos") +
           ".";
}

}  // namespace

std::string textoJson(const std::string& s) {
    std::string r = "\"";
    // Read as unsigned, so the bytes of UTF-8 letters (0x80 and up) are not taken for control
    // characters and pass through unchanged.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c == '\n') {
            r += "\\n";
        } else if (c < 0x20) {
            static const char* hex = "0123456789abcdef";
            r += "\\u00";
            r += hex[c >> 4];
            r += hex[c & 15];
        } else {
            r += static_cast<char>(c);
        }
    }
    return r + "\"";
}

std::string textoGravedad(Gravedad g) {
    return g == Gravedad::Error ? "Error" : g == Gravedad::Aviso ? "Aviso" : "Nota";
}

std::string textoCoordenadas(const Hallazgo& h) {
    // Empty rather than "0 0" when there is no point, as 0 0 would read as a real place.
    return h.hayPunto ? textoNumeroPunto(h.x) + " " + textoNumeroPunto(h.y) : "";
}

std::string textoLugar(const Lugar& l) {
    if (l.archivo.empty()) return l.etiqueta;
    return l.etiqueta.empty() ? l.archivo : l.archivo + ": " + l.etiqueta;
}

std::string lineaHallazgo(const Hallazgo& h) {
    // The four fields keep their positions even when place or coordinates are empty.
    return textoGravedad(h.gravedad) + " | " + textoLugar(h.lugar) + " | " + textoCoordenadas(h) + " | " + h.mensaje;
}

std::string textoInforme(const InformeValidacion& inf) {
    std::string r;
    if (!inf.notaEsquema.empty()) r += inf.notaEsquema + "\n";
    for (const Hallazgo& h : inf.hallazgos) r += lineaHallazgo(h) + "\n";
    // The count closes the report even when there are no findings.
    r += resumen(inf) + "\n";
    return r;
}

std::string htmlInforme(const InformeValidacion& inf, const std::string& titulo) {
    // Built as a document, so that every text is escaped by the XML writer.
    pugi::xml_document d;
    pugi::xml_node html = d.append_child("html");
    html.append_attribute("lang") = "es";
    pugi::xml_node cabeza = html.append_child("head");
    cabeza.append_child("meta").append_attribute("charset") = "utf-8";
    cabeza.append_child("title").text() = titulo.c_str();
    // The XML writer escapes this text too, but browsers do not unescape inside a style element:
    // keep the rules free of the ampersand and angle brackets.
    cabeza.append_child("style").text() =
        "body{font-family:sans-serif}table{border-collapse:collapse}"
        "td,th{border:1px solid #999;padding:2px 6px;text-align:left}.error{color:#a00}";
    pugi::xml_node cuerpo = html.append_child("body");
    cuerpo.append_child("h1").text() = titulo.c_str();
    if (!inf.notaEsquema.empty()) cuerpo.append_child("p").text() = inf.notaEsquema.c_str();
    cuerpo.append_child("p").text() = resumen(inf).c_str();
    pugi::xml_node tabla = cuerpo.append_child("table");
    pugi::xml_node cab = tabla.append_child("tr");
    for (const char* t : {"Gravedad", "Lugar", "Coordenadas", "Mensaje"}) cab.append_child("th").text() = t;
    for (const Hallazgo& h : inf.hallazgos) {
        pugi::xml_node fila = tabla.append_child("tr");
        fila.append_attribute("class") = claseGravedad(h.gravedad);
        for (const std::string& t : {textoGravedad(h.gravedad), textoLugar(h.lugar), textoCoordenadas(h), h.mensaje})
            fila.append_child("td").text() = t.c_str();
    }
    std::ostringstream salida;
    salida << "<!DOCTYPE html>\n";
    // The doctype above replaces the XML declaration. Empty elements get a separate closing tag,
    // because an HTML parser does not take a self-closed cell as closed.
    d.save(salida, "  ", pugi::format_indent | pugi::format_no_declaration | pugi::format_no_empty_element_tags);
    return salida.str();
}

std::string jsonInforme(const InformeValidacion& inf) {
    // Indexed by the value of EstadoEsquema, so the order must follow the enum: Hecho is 2 and
    // gives "hecho". A new state needs its text here, or the index runs past the array.
    const char* estados[] = {"no_pedido", "sin_esquemas", "hecho", "fallido"};
    std::string r = "{\"esquema\":" + textoJson(estados[static_cast<int>(inf.esquema)]) +
                    ",\"nota_esquema\":" + textoJson(inf.notaEsquema) + ",\"errores\":" + std::to_string(inf.errores()) +
                    ",\"avisos\":" + std::to_string(inf.avisos()) + ",\"hallazgos\":[";
    bool primero = true;
    for (const Hallazgo& h : inf.hallazgos) {
        r += primero ? "" : ",";
        primero = false;
        r += "{\"gravedad\":" + textoJson(claseGravedad(h.gravedad)) +
             ",\"archivo\":" + textoJson(h.lugar.archivo) + ",\"construccion\":" + std::to_string(h.lugar.construccion) +
             ",\"anillo\":" + std::to_string(h.lugar.anillo) + ",\"vertice\":" + std::to_string(h.lugar.vertice) +
             ",\"lugar\":" + textoJson(h.lugar.etiqueta);
        // Without a point the keys x and y are left out, not written as 0.
        if (h.hayPunto) r += ",\"x\":" + textoNumeroPunto(h.x) + ",\"y\":" + textoNumeroPunto(h.y);
        r += ",\"mensaje\":" + textoJson(h.mensaje) + "}";
    }
    return r + "]}";
}

// True lets the caller go on: at once with no findings, after a message when there are only
// warnings or notes. With any error the user's answer decides.
bool Prompts::revisaHallazgos(const InformeValidacion& informe) {
    if (informe.hallazgos.empty()) return true;
    std::string texto;
    for (const Hallazgo& h : informe.hallazgos) texto += lineaHallazgo(h) + "\n";
    if (!informe.hayErrores()) {
        message("¡Atención! La comprobación del GML ha encontrado avisos:\n" + texto);
        return true;
    }
    return confirm("Error. La comprobación del GML ha encontrado errores:\n" + texto +
                   textos::guardarConErrores);
}

}  // namespace gml
