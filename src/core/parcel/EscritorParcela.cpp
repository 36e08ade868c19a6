#include "parcel/EscritorParcela.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "app/Archivos.h"
#include "app/Textos.h"
#include "coords/Columnas.h"
#include "coords/Medidas.h"
#include "coords/Numeros.h"
#include "parcel/AnillosParcela.h"
#include "parcel/ValidaParcela.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"

namespace gml {

namespace {

const char* const superficieVacia =
    "Error. Debe rellenar la superficie con el área del polígono representado por las coordenadas. Pulse el "
    "botón \"Cal. Área\" para rellenarlo";

bool soloBlancos(const std::string& texto) {
    for (unsigned char c : texto)
        if (c > ' ') return false;
    return true;
}

// The outline's position list, handed over in pieces of about 64 KB:
// clockwise, as the cadastre writes exterior rings, from the same first
// vertex; a ring the other way round is written from its end back.
void escribeLista(const Lineas& x, const Lineas& y, bool invertir, const EscribeBytes& escribe) {
    constexpr std::size_t trozo = std::size_t{1} << 16;
    std::string pieza;
    pieza.reserve(trozo);
    auto valor = [&](std::string_view v) {
        if (pieza.size() + v.size() + 1 > trozo) {
            escribe(pieza);
            pieza.clear();
        }
        pieza.append(1, ' ').append(v);
    };
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = invertir && k > 0 && k + 1 < n ? n - 1 - k : k;
        valor(x[i]);
        valor(y[i]);
    }
    escribe(pieza);
}

// The holes as gml:interior rings of the exterior's patch, right after its
// gml:exterior, each counter-clockwise from its first vertex, as the cadastre
// writes them. Interior rings an earlier parcel left in the template go.
void escribeHuecos(pugi::xml_node lista, const FormParcela& f, const std::vector<std::optional<std::vector<PuntoXY>>>& huecos,
                   bool valido) {
    pugi::xml_node anillo = lista.parent(), exterior = anillo.parent(), parche = exterior.parent();
    if (!anillo || !exterior || !parche) return;
    const std::string_view nombreExterior = exterior.name();
    if (nombreExterior.size() < 8 || nombreExterior.substr(nombreExterior.size() - 8) != "exterior") return;
    for (pugi::xml_node n = parche.first_child(); n;) {
        const pugi::xml_node siguiente = n.next_sibling();
        const std::string_view nombre = n.name();
        if (nombre.size() >= 8 && nombre.substr(nombre.size() - 8) == "interior") parche.remove_child(n);
        n = siguiente;
    }
    const std::string_view ext = exterior.name();
    const std::string prefijo(ext.substr(0, ext.find(':') == std::string_view::npos ? 0 : ext.find(':') + 1));
    pugi::xml_node tras = exterior;
    for (std::size_t k = 0; k < f.huecos.size(); ++k) {
        const HuecoParcela& h = f.huecos[k];
        pugi::xml_node interior = parche.insert_child_after((prefijo + "interior").c_str(), tras);
        pugi::xml_node nuevo = interior.append_child(anillo.name());
        pugi::xml_node pl = nuevo.append_child(lista.name());
        for (pugi::xml_attribute a = lista.first_attribute(); a; a = a.next_attribute())
            pl.append_attribute(a.name()) = a.value();
        const bool invertir = huecos[k] && anilloAlReves(*huecos[k], false, valido);
        std::string texto;
        texto.reserve(h.MX.caracteres() + h.MY.caracteres() + 2 * h.MX.size());
        escribeLista(h.MX, h.MY, invertir, [&texto](std::string_view trozo) { texto.append(trozo); });
        ponTexto(pl, texto);
        tras = interior;
    }
}

// The outline kept out of the document, to be written straight into the file.
struct ListaAparte {
    pugi::xml_node elemento;
    bool invertir = false;
};

// As escribeParcela; with `aparte`, the position list element is left empty
// and what it needs to be written later is set there.
void escribeValores(pugi::xml_document& plantilla, const FormParcela& f, char separador,
                    const std::vector<Punto>* vertices, bool valido, ListaAparte* aparte) {
    const std::string ns = f.RBRefCatas ? "ES.SDGC.CP" : "ES.LOCAL.CP";
    const std::string id = ns + "." + f.ERefCatas;
    const std::string srs = srsNameHuso(f.CBHuso);

    auto atributo = [&](const char* elemento, const char* nombre, const std::string& valor) {
        if (pugi::xml_node n = buscaNodo(elemento, plantilla)) ponAtributo(n, nombre, valor);
    };
    // The value is only worked out when the element is there.
    auto texto = [&](const char* elemento, const std::function<std::string()>& valor) {
        if (pugi::xml_node n = buscaNodo(elemento, plantilla)) ponTexto(n, valor());
    };

    atributo("cp:CadastralParcel", "gml:id", id);
    texto("cp:areaValue", [&] { return f.ESup; });
    atributo("gml:MultiSurface", "gml:id", "Multisurface_" + id);
    atributo("gml:MultiSurface", "srsName", srs);
    atributo("gml:Surface", "gml:id", "Surface_" + id);
    atributo("gml:Surface", "srsName", srs);
    atributo("gml:Point", "gml:id", "ReferencePoint_" + id);
    atributo("gml:Point", "srsName", srs);
    // The ring in numbers, read once for the reference point and the orientation.
    std::optional<std::vector<PuntoXY>> leido;
    if (!vertices) leido = verticesDe(f.MX, f.MY, separador);
    const std::vector<PuntoXY>* anillo = vertices ? vertices : leido ? &*leido : nullptr;
    // The holes in numbers, for the centroid, the reference point and their orientation.
    std::vector<std::optional<std::vector<PuntoXY>>> huecos;
    std::vector<std::vector<PuntoXY>> conHuecos;
    for (const HuecoParcela& h : f.huecos) {
        huecos.push_back(verticesDe(h.MX, h.MY, separador));
        if (huecos.back()) conHuecos.push_back(*huecos.back());
    }
    texto("gml:pos", [&] {
        const Punto centroide = f.huecos.empty()
                                    ? (vertices ? CalculaCentroide(*vertices) : CalculaCentroide(f.MX, f.MY, separador))
                                    : centroideParcela(anillo ? *anillo : leeVertices(f.MX, f.MY, separador),
                                                       conHuecos);
        // The reference point lies within the parcel: a point of the surface when the centroid falls outside.
        const PuntoXY c = anillo ? puntoDentro(*anillo, conHuecos, {centroide.x, centroide.y}) : PuntoXY{centroide.x, centroide.y};
        return textoNumeroPunto(c.x) + " " + textoNumeroPunto(c.y);
    });
    if (pugi::xml_node n = buscaNodo("gml:posList", plantilla)) {
        const Lineas &x = f.MX, &y = f.MY;
        const bool invertir = anillo && anilloAlReves(*anillo, true, valido);
        escribeHuecos(n, f, huecos, valido);
        if (aparte) {
            ponTexto(n, "");
            *aparte = {n, invertir};
        } else {
            std::string lista;
            lista.reserve(x.caracteres() + y.caracteres() + 2 * std::min(x.size(), y.size()));
            escribeLista(x, y, invertir, [&lista](std::string_view trozo) { lista.append(trozo); });
            ponTexto(n, lista);
        }
    }
    texto("localId", [&] { return f.ERefCatas; });
    texto("namespace", [&] { return ns; });
}

}  // namespace

std::string srsNameHuso(const std::string& huso) { return baseSrsName + codigoEPSG(huso); }

void escribeParcela(pugi::xml_document& plantilla, const FormParcela& f, char separador,
                    const std::vector<Punto>* vertices, bool valido) {
    escribeValores(plantilla, f, separador, vertices, valido, nullptr);
}

bool creaGmlParcela(FormParcela& f, pugi::xml_document& plantilla, char separador, Prompts& prompts,
                    const Dialogo& dialogo, std::vector<Punto> leidos) {
    exigeContenido(plantilla, "BASE_PARCELAS.XML");
    limpiaAnillos(f, prompts);
    const bool esNumero = normalizaSuperficie(f.ESup, separador);

    if (!compruebaAnillos(f, prompts)) return false;
    if (soloBlancos(f.ESup)) {
        prompts.message(superficieVacia);
        return false;
    }
    if (!esNumero) {
        prompts.message(textos::superficieNoNumero);
        return false;
    }
    if (!compruebaCaracteres(f.ERefCatas)) {
        prompts.message(textos::caracteresReferencia);
        return false;
    }

    const bool leidosValen = !leidos.empty() && leidos.size() == f.MX.size();
    PromptsAnillo exterior(prompts, f, 0);
    if (cierraPoligono(f.MX, f.MY, exterior) && leidosValen) anadeUltimoVertice(leidos, f.MX, f.MY, separador);
    cierraHuecos(f, prompts);
    // The columns in numbers once, for the checks and the writing: those read
    // already, or read here as both read them.
    std::optional<std::vector<Punto>> vertices;
    if (leidosValen)
        vertices = std::move(leidos);
    else
        vertices = verticesDe(f.MX, f.MY, separador);
    std::vector<Punto>* leidosYa = vertices ? &*vertices : nullptr;
    // The validator's checks; refused, the template is left as it was.
    bool valido = false;
    if (!prompts.revisaHallazgos(validaParcela(f, separador, leidosYa, &valido))) return false;
    ListaAparte aparte;
    escribeValores(plantilla, f, separador, leidosYa, valido, &aparte);
    vertices.reset();  // done with: the outline is written from the columns

    const auto ruta = prompts.chooseSaveFile(dialogo);
    if (!ruta) return false;
    if (!aparte.elemento) {
        guardaDocumento(plantilla, *ruta);
        return true;
    }
    guardaDocumentoConTexto(plantilla, *ruta, aparte.elemento,
                            [&](const EscribeBytes& escribe) { escribeLista(f.MX, f.MY, aparte.invertir, escribe); });
    return true;
}

}  // namespace gml
