// Parcel files of the old format and of other programs made into CP 4.0: the
// cadastre's schemas (xmllint) and the validator take the result, vertices
// and references are kept (less the repeated ones), the changes are told,
// and converting the result again gives the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Ejecuta.h"
#include "app/Errores.h"
#include "ScriptedPrompts.h"
#include "exportacion/ConversionCp4.h"
#include "parcel/LectorParcela.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"

namespace fs = std::filesystem;
using namespace gml;
using namespace gml::exportacion;

namespace {

const fs::path kMuestras = fs::path(GML_SHARED_DIR) / "samples/parcel";
const fs::path kDatos = fs::path(GML_SOURCE_DIR) / "tests/core/data/exportacion";
const std::string kEsquemas = GML_ESQUEMAS_DIR;

struct Carpeta {
    fs::path ruta = prueba::carpetaNueva("conversion");
    ~Carpeta() { fs::remove_all(ruta); }
};

OpcionesConversion opciones() {
    OpcionesConversion o;
    o.carpetaPlantillas = GML_RUNTIME_DIR;
    return o;
}

ResultadoConversion convierte(const fs::path& ruta, const OpcionesConversion& o = opciones()) {
    pugi::xml_document d;
    cargaDocumento(d, ruta.string());
    return convierteCp4(d, ruta.filename().string(), o);
}

std::vector<FormParcela> parcelasDe(const std::string& texto) {
    pugi::xml_document d;
    cargaDocumentoTexto(d, texto, "convertido");
    return leeParcelas(d);
}

// A ring as pairs of texts, without repeated consecutive vertices and without its closing one.
std::vector<std::pair<std::string, std::string>> vertices(const Lineas& X, const Lineas& Y) {
    std::vector<std::pair<std::string, std::string>> v;
    for (std::size_t i = 0; i < X.size(); ++i) {
        std::pair<std::string, std::string> p{std::string(X[i]), std::string(Y[i])};
        auto igual = [](const auto& a, const auto& b) {
            return std::stod(a.first) == std::stod(b.first) && std::stod(a.second) == std::stod(b.second);
        };
        if (v.empty() || !igual(v.back(), p)) v.push_back(p);
    }
    while (v.size() > 1 && std::stod(v.front().first) == std::stod(v.back().first) &&
           std::stod(v.front().second) == std::stod(v.back().second))
        v.pop_back();
    return v;
}

// The same ring from the same first vertex, one way round or the other.
bool mismoAnillo(std::vector<std::pair<std::string, std::string>> a, std::vector<std::pair<std::string, std::string>> b) {
    if (a == b) return true;
    if (a.empty() || b.empty()) return false;
    std::reverse(b.begin() + 1, b.end());
    return a == b;
}

}  // namespace

// Every CP 3.0 sample: schemas, validator, vertices, references, a second conversion.
TEST(ConversionCp4, LasMuestrasCp30PasanLosEsquemasYElValidador) {
    if (!prueba::hayPrograma("xmllint")) GTEST_SKIP() << "falta xmllint";
    Carpeta c;
    for (const char* muestra : {"userv3_single_local_25830.gml", "userv3_single_canarias_32628.gml", "userv3_multi4_25830.gml"}) {
        SCOPED_TRACE(muestra);
        const ResultadoConversion r = convierte(kMuestras / muestra);
        const fs::path salida = c.ruta / muestra;
        prueba::escribe(salida, r.texto);
        EXPECT_TRUE(prueba::quejasEsquema("cp4-wfs.xsd", {salida}).empty());
        const InformeValidacion inf = validaArchivo(salida.string(), kEsquemas);
        EXPECT_EQ(inf.esquema, EstadoEsquema::Hecho);
        EXPECT_TRUE(inf.hallazgos.empty()) << textoInforme(inf);

        pugi::xml_document original;
        cargaDocumento(original, (kMuestras / muestra).string());
        const std::vector<FormParcela> antes = leeParcelas(original), despues = parcelasDe(r.texto);
        ASSERT_EQ(antes.size(), despues.size());
        EXPECT_EQ(r.parcelas, static_cast<int>(antes.size()));
        for (std::size_t k = 0; k < antes.size(); ++k) {
            EXPECT_EQ(antes[k].ERefCatas, despues[k].ERefCatas);
            EXPECT_EQ(antes[k].RBRefCatas, despues[k].RBRefCatas);
            EXPECT_EQ(antes[k].CBHuso, despues[k].CBHuso);
            EXPECT_EQ(antes[k].ESup, despues[k].ESup);
            EXPECT_TRUE(mismoAnillo(vertices(antes[k].MX, antes[k].MY), vertices(despues[k].MX, despues[k].MY)));
            EXPECT_EQ(despues[k].MX.front(), despues[k].MX.back());  // closed
        }
        // Read back and converted again: the same bytes, and nothing more to change.
        const ResultadoConversion otra = convierte(salida);
        EXPECT_EQ(otra.texto, r.texto);
        EXPECT_TRUE(otra.cambios.empty());
    }
}

TEST(ConversionCp4, CadaCambioSeDice) {
    const auto cambios = [](const char* muestra) {
        std::string t;
        for (const std::string& c : convierte(kMuestras / muestra).cambios) t += c + "\n";
        return t;
    };
    const std::string multi = cambios("userv3_multi4_25830.gml");
    EXPECT_NE(multi.find("Identificadores gml:id repetidos en el original (ES.LOCAL.CP.F-92235)"), std::string::npos) << multi;
    EXPECT_NE(multi.find("Anillos orientados como los pide el Catastro"), std::string::npos) << multi;  // one counter-clockwise
    EXPECT_NE(multi.find("Vértices repetidos seguidos quitados"), std::string::npos) << multi;
    const std::string canarias = cambios("userv3_single_canarias_32628.gml");
    EXPECT_NE(canarias.find("Vértices repetidos seguidos quitados: 1."), std::string::npos) << canarias;  // closing one twice
    EXPECT_EQ(canarias.find("gml:id"), std::string::npos);
    // Another program's CP 4.0 without xlink, with its duplicate vertices.
    const std::string cp4 = cambios("wfs_cp4_single_6362209CF9666S_25831.gml");
    EXPECT_NE(cp4.find("Vértices repetidos seguidos quitados: 7."), std::string::npos) << cp4;
}

// GDAL's GML of polygons: no reference (refused, naming it, unless one is
// given), no area (computed), no closing vertex in the case built here.
TEST(ConversionCp4, ElGmlDeGdalNecesitaUnaReferencia) {
    if (!prueba::hayPrograma("ogr2ogr")) GTEST_SKIP() << "falta ogr2ogr";
    Carpeta c;
    const fs::path gdal = c.ruta / "gdal.gml";
    const auto r = prueba::ejecuta("ogr2ogr -f GML -dsco FORMAT=GML3 -a_srs EPSG:25830 " + prueba::comillas(gdal.string()) +
                                   " " + prueba::comillas((fs::path(GML_SOURCE_DIR) / "tests/core/data/import/poligono.geojson").string()));
    ASSERT_EQ(r.codigo, 0) << r.error;
    OpcionesConversion o = opciones();
    o.pistaReferencia = " Pista.";
    try {
        convierte(gdal, o);
        FAIL() << "sin referencia";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Error. La parcela del archivo \"gdal.gml\" no tiene referencia: no se puede convertir sin ella. Pista.");
    }
    o.referencia = "NUEVA-1";
    o.otra = true;
    const ResultadoConversion hecho = convierte(gdal, o);
    const auto p = parcelasDe(hecho.texto);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].ERefCatas, "NUEVA-1");
    EXPECT_FALSE(p[0].RBRefCatas);
    EXPECT_FALSE(p[0].ESup.empty());
    std::string todos;
    for (const std::string& x : hecho.cambios) todos += x + "\n";
    EXPECT_NE(todos.find("Superficie calculada con las coordenadas donde faltaba: NUEVA-1"), std::string::npos) << todos;
    EXPECT_NE(todos.find("Referencia dada: NUEVA-1."), std::string::npos);
    EXPECT_FALSE(validaBytesArchivo(hecho.texto, "x.gml", kEsquemas).hayErrores());
}

// A hole is converted with its parcel or the file is refused: it is never lost.
// A parcel's holes come through the conversion, and the result is valid.
TEST(ConversionCp4, UnHuecoSeConserva) {
    const ResultadoConversion r = convierte(kDatos / "parcela_hueco.gml");
    const auto p = parcelasDe(r.texto);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0].huecos.size(), 1u);
    EXPECT_FALSE(validaBytesArchivo(r.texto, "x.gml", kEsquemas).hayErrores());
}

TEST(ConversionCp4, LoQueNoSeConvierte) {
    Carpeta c;
    const std::string dos = prueba::leeTodo(kDatos / "coleccion3.gml");
    std::string repetida = dos;
    for (std::size_t i; (i = repetida.find("COL-B")) != std::string::npos;) repetida.replace(i, 5, "COL-A");
    std::string sinSistema = prueba::leeTodo(kDatos / "parcela_hueco.gml");
    for (std::size_t i; (i = sinSistema.find(" srsName=")) != std::string::npos;)
        sinSistema.erase(i, sinSistema.find('"', sinSistema.find('"', i) + 1) - i + 1);
    std::string dosSuperficies = prueba::leeTodo(kDatos / "parcela_hueco.gml");
    const std::size_t ini = dosSuperficies.find("<gml:surfaceMember>"),
                      fin = dosSuperficies.find("</gml:surfaceMember>") + std::string("</gml:surfaceMember>").size();
    dosSuperficies.insert(fin, dosSuperficies.substr(ini, fin - ini));
    const struct {
        const char* nombre;
        std::string texto;
        std::string mensaje;
    } casos[] = {
        {"repetida", repetida, "Error. Referencia catastral COL-A repetida."},
        {"sistema", sinSistema, "no indica su sistema de referencia (srsName)"},
        {"superficies", dosSuperficies, "tiene 2 superficies: sólo se convierten parcelas de una superficie"},
        {"edificio", prueba::leeTodo(fs::path(GML_SHARED_DIR) / "samples/building/bu2_single_with_pool_25830.gml"),
         "es de un edificio"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        pugi::xml_document d;
        cargaDocumentoTexto(d, k.texto, k.nombre);
        try {
            convierteCp4(d, k.nombre, opciones());
            FAIL();
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(k.mensaje), std::string::npos) << e.what();
        }
    }
    OpcionesConversion o = opciones();
    o.referencia = "X";
    EXPECT_THROW(convierte(kDatos / "coleccion3.gml", o), Error);  // a given reference is for one parcel only
}

// The batch tool: -o, -d with one file per input under its own name, what
// stops a file (the validator's error) and what --forzar does, and outputs that
// would replace an input.
TEST(ConversionCp4, LaHerramientaConvierteUnoOVarios) {
    Carpeta c;
    const std::string cli = std::string(GML_CLI) + " convertir ";
    auto q = [](const fs::path& p) { return prueba::comillas(p.string()); };
    const std::string entorno = "GML_ESQUEMAS=" + prueba::comillas(kEsquemas) + " ";
    fs::create_directory(c.ruta / "salida");
    const auto varios = prueba::ejecuta(entorno + cli + q(kMuestras / "userv3_multi4_25830.gml") + " " +
                                        q(kMuestras / "userv3_single_local_25830.gml") + " " + q(kDatos / "coleccion3.gml") +
                                        " -d " + q(c.ruta / "salida"));
    EXPECT_EQ(varios.codigo, 0) << varios.error;
    std::vector<std::string> escritos;
    for (const auto& e : fs::directory_iterator(c.ruta / "salida")) escritos.push_back(e.path().filename().string());
    std::sort(escritos.begin(), escritos.end());
    EXPECT_EQ(escritos, (std::vector<std::string>{"coleccion3.gml", "userv3_multi4_25830.gml", "userv3_single_local_25830.gml"}));
    EXPECT_NE(varios.error.find("Conversión de 3 archivos a GML 4.0:"), std::string::npos) << varios.error;

    // -o, and an input converted onto itself.
    const auto uno = prueba::ejecuta(entorno + cli + q(c.ruta / "salida/coleccion3.gml") + " -o " + q(c.ruta / "c.gml"));
    EXPECT_EQ(uno.codigo, 0) << uno.error;
    EXPECT_EQ(prueba::leeTodo(c.ruta / "c.gml"), prueba::leeTodo(c.ruta / "salida/coleccion3.gml"));
    const std::string antes = prueba::leeTodo(c.ruta / "c.gml");
    const auto encima = prueba::ejecuta(entorno + cli + q(c.ruta / "c.gml") + " -d " + q(c.ruta));
    EXPECT_EQ(encima.codigo, 1);
    EXPECT_NE(encima.error.find("sustituiría al original"), std::string::npos) << encima.error;
    EXPECT_EQ(prueba::leeTodo(c.ruta / "c.gml"), antes);

    // Parcels that fall in the sea (a peninsular file said to be in zone 28):
    // the finding is named and nothing is written without --forzar.
    std::string enElMar = prueba::leeTodo(kDatos / "coleccion3.gml");
    for (std::size_t i; (i = enElMar.find("EPSG/0/25830")) != std::string::npos;) enElMar.replace(i, 12, "EPSG/0/32628");
    prueba::escribe(c.ruta / "enElMar.gml", enElMar);
    const auto mal = prueba::ejecuta(entorno + cli + q(c.ruta / "enElMar.gml") + " -o " + q(c.ruta / "p4.gml"));
    EXPECT_EQ(mal.codigo, 1);
    EXPECT_FALSE(fs::exists(c.ruta / "p4.gml"));
    EXPECT_NE(mal.error.find("no se ha escrito, porque la comprobación del GML 4.0 ha encontrado"), std::string::npos) << mal.error;
    const auto forzado = prueba::ejecuta(entorno + cli + "--forzar " + q(c.ruta / "enElMar.gml") + " -o " + q(c.ruta / "p4.gml"));
    EXPECT_EQ(forzado.codigo, 0) << forzado.error;
    EXPECT_TRUE(fs::exists(c.ruta / "p4.gml"));

    // Usage: -o with several inputs, neither -o nor -d, --ref with several.
    for (const std::string& args : {q(kDatos / "coleccion3.gml") + " " + q(kDatos / "parcela_hueco.gml") + " -o x.gml",
                                    q(kDatos / "coleccion3.gml"),
                                    "--ref R " + q(kDatos / "coleccion3.gml") + " " + q(kDatos / "parcela_hueco.gml") + " -d ."})
        EXPECT_EQ(prueba::ejecuta(cli + args, c.ruta).codigo, 2) << args;
}

// Two inputs of the same name would write one output: refused before anything is written.
TEST(ConversionCp4, DosEntradasDelMismoNombre) {
    Carpeta c;
    fs::create_directories(c.ruta / "a");
    fs::create_directories(c.ruta / "b");
    fs::copy_file(kDatos / "coleccion3.gml", c.ruta / "a/x.gml");
    fs::copy_file(kDatos / "coleccion3.gml", c.ruta / "b/x.gml");
    Conversion conv;
    conv.entradas = {(c.ruta / "a/x.gml").string(), (c.ruta / "b/x.gml").string()};
    conv.carpeta = (c.ruta / "salida").string();
    conv.opciones = opciones();
    ScriptedPrompts p;
    EXPECT_THROW(convierteArchivos(conv, p), Error);
    EXPECT_FALSE(fs::exists(c.ruta / "salida"));
}
