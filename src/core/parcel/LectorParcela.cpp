#include "parcel/LectorParcela.h"

#include <string>

#include "app/Errores.h"
#include "xml/Documento.h"

namespace gml {

namespace {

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
