#include "parcel/LectorParcela.h"

#include <string>

#include "app/Errores.h"
#include "xml/Documento.h"

namespace gml {

namespace {

bool esBlancoDeLinea(char c) { return c == '\n' || c == '\r' || c == '\t'; }
bool esEspacio(char c) { return c == ' ' || esBlancoDeLinea(c); }

// A run of white space that holds a line break or a tab becomes one blank;
// runs of blanks alone are kept as they are.
std::string unaLineaDeBlancos(std::string_view texto) {
    std::string r;
    r.reserve(texto.size() + 1);
    std::size_t i = 0;
    while (i < texto.size()) {
        if (!esEspacio(texto[i])) {
            r += texto[i++];
            continue;
        }
        std::size_t fin = i;
        bool deLinea = false;
        while (fin < texto.size() && esEspacio(texto[fin])) deLinea |= esBlancoDeLinea(texto[fin++]);
        if (deLinea)
            r += ' ';
        else
            r.append(fin - i, ' ');
        i = fin;
    }
    return r;
}

// The last `n` characters of a UTF-8 text (all of it when shorter).
std::string ultimosCaracteres(const std::string& texto, int n) {
    std::size_t p = texto.size();
    while (p > 0 && n > 0) {
        --p;
        if ((static_cast<unsigned char>(texto[p]) & 0xC0) != 0x80) --n;
    }
    return texto.substr(p);
}

}  // namespace

void partePosList(std::string_view texto, Lineas& MX, Lineas& MY) {
    if (texto.empty()) return;
    std::string t = unaLineaDeBlancos(texto);
    if (!t.empty() && t.front() == ' ') t.erase(0, 1);
    if (t.empty() || t.back() != ' ') t += ' ';
    std::string pieza;
    bool esX = true;
    for (char c : t) {
        if (c != ' ') {
            pieza += c;
            continue;
        }
        (esX ? MX : MY).push_back(pieza);
        esX = !esX;
        pieza.clear();
    }
}

void leeParcela(const pugi::xml_document& doc, FormParcela& f, Prompts& prompts) {
    if (CuentaOcurrencias("cp:CadastralParcel", doc) > 1)
        prompts.message("¡Atención! GML con varias geometrias definidas. Sólo se cargará la primera.");
    if (CuentaOcurrencias("gml:surfaceMember", doc) > 1)
        prompts.message("¡Atención! GML con varias superficies definidas. Sólo se cargará la primera.");

    auto primero = [&](const char* nombre, const char* otro = nullptr) {
        pugi::xml_node n = buscaNodo(nombre, doc);
        if (!n && otro) n = buscaNodo(otro, doc);
        return n;
    };

    if (pugi::xml_node n = primero("base:localId", "localId")) f.ERefCatas = textoNodo(n);
    if (pugi::xml_node n = primero("base:namespace", "namespace")) f.RBRefCatas = textoNodo(n) != "ES.LOCAL.CP";
    if (pugi::xml_node n = primero("cp:areaValue")) f.ESup = textoNodo(n);
    if (pugi::xml_node n = primero("gml:Surface")) {
        const std::string srs = n.attribute("srsName").value();
        if (srs.empty())
            throw Error("Error. El primer elemento gml:Surface del archivo no tiene srsName: no se puede saber el huso.");
        f.CBHuso = ultimosCaracteres(srs, 2);
    }
    if (pugi::xml_node n = primero("gml:posList")) partePosList(textoNodo(n), f.MX, f.MY);
}

bool cargaGmlParcela(FormParcela& f, pugi::xml_document& XMLCarga, Prompts& prompts, const Dialogo& dialogo) {
    const auto ruta = prompts.chooseOpenFile(dialogo);
    if (!ruta) return false;
    f.MX.clear();
    f.MY.clear();
    cargaDocumento(XMLCarga, *ruta);
    leeParcela(XMLCarga, f, prompts);
    return true;
}

}  // namespace gml
