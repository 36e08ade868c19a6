/*
 * Converts parcel GML files to GML 4.0 by reading them into forms, repairing rings and areas,
 * filling templates from the forms and reading the result back to compare it. convierteCp4 does
 * this in memory for one document and lists the changes made. convierteArchivos runs it over a
 * batch, validates each text and only then writes it. Output names and the replacement question
 * are settled before the first conversion, so stopping there leaves nothing written. After that an
 * Error ends its own file only, while a cancellation ends the batch.
 */
#include "exportacion/ConversionCp4.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "app/Archivos.h"
#include "app/Errores.h"
#include "app/Textos.h"
#include "coords/Lineas.h"
#include "coords/Medidas.h"
#include "coords/Numeros.h"
#include "parcel/Agrupacion.h"
#include "parcel/EscritorParcela.h"
#include "parcel/FormParcela.h"
#include "parcel/LectorParcela.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"

namespace gml::exportacion {

namespace {

namespace fs = std::filesystem;

inline constexpr const char* plantillaParcela = "BASE_PARCELAS.XML";

// Running totals over the rings of one document, so that each kind of repair gives one line in the
// report instead of one per ring.
struct Cuentas {
    int orientados = 0, cierres = 0, repetidos = 0;
};

// Twice the signed area of a closed ring: negative when it turns clockwise.
double areaConSigno(const std::vector<Punto>& p) {
    // Coordinates are taken relative to the first vertex, because products of full UTM values are
    // huge and their difference would lose digits. The clockwise square (0,0) (0,1) (1,1) (1,0)
    // (0,0) adds 0, -1, -1 and 0, giving -2.
    double s = 0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        s += (p[i].x - p[0].x) * (p[i + 1].y - p[0].y) - (p[i + 1].x - p[0].x) * (p[i].y - p[0].y);
    return s;
}

// A ring as the cadastre wants it, its texts kept: repeated consecutive
// vertices dropped, closed, exterior rings clockwise and holes counter-clockwise
// (turned from their first vertex).
void arreglaAnillo(Lineas& X, Lineas& Y, bool exterior, Cuentas& c, const std::string& archivo) {
    // Checked first because the loop below uses the index of X to read Y.
    if (X.size() != Y.size())
        throw ErrorArchivo("Error. En el archivo \"" + archivo + "\" hay un anillo con una coordenada X sin su Y.");
    // Indices of the surviving vertices, kept in step with the parsed points in p. The ring is
    // rebuilt from these indices, so the coordinate texts are copied as written and never
    // reformatted from a double.
    std::vector<std::size_t> quedan;
    std::vector<Punto> p;
    for (std::size_t i = 0; i < X.size(); ++i) {
        // Y is parsed only when X was a number, so the single test on y covers both, and the
        // message can tell which of the two texts was wrong.
        const auto x = leeNumeroRegional(X[i], '.');
        const auto y = x ? leeNumeroRegional(Y[i], '.') : std::nullopt;
        if (!y)
            throw ErrorConversion("Error. En el archivo \"" + archivo + "\" la coordenada \"" +
                                  citaTexto(x ? Y[i] : X[i]) + "\" no es un número.");
        // Compares parsed values, not texts: "10.5" followed by "10.50" is one vertex, and the
        // first spelling stays. Only neighbours are compared, so a vertex visited again later in
        // the ring is kept.
        if (!p.empty() && p.back().x == *x && p.back().y == *y) {
            ++c.repetidos;
            continue;
        }
        quedan.push_back(i);
        p.push_back({*x, *y});
    }
    if (p.empty()) return;
    // A lone vertex equals itself and would pass as closed, hence the separate size test. The
    // closing vertex reuses the first index, so both ends have identical text. From here on there
    // are at least two entries, which the reversal below relies on.
    if (p.size() == 1 || p.front().x != p.back().x || p.front().y != p.back().y) {
        quedan.push_back(quedan.front());
        p.push_back(p.front());
        ++c.cierres;
    }
    const double s = areaConSigno(p);
    // The first and last entries stay in place and only the middle is reversed: A B C D A becomes
    // A D C B A, still closed and starting at the same vertex. A ring of zero area has no
    // direction and is left alone.
    if (exterior ? s > 0 : s < 0) {
        std::reverse(quedan.begin() + 1, quedan.end() - 1);
        ++c.orientados;
    }
    Lineas nx, ny;
    nx.reserve(quedan.size(), X.caracteres());
    ny.reserve(quedan.size(), Y.caracteres());
    for (std::size_t i : quedan) {
        nx.push_back(X[i]);
        ny.push_back(Y[i]);
    }
    X.swap(nx);
    Y.swap(ny);
}

// Dereferences the parsed numbers without testing them, so it must be given rings that
// arreglaAnillo has already been through, since that throws on a text that is no number.
std::vector<Punto> puntosDe(const Lineas& X, const Lineas& Y) {
    std::vector<Punto> p;
    for (std::size_t i = 0; i < X.size() && i < Y.size(); ++i)
        p.push_back({*leeNumeroRegional(X[i], '.'), *leeNumeroRegional(Y[i], '.')});
    return p;
}

// The index k counts from 0 and is shown from 1; the number is left out when the file has a single
// parcel.
std::string nombreParcela(const FormParcela& f, std::size_t k, std::size_t total) {
    if (!f.ERefCatas.empty()) return "La parcela " + f.ERefCatas;
    return total == 1 ? std::string("La parcela") : "La parcela " + std::to_string(k + 1);
}

// What the readers leave out of a file, refused rather than lost: a parcel of
// several surfaces or of none, a polygon without reference system, parcels
// in different zones.
void compruebaLoQueSeLee(const pugi::xml_document& doc, const std::string& archivo) {
    // A set, so equal codes collapse and more than one entry means that systems are mixed.
    std::set<std::string> codigos;
    auto sistemas = [&](const std::vector<PoligonoGml>& poligonos) {
        for (const PoligonoGml& p : poligonos) {
            const std::string_view srs = srsDe(p.nodo);
            if (srs.empty())
                throw ErrorArchivo("Error. En el archivo \"" + archivo +
                                   "\" hay una geometría que no indica su sistema de referencia (srsName): no se puede "
                                   "saber el huso.");
            codigos.insert(codigoSrs(srs));
        }
    };
    bool hayParcelas = false;
    int k = 0;
    Recorrido r(doc);
    // The advance is made inside the body because the two branches move on differently: a parcel's
    // polygons are collected in one go by poligonosDe.
    for (pugi::xml_node n = r.siguiente(); n;) {
        if (r.local() != "CadastralParcel") {
            n = r.siguiente();
            continue;
        }
        hayParcelas = true;
        ++k;
        const std::vector<PoligonoGml> poligonos = poligonosDe(n);
        if (poligonos.size() != 1)
            throw Error("Error. La parcela " + std::to_string(k) + " del archivo \"" + archivo + "\" tiene " +
                        std::to_string(poligonos.size()) +
                        " superficies: sólo se convierten parcelas de una superficie (con sus huecos).");
        sistemas(poligonos);
        n = r.siguiente(false);
    }
    // With no CadastralParcel element in the file, the polygons of the whole document are held to
    // the same reference system rules.
    if (!hayParcelas) sistemas(poligonosDe(doc));
    // The message names the first and last codes in text order; with three or more systems those
    // between them are not mentioned.
    if (codigos.size() > 1)
        throw Error("Error. Las parcelas del archivo \"" + archivo + "\" están en sistemas distintos (EPSG " +
                    *codigos.begin() + " y " + *codigos.rbegin() + "): no pueden ir en un mismo GML.");
}

// The list of repeated gml:id values of a document, in order.
std::vector<std::string> idsRepetidos(const pugi::xml_document& doc) {
    // An id enters the list when its count reaches exactly 2, so one used five times is listed
    // once. The order is that of second appearances: a, b, b, a gives b, a.
    std::map<std::string, int> veces;
    std::vector<std::string> orden;
    for (pugi::xml_node n = doc.first_child(); n; n = siguienteNodo(n, doc))
        if (pugi::xml_attribute a = n.attribute("gml:id"))
            if (++veces[a.value()] == 2) orden.push_back(a.value());
    return orden;
}

// Shows three items at most, to keep messages short: five items come out as "a, b, c…".
std::string lista(const std::vector<std::string>& v) {
    std::string r;
    for (std::size_t i = 0; i < v.size() && i < 3; ++i) r += (i ? ", " : "") + v[i];
    if (v.size() > 3) r += "…";
    return r;
}

// Whether the written document holds the parcels as they were meant.
void compruebaEscrito(const std::string& texto, const std::vector<FormParcela>& parcelas, const std::string& archivo) {
    // Parses the final text again instead of inspecting the tree it came from, so the serialising
    // step is checked too.
    pugi::xml_document d;
    cargaDocumentoTexto(d, texto, archivo);
    const std::vector<FormParcela> leidas = leeParcelas(d);
    for (std::size_t k = 0; k < parcelas.size(); ++k) {
        const FormParcela& p = parcelas[k];
        const std::string quien = nombreParcela(p, k, parcelas.size()) + " del archivo \"" + archivo + "\"";
        // Lost holes are tested before the general comparison, which would also fail on them but
        // with a less precise message.
        if (k < leidas.size() && leidas[k].huecos.size() < p.huecos.size())
            throw Error("Error. " + quien + " tiene " + std::to_string(p.huecos.size()) +
                        (p.huecos.size() == 1 ? " hueco" : " huecos") +
                        " que el GML que escribe esta versión del programa no guarda: no se convierte, para no "
                        "perderlos.");
        // Reference, outline and holes must match in the same parcel order. The index test comes
        // first and short-circuits, so a parcel that was not read back counts as different. The
        // area is not part of the comparison.
        bool igual = k < leidas.size() && leidas[k].ERefCatas == p.ERefCatas && leidas[k].MX == p.MX &&
                     leidas[k].MY == p.MY && leidas[k].huecos.size() == p.huecos.size();
        for (std::size_t h = 0; igual && h < p.huecos.size(); ++h)
            igual = leidas[k].huecos[h].MX == p.huecos[h].MX && leidas[k].huecos[h].MY == p.huecos[h].MY;
        if (!igual)
            throw Error("Error. " + quien + " no ha quedado con los mismos vértices en el GML 4.0: no se convierte.");
    }
    if (leidas.size() != parcelas.size())
        throw Error("Error. El GML 4.0 del archivo \"" + archivo + "\" no tiene todas sus parcelas: no se convierte.");
}

std::string nombreArchivo(const std::string& ruta) { return fs::path(ruta).filename().string(); }

}  // namespace

ResultadoConversion convierteCp4(const pugi::xml_document& doc, const std::string& archivo,
                                 const OpcionesConversion& o) {
    if (contenidoGml(doc).tipo == TipoGml::Edificio)
        throw Error("Error. El archivo \"" + archivo +
                    "\" es de un edificio: sólo se convierten a GML 4.0 los archivos de parcelas.");
    // Must look at the original document: once it is reduced to forms, what was left out could no
    // longer be noticed.
    compruebaLoQueSeLee(doc, archivo);
    std::vector<FormParcela> parcelas = leeParcelas(doc);
    if (parcelas.empty()) throw Error("Error. El archivo \"" + archivo + "\" no contiene ninguna parcela que convertir.");

    ResultadoConversion r;
    r.parcelas = static_cast<int>(parcelas.size());
    // Refused even when the parcels carry references of their own, because one reference cannot be
    // shared out among several.
    if (o.referencia && parcelas.size() > 1)
        throw Error("Error. El archivo \"" + archivo + "\" tiene " + std::to_string(parcelas.size()) +
                    " parcelas: una referencia dada sólo vale para un archivo de una sola parcela.");
    // References: each given, allowed and once.
    std::set<std::string> vistas;
    for (std::size_t k = 0; k < parcelas.size(); ++k) {
        FormParcela& f = parcelas[k];
        // A given reference only fills a gap; one already in the file wins and the option is then
        // ignored.
        if (f.ERefCatas.empty() && o.referencia) {
            f.ERefCatas = *o.referencia;
            f.RBRefCatas = !o.otra;
            r.cambios.push_back("Referencia dada: " + f.ERefCatas + ".");
        }
        if (f.ERefCatas.empty())
            throw Error("Error. " + nombreParcela(f, k, parcelas.size()) + " del archivo \"" + archivo +
                        "\" no tiene referencia: no se puede convertir sin ella." + o.pistaReferencia);
        if (!compruebaCaracteres(f.ERefCatas))
            throw Error(std::string(textos::caracteresReferencia) + " (\"" + citaTexto(f.ERefCatas) +
                        "\", en el archivo \"" + archivo + "\")");
        // insert reports false in second when the reference was already there, and this also
        // catches a given reference.
        if (!vistas.insert(f.ERefCatas).second)
            throw Error("Error. Referencia catastral " + f.ERefCatas +
                        " repetida. No puede estar la misma referencia varias veces en el mismo GML.");
    }

    // This note and the next only report. The source document is const, and the output is built
    // from templates, not by editing it.
    if (const auto ids = idsRepetidos(doc); !ids.empty())
        r.cambios.push_back("Identificadores gml:id repetidos en el original (" + lista(ids) +
                            "): en el GML 4.0 cada uno es único.");
    if (!doc.document_element().attribute("xmlns:xlink"))
        r.cambios.push_back("Se ha declarado el espacio de nombres xlink (xmlns:xlink) en el elemento raíz.");

    Cuentas c;
    std::vector<std::string> superficies;
    for (std::size_t k = 0; k < parcelas.size(); ++k) {
        FormParcela& f = parcelas[k];
        // Rings are repaired before any area is computed, since puntosDe depends on it. The
        // outline is asked to turn clockwise and the holes the other way.
        arreglaAnillo(f.MX, f.MY, true, c, archivo);
        for (HuecoParcela& h : f.huecos) arreglaAnillo(h.MX, h.MY, false, c, archivo);
        // The stated area, or the outline's where there is none.
        std::string sup = f.ESup;
        // Works on a copy so that the message can still quote the original text when it is
        // replaced.
        if (!normalizaSuperficie(sup, '.')) {
            // The outline less its holes, rounded to whole square metres: 500.4 less a hole of
            // 100.2 is 400.2, written as 400.
            double area = CalculaArea(puntosDe(f.MX, f.MY));
            for (const HuecoParcela& h : f.huecos) area -= CalculaArea(puntosDe(h.MX, h.MY));
            sup = textoNumeroPunto(std::round(area));
            superficies.push_back(f.ERefCatas + " (" + sup + " m²" +
                                  (quitaBlancos(f.ESup).empty() ? "" : ", en lugar de \"" + citaTexto(f.ESup) + "\"") +
                                  ")");
        }
        f.ESup = sup;
    }
    if (c.orientados)
        r.cambios.push_back("Anillos orientados como los pide el Catastro (exteriores en el sentido de las agujas del "
                            "reloj, huecos al contrario): " + std::to_string(c.orientados) + ".");
    if (c.cierres) r.cambios.push_back("Anillos cerrados añadiendo su primer vértice al final: " + std::to_string(c.cierres) + ".");
    if (c.repetidos)
        r.cambios.push_back("Vértices repetidos seguidos quitados: " + std::to_string(c.repetidos) + ".");
    if (!superficies.empty()) r.cambios.push_back("Superficie calculada con las coordenadas donde faltaba: " + lista(superficies) + ".");

    // Each parcel through the parcel writer; several go into a collection.
    std::vector<pugi::xml_document> escritas(parcelas.size());
    // Each parcel gets a freshly loaded template, so nothing written for one can remain in the
    // next.
    for (std::size_t k = 0; k < parcelas.size(); ++k) {
        cargaPlantilla(escritas[k], plantillaParcela, o.carpetaPlantillas);
        escribeParcela(escritas[k], parcelas[k], '.');
    }
    if (parcelas.size() == 1) {
        r.texto = textoDocumento(escritas.front());
    } else {
        pugi::xml_document multiple;
        cargaPlantilla(multiple, plantillaMultiple, o.carpetaPlantillas);
        pugi::xml_node coleccion = buscaNodo("FeatureCollection", multiple);
        if (!coleccion) throw Error("Error. No se ha podido encontrar la base para unir los GMLs");
        // Nodes belong to their own document, so each member is copied into the collection. A
        // document without one adds nothing, and the check at the end then refuses the result.
        for (pugi::xml_document& d : escritas)
            if (pugi::xml_node m = buscaNodo("member", d)) coleccion.append_copy(m);
        ponAtributo(coleccion, "numberMatched", std::to_string(parcelas.size()));
        ponAtributo(coleccion, "numberReturned", std::to_string(parcelas.size()));
        r.texto = textoDocumento(multiple);
    }
    // Comes last, on the exact text to be returned, so a caller gets a result only when the
    // parcels were read back as intended.
    compruebaEscrito(r.texto, parcelas, archivo);
    return r;
}

// Returns how many files were written, which is 0 when the user declines to replace existing ones.
// Destinations run parallel to the entries: the same index joins each pair throughout.
int convierteArchivos(const Conversion& c, Prompts& prompts) {
    if (c.entradas.empty()) throw Error("Error. No hay ningún archivo que convertir.");
    std::vector<std::string> destinos;
    if (c.salida) {
        // An explicit output name takes precedence over a folder when both are given.
        if (c.entradas.size() != 1)
            throw Error("Error. Con un nombre de salida se convierte un solo archivo; para varios, indique una carpeta.");
        destinos.push_back(*c.salida);
    } else if (c.carpeta) {
        // Only the file name is kept, so entries from different folders can end up with the same
        // destination; the duplicate test below is there for that.
        for (const std::string& e : c.entradas) destinos.push_back((fs::path(*c.carpeta) / fs::path(e).filename()).string());
    } else {
        throw Error("Error. Falta dónde escribir los archivos convertidos.");
    }
    if (c.opciones.referencia && c.entradas.size() > 1)
        throw Error("Error. Una referencia dada sólo vale para convertir un archivo de una sola parcela.");
    // Nothing is written over an input, nor twice to one name.
    std::set<std::string> nombres;
    for (std::size_t k = 0; k < destinos.size(); ++k) {
        std::error_code ec;
        // equivalent compares the files on disk, so another spelling of the path or a link to the
        // original is recognised. It needs existing files, hence the exists test first, and with
        // ec a failure does not throw.
        if (fs::exists(destinos[k], ec) && fs::equivalent(destinos[k], c.entradas[k], ec))
            throw Error("Error. El archivo convertido \"" + destinos[k] +
                        "\" sustituiría al original: elija otra carpeta u otro nombre. No se ha convertido nada.");
        // Normalising is purely textual, so it works for files not yet created: "out/./a.gml" and
        // "out/a.gml" count as one name.
        if (!nombres.insert(fs::path(destinos[k]).lexically_normal().string()).second)
            throw Error("Error. Hay dos archivos que se llaman \"" + nombreArchivo(destinos[k]) +
                        "\" y el segundo sustituiría al primero en la carpeta de salida. No se ha convertido nada.");
    }

    // Files already there under those names are replaced only when the user says so.
    std::vector<std::string> yaEstan;
    for (const std::string& d : destinos) {
        std::error_code ec;
        if (fs::exists(d, ec)) yaEstan.push_back(nombreArchivo(d));
    }
    // One question covers the whole batch, before any conversion starts.
    if (!yaEstan.empty() &&
        !prompts.confirm((yaEstan.size() == 1 ? "Ya existe el archivo " + lista(yaEstan) + ", que se sustituirá"
                                              : "Ya existen " + std::to_string(yaEstan.size()) + " de los archivos (" +
                                                    lista(yaEstan) + "), que se sustituirán") +
                         " por el convertido. ¿Desea continuar?"))
        return 0;

    std::string informe = c.entradas.size() == 1 ? "Conversión a GML 4.0:" : "Conversión de " +
                                                        std::to_string(c.entradas.size()) + " archivos a GML 4.0:";
    int escritos = 0;
    for (std::size_t k = 0; k < c.entradas.size(); ++k) {
        // The fraction counts files already dealt with: with four files it goes 0, 0.25, 0.5,
        // 0.75. A false answer cancels the rest, and files written before it stay.
        if (!prompts.progreso("Convirtiendo a GML 4.0…", static_cast<double>(k) / static_cast<double>(c.entradas.size())))
            throw Cancelado();
        const std::string& entrada = c.entradas[k];
        const std::string nombre = nombreArchivo(entrada);
        informe += "\n\n" + nombre + ": ";
        try {
            pugi::xml_document doc;
            cargaDocumento(doc, entrada);
            const ResultadoConversion r = convierteCp4(doc, nombre, c.opciones);
            // Validates the text before it touches the disk, under the name it is going to have.
            const InformeValidacion inf = validaBytesArchivo(r.texto, nombreArchivo(destinos[k]));
            std::string cambios;
            for (const std::string& cambio : r.cambios) cambios += "\n  - " + cambio;
            if (cambios.empty()) cambios = "\n  - Ningún cambio aparte del formato.";
            // The prompt has the last word: it may accept a text with errors, which the report
            // then mentions. When it declines, the file is skipped and the first finding of error
            // severity, if there is one, is quoted.
            if (!prompts.revisaHallazgos(inf)) {
                const auto error = std::find_if(inf.hallazgos.begin(), inf.hallazgos.end(),
                                                [](const Hallazgo& h) { return h.gravedad == Gravedad::Error; });
                informe += "no se ha escrito, porque la comprobación del GML 4.0 ha encontrado " +
                           std::to_string(inf.errores()) + (inf.errores() == 1 ? " error" : " errores") +
                           (error != inf.hallazgos.end() ? " (" + lineaHallazgo(*error) + ")" : "") + "." + cambios;
                continue;
            }
            // The count goes up only after the save returns, so a write that throws an Error is
            // reported as not converted and not counted.
            guardaAtomico(destinos[k], r.texto);
            ++escritos;
            informe += "escrito en \"" + destinos[k] + "\" (" + std::to_string(r.parcelas) +
                       (r.parcelas == 1 ? " parcela" : " parcelas") + (inf.hayErrores() ? ", con errores" : "") + ")." +
                       cambios;
        } catch (const Cancelado&) {
            // Caught ahead of Error so that a cancellation reaches the caller and does not become
            // one more line of the report.
            prompts.finProgreso();
            throw;
        } catch (const Error& e) {
            // The message completes the line already begun with the file's name, and the loop goes
            // on with the next entry.
            informe += "no se ha convertido. " + std::string(e.what());
        }
    }
    prompts.finProgreso();
    prompts.message(informe);
    return escritos;
}

}  // namespace gml::exportacion
