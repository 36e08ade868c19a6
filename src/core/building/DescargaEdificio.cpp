/*
 * Replaces the editor's contents with the buildings the cadastre returns for one reference. The
 * collection is split into one small document per building, each goes through the ordinary reader,
 * and the resulting rings and pools are gathered in separate lists, then joined with the pools
 * last. All of this happens in local copies. The caller's form, list and selection are assigned
 * together at the end, so an exception or a refused question before that leaves them as they were.
 */
#include "building/DescargaEdificio.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "app/Errores.h"
#include "app/Textos.h"
#include "building/LeeEdificio.h"
#include "catastro/Catastro.h"
#include "coords/Numeros.h"

namespace gml {

namespace {

// Compares names without their namespace prefix: "bu-ext2d:Building" gives "Building", and a name
// with no colon is returned whole.
std::string_view local(const char* nombre) {
    const char* dos = std::strrchr(nombre, ':');
    return dos ? dos + 1 : nombre;
}

// Searches the descendants of n depth first, not n itself, and gives a null node when none
// matches.
pugi::xml_node primero(pugi::xml_node n, std::string_view nombre) {
    return n.find_node([&](pugi::xml_node x) { return x.type() == pugi::node_element && local(x.name()) == nombre; });
}

// A document of the collection's root (its namespaces) holding `miembros`.
void documentoCon(const pugi::xml_document& origen, const std::vector<pugi::xml_node>& miembros,
                  pugi::xml_document& doc) {
    const pugi::xml_node raiz = origen.document_element();
    pugi::xml_node r = doc.append_child(raiz.name());
    // The copied members keep their prefixed names, so the new root must carry the namespace
    // declarations held in these attributes.
    for (pugi::xml_attribute a : raiz.attributes()) r.append_attribute(a.name()) = a.value();
    for (pugi::xml_node m : miembros) r.append_copy(m);
}

// The fields the first building leaves out (missing, empty or nil), as the editor names them.
std::vector<std::string> faltan(pugi::xml_node edificio) {
    static const std::pair<const char*, const char*> campos[] = {
        {"conditionOfConstruction", "estado"},
        {"beginning", "fecha de construcción"},
        {"currentUse", "uso principal"},
        {"numberOfBuildingUnits", "número de inmuebles"},
        {"numberOfDwellings", "número de viviendas"},
        {"numberOfFloorsAboveGround", "plantas sobre rasante"},
        {"value", "superficie construida"},
    };
    std::vector<std::string> r;
    for (auto [elemento, campo] : campos) {
        // A missing element gives a null node, and the first match in document order is the one
        // examined, so a later element with the same local name is not considered.
        const pugi::xml_node n = primero(edificio, elemento);
        const bool nulo = n && std::string_view(n.attribute("xsi:nil").value()) == "true";
        if (!n || nulo || quitaBlancos(n.child_value()).empty()) r.push_back(campo);
    }
    return r;
}

}  // namespace

bool descargaEdificio(FormEdificio& f, Edificaciones& lista, int& elemActual, ListaElementos& LBElementos,
                      Prompts& prompts) {
    if (quitaBlancos(f.ERefCatas).empty())
        throw Error("Error. Escriba la referencia catastral de la parcela cuyos edificios quiere descargar.");
    const std::string ref = catastro::referencia(f.ERefCatas);
    // A single construction with no coordinates, listed or in the editor, is an empty editor and
    // needs no question. Columns typed but not yet stored in the list count as data too.
    bool hayDatos = lista.size() > 1 || !f.editor.MX.empty() || !f.editor.MY.empty();
    for (const EdifProp& e : lista) hayDatos = hayDatos || !e.coorx.empty() || !e.coory.empty();
    if (hayDatos &&
        !prompts.confirm("Al descargar los edificios del catastro se van a sobreescribir las construcciones que se "
                         "muestran actualmente. ¿Desea continuar?"))
        return false;
    const catastro::Descarga d = catastro::edificios(ref, f.CBHuso, prompts);

    // The members: each building's, and those of the other constructions.
    std::vector<pugi::xml_node> edificios, otras;
    for (pugi::xml_node m : d.doc.document_element().children()) {
        if (m.type() != pugi::node_element) continue;
        // The Building test comes first, so a member holding both elements counts as a building
        // and is not added to the others.
        if (primero(m, "Building")) edificios.push_back(m);
        else if (primero(m, "OtherConstruction")) otras.push_back(m);
    }
    // The reader takes one building with every pool: the first building with
    // the pools gives the fields, the rings of the first and the pools; each
    // other building its rings.
    PromptsCallados callados(false);  // the reader's messages are the load's; this action says its own
    FormEdificio leido = f;
    Edificaciones anillos, piscinas;
    for (std::size_t k = 0; k < edificios.size(); ++k) {
        std::vector<pugi::xml_node> miembros{edificios[k]};
        // The other constructions travel with the first building only; adding them to each
        // document would repeat every pool once per building.
        if (k == 0) miembros.insert(miembros.end(), otras.begin(), otras.end());
        pugi::xml_document doc;
        documentoCon(d.doc, miembros, doc);
        // Each run starts from the user's form and a fresh list, so nothing read from one building
        // carries over to the next.
        FormEdificio fk = f;
        Edificaciones lk;
        ListaElementos lbk;
        leeEdificio(doc, fk, lk, lbk, callados);
        if (k == 0) leido = fk;
        for (EdifProp& e : lk) {
            if (e.coorx.empty() && e.coory.empty()) continue;  // a building without geometry
            (e.tipo == "Piscina" ? piscinas : anillos).push_back(std::move(e));
        }
    }
    // Counted before the lists are moved from, for the message below.
    const std::size_t recintos = anillos.size(), numPiscinas = piscinas.size();
    Edificaciones nuevas = std::move(anillos);
    for (EdifProp& e : piscinas) nuevas.push_back(std::move(e));
    // Also reached when the download has no building member, because the loop above then never
    // runs.
    if (nuevas.empty()) throw Error("Error. Los edificios de la parcela " + ref + " no traen geometría en el catastro.");
    ListaElementos lb;
    for (std::size_t i = 0; i < nuevas.size(); ++i) {
        EdifProp& e = nuevas[i];
        // Each reader run numbered its own list, so ids restart here from 1 over the joined list.
        // Rings are renamed to match, while pools keep the name the reader gave them.
        e.id = static_cast<int>(i) + 1;
        if (e.tipo != "Piscina") e.nombre = nombreNuevaEdificacion(e.id);
        lb.entradas.push_back(e.nombre);
    }
    lb.seleccion = 0;

    std::string mensaje = "Se han descargado del catastro " + textos::cuenta(edificios.size(), "edificio", "edificios") +
                          " con " + textos::cuenta(recintos, "recinto", "recintos") + " y " +
                          textos::cuenta(numPiscinas, "piscina", "piscinas") + ".";
    // At least one construction exists here, and constructions come only from building members, so
    // front() is valid.
    const std::vector<std::string> sin = faltan(primero(edificios.front(), "Building"));
    if (!sin.empty()) {
        mensaje += " El catastro no da ";
        for (std::size_t i = 0; i < sin.size(); ++i)
            mensaje += (i == 0 ? "" : i + 1 == sin.size() ? " ni " : ", ") + sin[i];
        mensaje += ": revise " + std::string(sin.size() == 1 ? "ese campo." : "esos campos.");
    }

    leido.ERefCatas = ref;
    leido.RBRefCatas = true;
    const EdifProp& e = nuevas.front();
    // The editor must show the same construction that elemActual and the list's selection point
    // to, the first one. It is copied before the list is moved.
    leido.editor = FormEdificacion{e.nombre, e.tipo, e.e_i, e.coorx, e.coory};
    f = std::move(leido);
    lista = std::move(nuevas);
    LBElementos = std::move(lb);
    elemActual = 0;
    prompts.message(mensaje);
    return true;
}

}  // namespace gml
