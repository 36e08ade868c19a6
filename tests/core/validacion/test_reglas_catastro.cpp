// What the cadastre refuses, said before it does: parcels of several pieces
// or of surfaces that share sides, holes that touch their exterior along a
// side, rings without coordinates, checks that could not run; and the schemas
// the program ships, found wherever it is started from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Ejecuta.h"
#include "coords/Numeros.h"
#include "validacion/Validacion.h"

using namespace gml;
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using prueba::comillas;

namespace {

const std::string kEsquemas = GML_ESQUEMAS_DIR;
const std::string kMuestras = GML_SHARED_DIR "/samples/";
using Anillo = std::vector<std::pair<double, double>>;

constexpr double kX = 447000, kY = 4078000;
// A rectangle near a real place of zone 30, clockwise and closed.
Anillo rect(double x0, double y0, double x1, double y1) {
    return {{kX + x0, kY + y0}, {kX + x0, kY + y1}, {kX + x1, kY + y1}, {kX + x1, kY + y0}, {kX + x0, kY + y0}};
}
Anillo alReves(Anillo a) { return Anillo(a.rbegin(), a.rend()); }

std::string lista(const Anillo& a) {
    std::string t;
    for (const auto& [x, y] : a) t += (t.empty() ? "" : " ") + textoNumeroPunto(x) + " " + textoNumeroPunto(y);
    return t;
}

// A parcel file whose MultiSurface holds `superficies` (each: its exterior
// ring's list, then its holes'), as the text of each gml:posList.
std::string parcela(const std::vector<std::vector<std::string>>& superficies, double area = 0) {
    std::string miembros;
    int n = 0;
    for (const auto& s : superficies) {
        std::string p = "<gml:PolygonPatch>";
        for (std::size_t i = 0; i < s.size(); ++i)
            p += std::string(i == 0 ? "<gml:exterior>" : "<gml:interior>") +
                 "<gml:LinearRing><gml:posList srsDimension=\"2\">" + s[i] + "</gml:posList></gml:LinearRing>" +
                 (i == 0 ? "</gml:exterior>" : "</gml:interior>");
        if (s.empty()) p += "<gml:interior><gml:LinearRing><gml:posList>" + lista(rect(1, 1, 2, 2)) +
                            "</gml:posList></gml:LinearRing></gml:interior>";
        p += "</gml:PolygonPatch>";
        miembros += "<gml:surfaceMember><gml:Surface gml:id=\"S" + std::to_string(++n) +
                    "\" srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\"><gml:patches>" + p +
                    "</gml:patches></gml:Surface></gml:surfaceMember>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" xmlns=\"http://www.opengis.net/wfs/2.0\" "
           "numberMatched=\"1\" numberReturned=\"1\">\n<member><cp:CadastralParcel gml:id=\"ES.LOCAL.CP.P1\">"
           "<cp:areaValue uom=\"m2\">" + textoNumeroPunto(area) + "</cp:areaValue><cp:geometry><gml:MultiSurface "
           "gml:id=\"M1\" srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\">" + miembros +
           "</gml:MultiSurface></cp:geometry><cp:inspireId><Identifier "
           "xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\"><localId>P1</localId><namespace>ES.LOCAL.CP</namespace>"
           "</Identifier></cp:inspireId></cp:CadastralParcel></member>\n</FeatureCollection>\n";
}

class Reglas : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override { dir = prueba::carpetaNueva("reglas"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string escribe(const std::string& nombre, const std::string& texto) {
        prueba::escribe(dir / nombre, texto);
        return (dir / nombre).string();
    }
    // The report of a file, without the schemas.
    std::string informe(const std::string& texto) {
        return textoInforme(validaDocumentoTexto(texto));
    }
    InformeValidacion validaDocumentoTexto(const std::string& texto) {
        pugi::xml_document d;
        EXPECT_TRUE(d.load_string(texto.c_str()));
        return validaDocumento(d, true);
    }
};

}  // namespace

// A parcel of several surfaces as the cadastre takes it: one piece, no two of
// its surfaces sharing a side or overlapping; a hole may touch its exterior at
// a point, never along a side.
TEST_F(Reglas, ParcelaDeVariasSuperficiesYHuecos) {
    struct Caso {
        const char* nombre;
        std::vector<std::vector<std::string>> superficies;
        std::vector<const char*> esperados;  // findings the report must hold
        std::vector<const char*> ausentes;   // and must not
    };
    const char* recintos = "Existe una parcela con varios recintos";
    const char* comparten = "comparten un lado o se solapan";
    const char* pegado = "El anillo interior toca el anillo exterior a lo largo de un lado";
    const Caso casos[] = {
        {"una", {{lista(rect(0, 0, 10, 10))}}, {}, {recintos, comparten, "Error"}},
        {"separadas", {{lista(rect(0, 0, 10, 10))}, {lista(rect(20, 0, 30, 10))}}, {recintos}, {comparten}},
        {"5 mm", {{lista(rect(0, 0, 10, 10))}, {lista(rect(10.005, 0, 20, 10))}}, {recintos}, {comparten}},
        {"un punto", {{lista(rect(0, 0, 10, 10))}, {lista(rect(10, 10, 20, 20))}}, {recintos}, {comparten}},
        {"un lado", {{lista(rect(0, 0, 10, 10))}, {lista(rect(10, 0, 20, 10))}}, {comparten}, {recintos}},
        {"parte de un lado", {{lista(rect(0, 0, 10, 10))}, {lista(rect(10, 5, 20, 15))}}, {comparten}, {recintos}},
        {"solapadas", {{lista(rect(0, 0, 10, 10))}, {lista(rect(9, 0, 19, 10))}}, {"se solapa con"}, {recintos, comparten}},
        {"hueco en un lado", {{lista(rect(0, 0, 10, 10)), lista(alReves(rect(0, 2, 4, 4)))}}, {pegado}, {recintos}},
        {"hueco en un punto",
         {{lista(rect(0, 0, 10, 10)),
           lista(alReves({{kX, kY + 5}, {kX + 3, kY + 6}, {kX + 3, kY + 4}, {kX, kY + 5}}))}},
         {},
         {pegado, "Error"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string t = informe(parcela(c.superficies));
        for (const char* e : c.esperados) EXPECT_THAT(t, HasSubstr(e)) << t;
        for (const char* a : c.ausentes) EXPECT_THAT(t, Not(HasSubstr(a))) << t;
    }
}

// An empty position list and a patch with no exterior are errors, never a pass.
TEST_F(Reglas, AnilloSinCoordenadasEsUnError) {
    struct Caso {
        const char* nombre;
        std::vector<std::vector<std::string>> superficies;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"posList vacío", {{""}}, "El anillo exterior no tiene ninguna coordenada"},
        {"posList de blancos", {{"  \n "}}, "El anillo exterior no tiene ninguna coordenada"},
        {"sin exterior", {{}}, "La superficie no tiene anillo exterior (gml:exterior)."},
        {"hueco vacío", {{lista(rect(0, 0, 10, 10)), ""}}, "El anillo interior no tiene ninguna coordenada"},
        {"junto a una buena", {{lista(rect(0, 0, 10, 10))}, {""}}, "El anillo exterior no tiene ninguna coordenada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const InformeValidacion inf = validaDocumentoTexto(parcela(c.superficies, 100));
        EXPECT_TRUE(inf.hayErrores());
        EXPECT_THAT(textoInforme(inf), HasSubstr(c.mensaje));
        // the same through the batch tool: exit 1
        const std::string f = escribe("p.gml", parcela(c.superficies, 100));
        EXPECT_EQ(prueba::ejecutaJuntos(comillas(GML_CLI) + " validar " + comillas(f)).codigo, 1);
    }
}

// An X of 3e15 is outside Spain: said so, with no conversion out of range on
// the way (the sanitizer suite checks float-to-integer conversions).
TEST_F(Reglas, CoordenadaEnormeFueraDeEspana) {
    for (const double x : {3e15, -3e15, 3.05e7, 1e300}) {
        SCOPED_TRACE(x);
        const Anillo a = {{x, kY}, {x, kY + 10}, {x + 10, kY + 10}, {x + 10, kY}, {x, kY}};
        const std::string t = informe(parcela({{lista(a)}}));
        EXPECT_THAT(t, HasSubstr("fuera de España"));
    }
    prueba::escribe(dir / "c.txt", "3000000000000000 4078000\n3000000000000010 4078100\n3000000000000020 4078000\n");
    const prueba::Resultado r = prueba::ejecutaJuntos(comillas(GML_CLI) + " parcela c.txt -o p.gml --ref R1", dir);
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_THAT(r.salida, HasSubstr("fuera de España"));
}

// A root with 200,000 attributes is refused before libxml2 sees it, naming
// the limit (libxml2 took over 300 s on it); 256 attributes still go through.
TEST_F(Reglas, DemasiadosAtributosNoLleganALibxml2) {
    std::string base = prueba::leeTodo(kMuestras + "parcel/wfs_cp4_single_8429105VK1882N_25830.gml");
    const auto raiz = base.find("<FeatureCollection ") + std::string("<FeatureCollection ").size();
    for (const int n : {200000, 20000, 257}) {
        SCOPED_TRACE(n);
        std::string atributos;
        for (int i = 0; i < n; ++i) atributos += "a" + std::to_string(i) + "=\"1\" ";
        std::string t = base;
        t.insert(raiz, atributos);
        const InformeValidacion inf = validaArchivo(escribe("muchos.gml", t), kEsquemas);
        EXPECT_EQ(inf.esquema, EstadoEsquema::Fallido);
        EXPECT_THAT(textoInforme(inf), HasSubstr("el programa admite como mucho 256 en un elemento"));
        EXPECT_THAT(textoInforme(inf), HasSubstr("FeatureCollection (línea 4)"));
    }
    std::string atributos;
    for (int i = 0; i < 240; ++i) atributos += "xmlns:a" + std::to_string(i) + "=\"urn:a\" ";
    std::string t = base;
    t.insert(raiz, atributos);
    const InformeValidacion inf = validaArchivo(escribe("bastantes.gml", t), kEsquemas);
    EXPECT_EQ(inf.esquema, EstadoEsquema::Hecho) << textoInforme(inf);
    EXPECT_FALSE(inf.hayErrores()) << textoInforme(inf);
}

// A schema complaint past line 65,535 is given at its true line.
TEST_F(Reglas, LineaVerdaderaPasadaLa65535) {
    std::string t = prueba::leeTodo(kMuestras + "parcel/wfs_cp4_single_8429105VK1882N_25830.gml");
    const auto area = t.find("<cp:areaValue");
    t.insert(area, std::string(70000, '\n'));
    const auto valor = t.find(">572</cp:areaValue>");
    ASSERT_NE(valor, std::string::npos);
    t.replace(valor, 4, ">abc");
    const int linea = static_cast<int>(std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(valor), '\n')) + 1;
    ASSERT_GT(linea, 65535);
    const InformeValidacion inf = validaArchivo(escribe("largo.gml", t), kEsquemas);
    ASSERT_EQ(inf.esquema, EstadoEsquema::Hecho);
    bool hallado = false;
    for (const Hallazgo& h : inf.hallazgos)
        if (h.mensaje.find("No cumple el esquema") != std::string::npos && h.mensaje.find("areaValue") != std::string::npos) {
            EXPECT_EQ(h.lugar.etiqueta, "línea " + std::to_string(linea));
            hallado = true;
        }
    EXPECT_TRUE(hallado) << textoInforme(inf);
}

// The schemas beside the program are found with nothing set, from any
// folder; a GML_ESQUEMAS folder without a catalog is named in a warning and
// the shipped schemas are used; a CP 4.0 parcel in a gml:FeatureCollection is
// checked against its own driver schema.
TEST_F(Reglas, EsquemasDelPrograma) {
    const std::string cli = comillas(GML_RUNTIME_DIR "/generador-gml-cli");
    const std::string pool = comillas(kMuestras + "building/bu2_single_with_pool_25830.gml");
    prueba::Resultado r = prueba::ejecutaJuntos("env -u GML_ESQUEMAS " + cli + " validar " + pool, dir);
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_THAT(r.salida, HasSubstr("Comprobado con el esquema bu2.xsd de " GML_RUNTIME_DIR "/esquemas."));
    EXPECT_THAT(r.salida, HasSubstr("0 errores y 0 avisos."));

    fs::create_directories(dir / "sin_catalogo");
    r = prueba::ejecutaJuntos("GML_ESQUEMAS=" + comillas((dir / "sin_catalogo").string()) + " " + cli + " validar " + pool,
                              dir);
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_THAT(r.salida, HasSubstr("La carpeta \"" + (dir / "sin_catalogo").string() +
                                    "\" que nombra la variable GML_ESQUEMAS no tiene el catálogo"));
    EXPECT_THAT(r.salida, HasSubstr("Comprobado con el esquema bu2.xsd de " GML_RUNTIME_DIR "/esquemas."));

    // A folder named "esquemas" in the working directory comes before the program's.
    fs::copy(kEsquemas, dir / "esquemas", fs::copy_options::recursive);
    r = prueba::ejecutaJuntos("env -u GML_ESQUEMAS " + cli + " validar " + pool, dir);
    EXPECT_THAT(r.salida, HasSubstr("Comprobado con el esquema bu2.xsd de " + (dir / "esquemas").string() + "."));
}

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizers' own memory does not fit under a limit of the address space.
// A figure eight of 5,000,000 vertices (two loops of slightly different radii
// around one centre, drawn the same way) under a memory limit: the check that
// cannot run stops the save, never passes. Generated here.
TEST_F(Reglas, OchoConLimiteDeMemoriaNoSeGuarda) {
    const fs::path ocho = dir / "ocho.txt";
    {
        std::ofstream f(ocho);
        char linea[64];
        constexpr int kVuelta = 2500000;
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            const double radio = vuelta == 0 ? 1000 : 999;
            for (int i = 0; i < kVuelta; ++i) {
                const double a = 2 * M_PI * i / kVuelta;
                const int n = std::snprintf(linea, sizeof linea, "%.3f %.3f\n", kX + radio * std::cos(a),
                                            kY + radio * std::sin(a));
                f.write(linea, n);
            }
        }
    }
    // With the limit of the report the check still runs (and finds the
    // crossing); with less, GEOS or the program's own sweep runs out.
    for (const char* limite : {"1250000", "600000"}) {
        SCOPED_TRACE(limite);
        const prueba::Resultado r = prueba::ejecutaJuntos(
            std::string("ulimit -v ") + limite + "; " + comillas(GML_CLI) + " parcela ocho.txt -o o.gml --ref R1", dir);
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_FALSE(fs::exists(dir / "o.gml")) << r.salida;
        EXPECT_THAT(r.salida, ::testing::AnyOf(HasSubstr("se corta a sí mismo"), HasSubstr("No se ha podido comprobar"),
                                               HasSubstr("memoria")));
    }
}
#endif

// The CP 3.0 samples against their schema: the Canary Islands one passes;
// the two whose root and parcel share a gml:id fail it (xs:ID repeated).
TEST(ReglasMuestras, ParcelasCp3ContraSuEsquema) {
    const std::pair<const char*, bool> casos[] = {{"parcel/userv3_single_canarias_32628.gml", false},
                                                  {"parcel/userv3_single_local_25830.gml", true},
                                                  {"parcel/userv3_multi4_25830.gml", true}};
    for (const auto& [nombre, falla] : casos) {
        SCOPED_TRACE(nombre);
        const InformeValidacion inf = validaArchivo(kMuestras + nombre, kEsquemas);
        EXPECT_EQ(inf.esquema, EstadoEsquema::Hecho);
        EXPECT_THAT(inf.notaEsquema, HasSubstr("cp3.xsd"));
        int delEsquema = 0;
        for (const Hallazgo& h : inf.hallazgos)
            if (h.mensaje.starts_with("No cumple el esquema cp3.xsd")) {
                ++delEsquema;
                EXPECT_THAT(h.mensaje, HasSubstr("gml/3.2}id"));
                EXPECT_EQ(h.lugar.etiqueta, "línea 6");
            }
        EXPECT_EQ(delEsquema, falla ? 1 : 0) << textoInforme(inf);
        EXPECT_EQ(inf.hayErrores(), falla);
    }
}

// A file declaring a document type (here with entities that grow a
// thousand-fold at each level) does not reach libxml2: an error, no check.
TEST_F(Reglas, TipoDeDocumentoNoLlegaALibxml2) {
    std::string t = prueba::leeTodo(kMuestras + "parcel/wfs_cp4_single_8429105VK1882N_25830.gml");
    std::string dtd = "<!DOCTYPE FeatureCollection [<!ENTITY a0 \"xxxxxxxxxx\">";
    for (int i = 1; i < 10; ++i) {
        dtd += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) dtd += "&a" + std::to_string(i - 1) + ";";
        dtd += "\">";
    }
    dtd += "]>\n";
    const auto raiz = t.find("<FeatureCollection");
    t.insert(raiz, dtd);
    t.insert(t.find(" numberMatched="), " timeStamp2=\"&a9;\"");
    const InformeValidacion inf = validaArchivo(escribe("dtd.gml", t), kEsquemas);
    EXPECT_EQ(inf.esquema, EstadoEsquema::Fallido);
    EXPECT_THAT(textoInforme(inf), HasSubstr("declara un tipo de documento (<!DOCTYPE>)"));
}
