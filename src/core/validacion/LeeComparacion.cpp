// The parcels of GML files as the comparison with the cadastre takes them:
// every polygon of every parcel, holes included.
#include <filesystem>

#include "app/Errores.h"
#include "coords/Numeros.h"
#include "validacion/Comparacion.h"
#include "validacion/Modelo.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"

namespace gml {

namespace {

// Reads GML files into parcels of plain points for the comparison. leeParcelasComparadas loads
// each file and hands the document to parcelasComparadas, which finds the parcels and has
// superficieDe and anilloDe turn their polygons into closed rings. A coordinate that is not a
// number, a document of buildings or a file without parcels throws, so one bad file stops the
// whole reading.
std::vector<Punto> anilloDe(pugi::xml_node nodo, const std::string& archivo) {
    Lineas X, Y;
    leePosiciones(nodo, X, Y);
    std::vector<Punto> p;
    p.reserve(X.size() + 1);
    for (std::size_t i = 0; i < X.size() && i < Y.size(); ++i) {
        const auto x = validacion::leeCoordenada(X[i], '.');
        // y is read only once x is good, so an empty y covers both failures and the message can
        // quote the text that failed.
        const auto y = x ? validacion::leeCoordenada(Y[i], '.') : std::nullopt;
        if (!y)
            throw ErrorArchivo("Error. La coordenada \"" + citaTexto(x ? Y[i] : X[i]) + "\" de " +
                               (archivo.empty() ? std::string("la parcela") : archivo) + " no es un número.");
        p.push_back({*x, *y});
    }
    // Compared exactly: A B C becomes A B C A, while a ring already closed gains no repeated
    // vertex.
    if (!p.empty() && (p.front().x != p.back().x || p.front().y != p.back().y)) p.push_back(p.front());
    return p;
}

SuperficieComparada superficieDe(const PoligonoGml& pol, const std::string& archivo) {
    SuperficieComparada s;
    s.exterior = anilloDe(pol.exterior, archivo);
    for (pugi::xml_node h : pol.interiores) s.huecos.push_back(anilloDe(h, archivo));
    return s;
}

std::string husoDe(pugi::xml_node n) {
    const std::string_view srs = srsDe(n);
    return srs.empty() ? std::string() : husoDeCodigo(codigoSrs(srs));
}

}  // namespace

std::vector<ParcelaComparada> parcelasComparadas(const pugi::xml_document& doc, const std::string& archivo) {
    if (contenidoGml(doc).tipo == TipoGml::Edificio) throw Error(mensajeOtroTipo(TipoGml::Edificio));
    std::vector<ParcelaComparada> parcelas;
    bool hayParcelas = false;
    Recorrido r(doc);
    for (pugi::xml_node n = r.siguiente(); n;) {
        if (r.local() != "CadastralParcel") {
            n = r.siguiente();
            continue;
        }
        hayParcelas = true;
        ParcelaComparada p;
        p.archivo = archivo;
        // A second walk, inside the parcel, so that r keeps its place in the document.
        Recorrido dentro(n);
        for (pugi::xml_node m = dentro.siguiente(); m; m = dentro.siguiente()) {
            const std::string_view local = dentro.local();
            // The first localId that has text wins; later ones within the parcel do not replace
            // it.
            if (local == "localId" && p.referencia.empty()) p.referencia = textoNodo(m);
            else if (local == "areaValue" && !p.superficie) {
                std::string t = textoNodo(m);
                // Files may bring a decimal comma: "1234,5" is read as 1234.5.
                if (auto c = t.find(','); c != std::string::npos) t[c] = '.';
                p.superficie = leeNumeroRegional(quitaBlancos(t), '.');
            }
        }
        for (const PoligonoGml& pol : poligonosDe(n)) {
            // The first polygon that yields a zone sets it for the whole parcel.
            if (p.huso.empty()) p.huso = husoDe(pol.nodo);
            p.superficies.push_back(superficieDe(pol, archivo));
        }
        // A parcel without polygons is dropped, yet hayParcelas stays true, so the search for bare
        // polygons below does not run.
        if (!p.superficies.empty()) parcelas.push_back(std::move(p));
        n = r.siguiente(false);
    }
    if (!hayParcelas) {
        // Bare polygons: one parcel each, without reference.
        for (const PoligonoGml& pol : poligonosDe(doc)) {
            ParcelaComparada p;
            p.archivo = archivo;
            p.huso = husoDe(pol.nodo);
            p.superficies.push_back(superficieDe(pol, archivo));
            parcelas.push_back(std::move(p));
        }
    }
    return parcelas;
}

std::vector<ParcelaComparada> leeParcelasComparadas(const std::vector<std::string>& rutas) {
    std::vector<ParcelaComparada> todas;
    for (const std::string& ruta : rutas) {
        pugi::xml_document doc;
        cargaDocumento(doc, ruta);
        const std::string nombre = std::filesystem::path(ruta).filename().string();
        std::vector<ParcelaComparada> parcelas = parcelasComparadas(doc, nombre);
        // Also reached when the file has parcels but none with a polygon.
        if (parcelas.empty()) throw Error("Error. El archivo " + nombre + " no tiene ninguna parcela que comparar.");
        for (ParcelaComparada& p : parcelas) todas.push_back(std::move(p));
    }
    return todas;
}

}  // namespace gml
