// A parcel with holes (enclaves) through the editor's core: each ring tidied
// and checked under its name, the area less the holes, the reference point
// outside every hole, each hole a gml:interior written counter-clockwise, the
// file valid for GEOS and the schemas and read back to the same file; and the
// cadastre's own parcels with holes through the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Ejecuta.h"
#include "GeosPrueba.h"
#include "LineasPrueba.h"
#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "app/Textos.h"
#include "coords/Medidas.h"
#include "coords/Numeros.h"
#include "parcel/AnillosParcela.h"
#include "parcel/EscritorParcela.h"
#include "parcel/LectorParcela.h"
#include "parcel/ValidaParcela.h"
#include "validacion/Modelo.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"

using namespace gml;
namespace fs = std::filesystem;
using V = std::vector<std::string>;
using gml::validacion::Vertice;

namespace {

const Dialogo kDialogo{"Archivos GML|*.gml", "gml"};

pugi::xml_document plantilla() {
    pugi::xml_document d;
    cargaPlantilla(d, "BASE_PARCELAS.XML", std::string(GML_SOURCE_DIR) + "/templates");
    return d;
}

// A 100 m square with a 20 m hole around its centre, typed clockwise and
// open, and a 2 m hole typed counter-clockwise and closed.
FormParcela conHuecos() {
    FormParcela f;
    f.ERefCatas = "HUECOS-1";
    f.RBRefCatas = false;
    f.CBHuso = "30";
    f.ESup = "9596";
    f.MX = V{"447000", "447100", "447100", "447000"};
    f.MY = V{"4078000", "4078000", "4078100", "4078100"};
    f.huecos.push_back({V{"447040", "447040", "447060", "447060"}, V{"4078040", "4078060", "4078060", "4078040"}});
    f.huecos.push_back({V{"447010", "447012", "447012", "447010", "447010"},
                        V{"4078010", "4078010", "4078012", "4078012", "4078010"}});
    return f;
}

std::vector<Vertice> vertices(const Lineas& x, const Lineas& y) {
    std::vector<Vertice> v;
    for (std::size_t i = 0; i < x.size(); ++i) v.push_back({MiStrToFloat(x[i], '.'), MiStrToFloat(y[i], '.')});
    return v;
}

double areaConSigno(const std::vector<Vertice>& v) {
    double s = 0;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) s += (v[i].x - v[0].x) * (v[i + 1].y - v[0].y) - (v[i + 1].x - v[0].x) * (v[i].y - v[0].y);
    return s / 2;
}

// The parcel of a file as the reader gives it, with its reference point.
struct Leida {
    FormParcela f;
    Vertice referencia;
};
Leida lee(const fs::path& archivo) {
    pugi::xml_document d;
    cargaDocumento(d, archivo.string());
    const std::vector<FormParcela> ps = leeParcelas(d);
    EXPECT_EQ(ps.size(), 1u);
    Leida l{ps.empty() ? FormParcela{} : ps[0], {}};
    std::istringstream texto(textoNodo(buscaNodo("gml:pos", d)));
    V pos;
    for (std::string v; texto >> v;) pos.push_back(v);
    if (pos.size() == 2) l.referencia = {MiStrToFloat(pos[0], '.'), MiStrToFloat(pos[1], '.')};
    return l;
}

}  // namespace

// Written: clockwise exterior, counter-clockwise holes after it, every ring
// closed with its named message, the reference point in the parcel and out of
// the hole that covers the centroid; valid for GEOS, the schemas and GDAL,
// whose area is the exterior's less the holes'; read and written again, the
// same bytes.
TEST(HuecosParcela, EscribirLeerEscribir) {
    const fs::path dir = prueba::carpetaNueva("huecos_parcela");
    const fs::path ida = dir / "ida.gml", vuelta = dir / "vuelta.gml";
    FormParcela f = conHuecos();
    auto doc = plantilla();
    ScriptedPrompts p;
    p.archivos = {ida.string()};
    ASSERT_TRUE(creaGmlParcela(f, doc, '.', p, kDialogo));
    EXPECT_EQ(p.mensajes(), (V{"Contorno exterior: " + std::string(textos::poligonoCerrado),
                               "Hueco 1: " + std::string(textos::poligonoCerrado)}));
    EXPECT_TRUE(p.inesperados.empty());
    EXPECT_EQ(f.huecos[0].MX.size(), 5u);  // closed in the form too

    const Leida l = lee(ida);
    ASSERT_EQ(l.f.huecos.size(), 2u);
    const std::vector<Vertice> exterior = vertices(l.f.MX, l.f.MY);
    EXPECT_LT(areaConSigno(exterior), 0);  // clockwise
    std::vector<std::vector<Vertice>> huecos;
    for (const HuecoParcela& h : l.f.huecos) {
        huecos.push_back(vertices(h.MX, h.MY));
        EXPECT_GT(areaConSigno(huecos.back()), 0);  // counter-clockwise
        EXPECT_EQ(h.MX.front(), h.MX.back());
    }
    // each hole from the first vertex typed
    EXPECT_EQ(l.f.huecos[0].MX.front(), "447040");
    EXPECT_EQ(l.f.huecos[0].MY.front(), "4078040");
    EXPECT_EQ(l.f.huecos[1].MX, (V{"447010", "447012", "447012", "447010", "447010"}));
    EXPECT_TRUE(prueba::validoParaGeos(exterior, huecos));
    EXPECT_EQ(validacion::posicionEnAnillo(exterior, l.referencia), validacion::Posicion::Dentro);
    for (const auto& h : huecos) EXPECT_EQ(validacion::posicionEnAnillo(h, l.referencia), validacion::Posicion::Fuera);
    if (prueba::hayPrograma("xmllint")) EXPECT_EQ(prueba::quejasEsquema("cp4-wfs.xsd", {ida}), V{});
    if (prueba::hayPrograma("ogrinfo")) {
        const auto r = prueba::ejecuta("ogrinfo -ro -oo WRITE_GFS=NO -sql 'SELECT OGR_GEOM_AREA AS area FROM "
                                       "CadastralParcel' " + prueba::comillas(ida.string()));
        EXPECT_NE(r.salida.find("area (Real) = 9596"), std::string::npos) << r.salida;
    }

    // through "Cargar GML" and "Crear GML" again, in a template already used
    FormParcela g;
    pugi::xml_document carga;
    ScriptedPrompts q;
    q.archivos = {ida.string(), vuelta.string()};
    ASSERT_TRUE(cargaGmlParcela(g, carga, q, kDialogo));
    EXPECT_EQ(g.huecos.size(), 2u);
    ASSERT_TRUE(creaGmlParcela(g, doc, '.', q, kDialogo));
    EXPECT_TRUE(q.mensajes().empty());
    EXPECT_EQ(prueba::leeTodo(vuelta), prueba::leeTodo(ida));

    // a parcel without holes written after it leaves none in the template
    FormParcela sin = conHuecos();
    sin.huecos.clear();
    ScriptedPrompts r;
    r.archivos = {(dir / "sin.gml").string()};
    r.siempreGuardarConErrores = true;  // the stated area is the one with holes
    ASSERT_TRUE(creaGmlParcela(sin, doc, '.', r, kDialogo));
    EXPECT_EQ(prueba::leeTodo(dir / "sin.gml").find("interior"), std::string::npos);
    fs::remove_all(dir);
}

// Each ring is tidied and checked as the outline is, the ring named in every
// message; the first check that fails stops the action with nothing written.
TEST(HuecosParcela, ComprobacionesDeCadaAnillo) {
    struct Caso {
        const char* nombre;
        V hx, hy;
        V mensajes;
    };
    const Caso casos[] = {
        {"dos vértices", {"447040", "447060"}, {"4078040", "4078060"},
         {"Hueco 2: " + std::string(textos::minimoTresCoordenadas)}},
        {"más X que Y", {"447040", "447060", "447060"}, {"4078040", "4078060"},
         {"Hueco 2: " + std::string(textos::mismoNumeroCoordenadas)}},
        {"vacío", {}, {}, {"Hueco 2: " + std::string(textos::minimoTresCoordenadas)}},
        {"coma decimal", {"447040,5", "447060", "447060"}, {"4078040", "4078060", "4078040"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FormParcela f = conHuecos();
        f.huecos[1] = {c.hx, c.hy};
        auto doc = plantilla();
        ScriptedPrompts p;
        p.archivos = {std::nullopt};  // the save, when reached, is cancelled
        EXPECT_FALSE(creaGmlParcela(f, doc, '.', p, kDialogo));
        V esperados = c.mensajes;
        if (c.mensajes.empty()) {
            EXPECT_EQ(f.huecos[1].MX[0], "447040.5");
            ASSERT_GE(p.mensajes().size(), 1u);
            EXPECT_EQ(p.mensajes()[0], "Hueco 2: " + std::string(textos::comasSustituidas));
            continue;
        }
        EXPECT_EQ(p.mensajes(), esperados);
        EXPECT_EQ(textoNodo(buscaNodo("gml:posList", doc)), "");
    }
    // A text that is not a number, before anything is tidied.
    FormParcela f = conHuecos();
    f.huecos[0].MY = V{"4078040", "4078O60", "4078060", "4078040"};
    try {
        compruebaNumerosAnillos(f);
        ADD_FAILURE() << "sin error";
    } catch (const ErrorConversion& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Hueco 1: Coord. Y, línea 2", 0), 0u) << e.what();
    }
}

// "Cal. Área": the exterior's area less the holes', written with the
// window's separator; a hole that fails its checks writes nothing.
TEST(HuecosParcela, AreaMenosLosHuecos) {
    for (char separador : {'.', ','}) {
        FormParcela f = conHuecos();
        f.ESup.clear();
        f.huecos[1].MX.push_back("");  // an empty line goes, as in the exterior
        ScriptedPrompts p;
        const std::vector<Punto> v = calculaSuperficieParcela(f, separador, p);
        EXPECT_EQ(f.ESup, "9596");
        EXPECT_EQ(v.size(), 4u);
        EXPECT_TRUE(p.registro.empty());
    }
    FormParcela f = conHuecos();
    f.ESup = "1,5";
    f.huecos[0].MY.pop_back();
    ScriptedPrompts p;
    EXPECT_TRUE(calculaSuperficieParcela(f, '.', p).empty());
    EXPECT_EQ(f.ESup, "1,5");
    EXPECT_EQ(p.mensajes(), V{"Hueco 1: " + std::string(textos::mismoNumeroCoordenadas)});
    // A parcel without holes keeps today's messages, without a ring's name.
    FormParcela sin = conHuecos();
    sin.huecos.clear();
    sin.MY.pop_back();
    ScriptedPrompts q;
    calculaSuperficieParcela(sin, '.', q);
    EXPECT_EQ(q.mensajes(), V{textos::mismoNumeroCoordenadas});
}

// "Validar" and the writer's checks see the holes: one outside the exterior
// or crossing it is an error about that hole; a good one is no finding.
TEST(HuecosParcela, ValidarLosHuecos) {
    auto errores = [](const FormParcela& f) {
        V r;
        for (const Hallazgo& h : validaParcela(f, '.').hallazgos)
            if (h.gravedad == Gravedad::Error) r.push_back(h.lugar.etiqueta + " | " + h.mensaje);
        return r;
    };
    EXPECT_EQ(errores(conHuecos()), V{});
    FormParcela fuera = conHuecos();
    fuera.huecos[1] = {V{"447200", "447210", "447210"}, V{"4078000", "4078000", "4078010"}};
    FormParcela cruza = conHuecos();
    cruza.huecos[0] = {V{"447090", "447110", "447110", "447090"}, V{"4078040", "4078040", "4078060", "4078060"}};
    for (const FormParcela* f : {&fuera, &cruza}) {
        const V e = errores(*f);
        ASSERT_FALSE(e.empty());
        bool nombrado = false;
        for (const std::string& t : e) nombrado = nombrado || t.find("Hueco") != std::string::npos;
        EXPECT_TRUE(nombrado) << ::testing::PrintToString(e);
    }
}

// The cadastre's parcels with 3 and 2 holes: every hole loaded (no message),
// the geometry's area the stated one, and the way through the editor and
// back gives the same file twice.
TEST(HuecosParcela, ParcelasDelCatastroConHuecos) {
    const fs::path dir = prueba::carpetaNueva("huecos_catastro");
    const fs::path datos = fs::path(GML_SHARED_DIR) / "realdata" / "interop2" / "gml";
    struct Caso {
        const char* archivo;
        std::size_t huecos;
    };
    for (const Caso& c : {Caso{"atom_cp4_hole3_40146A00505002_25830.gml", 3}, Caso{"atom_cp4_hole2_40146A00105199_25830.gml", 2}}) {
        SCOPED_TRACE(c.archivo);
        FormParcela f;
        pugi::xml_document carga;
        ScriptedPrompts p;
        const fs::path ida = dir / "ida.gml", vuelta = dir / "vuelta.gml";
        p.archivos = {(datos / c.archivo).string(), ida.string(), ida.string(), vuelta.string()};
        ASSERT_TRUE(cargaGmlParcela(f, carga, p, kDialogo));
        EXPECT_TRUE(p.mensajes().empty()) << ::testing::PrintToString(p.mensajes());
        ASSERT_EQ(f.huecos.size(), c.huecos);
        const double area = areaParcela(leeVertices(f.MX, f.MY, '.'), verticesHuecos(f, '.'));
        EXPECT_NEAR(area, MiStrToFloat(f.ESup, '.'), 0.5);
        auto doc = plantilla();
        ASSERT_TRUE(creaGmlParcela(f, doc, '.', p, kDialogo));
        ASSERT_TRUE(cargaGmlParcela(f, carga, p, kDialogo));
        ASSERT_EQ(f.huecos.size(), c.huecos);
        ASSERT_TRUE(creaGmlParcela(f, doc, '.', p, kDialogo));
        EXPECT_TRUE(p.inesperados.empty());
        EXPECT_EQ(prueba::leeTodo(vuelta), prueba::leeTodo(ida));
        const Leida l = lee(ida);
        std::vector<std::vector<Vertice>> huecos;
        for (const HuecoParcela& h : l.f.huecos) huecos.push_back(vertices(h.MX, h.MY));
        EXPECT_TRUE(prueba::validoParaGeos(vertices(l.f.MX, l.f.MY), huecos));
        if (prueba::hayPrograma("xmllint")) EXPECT_EQ(prueba::quejasEsquema("cp4-wfs.xsd", {ida}), V{});
    }
    fs::remove_all(dir);
}
