// The cadastre's services: what each action asks, and how its answer is read.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <sstream>

#include "app/Archivos.h"
#include "app/Errores.h"
#include "catastro/Catastro.h"
#include "catastro/Http.h"
#include "catastro/Respuestas.h"
#include "coords/Numeros.h"
#include "xml/Geometria.h"

namespace gml::catastro {

namespace {

// Closes the progress report however the action ends, or before what it tells.
struct FinProgreso {
    Prompts& p;
    bool cerrado = false;
    // May be called more than once. Actions call it before showing a message, and the destructor
    // then does nothing; when something throws earlier, the destructor is what closes the report.
    void cierra() {
        if (!cerrado) p.finProgreso();
        cerrado = true;
    }
    ~FinProgreso() { cierra(); }
};

// "gml:member" gives "member", so the readers do not depend on the prefixes an answer uses. The
// result points into `nombre` and must not outlive the document that holds it.
std::string_view local(const char* nombre) {
    const char* dos = std::strrchr(nombre, ':');
    return dos ? dos + 1 : nombre;
}

// The first element below `n` (itself included) of that local name.
pugi::xml_node primero(pugi::xml_node n, std::string_view nombre) {
    // Searches depth first, in document order; the result is an empty node, which tests as false,
    // when there is none.
    return n.find_node([&](pugi::xml_node x) { return x.type() == pugi::node_element && local(x.name()) == nombre; });
}

std::size_t cuenta(pugi::xml_node n, std::string_view nombre) {
    struct Cuenta : pugi::xml_tree_walker {
        std::string_view nombre;
        std::size_t k = 0;
        bool for_each(pugi::xml_node& x) override {
            if (x.type() == pugi::node_element && local(x.name()) == nombre) ++k;
            // Returning true keeps the walk going; false would end it at the first match.
            return true;
        }
    } c;
    c.nombre = nombre;
    n.traverse(c);
    return c.k;
}

std::string textoDe(pugi::xml_node n) { return std::string(quitaBlancos(n.child_value())); }

Error noExiste(const std::string& ref) {
    return Error("Error. El catastro no tiene la referencia " + ref + ": la parcela no existe.");
}

// Each lead byte tells the length of its sequence, and the bytes after it must start with the bits
// 10. "ñ" is C3 B1 in UTF-8: C3 >> 5 is 6, so two bytes. In Latin-1 it is F1 alone, which
// announces four, and an ordinary letter after it fails the test. Plain ASCII and empty text pass.
bool esUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// How the answer's bytes are to be read: an ISO-8859-1 declaration over bytes
// that are UTF-8 (as the services sometimes send) is not believed.
pugi::xml_encoding codificacion(std::string_view cuerpo) {
    const std::string_view inicio = cuerpo.substr(0, std::min<std::size_t>(cuerpo.size(), 200));
    // Without a declaration at the very start, pugixml is left to detect the encoding itself.
    if (inicio.rfind("<?xml", 0) != 0) return pugi::encoding_auto;
    const std::size_t fin = inicio.find("?>");
    std::string decl = std::string(inicio.substr(0, fin));
    for (char& c : decl) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool latin = decl.find("iso-8859-1") != std::string::npos || decl.find("latin1") != std::string::npos;
    if (!latin) return pugi::encoding_auto;
    // Bytes that form valid UTF-8 outweigh the declaration; reading them as Latin-1 would turn
    // each accented letter into two wrong characters.
    return esUtf8(cuerpo) ? pugi::encoding_utf8 : pugi::encoding_latin1;
}

// Says so when the answer is in another system than the one asked.
void compruebaSistema(const pugi::xml_document& doc, const std::string& huso, Prompts& prompts) {
    // The first element with `srsName` speaks for the whole answer. An answer without geometry has
    // nothing to compare and passes silently.
    const pugi::xml_node g = doc.find_node([](pugi::xml_node x) { return static_cast<bool>(x.attribute("srsName")); });
    if (!g) return;
    const std::string pedido = codigoEPSG(huso);
    const std::string dado = codigoSrs(g.attribute("srsName").value());
    if (dado != pedido)
        prompts.message("¡Atención! Se pidió la geometría en el huso " + huso + " (EPSG:" + pedido +
                        ") y el catastro la ha dado en EPSG:" + dado + " (huso " + husoDeCodigo(dado) +
                        "): se toma la del catastro.");
}

// `ref` goes into the address without escaping, which is why it must be in the form `referencia`
// returns: 14 letters and digits.
std::string consultaWfs(const char* servicio, const char* consulta, const std::string& ref, const std::string& huso) {
    return std::string("/INSPIRE/") + servicio +
           "?service=wfs&version=2.0.0&request=GetFeature&STOREDQUERIE_ID=" + consulta + "&refcat=" + ref +
           "&srsname=EPSG::" + codigoEPSG(huso);
}

// A parcel collection: a WFS FeatureCollection of CadastralParcel members.
void compruebaParcelas(const pugi::xml_document& doc) {
    if (local(doc.document_element().name()) != "FeatureCollection")
        throw Error("Error. La respuesta del catastro no es una colección de parcelas.");
}

// Looks at the root's children and compares the first `localId` inside each parcel, so `ref` must
// be in upper case as `referencia` leaves it.
bool tieneParcela(pugi::xml_node raiz, const std::string& ref) {
    for (pugi::xml_node m : raiz.children()) {
        const pugi::xml_node p = primero(m, "CadastralParcel");
        if (!p) continue;
        if (pugi::xml_node id = primero(p, "localId"); id && textoDe(id) == ref) return true;
    }
    return false;
}

void pideParcela(const Servidor& s, const std::string& ref, const std::string& huso, Prompts& prompts,
                 pugi::xml_document& doc) {
    leeRespuestaWfs(pide(s, consultaWfs("wfsCP.aspx", "GetParcel", ref, huso), prompts), ref, doc);
    compruebaParcelas(doc);
    // A well-formed collection may still be empty, and an empty one is treated as an error.
    if (cuenta(doc, "CadastralParcel") == 0)
        throw Error("Error. El catastro no tiene ninguna parcela con la referencia " + ref + ".");
}

// The number of members, where the collection says it.
void cuentaMiembros(pugi::xml_node raiz) {
    // Needed after members are added by hand: an answer with 4 neighbours that receives the parcel
    // must say 5. Attributes the root does not have are not created.
    std::size_t n = 0;
    for (pugi::xml_node m : raiz.children())
        if (m.type() == pugi::node_element && local(m.name()) == "member") ++n;
    for (const char* a : {"numberMatched", "numberReturned"})
        if (pugi::xml_attribute x = raiz.attribute(a)) x = std::to_string(n).c_str();
}

// A building collection (gml:FeatureCollection), or a refusal.
void compruebaEdificios(const pugi::xml_document& doc) {
    if (local(doc.document_element().name()) != "FeatureCollection")
        throw Error("Error. La respuesta del catastro no es una colección de edificios.");
}

// The first object of a JSON answer, at any depth, that holds `clave`.
const nlohmann::json* busca(const nlohmann::json& j, const char* clave) {
    // Returns the object that holds the key and not its value, so the caller can read sibling keys
    // from it, such as "pc2" beside "pc1". The pointer leads into `j` and is valid only while `j`
    // lives.
    if (j.is_object()) {
        if (j.contains(clave)) return &j;
        for (const auto& [k, v] : j.items())
            if (const nlohmann::json* r = busca(v, clave)) return r;
    } else if (j.is_array()) {
        for (const auto& v : j)
            if (const nlohmann::json* r = busca(v, clave)) return r;
    }
    return nullptr;
}

// Accepts a code sent as a number as well as one sent as a string; null, objects and lists give an
// empty text.
std::string textoJson(const nlohmann::json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_number()) return j.dump();
    return "";
}

}  // namespace

// The tests go from the outside in: status, first character, parsing, and then the root element. A
// redirect on the way changes their meaning: if it ends in an error status, in something that is
// not XML or in another kind of document, the reference is reported as nonexistent instead of as a
// broken answer.
void leeRespuestaWfs(const RespuestaHttp& h, const std::string& ref, pugi::xml_document& doc) {
    if (h.estado == 404 || (h.redirigida && h.estado >= 400)) throw noExiste(ref);
    if (h.estado != 200)
        throw Error("Error. El catastro ha respondido con el código HTTP " + std::to_string(h.estado) +
                    ". Inténtelo más tarde.");
    std::string_view c = h.cuerpo;
    // The byte order mark is skipped only to look at the first character; the parser below
    // receives the whole body.
    if (c.rfind("\xEF\xBB\xBF", 0) == 0) c.remove_prefix(3);
    const std::size_t letra = c.find_first_not_of(" \t\r\n");
    const bool pareceXml = letra != std::string_view::npos && c[letra] == '<';
    if (!pareceXml) {
        if (h.redirigida) throw noExiste(ref);
        throw Error("Error. La respuesta del catastro no es un documento XML.");
    }
    // pugixml drops the declaration unless asked to keep it, and the step that corrects its
    // encoding needs that node. Comments are kept so that the saved text has them too.
    const pugi::xml_parse_result r = doc.load_buffer(h.cuerpo.data(), h.cuerpo.size(),
                                                     pugi::parse_default | pugi::parse_declaration |
                                                         pugi::parse_comments,
                                                     codificacion(h.cuerpo));
    if (!r) {
        // Leaves the caller an empty document instead of the part that was parsed before the
        // error.
        doc.reset();
        // The text ended before the document did: it was cut short.
        const bool cortada = static_cast<std::size_t>(r.offset) + 2 >= h.cuerpo.size();
        if (cortada && !h.redirigida)
            throw Error("Error. La respuesta del catastro ha llegado cortada. Inténtelo de nuevo.");
        if (h.redirigida) throw noExiste(ref);
        throw Error("Error. La respuesta del catastro no es un documento XML.");
    }
    // What it is saved as: UTF-8, saying so.
    if (pugi::xml_node d = doc.first_child(); d.type() == pugi::node_declaration) {
        // pugixml holds the text as UTF-8 and `texto` writes it so; keeping an ISO-8859-1
        // declaration would make readers misread the accents.
        if (d.attribute("encoding")) d.attribute("encoding") = "UTF-8";
    }
    const pugi::xml_node raiz = doc.document_element();
    if (local(raiz.name()) == "ExceptionReport") {
        const pugi::xml_node t = primero(raiz, "ExceptionText");
        std::string texto = t ? textoDe(t) : "";
        // Some refusals may carry no text; the exception's code is then shown in its place.
        if (texto.empty())
            if (pugi::xml_node e = primero(raiz, "Exception")) texto = e.attribute("exceptionCode").value();
        texto = citaTexto(texto, 300);
        throw Error("Error. El catastro responde: " + (texto.empty() ? std::string("error sin explicación") : texto) +
                    (texto.empty() || texto.back() == '.' ? "" : "."));
    }
    // A direct answer with another root passes here and is refused by the caller's own check of
    // the collection.
    if (h.redirigida && local(raiz.name()) != "FeatureCollection") throw noExiste(ref);
}

std::string leeRespuestaPunto(const RespuestaHttp& h, const std::string& X, const std::string& Y) {
    if (h.estado != 200)
        throw Error("Error. El catastro ha respondido con el código HTTP " + std::to_string(h.estado) +
                    ". Inténtelo más tarde.");
    // The last argument turns off exceptions: invalid JSON gives a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(aUtf8(h.cuerpo), nullptr, false);
    if (j.is_discarded()) throw Error("Error. La respuesta del catastro a la consulta del punto no se entiende.");
    // A refusal: its code and its text, as the cadastre gives them.
    if (const nlohmann::json* e = busca(j, "lerr")) {
        // `[]` on a constant JSON object requires the key to exist, which `busca` has just
        // established.
        const nlohmann::json* err = busca((*e)["lerr"], "des");
        const std::string des = err ? citaTexto(textoJson((*err)["des"]), 300) : "";
        const std::string cod = err && err->contains("cod") ? citaTexto(textoJson((*err)["cod"]), 20) : "";
        const nlohmann::json* control = busca(j, "cuerr");
        const std::string cuerr = control ? textoJson((*control)["cuerr"]) : "";
        // An error list alone is not enough to refuse: with no description and a count of "0",
        // reading goes on to the reference.
        if (!des.empty() || (!cuerr.empty() && cuerr != "0"))
            throw Error("Error. El catastro responde: " + (des.empty() ? std::string("sin explicación") : des) +
                        (cod.empty() ? "" : " (código " + cod + ")") + ".");
    }
    const nlohmann::json* pc = busca(j, "pc1");
    if (!pc || !pc->contains("pc2"))
        throw Error("Error. El catastro no da ninguna referencia catastral en el punto " + X + " " + Y + ".");
    // Passing the joined halves through `referencia` checks them like a typed reference, so a
    // malformed pair or a province with its own cadastre throws here.
    return referencia(textoJson((*pc)["pc1"]) + textoJson((*pc)["pc2"]));
}

std::string Descarga::texto() const {
    std::ostringstream s;
    // With these flags pugixml adds a declaration of its own when the document has none.
    doc.save(s, "  ", pugi::format_default, pugi::encoding_utf8);
    return s.str();
}

Descarga parcela(const std::string& ref, const std::string& huso, Prompts& prompts) {
    // Read before the progress report exists, so a wrong environment variable throws without
    // touching it.
    const Servidor s = servidor();
    FinProgreso fin{prompts};
    Descarga d;
    pideParcela(s, ref, huso, prompts, d.doc);
    // Closed before the check, which may show a message to the user.
    fin.cierra();
    compruebaSistema(d.doc, huso, prompts);
    return d;
}

Descarga vecinas(const std::string& ref, const std::string& huso, Prompts& prompts) {
    const Servidor s = servidor();
    FinProgreso fin{prompts};
    Descarga d;
    leeRespuestaWfs(pide(s, consultaWfs("wfsCP.aspx", "GetNeighbourParcel", ref, huso), prompts), ref, d.doc);
    compruebaParcelas(d.doc);
    pugi::xml_node raiz = d.doc.document_element();
    if (!tieneParcela(raiz, ref)) {
        // The parcel itself goes first, before its neighbours.
        pugi::xml_document propia;
        // Throws when the parcel cannot be obtained, so neighbours are not returned without it.
        pideParcela(s, ref, huso, prompts, propia);
        pugi::xml_node antes;
        for (pugi::xml_node m : raiz.children())
            if (m.type() == pugi::node_element && local(m.name()) == "member") {
                antes = m;
                break;
            }
        for (pugi::xml_node m : propia.document_element().children()) {
            if (m.type() != pugi::node_element || local(m.name()) != "member") continue;
            // `antes` stays the first original member, and each copy goes right before it, so
            // several keep their order. With no members at all, the copies go at the end.
            if (antes) raiz.insert_copy_before(m, antes);
            else raiz.append_copy(m);
        }
    }
    cuentaMiembros(raiz);
    fin.cierra();
    compruebaSistema(d.doc, huso, prompts);
    return d;
}

Descarga edificios(const std::string& ref, const std::string& huso, Prompts& prompts) {
    const Servidor s = servidor();
    FinProgreso fin{prompts};
    Descarga d;
    leeRespuestaWfs(pide(s, consultaWfs("wfsBU.aspx", "GetBuildingByParcel", ref, huso), prompts), ref, d.doc);
    compruebaEdificios(d.doc);
    // Tested before the second request, which is not made for a parcel without buildings.
    if (cuenta(d.doc, "Building") == 0)
        throw Error("Error. La parcela " + ref + " no tiene edificios en el catastro.");
    pugi::xml_document otras;
    leeRespuestaWfs(pide(s, consultaWfs("wfsBU.aspx", "GetOtherBuildingByParcel", ref, huso), prompts), ref, otras);
    compruebaEdificios(otras);
    // The other constructions after the buildings, each member as it came.
    pugi::xml_node raiz = d.doc.document_element();
    // Copies are needed because the nodes belong to `otras`, which is destroyed on return. Members
    // without an `OtherConstruction` are left out, so an empty second collection adds nothing.
    for (pugi::xml_node m : otras.document_element().children())
        if (m.type() == pugi::node_element && primero(m, "OtherConstruction")) raiz.append_copy(m);
    fin.cierra();
    compruebaSistema(d.doc, huso, prompts);
    return d;
}

std::string referenciaEnPunto(std::string_view x, std::string_view y, const std::string& huso, Prompts& prompts) {
    auto numero = [&](std::string_view t) {
        const std::string_view v = quitaBlancos(t);
        // The point is tried as decimal separator first and the comma only if that fails. The
        // error quotes both coordinates, whichever is wrong.
        const auto punto = leeNumeroRegional(v, '.');
        const auto n = punto ? punto : leeNumeroRegional(v, ',');
        if (!n || !std::isfinite(*n))
            throw Error("Error. Las coordenadas del punto deben ser números, y son \"" + citaTexto(x) + "\" y \"" +
                        citaTexto(y) + "\".");
        // Written again with a point, so the address has one form whatever was typed.
        return textoNumero(*n, '.');
    };
    // Both are converted before anything else, so a mistyped coordinate throws without a request.
    const std::string X = numero(x), Y = numero(y);
    const Servidor s = servidor();
    FinProgreso fin{prompts};
    const RespuestaHttp h = pide(s,
                                 "/OVCServWeb/OVCWcfCallejero/COVCCoordenadas.svc/json/Consulta_RCCOOR?SRS=EPSG:" +
                                     codigoEPSG(huso) + "&CoorX=" + X + "&CoorY=" + Y,
                                 prompts);
    return leeRespuestaPunto(h, X, Y);
}

}  // namespace gml::catastro
