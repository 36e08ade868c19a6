#include "parcel/EscritorParcela.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "app/Archivos.h"
#include "app/Textos.h"
#include "coords/Columnas.h"
#include "coords/Medidas.h"
#include "coords/Numeros.h"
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

// Each value of the outline's position list in the order it is written:
// clockwise, as the cadastre writes exterior rings, from the same first
// vertex; a ring the other way round is written from its end back.
template <class Valor>
void valoresLista(const Lineas& x, const Lineas& y, bool invertir, Valor&& valor) {
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = invertir && k > 0 && k + 1 < n ? n - 1 - k : k;
        valor(x[i]);
        valor(y[i]);
    }
}

// The position list handed over in pieces of about 64 KB.
void escribeLista(const Lineas& x, const Lineas& y, bool invertir, const EscribeBytes& escribe) {
    constexpr std::size_t trozo = std::size_t{1} << 16;
    std::string pieza;
    pieza.reserve(trozo);
    valoresLista(x, y, invertir, [&](std::string_view v) {
        if (pieza.size() + v.size() + 1 > trozo) {
            escribe(pieza);
            pieza.clear();
        }
        pieza.append(1, ' ').append(v);
    });
    escribe(pieza);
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
    texto("gml:pos", [&] {
        const Punto centroide = vertices ? CalculaCentroide(*vertices) : CalculaCentroide(f.MX, f.MY, separador);
        // The reference point lies within the parcel: a point of the surface when the centroid falls outside.
        const PuntoXY c = anillo ? puntoDentro(*anillo, {centroide.x, centroide.y}) : PuntoXY{centroide.x, centroide.y};
        return textoNumeroPunto(c.x) + " " + textoNumeroPunto(c.y);
    });
    if (pugi::xml_node n = buscaNodo("gml:posList", plantilla)) {
        const Lineas &x = f.MX, &y = f.MY;
        const bool invertir = anillo && anilloAlReves(*anillo, true, valido);
        if (aparte) {
            ponTexto(n, "");
            *aparte = {n, invertir};
        } else {
            std::size_t largo = 0;
            for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) largo += x[i].size() + y[i].size() + 2;
            std::string lista(largo, ' ');
            char* d = lista.data();
            valoresLista(x, y, invertir, [&d](std::string_view valor) {
                std::memcpy(d + 1, valor.data(), valor.size());  // after its blank
                d += valor.size() + 1;
            });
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
    limpiaComas(f.MX, f.MY, prompts);
    limpiaCoordenadas(f.MX, f.MY);
    const bool esNumero = normalizaSuperficie(f.ESup, separador);

    if (!compruebaColumnas(f.MX, f.MY, prompts)) return false;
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
    if (cierraPoligono(f.MX, f.MY, prompts) && leidosValen) anadeUltimoVertice(leidos, f.MX, f.MY, separador);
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
