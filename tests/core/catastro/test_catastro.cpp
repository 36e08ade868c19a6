// Downloads from the cadastre against a local server that plays its services:
// what each action asks (and how many times), what it gives, and the message
// of each failure. The batch tool's "descargar" is run against the same server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "ServidorCatastro.h"
#include "Version.h"
#include "app/Errores.h"
#include "building/DescargaEdificio.h"
#include "catastro/Catastro.h"
#include "parcel/DescargaParcela.h"
#include "parcel/LectorParcela.h"
#include "xml/Documento.h"

namespace cat = gml::catastro;
namespace fs = std::filesystem;

namespace {

// Shared start of the INSPIRE parcel requests, up to the name of the stored query. Tests compare
// whole request lines, so the order of the parameters counts as much as their values.
const std::string kRuta = "/INSPIRE/wfsCP.aspx?service=wfs&version=2.0.0&request=GetFeature&STOREDQUERIE_ID=";

// The codigo is 258 followed by the zone: zone 30 gives the default 25830, and a request for zone
// 29 expects 25829.
std::string consultaParcela(const std::string& q, const std::string& ref, const std::string& codigo = "25830") {
    return kRuta + q + "&refcat=" + ref + "&srsname=EPSG::" + codigo;
}

// The message of the error `accion` throws ("" when it throws none).
template <typename F>
std::string mensajeDe(F&& accion) {
    // Cancelado is caught first so that a cancellation reads as "cancelado" and cannot be mistaken
    // for an error's text. An action that throws nothing gives an empty string, which lets tests
    // check for success with the same call.
    try {
        accion();
    } catch (const gml::Cancelado&) {
        return "cancelado";
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

std::size_t cuenta(pugi::xml_node n, const char* nombre) {
    std::size_t k = 0;
    // Matching by local-name ignores the namespace prefix. The path starts with //, so it counts
    // from the root of the whole document even when n is an inner node. The name is pasted between
    // apostrophes and must not contain one.
    for (const pugi::xpath_node& x : n.select_nodes(("//*[local-name()='" + std::string(nombre) + "']").c_str())) {
        (void)x;
        ++k;
    }
    return k;
}

}  // namespace

// One local server lives for the whole suite and records the requests it gets. SetUp directs the
// downloads to it again and empties that record, so a test can change the address or compare the
// full list of requests without depending on the tests before it. A typical test downloads through
// p, compares the requests, and checks the document or the message.
class Catastro : public ::testing::Test {
protected:
    static void SetUpTestSuite() { servidor = new prueba::ServidorCatastro; }
    static void TearDownTestSuite() {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override {
        servidor->apunta();
        servidor->olvida();
    }
    // The environment belongs to the whole process, so the address is removed before tests outside
    // this fixture run.
    void TearDown() override { ::unsetenv("GML_CATASTRO"); }
    static prueba::ServidorCatastro* servidor;
    ScriptedPrompts p;
};
prueba::ServidorCatastro* Catastro::servidor = nullptr;

// A reference is trimmed, put in capitals and accepted with 14 or 20 characters; of 20, the first
// 14 are kept, while 13 or 19 are refused. The two leading digits name a province just in the form
// with a letter in sixth place: 31001A00100001 is refused as Navarra, while 3100101VK1882N passes.
TEST(CatastroReferencia, ComoLaPidenLosServicios) {
    struct Caso {
        const char* escrita;
        const char* ref;      // "" when it is refused
        const char* mensaje;  // part of the refusal
    } casos[] = {
        {"8429105VK1882N", "8429105VK1882N", ""},
        {"  8429105vk1882n\t", "8429105VK1882N", ""},
        {"8429105VK1882N0001WX", "8429105VK1882N", ""},  // 20 characters: the first 14
        {"3100101VK1882N", "3100101VK1882N", ""},          // urban: no province, the service decides
        {"", "", "no es una referencia catastral"},
        {"8429105VK1882", "", "no es una referencia catastral"},
        {"8429105VK1882N0001W", "", "no es una referencia catastral"},
        {"8429105VK 882N", "", "no es una referencia catastral"},
        {"8429105VK1882&", "", "no es una referencia catastral"},
        {"8429105VK1882Ñ", "", "no es una referencia catastral"},
        {"31001A00100001", "", "es de Navarra, que tiene su propio catastro"},
        {"01001A00100001", "", "es de Álava"},
        {"20001A00100001", "", "es de Gipuzkoa"},
        {"48001A00100001", "", "es de Bizkaia"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrita);
        std::string ref;
        const std::string m = mensajeDe([&] { ref = cat::referencia(c.escrita); });
        // An accepted reference must give exactly the normalised text. For a refusal a distinctive
        // part of the message is enough, plus the "Error. " it has to begin with; rfind with
        // position 0 tests for a prefix.
        if (*c.ref) {
            EXPECT_EQ(m, "");
            EXPECT_EQ(ref, c.ref);
        } else {
            EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
            EXPECT_EQ(m.rfind("Error. ", 0), 0u) << m;
        }
    }
    // The zone follows from the province digits: 35 gives 28, 15 gives 29, 08 gives 31 and 28
    // gives 30. The urban reference starts with 84, which is no province code, and gets 30 as
    // well.
    EXPECT_EQ(cat::husoPorDefecto("35001A00100001"), "28");
    EXPECT_EQ(cat::husoPorDefecto("15001A00100001"), "29");
    EXPECT_EQ(cat::husoPorDefecto("08001A00100001"), "31");
    EXPECT_EQ(cat::husoPorDefecto("28001A00100001"), "30");
    EXPECT_EQ(cat::husoPorDefecto("8429105VK1882N"), "30");  // urban
}

TEST(CatastroServidor, SoloEsquemaServidorYPuerto) {
    // Accepted are http or https in either case, a host name or a bracketed IPv6 address, an
    // optional port and a closing slash.
    for (const char* bien : {"http://127.0.0.1:8123", "https://ovc.catastro.meh.es", "HTTP://Servidor.Local/",
                             "http://[::1]:8080"}) {
        ::setenv("GML_CATASTRO", bien, 1);
        EXPECT_EQ(mensajeDe([] { cat::servidor(); }), "") << bien;
    }
    ::setenv("GML_CATASTRO", "http://127.0.0.1:8123", 1);
    EXPECT_EQ(cat::servidor().base, "http://127.0.0.1:8123");
    ::setenv("GML_CATASTRO", "", 1);
    // An empty variable counts as not set and gives the address of the public service.
    EXPECT_EQ(cat::servidor().base, "https://ovc.catastro.meh.es");
    for (const char* mal : {"ftp://servidor", "file:///etc/passwd", "http://servidor/ruta", "http://usuario@servidor",
                            "http://servidor:99999", "http://servidor?x=1", "http://servidor:80/../x", "servidor",
                            "http://servidor#a", "http://-servidor"}) {
        ::setenv("GML_CATASTRO", mal, 1);
        // What goes beyond scheme, host and port is refused, such as a path, a user, a query or a
        // fragment. So are a port above 65535, a host starting with a hyphen and a missing scheme.
        // The message names the variable, so the user knows what to correct.
        EXPECT_NE(mensajeDe([] { cat::servidor(); }).find("La variable GML_CATASTRO debe ser"), std::string::npos)
            << mal;
    }
    ::unsetenv("GML_CATASTRO");
    // The address variable is removed first, since its last bad value could raise its own message
    // instead of the one looked for here. The wait must be a plain positive number: a unit, an
    // exponent, zero and a negative are refused, while 2.5 is accepted.
    for (const char* mal : {"abc", "0", "-2", "2s", "1e9"}) {
        ::setenv("GML_CATASTRO_ESPERA", mal, 1);
        EXPECT_NE(mensajeDe([] { cat::servidor(); }).find("GML_CATASTRO_ESPERA"), std::string::npos) << mal;
    }
    ::setenv("GML_CATASTRO_ESPERA", "2.5", 1);
    EXPECT_EQ(cat::servidor().espera, 2.5);
    ::unsetenv("GML_CATASTRO_ESPERA");
    EXPECT_EQ(cat::servidor().espera, 20);
}

TEST_F(Catastro, ParcelaEnUnaPeticion) {
    const cat::Descarga d = cat::parcela("8429105VK1882N", "30", p);
    EXPECT_EQ(servidor->peticiones(), std::vector<std::string>{consultaParcela("GetParcel", "8429105VK1882N")});
    EXPECT_EQ(servidor->agentes(),
              std::vector<std::string>{std::string("generador-gml/") + gml::versionPrograma + " (Generador de Ficheros GML)"});
    EXPECT_EQ(cuenta(d.doc, "CadastralParcel"), 1u);
    // How many progress calls arrive depends on the transfer, so one is enough; the end of
    // progress, in contrast, must be reported exactly once.
    EXPECT_GT(p.progresos, 0);
    EXPECT_EQ(p.finesProgreso, 1);
    EXPECT_TRUE(p.registro.empty());
    EXPECT_EQ(d.texto().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
}

// Each failure: its message, and as many requests as the answer took.
TEST_F(Catastro, FallosDeLaParcela) {
    struct Caso {
        const char* ref;
        // Compared as a prefix, because the message of the TLS case goes on with a port that this
        // table cannot know.
        const char* mensaje;
        // Requests that reach the local server. A redirect that is followed counts again, hence 2;
        // one to another host is not followed and stays at 1; the long chain stops after five
        // redirects, 1 + 5 = 6. The 1 of HTTP 500 and of the cut answer shows that those failures
        // are not retried.
        std::size_t peticiones;
    } casos[] = {
        {"1111111AA1111A", "Error. El catastro responde: No se ha encontrado la parcela 1111111AA1111A para el huso 25830.", 1},
        {"2222222AA2222A", "Error. El catastro no tiene la referencia 2222222AA2222A: la parcela no existe.", 2},
        {"2222226AA2222A", "Error. El catastro no tiene la referencia 2222226AA2222A: la parcela no existe.", 2},
        {"2222223AA2222A", "Error. No se ha podido establecer una conexión segura (TLS) con el catastro (https://127.0.0.1:", 1},
        {"2222224AA2222A", "Error. El catastro ha enviado la petición a otra dirección (http://otro.invalid/error), que no se sigue.", 1},
        {"2222225AA2222A", "Error. El catastro ha enviado la petición de una dirección a otra demasiadas veces.", 6},
        {"3333333AA3333A", "Error. El catastro no tiene ninguna parcela con la referencia 3333333AA3333A.", 1},
        {"5555555AA5555A", "Error. La respuesta del catastro ha llegado cortada. Inténtelo de nuevo.", 1},
        {"6666666AA6666A", "Error. La respuesta del catastro pasa de 50 MB: no se ha descargado.", 1},
        {"7777777AA7777A", "Error. La respuesta del catastro no es un documento XML.", 1},
        {"1234567AA1234A", "Error. El catastro ha respondido con el código HTTP 500. Inténtelo más tarde.", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ref);
        servidor->olvida();
        // Restarted for each case because it is compared exactly: progress must be closed once
        // even when the download ends in an exception.
        p.finesProgreso = 0;
        const std::string m = mensajeDe([&] { cat::parcela(c.ref, "30", p); });
        EXPECT_EQ(m.substr(0, std::string(c.mensaje).size()), c.mensaje) << m;
        EXPECT_EQ(servidor->peticiones().size(), c.peticiones);
        EXPECT_EQ(p.finesProgreso, 1);
    }
}

// The first address is a local port where nothing listens, and it replaces the one from SetUp, so
// the connection is refused before any request exists.
TEST_F(Catastro, FallosDeLaConexion) {
    ::setenv("GML_CATASTRO", ("http://127.0.0.1:" + std::to_string(prueba::ServidorCatastro::puertoCerrado())).c_str(),
             1);
    EXPECT_NE(mensajeDe([&] { cat::parcela("8429105VK1882N", "30", p); }).find("la conexión ha sido rechazada"),
              std::string::npos);
    // The same server addressed as https: the failure must be told as a TLS one, not as a refused
    // connection.
    servidor->apunta("https");
    EXPECT_NE(mensajeDe([&] { cat::parcela("8429105VK1882N", "30", p); }).find("conexión segura (TLS)"),
              std::string::npos);
}

TEST_F(Catastro, SinRespuestaEnElTiempoDeEspera) {
    ::setenv("GML_CATASTRO_ESPERA", "2", 1);
    // The server holds this reference's answer for longer than the two seconds set above. The
    // single request counted below shows that a timeout is not followed by another try.
    EXPECT_EQ(mensajeDe([&] { cat::parcela("4444444AA4444A", "30", p); }),
              "Error. El catastro no ha respondido en 2 segundos. Inténtelo más tarde.");
    EXPECT_EQ(servidor->peticiones().size(), 1u);
}

TEST_F(Catastro, CancelarDetieneUnaRespuestaParada) {
    p.cancelarEn = 4;  // after about three tenths of a second
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(mensajeDe([&] { cat::parcela("4444444AA4444A", "30", p); }), "cancelado");
    // Finishing before the server's four seconds proves that the cancellation does not wait for
    // the answer to arrive.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(3));  // the server waits 4
    // The fourth call cancels and no fifth follows, yet the end of progress is still reported
    // once.
    EXPECT_EQ(p.progresos, 4);
    EXPECT_EQ(p.finesProgreso, 1);
    EXPECT_EQ(servidor->peticionesLlegadas(1).size(), 1u);
}

TEST_F(Catastro, Latin1DeclaradoSobreUtf8) {
    const cat::Descarga d = cat::parcela("8888888AA8888A", "30", p);
    // The answer's bytes are UTF-8 although its declaration says ISO-8859-1. Obeying the
    // declaration would split ñ, the bytes C3 B1, into two characters and give "Ã±". The text
    // written back must declare the encoding its bytes really have.
    EXPECT_EQ(std::string(d.doc.select_node("//*[local-name()='label']").node().child_value()), "Añón");
    const std::string t = d.texto();
    EXPECT_NE(t.find("encoding=\"UTF-8\""), std::string::npos);
    EXPECT_NE(t.find("Añón"), std::string::npos);
}

TEST_F(Catastro, AvisaCuandoElSistemaNoEsElPedido) {
    cat::parcela("8429105VK1882N", "29", p);
    // The request carries the zone asked for, 25829. The answer comes in 25830 and is accepted
    // with a single notice instead of an error, so callers cannot assume the zone they asked for.
    EXPECT_EQ(servidor->peticiones(), std::vector<std::string>{consultaParcela("GetParcel", "8429105VK1882N", "25829")});
    ASSERT_EQ(p.mensajes().size(), 1u);
    EXPECT_EQ(p.mensajes()[0], "¡Atención! Se pidió la geometría en el huso 29 (EPSG:25829) y el catastro la ha dado en "
                               "EPSG:25830 (huso 30): se toma la del catastro.");
}

TEST_F(Catastro, VecinasConLaParcelaPrimero) {
    // The neighbours' answer lacks the parcel: it is asked for too, and goes first.
    cat::Descarga d = cat::vecinas("8429105VK1882N", "30", p);
    EXPECT_EQ(servidor->peticiones(), (std::vector<std::string>{consultaParcela("GetNeighbourParcel", "8429105VK1882N"),
                                                                consultaParcela("GetParcel", "8429105VK1882N")}));
    pugi::xml_node raiz = d.doc.document_element();
    // These are 29 neighbours and the parcel itself. The count in numberReturned has to be brought
    // up to date with the merge, or it would no longer match the members.
    EXPECT_EQ(cuenta(raiz, "member"), 30u);
    EXPECT_STREQ(raiz.attribute("numberReturned").value(), "30");
    EXPECT_STREQ(raiz.select_node("*[local-name()='member'][1]//*[local-name()='localId']").node().child_value(),
                 "8429105VK1882N");
    // It holds the parcel: one request.
    servidor->olvida();
    // raiz points into the document replaced here, so the counts after this line go through d.doc.
    // This answer already contains the parcel, and its 29 members are the whole result.
    d = cat::vecinas("2041508TP7124S", "30", p);
    EXPECT_EQ(servidor->peticiones().size(), 1u);
    EXPECT_EQ(cuenta(d.doc, "member"), 29u);
    // A refusal of the neighbours asks nothing more.
    servidor->olvida();
    EXPECT_NE(mensajeDe([&] { cat::vecinas("1111111AA1111A", "30", p); }).find("El catastro responde"),
              std::string::npos);
    EXPECT_EQ(servidor->peticiones().size(), 1u);
}

TEST_F(Catastro, EdificiosYDespuesPiscinas) {
    const cat::Descarga d = cat::edificios("9620123VK0192B", "30", p);
    const auto pedidas = servidor->peticiones();
    // Two queries fill one document: the buildings are asked first, the other constructions
    // second, and both kinds end up in d.doc. The size is asserted because the next lines index
    // the list.
    ASSERT_EQ(pedidas.size(), 2u);
    EXPECT_NE(pedidas[0].find("/INSPIRE/wfsBU.aspx?") , std::string::npos);
    EXPECT_NE(pedidas[0].find("STOREDQUERIE_ID=GetBuildingByParcel&refcat=9620123VK0192B"), std::string::npos);
    EXPECT_NE(pedidas[1].find("STOREDQUERIE_ID=GetOtherBuildingByParcel&refcat=9620123VK0192B"), std::string::npos);
    EXPECT_EQ(cuenta(d.doc, "Building"), 3u);
    EXPECT_EQ(cuenta(d.doc, "OtherConstruction"), 1u);
    // No buildings: an error, the other constructions not asked.
    servidor->olvida();
    EXPECT_EQ(mensajeDe([&] { cat::edificios("3333333AA3333A", "30", p); }),
              "Error. La parcela 3333333AA3333A no tiene edificios en el catastro.");
    EXPECT_EQ(servidor->peticiones().size(), 1u);
}

TEST_F(Catastro, ReferenciaEnUnPunto) {
    // The decimal comma is accepted and sent as a point: 4482670,5 becomes CoorY=4482670.5. Zone
    // 30 becomes EPSG:25830 in SRS.
    EXPECT_EQ(cat::referenciaEnPunto("418270", "4482670,5", "30", p), "8429105VK1882N");
    EXPECT_EQ(servidor->peticiones(),
              std::vector<std::string>{"/OVCServWeb/OVCWcfCallejero/COVCCoordenadas.svc/json/"
                                       "Consulta_RCCOOR?SRS=EPSG:25830&CoorX=418270&CoorY=4482670.5"});
    servidor->olvida();
    EXPECT_EQ(mensajeDe([&] { cat::referenciaEnPunto("500000", "4000000", "30", p); }),
              "Error. El catastro responde: NO HAY REFERENCIA CATASTRAL EN ESAS COORDENADAS (código 16).");
    EXPECT_EQ(servidor->peticiones().size(), 1u);
    // What is not a number never reaches the request.
    servidor->olvida();
    // Sent as typed, this text would put a second CoorY into the query, so the coordinates are
    // checked as numbers first.
    EXPECT_NE(mensajeDe([&] { cat::referenciaEnPunto("418270&CoorY=1", "1", "30", p); }).find("deben ser números"),
              std::string::npos);
    EXPECT_TRUE(servidor->peticiones().empty());
}

// The parcel editor's form: filled on success, untouched on any failure.
TEST_F(Catastro, FormularioDeLaParcela) {
    gml::FormParcela f;
    // A full reference of 20 characters in lower case: both the request and the form end up with
    // the first 14 in capitals.
    f.ERefCatas = "8429105vk1882n0001wx";
    f.CBHuso = "30";
    f.RBRefCatas = false;
    ASSERT_TRUE(gml::descargaParcela(f, p));
    EXPECT_EQ(servidor->peticiones(), std::vector<std::string>{consultaParcela("GetParcel", "8429105VK1882N")});
    EXPECT_EQ(f.ERefCatas, "8429105VK1882N");
    EXPECT_TRUE(f.RBRefCatas);
    EXPECT_EQ(f.ESup, "572");
    EXPECT_EQ(f.MX.size(), 24u);
    EXPECT_EQ(f.MX[0], "418276.97");
    // Index 23 is the last of the 24 vertices, so both ends of the outline are checked.
    EXPECT_EQ(f.MY[23], "4482669.14");

    // The columns hold data: asked first; No asks nothing of the cadastre.
    servidor->olvida();
    p.respuestas = {false};
    const gml::FormParcela antes = f;
    // A no returns false, while the failures below throw; a caller has to handle both.
    EXPECT_FALSE(gml::descargaParcela(f, p));
    EXPECT_TRUE(servidor->peticiones().empty());
    EXPECT_EQ(p.preguntas().back(), "Al descargar la parcela del catastro se van a sobreescribir las coordenadas que "
                                    "se muestran actualmente. ¿Desea continuar?");

    // The first two references are refused on their text alone, the last two by the cadastre's
    // answer, so the form is checked after early and late failures.
    for (const char* ref : {"31001A00100001", "ABC", "1111111AA1111A", "3333333AA3333A"}) {
        SCOPED_TRACE(ref);
        f = antes;
        f.ERefCatas = ref;
        // Copied after the bad reference is set: the form has to keep what the user typed, not go
        // back to the earlier reference.
        const gml::FormParcela copia = f;
        p.respuestas = {true};
        EXPECT_NE(mensajeDe([&] { gml::descargaParcela(f, p); }), "");
        EXPECT_EQ(f.ERefCatas, copia.ERefCatas);
        EXPECT_EQ(f.MX.size(), copia.MX.size());
        EXPECT_EQ(f.ESup, copia.ESup);
    }

    // No reference and one point: the parcel at that point (two requests).
    servidor->olvida();
    gml::FormParcela punto;
    punto.MX = gml::Lineas{"418270"};
    punto.MY = gml::Lineas{"4482670"};
    ASSERT_TRUE(gml::descargaParcela(punto, p));
    // One request turns the single vertex into a reference, the other downloads that parcel, whose
    // 24 vertices replace the point.
    EXPECT_EQ(servidor->peticiones().size(), 2u);
    EXPECT_EQ(punto.ERefCatas, "8429105VK1882N");
    EXPECT_EQ(punto.MX.size(), 24u);
}

// A parcel with holes, and one of several surfaces, fill the form as "Cargar
// GML" fills it from the same file: the same outline, holes, area, zone and
// warnings.
TEST_F(Catastro, LaParcelaSeLeeComoCargarGml) {
    const std::string reales = std::string(GML_SHARED_DIR) + "/realdata/interop2/gml/";
    struct Caso {
        const char* ref;
        const char* archivo;
        const char* huso;
    } casos[] = {{"40146A00505002", "atom_cp4_hole3_40146A00505002_25830.gml", "30"},
                 {"0000001AA0000A", "wfs_cp4_union_local_25831.gml", "31"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ref);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((reales + c.archivo).c_str()));
        // Separate prompts for the two readings, so that their warnings can be compared at the
        // end.
        ScriptedPrompts cargar, descargar;
        gml::FormParcela esperado, f;
        // Both forms start with the same reference and zone, so a difference afterwards comes from
        // the way they were filled.
        f.ERefCatas = esperado.ERefCatas = c.ref;
        f.CBHuso = esperado.CBHuso = c.huso;
        gml::leeParcela(doc, esperado, cargar);
        servidor->olvida();
        ASSERT_TRUE(gml::descargaParcela(f, descargar));
        EXPECT_EQ(servidor->peticiones().size(), 1u);
        EXPECT_EQ(f.ERefCatas, c.ref);
        EXPECT_TRUE(f.RBRefCatas);
        EXPECT_EQ(f.ESup, esperado.ESup);
        EXPECT_EQ(f.CBHuso, esperado.CBHuso);
        EXPECT_TRUE(f.MX == esperado.MX && f.MY == esperado.MY);
        // Asserted because the loop uses the same index in both lists.
        ASSERT_EQ(f.huecos.size(), esperado.huecos.size());
        for (std::size_t i = 0; i < f.huecos.size(); ++i)
            EXPECT_TRUE(f.huecos[i].MX == esperado.huecos[i].MX && f.huecos[i].MY == esperado.huecos[i].MY);
        EXPECT_EQ(descargar.avisos(), cargar.avisos());
    }
}

TEST_F(Catastro, FormularioDelEdificio) {
    gml::FormEdificio f;
    f.ERefCatas = "9620123VK0192B";
    // A single empty construction with nothing selected. The download replaces it rather than
    // adding to it, so the total below is 7 + 1 = 8 and not 9.
    gml::Edificaciones lista{gml::EdifProp{1, "Nueva Edificación 1", "", "", {}, {}}};
    int actual = 0;
    gml::ListaElementos lb{{"Nueva Edificación 1"}, -1};
    ASSERT_TRUE(gml::descargaEdificio(f, lista, actual, lb, p));
    EXPECT_EQ(servidor->peticiones().size(), 2u);
    ASSERT_EQ(lista.size(), 8u);  // 7 patches of 3 buildings, then the pool
    EXPECT_EQ(lista[0].tipo, "Edificación");
    EXPECT_EQ(lista[0].nombre, "Nueva Edificacion 1");
    EXPECT_EQ(lista[7].tipo, "Piscina");
    EXPECT_EQ(lb.entradas.size(), 8u);
    // The first downloaded construction is selected and its coordinates are already in the editor,
    // so list box and editor agree.
    EXPECT_EQ(lb.seleccion, 0);
    EXPECT_EQ(f.CBEstado, "Funcional");
    EXPECT_EQ(f.CBUso, "Industrial");
    EXPECT_EQ(f.ESuptot, "5977");
    EXPECT_EQ(f.editor.MX.size(), lista[0].coorx.size());
    EXPECT_EQ(p.mensajes(), std::vector<std::string>{"Se han descargado del catastro 3 edificios con 7 recintos y 1 "
                                                     "piscina. El catastro no da plantas sobre rasante: revise ese "
                                                     "campo."});
    // A failure after the question leaves everything as it was.
    const auto antes = lista;
    f.ERefCatas = "3333333AA3333A";
    // The yes lets the download replace the present list, but the service has no buildings for
    // this parcel, and the error has to arrive before anything is changed.
    p.respuestas = {true};
    EXPECT_NE(mensajeDe([&] { gml::descargaEdificio(f, lista, actual, lb, p); }), "");
    EXPECT_EQ(lista.size(), antes.size());
    EXPECT_EQ(lb.entradas.size(), 8u);
}

// The batch tool: the file only on success, exit 1 with the message otherwise.
TEST_F(Catastro, OrdenDescargar) {
    const fs::path dir = prueba::carpetaNueva("descargar");
    const std::string cli = prueba::comillas(GML_CLI);
    // Runs inside dir, so relative names after -o land there. The child process inherits the
    // environment prepared by SetUp, which is how it reaches the local server.
    auto ejecuta = [&](const std::string& args) { return prueba::ejecuta(cli + " descargar " + args, dir); };

    auto r = ejecuta("8429105VK1882N0001WX -o parcela.gml");
    EXPECT_EQ(r.codigo, 0) << r.error;
    EXPECT_EQ(servidor->peticiones(), std::vector<std::string>{consultaParcela("GetParcel", "8429105VK1882N")});
    // An empty list of complaints means the saved file is still a valid WFS answer, not just
    // readable XML.
    EXPECT_EQ(prueba::quejasEsquema("cp4-wfs.xsd", {dir / "parcela.gml"}), std::vector<std::string>{});

    servidor->olvida();
    r = ejecuta("8429105VK1882N --vecinas -o vecinas.gml");
    EXPECT_EQ(r.codigo, 0) << r.error;
    EXPECT_EQ(servidor->peticiones().size(), 2u);
    // This file is put together from two answers, so the merged result has to satisfy the schema
    // as well.
    EXPECT_EQ(prueba::quejasEsquema("cp4-wfs.xsd", {dir / "vecinas.gml"}), std::vector<std::string>{});

    servidor->olvida();
    r = ejecuta("9620123VK0192B --edificios -o edificios.gml");
    EXPECT_EQ(r.codigo, 0) << r.error;
    EXPECT_EQ(servidor->peticiones().size(), 2u);
    pugi::xml_document e;
    ASSERT_TRUE(e.load_file((dir / "edificios.gml").c_str()));
    EXPECT_EQ(cuenta(e, "Building"), 3u);
    EXPECT_EQ(cuenta(e, "OtherConstruction"), 1u);

    servidor->olvida();
    r = ejecuta("--punto 418270 4482670 --huso 30");
    EXPECT_EQ(r.codigo, 0) << r.error;
    // Standard output holds the bare reference and a newline, so a script can use it directly.
    EXPECT_EQ(r.salida, "8429105VK1882N\n");
    r = ejecuta("--punto 500000 4000000 --huso 30");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.error.find("(código 16)"), std::string::npos);

    // An ISO-8859-1 declaration over UTF-8 bytes: saved as UTF-8, saying so.
    r = ejecuta("8888888AA8888A -o latin.gml");
    EXPECT_EQ(r.codigo, 0) << r.error;
    const std::string latin = prueba::leeTodo(dir / "latin.gml");
    EXPECT_EQ(latin.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(latin.find("<cp:label>Añón</cp:label>"), std::string::npos);

    // Failures: exit 1, the message, an earlier file untouched.
    prueba::escribe(dir / "viejo.gml", "anterior");
    for (const char* ref : {"1111111AA1111A", "2222222AA2222A", "3333333AA3333A", "5555555AA5555A", "6666666AA6666A",
                            "7777777AA7777A"}) {
        SCOPED_TRACE(ref);
        // These runs share one output name. Its content must survive each of them, so the tool may
        // not open the file for writing until the download has succeeded.
        r = ejecuta(std::string(ref) + " -o viejo.gml");
        EXPECT_EQ(r.codigo, 1);
        EXPECT_EQ(r.error.rfind("Error. ", 0), 0u) << r.error;
        EXPECT_EQ(prueba::leeTodo(dir / "viejo.gml"), "anterior");
    }
    // The connection's failures and an answer that does not come in time.
    const std::string cerrado = "http://127.0.0.1:" + std::to_string(prueba::ServidorCatastro::puertoCerrado());
    const std::string tls = "https://127.0.0.1:" + std::to_string(servidor->puerto());
    struct {
        std::string entorno;
        const char* mensaje;
    } conexion[] = {{"GML_CATASTRO=" + cerrado, "la conexión ha sido rechazada"},
                    {"GML_CATASTRO=" + tls, "conexión segura (TLS)"},
                    {"GML_CATASTRO_ESPERA=2", "no ha respondido en 2 segundos"}};
    for (const auto& c : conexion) {
        SCOPED_TRACE(c.entorno);
        // The timeout needs the reference whose answer the server delays. The other two cases fail
        // while connecting, so an ordinary reference does.
        const std::string ref = c.entorno.rfind("GML_CATASTRO_ESPERA", 0) == 0 ? "4444444AA4444A" : "8429105VK1882N";
        // The assignment in front of the command applies to this run alone and overrides an
        // inherited value of the same variable.
        r = prueba::ejecuta(c.entorno + " " + cli + " descargar " + ref + " -o viejo.gml", dir);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_NE(r.error.find(c.mensaje), std::string::npos) << r.error;
        EXPECT_EQ(prueba::leeTodo(dir / "viejo.gml"), "anterior");
    }

    // Refused before any request: Navarra, a malformed reference.
    servidor->olvida();
    for (const char* ref : {"31001A00100001", "8429105VK18"}) {
        r = ejecuta(std::string(ref) + " -o nuevo.gml");
        EXPECT_EQ(r.codigo, 1) << ref;
    }
    EXPECT_TRUE(servidor->peticiones().empty());
    // Not even an empty file may remain from a refused run.
    EXPECT_FALSE(fs::exists(dir / "nuevo.gml"));
    // Both options: a usage error.
    r = ejecuta("8429105VK1882N --vecinas --edificios -o nuevo.gml");
    // Exit code 2 separates a misuse of the options from the 1 of a download that failed.
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.error.find("--vecinas y --edificios no van juntas"), std::string::npos);
    EXPECT_TRUE(servidor->peticiones().empty());
    fs::remove_all(dir);
}
