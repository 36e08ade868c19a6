// Parcel files as the writer leaves them: validated against the cadastre's
// schemas with xmllint and read back by GDAL's ogrinfo; what the template
// decides (missing elements, elements with children, no template at all).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <regex>

#include "LineasPrueba.h"
#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "coords/Medidas.h"
#include "coords/Numeros.h"
#include "parcel/EscritorParcela.h"
#include "xml/Documento.h"

using namespace gml;
namespace fs = std::filesystem;
using V = std::vector<std::string>;

namespace {

const Dialogo kDialogo{"Archivos GML|*.gml", "gml"};

pugi::xml_document plantilla() {
    pugi::xml_document d;
    cargaPlantilla(d, "BASE_PARCELAS.XML", std::string(GML_SOURCE_DIR) + "/templates");
    return d;
}

FormParcela forma(V x, V y, std::string ref, bool catastral, std::string huso, std::string sup = "1") {
    FormParcela f;
    f.MX = std::move(x);
    f.MY = std::move(y);
    f.ERefCatas = std::move(ref);
    f.RBRefCatas = catastral;
    f.CBHuso = std::move(huso);
    f.ESup = std::move(sup);
    return f;
}

// Writes the form as a file; fails the test when the writer does not save it.
void escribe(FormParcela f, const fs::path& ruta) {
    auto doc = plantilla();
    ScriptedPrompts p;
    // Each shape goes in every zone, so most fall outside Spain: the
    // validator says so (its own tests check that) and the file is saved anyway.
    p.siempreGuardarConErrores = true;
    p.archivos.push_back(ruta.string());
    ASSERT_TRUE(creaGmlParcela(f, doc, '.', p, kDialogo));
    ASSERT_TRUE(p.errores().empty());
}

struct LeidoPorGdal {
    double area = -1;
    int epsg = 0;
};

LeidoPorGdal leeConOgr(const fs::path& archivo) {
    auto r = prueba::ejecuta("ogrinfo -ro -oo WRITE_GFS=NO -sql 'SELECT OGR_GEOM_AREA AS area FROM CadastralParcel' " +
                             prueba::comillas(archivo.string()));
    LeidoPorGdal l;
    std::smatch m;
    if (std::regex_search(r.salida, m, std::regex(R"(area \(Real\) = ([0-9.eE+-]+))"))) {
        const std::string t = m[1];
        std::from_chars(t.data(), t.data() + t.size(), l.area);
    }
    // the CRS's own identifier closes the WKT at its first indentation level
    if (std::regex_search(r.salida, m, std::regex(R"(\n    ID\["EPSG",([0-9]+)\]\])"))) l.epsg = std::stoi(m[1]);
    return l;
}

}  // namespace

TEST(EscritorParcela, ArchivosValidosQueGdalLeeConSuAreaYSuSistema) {
    if (!prueba::hayPrograma("xmllint") || !prueba::hayPrograma("ogrinfo"))
        GTEST_SKIP() << "faltan xmllint u ogrinfo";
    struct Forma {
        const char* nombre;
        V x, y;
    };
    const Forma formas[] = {
        {"triangulo", {"447000", "447120.25", "447060"}, {"4078000", "4078010.5", "4078090.75"}},
        {"rectangulo con comas", {"300000,125", "300040.125", "300040.125", "300000.125"},
         {"4500000", "4500000", "4500025,5", "4500025.5"}},
        {"L concava cerrada", {"600000", "600030", "600030", "600010", "600010", "600000", "600000"},
         {"3100000", "3100000", "3100010", "3100010", "3100040", "3100040", "3100000"}},
        {"muchos vertices", {}, {}},
    };
    Forma circulo = formas[3];
    for (int i = 0; i < 60; ++i) {
        const double a = 2 * 3.14159265358979 * i / 60;
        circulo.x.push_back(redondeaCadena(textoNumeroPunto(512345.678 + 25 * std::cos(a)), 3));
        circulo.y.push_back(redondeaCadena(textoNumeroPunto(4412345.678 + 25 * std::sin(a)), 3));
    }
    struct Atributos {
        const char* ref;
        bool catastral;
        const char* huso;
        int epsg;
    };
    const Atributos atributos[] = {{"35017A00600162", true, "28", 32628},
                                   {"NUEVA-1_B", false, "29", 25829},
                                   {"", true, "30", 25830},
                                   {"", false, "31", 25831},
                                   {"27", true, "27", 25830}};
    const fs::path dir = prueba::carpetaNueva("escritor_parcela");
    int n = 0;
    for (const Forma& f0 : formas) {
        const Forma& f = f0.x.empty() ? circulo : f0;
        for (const Atributos& a : atributos) {
            SCOPED_TRACE(std::string(f.nombre) + " / huso " + a.huso + " / ref '" + a.ref + "'");
            const fs::path archivo = dir / ("parcela" + std::to_string(++n) + ".gml");
            escribe(forma(f.x, f.y, a.ref, a.catastral, a.huso, "12,5"), archivo);
            EXPECT_EQ(prueba::quejasEsquema("cp4-wfs.xsd", {archivo}), V{});
            const LeidoPorGdal l = leeConOgr(archivo);
            EXPECT_EQ(l.epsg, a.epsg);
            V x = f.x, y = f.y;
            for (auto* c : {&x, &y})
                for (auto& t : *c) std::replace(t.begin(), t.end(), ',', '.');
            EXPECT_NEAR(l.area, CalculaArea(x, y, '.'), 1e-3);
        }
    }
    fs::remove_all(dir);
}

TEST(EscritorParcela, ElementosQueLaPlantillaNoTieneSeSaltan) {
    auto doc = plantilla();
    for (const char* nombre : {"gml:Point", "namespace"}) {
        auto n = buscaNodo(nombre, doc);
        n.parent().remove_child(n);
    }
    const fs::path ruta = prueba::carpetaNueva("sin_punto") / "p.gml";
    FormParcela f = forma({"0", "10", "0"}, {"0", "0", "10"}, "R", true, "30");
    ScriptedPrompts p;
    p.siempreGuardarConErrores = true;  // coordinates near 0 are outside Spain
    p.archivos.push_back(ruta.string());
    ASSERT_TRUE(creaGmlParcela(f, doc, '.', p, kDialogo));
    pugi::xml_document leido;
    cargaDocumento(leido, ruta.string());
    EXPECT_EQ(textoNodo(buscaNodo("localId", leido)), "R");
    EXPECT_EQ(textoNodo(buscaNodo("gml:posList", leido)), " 0 0 0 10 10 0 0 0");  // clockwise
    EXPECT_FALSE(buscaNodo("gml:Point", leido));
    fs::remove_all(ruta.parent_path());
}

// Failures after the checks: nothing is saved, and what was written into the
// template before the failure stays there.
TEST(EscritorParcela, FallosAlEscribirNoGuardanNada) {
    struct Caso {
        const char* nombre;
        V x, y;
        const char* elementoConHijos;  // a text element given a child element in the template
        const char* citado;            // text the error must quote
    };
    const Caso casos[] = {
        {"alineados", {"0", "1", "2"}, {"0", "1", "2"}, nullptr, "área nula"},
        {"coordenada que no es numero", {"0", "1x", "2"}, {"0", "1", "5"}, nullptr, "'1x'"},
        {"elemento con hijos", {"0", "10", "0"}, {"0", "0", "10"}, "localId", "localId"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto doc = plantilla();
        if (c.elementoConHijos) buscaNodo(c.elementoConHijos, doc).append_child("hijo");
        FormParcela f = forma(c.x, c.y, "FALLO", false, "29");
        ScriptedPrompts p;
        p.siempreGuardarConErrores = true;  // past the validator, which finds each of these outlines wrong
        try {
            creaGmlParcela(f, doc, '.', p, kDialogo);
            ADD_FAILURE() << "no falló";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.citado), std::string::npos) << e.what();
        }
        EXPECT_TRUE(p.archivos.empty() && p.inesperados.empty());  // the save dialog was never shown
        EXPECT_STREQ(buscaNodo("cp:CadastralParcel", doc).attribute("gml:id").value(), "ES.LOCAL.CP.FALLO");
        EXPECT_EQ(f.MX.size(), 4u);  // closed for good
    }
}

TEST(EscritorParcela, SinPlantillaNoHaceNada) {
    pugi::xml_document vacio;
    FormParcela f = forma({"0,5", "10", "0"}, {"0", "0", "10"}, "R", true, "30", "1,23456");
    ScriptedPrompts p;
    EXPECT_THROW(creaGmlParcela(f, vacio, '.', p, kDialogo), Error);
    EXPECT_TRUE(p.registro.empty());
    EXPECT_EQ(f.MX[0], "0,5");
    EXPECT_EQ(f.ESup, "1,23456");
}

TEST(EscritorParcela, SuperficieYCentroideConComaDecimal) {
    auto doc = plantilla();
    FormParcela f = forma({"0,5", "10.5", "0.5"}, {"0", "0", "10"}, "R", true, "30", "1234,56789");
    ScriptedPrompts p;
    p.siempreGuardarConErrores = true;  // near 0, outside Spain
    p.archivos.push_back(std::nullopt);
    EXPECT_FALSE(creaGmlParcela(f, doc, ',', p, kDialogo));
    EXPECT_EQ(f.ESup, "1234.5679");
    EXPECT_EQ(textoNodo(buscaNodo("cp:areaValue", doc)), "1234.5679");
    EXPECT_EQ(textoNodo(buscaNodo("gml:pos", doc)), "3.83333333333333 3.33333333333333");
}
