// The file against the cadastre's schemas, with libxml2 and the schemas'
// own catalog: nothing is fetched from the network.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "app/Recursos.h"
#include "validacion/Bibliotecas.h"
#include "validacion/Esquemas.h"

namespace gml::validacion {

namespace {

namespace fs = std::filesystem;

struct Queja {
    bool error;
    int linea;
    std::string texto;
};

// Error callback for libxml2: `datos` must point to the vector of Queja that gathers the run's
// complaints. The text is copied, since `e` belongs to libxml2, and loses its trailing line breaks
// and blanks so it can be placed inside a report sentence. A warning is kept too, with `error`
// false, for the callers to weigh.
void recoge(void* datos, const xmlError* e) {
    if (!e || !e->message) return;
    std::string texto = e->message;
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == ' ')) texto.pop_back();
    static_cast<std::vector<Queja>*>(datos)->push_back({e->level >= XML_ERR_ERROR, e->line, texto});
}
void recogeNoConst(void* datos, xmlErrorPtr e) { recoge(datos, e); }

// A compiled schema, kept for the life of the program: compiling the
// building schema takes a while and the files do not change.
struct Compilado {
    xmlSchemaPtr esquema = nullptr;
    std::vector<std::string> fallos;  // why it could not be used
};

// Guards the two tables below and libxml2's process-wide settings. compruebaEsquema takes it;
// compila relies on it being held already.
std::mutex mutex;
// Keyed by the path of the driver schema. Failures are kept as well, so a schema that did not load
// is not tried again until the program restarts. Entries are not removed, and a map does not move
// its nodes, so references to them stay good.
std::map<std::string, Compilado> compilados;
std::set<std::string> catalogos;

// A schema import that could not be found is only a warning for libxml2, but
// the schema is then incomplete: here it is a failure.
bool esFalloDeCarga(const Queja& q) {
    // A warning such as "Failed to locate a schema..." arrives with `error` false and still
    // counts, through its text. The search is case-sensitive and relies on libxml2's own wording.
    return q.error || q.texto.find("Failed to locate") != std::string::npos ||
           q.texto.find("failed to load") != std::string::npos ||
           q.texto.find("Failed to parse") != std::string::npos;
}

// Returns the cached schema or compiles it now. Call it with the mutex held and the no-network
// loader in place, because imports are resolved while parsing. In the result either `esquema` is
// set and `fallos` is empty, or `esquema` is null and `fallos` holds at least one reason.
const Compilado& compila(const std::string& carpeta, const std::string& driver) {
    const std::string ruta = (fs::path(carpeta) / driver).string();
    auto it = compilados.find(ruta);
    if (it != compilados.end()) return it->second;
    Compilado c;
    const std::string catalogo = fs::absolute(fs::path(carpeta) / "catalog.xml").string();
    // The catalog must be loaded before parsing, as the imports are looked up in it.
    // insert().second is true only the first time a path is seen, so each catalog is added to
    // libxml2's global list once.
    if (catalogos.insert(catalogo).second) xml().xmlLoadCatalog(catalogo.c_str());
    std::vector<Queja> quejas;
    xml().xmlSetStructuredErrorFunc(&quejas, recogeNoConst);
    if (xmlSchemaParserCtxtPtr pc = xml().xmlSchemaNewParserCtxt(ruta.c_str())) {
        xml().xmlSchemaSetParserStructuredErrors(pc, recogeNoConst, &quejas);
        c.esquema = xml().xmlSchemaParse(pc);
        xml().xmlSchemaFreeParserCtxt(pc);
    }
    // `quejas` is local: leaving the handler set would have libxml2 write to a dead vector after
    // the return.
    xml().xmlSetStructuredErrorFunc(nullptr, nullptr);
    for (const Queja& q : quejas)
        if (esFalloDeCarga(q)) c.fallos.push_back(q.texto);
    if (!c.esquema && c.fallos.empty()) c.fallos.push_back("no se pudo leer " + ruta);
    // A schema built with an import missing would judge files by incomplete rules, so it is
    // dropped even though libxml2 returned one.
    if (!c.fallos.empty() && c.esquema) {
        xml().xmlSchemaFree(c.esquema);
        c.esquema = nullptr;
    }
    return compilados.emplace(ruta, std::move(c)).first->second;
}

// The cadastre's pools use a code the public building schema does not list.
bool esPiscinaConocida(const std::string& texto) { return texto.find("'openAirPool'") != std::string::npos; }

}  // namespace

// The order decides. A WFS root wins whatever else is declared; then the building namespace goes
// before the parcel ones, so a gml root that declares both bu-ext2d/2.0 and cp/4.0 gives
// "bu2.xsd". The cp/4.0 namespace counts only under a gml 3.2 root.
std::string esquemaDeRaiz(const std::string& espacioRaiz, const std::set<std::string>& espacios) {
    if (espacioRaiz == "http://www.opengis.net/wfs/2.0") return "cp4-wfs.xsd";
    for (const std::string& e : espacios)
        if (e.find("bu-ext2d/2.0") != std::string::npos) return "bu2.xsd";
    for (const std::string& e : espacios)
        if (e == "urn:x-inspire:specification:gmlas:CadastralParcels:3.0") return "cp3.xsd";
    if (espacioRaiz == "http://www.opengis.net/gml/3.2")
        for (const std::string& e : espacios)
            if (e == "http://inspire.ec.europa.eu/schemas/cp/4.0") return "cp4-gml.xsd";
    return "";
}

// The two early exits need no libxml2: no folder leaves SinEsquemas and a warning, no driver
// leaves Fallido and an error. The folder is tested first, so when both are empty the missing
// schemas are what is reported.
void compruebaEsquema(const std::string& bytes, const std::string& driver, const std::string& carpeta,
                      const std::string& archivo, InformeValidacion& inf, const std::vector<std::string>& miradas,
                      const std::string& ruta) {
    Lugar lugar;
    lugar.archivo = archivo;
    if (carpeta.empty()) {
        std::string lista;
        // Quoted and separated by commas: the folders a and b become "a", "b".
        for (const std::string& m : miradas) lista += (lista.empty() ? "" : ", ") + ("\"" + m + "\"");
        inf.esquema = EstadoEsquema::SinEsquemas;
        inf.notaEsquema = "No se ha comprobado con los esquemas del catastro: no están (su catálogo, catalog.xml) en "
                          "ninguna de las carpetas donde se buscan" +
                          (lista.empty() ? std::string() : " (" + lista + ")") +
                          ". Reinstale el programa, que los trae, o nombre su carpeta con la variable GML_ESQUEMAS.";
        anade(inf, Gravedad::Aviso, lugar, inf.notaEsquema);
        return;
    }
    if (driver.empty()) {
        inf.esquema = EstadoEsquema::Fallido;
        inf.notaEsquema = "No se ha comprobado con los esquemas: no es un archivo de parcelas ni de edificios.";
        anade(inf, Gravedad::Error, lugar, inf.notaEsquema);
        return;
    }
    // Held to the end, through parsing and validation, so checks run one at a time: the entity
    // loader set below is shared by the whole process.
    std::lock_guard<std::mutex> cerrojo(mutex);
    xml().xmlInitParser();
    // The previous loader is put back on both ways out from here, the failed load and the normal
    // end; a new return must do the same.
    xmlExternalEntityLoader anterior = xml().xmlGetExternalEntityLoader();
    xml().xmlSetExternalEntityLoader(xml().xmlNoNetExternalEntityLoader);
    const Compilado& c = compila(carpeta, driver);
    if (!c.esquema) {
        xml().xmlSetExternalEntityLoader(anterior);
        inf.esquema = EstadoEsquema::Fallido;
        inf.notaEsquema = "No se ha podido comprobar con los esquemas: no se pudo cargar " + driver + " de " + carpeta + ".";
        for (const std::string& f : c.fallos)
            anade(inf, Gravedad::Error, lugar, "No se pudo cargar el esquema " + driver + ": " + f);
        return;
    }
    std::vector<Queja> quejas;
    xml().xmlSetStructuredErrorFunc(&quejas, recogeNoConst);
    // The whole document, as the check of identifiers (xs:ID) needs it: read
    // again from the file when one is given (the caller has let its copy go),
    // with the true line numbers past 65,535 (big lines), no limit on the size
    // of a text (a long position list), and nothing from the network.
    const int opciones = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_BIG_LINES;
    // `archivo` only names the document when it is read from memory. If the text cannot be parsed
    // `doc` may be null: validation is skipped, and the parser's complaints, already in `quejas`,
    // are reported below.
    xmlDocPtr doc = ruta.empty() ? xml().xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), archivo.c_str(),
                                                       nullptr, opciones)
                                 : xml().xmlReadFile(ruta.c_str(), nullptr, opciones);
    if (doc) {
        xmlSchemaValidCtxtPtr vc = xml().xmlSchemaNewValidCtxt(c.esquema);
        xml().xmlSchemaSetValidStructuredErrors(vc, recogeNoConst, &quejas);
        xml().xmlSchemaValidateDoc(vc, doc);
        // Only the validation context and the document are freed; the schema belongs to the cache
        // and serves the next file.
        xml().xmlSchemaFreeValidCtxt(vc);
        xml().xmlFreeDoc(doc);
    }
    xml().xmlSetStructuredErrorFunc(nullptr, nullptr);
    xml().xmlSetExternalEntityLoader(anterior);

    inf.esquema = EstadoEsquema::Hecho;
    inf.notaEsquema = "Comprobado con el esquema " + driver + " de " + carpeta + ".";
    for (const Queja& q : quejas) {
        if (!q.error) continue;
        Lugar l = lugar;
        l.etiqueta = "línea " + std::to_string(q.linea);
        if (esPiscinaConocida(q.texto))
            anade(inf, Gravedad::Aviso, l,
                  "Aviso conocido: el código openAirPool de las piscinas no figura en la lista pública del esquema; "
                  "el catastro lo admite.");
        else
            anade(inf, Gravedad::Error, l, "No cumple el esquema " + driver + ": " + q.texto);
    }
}

// Stops at the first folder with a catalog; when there is none, `carpeta` stays empty and
// `miradas` tells where it looked. The folder in GML_ESQUEMAS is used as it is, while "esquemas"
// is appended to the resource folders.
BusquedaEsquemas buscaEsquemas() {
    BusquedaEsquemas b;
    auto tieneCatalogo = [](const fs::path& p) {
        // With the error code, a folder that cannot be read counts as one without a catalog
        // instead of throwing.
        std::error_code ec;
        return fs::is_regular_file(p / "catalog.xml", ec);
    };
    auto mira = [&](const fs::path& p) {
        // Normalised so that "datos/./esquemas" and "datos/esquemas" are one entry. A repeated
        // folder can be skipped: had it held the catalog, the search would have ended there.
        const std::string c = p.lexically_normal().string();
        if (std::find(b.miradas.begin(), b.miradas.end(), c) != b.miradas.end()) return false;
        b.miradas.push_back(c);
        if (!tieneCatalogo(c)) return false;
        b.carpeta = c;
        return true;
    };
    // A variable set to nothing is treated as unset, without a notice.
    if (const char* v = std::getenv("GML_ESQUEMAS"); v && *v) {
        if (mira(v)) return b;
        b.avisos.push_back(std::string("La carpeta \"") + v +
                           "\" que nombra la variable GML_ESQUEMAS no tiene el catálogo de los esquemas (catalog.xml): "
                           "se buscan en las demás carpetas.");
    }
    for (const std::string& c : carpetasRecursos())
        if (mira(fs::path(c) / "esquemas")) return b;
    return b;
}

std::string carpetaEsquemasBuscada() { return buscaEsquemas().carpeta; }

}  // namespace gml::validacion
