// Where the program finds the files it ships with, wherever it is started from,
// and where the map page goes so that its scripts are beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "Ejecuta.h"
#include "Version.h"
#include "app/Errores.h"
#include "app/Recursos.h"
#include "xml/Documento.h"

namespace fs = std::filesystem;
using V = std::vector<std::string>;

namespace {

class Recursos : public ::testing::Test {
protected:
    fs::path dir, trabajo, bin, datos;
    void SetUp() override {
        dir = prueba::carpetaNueva("recursos");
        trabajo = dir / "trabajo";
        bin = dir / "prefijo" / "bin";
        datos = dir / "prefijo" / "share" / "generador-gml";
        for (const fs::path& c : {trabajo, bin, datos}) fs::create_directories(c);
    }
    void TearDown() override { fs::remove_all(dir); }

    static void crea(const fs::path& ruta, const std::string& texto = "x") {
        fs::create_directories(ruta.parent_path());
        prueba::escribe(ruta, texto);
    }
    V carpetas() const { return gml::carpetasRecursos(trabajo.string(), bin.string()); }
    // The scripts the map page loads from its own folder, and the map library's copy.
    static void scripts(const fs::path& c, const std::string& texto = "x") {
        for (const char* s : {"leaflet.wms.js", "Proj4Leaflet/lib/proj4-compressed.js", "Proj4Leaflet/src/proj4leaflet.js",
                              "leaflet@1.2.0/dist/leaflet.js"})
            crea(c / s, texto);
    }
};

}  // namespace

TEST_F(Recursos, TrabajoProgramaYDatosInstaladosEnEseOrden) {
    EXPECT_EQ(carpetas(), (V{trabajo.string(), bin.string(), datos.string(), gml::carpetaDatosConfigurada}));
    // no repeats: a program installed under the configured prefix names its data folder once
    const fs::path configurado = gml::carpetaDatosConfigurada;
    const V instalado = gml::carpetasRecursos(trabajo.string(), (configurado.parent_path().parent_path() / "bin").string());
    EXPECT_EQ(instalado.size(), 3u);
    EXPECT_EQ(instalado.back(), configurado.string());
    // the working directory by default
    EXPECT_EQ(gml::carpetasRecursos().front(), fs::current_path().string());

    struct Caso {
        std::vector<fs::path> copias;
        fs::path encontrada;
    };
    const Caso casos[] = {
        {{datos}, datos},
        {{bin, datos}, bin},
        {{trabajo, bin, datos}, trabajo},
    };
    for (const Caso& c : casos) {
        fs::remove_all(dir / "prefijo");
        fs::remove_all(trabajo);
        fs::create_directories(trabajo);
        for (const fs::path& copia : c.copias) crea(copia / "BASE_PARCELAS.XML");
        EXPECT_EQ(gml::buscaRecurso("BASE_PARCELAS.XML", carpetas()), (c.encontrada / "BASE_PARCELAS.XML").string());
    }
    EXPECT_EQ(gml::buscaRecurso("ayuda.pdf", carpetas()), std::nullopt);
}

TEST_F(Recursos, LaFaltaNombraLasCarpetasDondeSeBusco) {
    try {
        gml::rutaRecurso("NO_EXISTE.XML", "No se ha podido cargar la plantilla", trabajo.string());
        FAIL() << "sin error";
    } catch (const gml::ErrorArchivo& e) {
        const std::string texto = e.what();
        EXPECT_EQ(texto.rfind("No se ha podido cargar la plantilla \"NO_EXISTE.XML\": ", 0), 0u) << texto;
        for (const std::string& c : gml::carpetasRecursos(trabajo.string()))
            EXPECT_NE(texto.find("\"" + c + "\""), std::string::npos) << c << " en " << texto;
    }
    // a template loaded by name goes through the same search and says the same
    pugi::xml_document doc;
    const fs::path antes = fs::current_path();
    fs::current_path(trabajo);
    try {
        gml::cargaPlantilla(doc, "NO_EXISTE.XML");
        ADD_FAILURE() << "sin error";
    } catch (const gml::ErrorArchivo& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + trabajo.string() + "\""), std::string::npos) << e.what();
    }
    crea(trabajo / "BASE_PARCELAS.XML", "<r/>");
    EXPECT_NO_THROW(gml::cargaPlantilla(doc, "BASE_PARCELAS.XML"));
    fs::current_path(antes);
    EXPECT_STREQ(doc.document_element().name(), "r");
}

TEST_F(Recursos, LaPaginaDelMapaVaJuntoASusScripts) {
    const fs::path usuario = dir / "usuario" / "generador-gml";
    const V origenes = carpetas();

    // no scripts anywhere: the working directory, as always
    EXPECT_EQ(gml::rutaPaginaMapa("m.html", usuario.string(), trabajo.string(), origenes), (trabajo / "m.html").string());
    EXPECT_FALSE(fs::exists(usuario));

    // installed ones are copied once into the user's folder, and the page goes there
    scripts(datos, "instalado");
    EXPECT_EQ(gml::rutaPaginaMapa("m.html", usuario.string(), trabajo.string(), origenes), (usuario / "m.html").string());
    EXPECT_EQ(prueba::leeTodo(usuario / "leaflet.wms.js"), "instalado");
    EXPECT_EQ(prueba::leeTodo(usuario / "Proj4Leaflet/src/proj4leaflet.js"), "instalado");
    EXPECT_EQ(prueba::leeTodo(usuario / "leaflet@1.2.0/dist/leaflet.js"), "instalado");
    // a copy newer than the installed file and of its size is kept; a missing
    // one comes back, and so does one of another size (cut short by a full disk)
    crea(usuario / "leaflet.wms.js", "mi propio");
    fs::remove(usuario / "Proj4Leaflet/lib/proj4-compressed.js");
    crea(usuario / "leaflet@1.2.0/dist/leaflet.js", "insta");
    EXPECT_EQ(gml::rutaPaginaMapa("m2.html", usuario.string(), trabajo.string(), origenes), (usuario / "m2.html").string());
    EXPECT_EQ(prueba::leeTodo(usuario / "leaflet.wms.js"), "mi propio");
    EXPECT_EQ(prueba::leeTodo(usuario / "Proj4Leaflet/lib/proj4-compressed.js"), "instalado");
    EXPECT_EQ(prueba::leeTodo(usuario / "leaflet@1.2.0/dist/leaflet.js"), "instalado");
    // nothing is left of the copies' temporary files
    for (const auto& e : fs::recursive_directory_iterator(usuario))
        EXPECT_EQ(e.path().filename().string().find(".guardando-"), std::string::npos) << e.path();

    // scripts in the working directory: the page stays there, and a copy cut
    // short there is mended from the installed ones
    scripts(trabajo);
    crea(trabajo / "leaflet.wms.js", "a medias");
    EXPECT_EQ(gml::rutaPaginaMapa("m.html", usuario.string(), trabajo.string(), origenes), (trabajo / "m.html").string());
    EXPECT_EQ(prueba::leeTodo(trabajo / "leaflet.wms.js"), "instalado");

    // a user folder that cannot be made is reported
    fs::remove_all(trabajo);
    fs::create_directories(trabajo);
    crea(dir / "archivo", "no es una carpeta");
    EXPECT_THROW(gml::rutaPaginaMapa("m.html", (dir / "archivo" / "sub").string(), trabajo.string(), origenes),
                 gml::ErrorArchivo);
}
