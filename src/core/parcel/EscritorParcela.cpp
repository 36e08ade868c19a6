#include "parcel/EscritorParcela.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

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

}  // namespace

std::string srsNameHuso(const std::string& huso) { return baseSrsName + codigoEPSG(huso); }

void escribeParcela(pugi::xml_document& plantilla, const FormParcela& f, char separador,
                    const std::vector<Punto>* vertices, bool valido) {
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
    texto("gml:posList", [&] {
        // Clockwise, as the cadastre writes exterior rings, from the same first
        // vertex: a ring the other way round is written from its end back.
        const Lineas &x = f.MX, &y = f.MY;
        const bool invertir = anillo && anilloAlReves(*anillo, true, valido);
        const std::size_t n = std::min(x.size(), y.size());
        std::size_t largo = 0;
        for (std::size_t i = 0; i < n; ++i) largo += x[i].size() + y[i].size() + 2;
        std::string lista(largo, ' ');
        char* d = lista.data();
        auto copia = [&d](std::string_view valor) {
            std::memcpy(d + 1, valor.data(), valor.size());  // after its blank
            d += valor.size() + 1;
        };
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = invertir && k > 0 && k + 1 < n ? n - 1 - k : k;
            copia(x[i]);
            copia(y[i]);
        }
        return lista;
    });
    texto("localId", [&] { return f.ERefCatas; });
    texto("namespace", [&] { return ns; });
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
    const std::vector<Punto>* leidosYa = vertices ? &*vertices : nullptr;
    // The validator's checks; refused, the template is left as it was.
    bool valido = false;
    if (!prompts.revisaHallazgos(validaParcela(f, separador, leidosYa, &valido))) return false;
    escribeParcela(plantilla, f, separador, leidosYa, valido);

    const auto ruta = prompts.chooseSaveFile(dialogo);
    if (!ruta) return false;
    guardaDocumento(plantilla, *ruta);
    return true;
}

}  // namespace gml
