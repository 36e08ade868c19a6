/*
 * Turns a loaded GML document into parcel forms, either one for the editor or a list with one per
 * parcel or polygon. The editor's path gathers zone, outline and holes into locals, shows its
 * warnings, and only then assigns them to the form, so an error thrown while reading leaves the
 * form untouched. The list path builds each form from scratch and shows no messages. Both refuse
 * building files and other cadastral kinds before reading any geometry.
 */
#include "parcel/LectorParcela.h"

#include <optional>
#include <string>

#include "app/Errores.h"
#include "coords/Lineas.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"

namespace gml {

namespace {

// `lista`: where to set the text of an outline left out of the columns, or
// null to read every outline into them.
void lee(const pugi::xml_document& doc, FormParcela& f, Prompts& prompts, std::optional<std::string_view>* lista) {
    const ContenidoGml contenido = contenidoGml(doc);
    if (contenido.tipo == TipoGml::Edificio || esOtroArchivoCatastral(contenido.tipo))
        throw Error(mensajeOtroTipo(contenido.tipo));

    // The outline: the exterior ring of the first polygon (gml:PolygonPatch of
    // a gml:Surface, or gml:Polygon); in a file without polygons, the first
    // position list. Everything is read before any field changes, so a file
    // that is refused leaves the editor as it was.
    const std::vector<PoligonoGml> poligonos = poligonosDe(doc);
    pugi::xml_node contorno = poligonos.empty() ? buscaGml(doc, "posList") : poligonos.front().exterior;
    // The zone comes from the system of the first polygon, or of the first
    // surface when there is none; a position list alone does not need one.
    pugi::xml_node geometria = poligonos.empty() ? buscaGml(doc, "Surface") : poligonos.front().nodo;
    // Noted before the fallback below replaces an empty node with the position list: a polygon or
    // surface must state its system, while a bare list may lack one and then keeps the form's
    // zone.
    const bool exigeSistema = static_cast<bool>(geometria);
    if (!geometria) geometria = contorno;
    std::optional<std::string> huso;
    if (geometria) {
        const std::string_view srs = srsDe(geometria);
        if (srs.empty()) {
            if (exigeSistema)
                throw Error("Error. La geometría del archivo no indica su sistema de referencia (srsName): no se "
                            "puede saber el huso.");
        } else {
            huso = husoDeCodigo(codigoSrs(srs));
        }
    }
    Lineas X, Y;
    std::optional<std::string_view> plana;
    // The text is taken only if the caller asked for it and the outline qualifies; otherwise
    // `plana` stays empty and the next line fills the columns.
    if (contorno && lista) plana = listaPlana(contorno);
    if (contorno && !plana) leePosiciones(contorno, X, Y);
    // The holes of that polygon, each a ring of the editor.
    std::vector<HuecoParcela> huecos;
    // Holes go into columns even when the exterior ring is handed over as text.
    if (!poligonos.empty())
        for (pugi::xml_node h : poligonos.front().interiores) {
            huecos.emplace_back();
            leePosiciones(h, huecos.back().MX, huecos.back().MY);
        }

    int superficies = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = siguienteNodo(n, doc))
        if (esElementoGml(n, "surfaceMember")) ++superficies;
    if (contenido.soloPoligonos())
        prompts.message(std::string(avisoSoloPoligonos) +
                        (poligonos.size() > 1 ? ": se ha cargado el primero." : ": se ha cargado como parcela."));
    if (contenido.parcelas > 1)
        prompts.message("¡Atención! GML con varias geometrias definidas. Sólo se cargará la primera.");
    // Independent of the parcel warning above: two parcels with one surface member each give a
    // count of 2 in both, so both messages appear.
    if ((superficies > 1 || poligonos.size() > 1) && !contenido.soloPoligonos())
        prompts.message("¡Atención! GML con varias superficies definidas. Sólo se cargará la primera.");

    // The prefixed name is searched through the whole document before the bare one is tried, so a
    // prefixed element wins even if a bare one comes earlier.
    auto primero = [&](const char* nombre, const char* otro = nullptr) {
        pugi::xml_node n = buscaNodo(nombre, doc);
        if (!n && otro) n = buscaNodo(otro, doc);
        return n;
    };
    if (pugi::xml_node n = primero("base:localId", "localId")) f.ERefCatas = textoNodo(n);
    // Only the exact text ES.LOCAL.CP marks a local reference; an empty element therefore counts
    // as cadastral.
    if (pugi::xml_node n = primero("base:namespace", "namespace")) f.RBRefCatas = textoNodo(n) != "ES.LOCAL.CP";
    if (pugi::xml_node n = primero("cp:areaValue")) f.ESup = textoNodo(n);
    if (huso) f.CBHuso = *huso;
    f.MX = std::move(X);
    f.MY = std::move(Y);
    f.huecos = std::move(huecos);
    // Assigned even when empty, so a value left in the caller's variable from an earlier read
    // cannot be mistaken for this outline.
    if (lista) *lista = plana;
}

}  // namespace

void leeParcela(const pugi::xml_document& doc, FormParcela& f, Prompts& prompts) { lee(doc, f, prompts, nullptr); }

void leeParcela(const pugi::xml_document& doc, FormParcela& f, Prompts& prompts,
                std::optional<std::string_view>& lista) {
    lee(doc, f, prompts, &lista);
}

// An error in one parcel ends the whole call, and the forms already gathered are lost with it.
std::vector<FormParcela> leeParcelas(const pugi::xml_document& doc) {
    const TipoGml tipo = contenidoGml(doc).tipo;
    if (tipo == TipoGml::Edificio || esOtroArchivoCatastral(tipo)) throw Error(mensajeOtroTipo(tipo));
    auto parcelaDe = [](pugi::xml_node raiz, const PoligonoGml& p) {
        FormParcela f;
        const std::string_view srs = srsDe(p.nodo);
        // Without a srsName the new form keeps its default zone, "30", where the editor's path
        // would throw.
        if (!srs.empty()) f.CBHuso = husoDeCodigo(codigoSrs(srs));
        leePosiciones(p.exterior, f.MX, f.MY);
        for (pugi::xml_node h : p.interiores) {
            f.huecos.emplace_back();
            leePosiciones(h, f.huecos.back().MX, f.huecos.back().MY);
        }
        Recorrido r(raiz);
        // Names are compared without their prefix. The first non-empty localId and areaValue are
        // kept, whereas each later namespace overrides the one before.
        for (pugi::xml_node n = r.siguiente(); n; n = r.siguiente()) {
            const std::string_view local = r.local();
            if (local == "localId" && f.ERefCatas.empty()) f.ERefCatas = textoNodo(r.actual());
            else if (local == "namespace") f.RBRefCatas = textoNodo(r.actual()) != "ES.LOCAL.CP";
            else if (local == "areaValue" && f.ESup.empty()) f.ESup = textoNodo(r.actual());
        }
        return f;
    };
    std::vector<FormParcela> parcelas;
    bool hayParcelas = false;
    Recorrido r(doc);
    for (pugi::xml_node n = r.siguiente(); n;) {
        if (r.local() == "CadastralParcel") {
            // Set even if the parcel turns out to have no polygon and adds no form, so that the
            // loose-polygon pass below stays off for any document with parcels.
            hayParcelas = true;
            const std::vector<PoligonoGml> poligonos = poligonosDe(n);
            if (!poligonos.empty()) parcelas.push_back(parcelaDe(n, poligonos.front()));
            n = r.siguiente(false);
        } else {
            n = r.siguiente();
        }
    }
    if (!hayParcelas)
        for (const PoligonoGml& p : poligonosDe(doc)) {
            FormParcela f = parcelaDe(p.nodo, p);
            // An identifier or area found inside a loose polygon is not a parcel's, so both are
            // dropped.
            f.ERefCatas.clear();
            f.ESup.clear();
            parcelas.push_back(std::move(f));
        }
    return parcelas;
}

bool cargaGmlParcela(FormParcela& f, pugi::xml_document& XMLCarga, Prompts& prompts, const Dialogo& dialogo) {
    const auto ruta = prompts.chooseOpenFile(dialogo);
    if (!ruta) return false;
    try {
        cargaDocumento(XMLCarga, *ruta);
    } catch (const Error&) {
        // Only a failed load empties the outline; reference, surface and zone stay. The later
        // `leeParcela` call is outside this try, so a document it refuses leaves the old outline
        // in place, although `XMLCarga` has by then been loaded anew.
        f.MX.clear();
        f.MY.clear();
        f.huecos.clear();
        throw;
    }
    leeParcela(XMLCarga, f, prompts);
    return true;
}

}  // namespace gml
