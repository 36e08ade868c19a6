// Grouping of parcel files: one parcel of several surfaces, or a collection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Archivos.h"
#include "app/Errores.h"
#include "coords/Lineas.h"
#include "coords/Numeros.h"
#include "parcel/Agrupacion.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"

using namespace gml;
namespace fs = std::filesystem;
using V = std::vector<std::string>;
using ::testing::HasSubstr;
using prueba::comillas;

namespace {

const std::string kDatos = GML_SOURCE_DIR "/tests/core/data/agrupar/";
const std::string kMuestras = GML_SHARED_DIR "/samples/parcel/";
const std::string kPlantillas = GML_SOURCE_DIR "/templates";
const std::string kPregunta = "¿Los GML que va a agrupar forman UNA ÚNICA PARCELA?";

std::string dato(const std::string& nombre) { return kDatos + nombre; }

// Validates a parcel file against the cadastre's WFS + CP 4.0 schema.
void esperaValido(const std::string& ruta) { EXPECT_EQ(prueba::quejasEsquema("cp4-wfs.xsd", {ruta}), V{}); }

struct LecturaOgr {
    int multipoligonos = 0;
    int entidades = 0;
    double area = 0;
};

// What GDAL reads in a parcel file: features, multipolygons and total area.
LecturaOgr leeConOgr(const std::string& ruta) {
    const prueba::Resultado s =
        prueba::ejecutaJuntos("ogrinfo -ro -q -oo WRITE_GFS=NO --config GML_DOWNLOAD_WFS_SCHEMA NO " +
                              comillas(ruta) + " -sql \"SELECT OGR_GEOMETRY, OGR_GEOM_AREA FROM CadastralParcel\"");
    EXPECT_EQ(s.codigo, 0) << s.salida;
    LecturaOgr r;
    for (std::string_view linea : partirLineas(s.salida)) {
        if (linea.rfind("OGRFeature(", 0) == 0) ++r.entidades;
        if (linea == "  OGR_GEOMETRY (String) = MULTIPOLYGON") ++r.multipoligonos;
        const std::string area = "  OGR_GEOM_AREA (Real) = ";
        if (linea.rfind(area, 0) == 0) r.area += MiStrToFloat(linea.substr(area.size()), '.');
    }
    return r;
}

// A folder of its own for each test, removed at the end.
class CarpetaTemporal {
public:
    CarpetaTemporal() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ruta_ = prueba::carpetaNueva("agrupar_" + std::string(info->test_suite_name()) + "_" + info->name());
    }
    ~CarpetaTemporal() { fs::remove_all(ruta_); }
    std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }
    std::size_t archivos() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(ruta_), fs::directory_iterator()));
    }

private:
    fs::path ruta_;
};

class Agrupar : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    pugi::xml_document XMLCarga, XMLMultiple, salida;
    CarpetaTemporal tmp;
    std::string plantilla;

    void SetUp() override {
        // The small fixtures lie near 0, outside Spain: the validator says so
        // before the save (its own tests check that) and the grouping saves anyway.
        prompts.siempreGuardarConErrores = true;
        cargaPlantilla(XMLMultiple, plantillaMultiple, kPlantillas);
        plantilla = textoDocumento(XMLMultiple);
    }

    // Groups `archivos` as one parcel with reference `ref` (nullopt: the prompt
    // is cancelled) or as a collection, saving to `destino` when given.
    bool agrupa(const V& archivos, bool unica, std::optional<std::string> ref = std::nullopt,
                std::optional<std::string> destino = std::nullopt) {
        prompts.respuestas.push_back(unica);
        if (destino) prompts.archivos.push_back(*destino);
        Agrupacion a{archivos, XMLCarga, XMLMultiple, kPlantillas, {"Archivos GML|*.gml", "gml"}, [ref] { return ref; }};
        const bool escrito = agrupaGML(a, prompts);
        if (escrito) cargaDocumento(salida, *destino);
        return escrito;
    }
    bool unaParcela(const V& archivos, const std::string& ref = "X-1") {
        return agrupa(archivos, true, ref, tmp / "salida.gml");
    }
    bool coleccion(const V& archivos) { return agrupa(archivos, false, std::nullopt, tmp / "salida.gml"); }

    // The grouped document is the bare template again.
    void esperaPlantillaRecargada() { EXPECT_EQ(textoDocumento(XMLMultiple), plantilla); }

    std::vector<pugi::xml_node> miembros() {
        std::vector<pugi::xml_node> r;
        for (int i = 1; i <= CuentaOcurrencias("member", salida); ++i) r.push_back(buscaOcurrencia("member", salida, i));
        return r;
    }
    V atributos(const char* elemento, const char* atributo) {
        V r;
        for (int i = 1; i <= CuentaOcurrencias(elemento, salida); ++i)
            r.push_back(buscaOcurrencia(elemento, salida, i).attribute(atributo).value());
        return r;
    }
    std::string texto(const char* elemento) { return textoNodo(buscaNodo(elemento, salida)); }
};

TEST_F(Agrupar, UnaParcelaSumaLasAreasYTomaLaReferenciaNueva) {
    struct Caso {
        V archivos;
        std::string area;
    };
    for (const Caso& c : {Caso{{"A.gml", "B.gml"}, "200"}, Caso{{"D.gml", "E.gml"}, "200.75"}}) {
        prompts.limpia();
        V rutas;
        for (const auto& n : c.archivos) rutas.push_back(dato(n));
        ASSERT_TRUE(unaParcela(rutas));
        EXPECT_EQ(texto("cp:areaValue"), c.area);
        EXPECT_EQ(prompts.preguntas(), V{kPregunta});
        EXPECT_TRUE(prompts.mensajes().empty());
        EXPECT_TRUE(prompts.inesperados.empty());
        esperaPlantillaRecargada();
    }
    // Three files A, B, C: one member whose surfaces are numbered with each file's reference.
    ASSERT_TRUE(unaParcela({dato("A.gml"), dato("B.gml"), dato("C.gml")}, "X-1"));
    EXPECT_EQ(miembros().size(), 1u);
    EXPECT_EQ(CuentaOcurrencias("gml:MultiSurface", salida), 1);
    EXPECT_EQ(atributos("gml:Surface", "gml:id"),
              (V{"Surface_ES.LOCAL.CP.2A", "Surface_ES.LOCAL.CP.2B", "Surface_ES.LOCAL.CP.2C"}));
    EXPECT_EQ(atributos("cp:CadastralParcel", "gml:id"), V{"ES.LOCAL.CP.X-1"});
    EXPECT_EQ(atributos("gml:MultiSurface", "gml:id"), V{"Multisurface_ES.LOCAL.CP.X-1"});
    EXPECT_EQ(atributos("gml:Point", "gml:id"), V{"ReferencePoint_ES.LOCAL.CP.X-1"});
    EXPECT_EQ(texto("localId"), "X-1");
    EXPECT_EQ(texto("namespace"), "ES.LOCAL.CP");  // the rest of the first parcel stays
    EXPECT_EQ(texto("cp:areaValue"), "250");
    EXPECT_STREQ(buscaNodo("FeatureCollection", salida).attribute("numberReturned").value(), "1");
    // the surfaces keep their rings, in the order of the files
    EXPECT_EQ(texto("gml:posList"), " 100 200 100 212 110 212 110 200 100 200");
    EXPECT_EQ(textoNodo(buscaOcurrencia("gml:posList", salida, 3)), " 200 250 200 255 210 255 210 250 200 250");
    esperaValido(tmp / "salida.gml");
}

TEST_F(Agrupar, UnaParcelaNumeraCadaSuperficieDeUnMiembro) {
    ASSERT_TRUE(unaParcela({dato("A.gml"), dato("B_dos_superficies.gml")}));
    EXPECT_EQ(atributos("gml:Surface", "gml:id"),
              (V{"Surface_ES.LOCAL.CP.2A", "Surface_ES.LOCAL.CP.2B", "Surface_ES.LOCAL.CP.3B"}));
    EXPECT_EQ(texto("cp:areaValue"), "200");
}

TEST_F(Agrupar, UnaParcelaTomaElPuntoDeReferenciaDelCentroDeLaEnvolvente) {
    // Corners written in the files are used; files without them (ours) give
    // their envelope from their coordinates.
    struct Caso {
        V archivos;
        bool esquinas;
    };
    for (const Caso& c : {Caso{{"esquinas_1.gml", "esquinas_2.gml"}, true}, Caso{{"marco_1.gml", "marco_2.gml"}, false}}) {
        SCOPED_TRACE(c.archivos[0]);
        ASSERT_TRUE(unaParcela({dato(c.archivos[0]), dato(c.archivos[1])}));
        // The centre of the envelope (155 225) where it lies inside a surface,
        // otherwise a point inside the parcel.
        EXPECT_EQ(texto("gml:pos") == "155 225", !c.esquinas);  // inside the second frame; between the squares
        EXPECT_THAT(textoInforme(validaArchivo(tmp / "salida.gml", GML_ESQUEMAS_DIR)),
                    ::testing::Not(HasSubstr("fuera de la parcela")));
        if (c.esquinas) {
            EXPECT_EQ(texto("gml:lowerCorner"), "100 190");
            EXPECT_EQ(texto("gml:upperCorner"), "210 260");
        } else {
            EXPECT_FALSE(buscaNodo("gml:lowerCorner", salida));  // nothing is added
        }
        esperaValido(tmp / "salida.gml");
    }
}

TEST_F(Agrupar, UnaParcelaConIdentificadoresUnicos) {
    // The same reference twice (here the same file, and a file naming it with
    // base:localId): every gml:id stays unique and the file validates. The
    // same ground given twice is one surface, its overlap named.
    ASSERT_TRUE(unaParcela({dato("A.gml"), dato("A.gml"), dato("A_base.gml")}));
    const V ids = atributos("gml:Surface", "gml:id");
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    std::string informe;
    for (const InformeValidacion& i : prompts.informes) informe += textoInforme(i);
    EXPECT_THAT(informe, HasSubstr("se solapan en 120 m²"));
    EXPECT_EQ(texto("cp:areaValue"), "180");
    esperaValido(tmp / "salida.gml");
}

TEST_F(Agrupar, UnaParcelaRechazaLaReferenciaPedida) {
    struct Caso {
        std::optional<std::string> ref;
        std::string mensaje;
    };
    const Caso casos[] = {
        {std::nullopt, "Se ha cancelado la agrupación. No se ha realizado ninguna acción."},
        {"", "Error. No ha rellenado ningún nombre/referencia"},
        {"X 1", "Error. No puede haber espacios o caracteres especiales en la referencia."},
        {"Ñandú", "Error. No puede haber espacios o caracteres especiales en la referencia."},
    };
    for (const Caso& c : casos) {
        prompts.limpia();
        EXPECT_FALSE(agrupa({dato("A.gml"), dato("B.gml")}, true, c.ref));
        EXPECT_EQ(prompts.mensajes(), V{c.mensaje});
        EXPECT_TRUE(prompts.inesperados.empty());  // no save dialog
        esperaPlantillaRecargada();
    }
    EXPECT_EQ(tmp.archivos(), 0u);
}

TEST_F(Agrupar, ColeccionGuardaLosMiembrosEnOrden) {
    ASSERT_TRUE(coleccion({dato("dos_parcelas.gml"), dato("C.gml")}));
    EXPECT_EQ(atributos("cp:CadastralParcel", "gml:id"), (V{"ES.LOCAL.CP.P1", "ES.LOCAL.CP.P2", "ES.LOCAL.CP.C"}));
    EXPECT_EQ(atributos("gml:Surface", "gml:id"),
              (V{"Surface_ES.LOCAL.CP.P1", "Surface_ES.LOCAL.CP.P2", "Surface_ES.LOCAL.CP.C"}));  // unchanged
    EXPECT_STREQ(buscaNodo("FeatureCollection", salida).attribute("numberReturned").value(), "3");
    EXPECT_EQ(prompts.preguntas(), V{kPregunta});
    EXPECT_TRUE(prompts.mensajes().empty());
    esperaPlantillaRecargada();
    esperaValido(tmp / "salida.gml");
}

TEST_F(Agrupar, ColeccionRechazaReferenciasRepetidas) {
    const std::string repetidaA =
        "Error. Referencia catastral A repetida. No puede estar la misma referencia varias veces en el mismo GML.";
    struct Caso {
        V archivos;
        V mensajes;
    };
    const Caso casos[] = {
        {{"A.gml", "B.gml", "A.gml"}, {repetidaA}},
        {{"A.gml", "A_base.gml"}, {repetidaA}},  // localId and base:localId name the same reference
        {{"A.gml", "A.gml", "A.gml"}, {repetidaA, repetidaA, repetidaA}},  // once per earlier equal one
    };
    for (const Caso& c : casos) {
        prompts.limpia();
        V rutas;
        for (const auto& n : c.archivos) rutas.push_back(dato(n));
        EXPECT_FALSE(agrupa(rutas, false));
        EXPECT_EQ(prompts.mensajes(), c.mensajes);
        EXPECT_TRUE(prompts.inesperados.empty());  // no save dialog
        esperaPlantillaRecargada();
    }
}

TEST_F(Agrupar, CadaArchivoSeLeeDeSuCarpeta) {
    // The same bare name in two folders: each is read from its own.
    CarpetaTemporal otra;
    fs::create_directories(tmp / "uno");
    fs::copy_file(dato("A.gml"), tmp / "uno/parcela.gml");
    fs::copy_file(dato("B.gml"), otra / "parcela.gml");
    ASSERT_TRUE(coleccion({tmp / "uno/parcela.gml", otra / "parcela.gml"}));
    EXPECT_EQ(atributos("cp:CadastralParcel", "gml:id"), (V{"ES.LOCAL.CP.A", "ES.LOCAL.CP.B"}));
}

TEST_F(Agrupar, UnArchivoQueNoSirveDetieneLaAgrupacion) {
    const std::string cancelada = " Se ha cancelado la agrupación.";
    const std::string falta = dato("no_existe.gml");
    struct Caso {
        V archivos;
        bool unica;
        std::string mensaje;
    };
    const Caso casos[] = {
        {{"A.gml", "no_existe.gml"}, true,
         "Error. No se puede abrir el archivo \"" + falta + "\". Compruebe que existe y que se puede leer." + cancelada},
        {{"A.gml", "no_existe.gml"}, false,
         "Error. No se puede abrir el archivo \"" + falta + "\". Compruebe que existe y que se puede leer." + cancelada},
        {{"A.gml", "mal_formado.gml"}, true, "Error. El archivo \"" + dato("mal_formado.gml") + "\" no es un XML válido"},
        {{"mal_formado.gml", "A.gml"}, false, "Error. El archivo \"" + dato("mal_formado.gml") + "\" no es un XML válido"},
        {{"sin_miembros.gml", "A.gml"}, true,
         "Error. El archivo \"" + dato("sin_miembros.gml") +
             "\" no contiene ninguna parcela (elemento \"member\"), así que no hay base sobre la que agrupar." + cancelada},
        {{"A.gml", "sin_miembros.gml"}, true,
         "Error. El archivo \"" + dato("sin_miembros.gml") + "\" no contiene ninguna parcela (elemento \"member\")." +
             cancelada},
        {{"A.gml", "sin_miembros.gml"}, false,
         "Error. El archivo \"" + dato("sin_miembros.gml") +
             "\" no contiene ninguna parcela (elemento \"member\" con \"cp:CadastralParcel\")." + cancelada},
        {{"sin_geometria.gml", "A.gml"}, true,
         "Error. La primera parcela del archivo \"" + dato("sin_geometria.gml") +
             "\" no tiene geometría (elemento \"gml:MultiSurface\"), así que no hay base sobre la que agrupar." +
             cancelada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        prompts.limpia();
        V rutas;
        for (const auto& n : c.archivos) rutas.push_back(dato(n));
        EXPECT_FALSE(agrupa(rutas, c.unica, "X-1"));
        ASSERT_EQ(prompts.mensajes().size(), 1u);
        EXPECT_THAT(prompts.mensajes()[0], ::testing::StartsWith(c.mensaje));
        EXPECT_THAT(prompts.mensajes()[0], ::testing::EndsWith(cancelada));
        EXPECT_TRUE(prompts.inesperados.empty());  // no save dialog
        esperaPlantillaRecargada();
    }
    EXPECT_EQ(tmp.archivos(), 0u);
}

TEST_F(Agrupar, UnaAreaQueNoEsNumeroDetieneLaAgrupacion) {
    std::string texto = leeArchivo(dato("B.gml"));
    texto.replace(texto.find(">80<"), 4, ">8O<");
    guardaAtomico(tmp / "B.gml", texto);
    EXPECT_FALSE(agrupa({dato("A.gml"), tmp / "B.gml"}, true, "X-1"));
    EXPECT_EQ(prompts.mensajes(), V{"Error. En el archivo \"" + (tmp / "B.gml") +
                                    "\": '8O' no es un valor numérico válido. Se ha cancelado la agrupación."});
    esperaPlantillaRecargada();
}

TEST_F(Agrupar, PrimerasComprobaciones) {
    // Fewer than two files: the first message and nothing else.
    EXPECT_FALSE(agrupaGML({{dato("A.gml")}, XMLCarga, XMLMultiple, kPlantillas, {}, {}}, prompts));
    EXPECT_EQ(prompts.mensajes(),
              V{"Error. Debe haber más de un archivo GML en la columna de la derecha para poder agruparlos."});
    EXPECT_TRUE(prompts.preguntas().empty());
    // A template without "FeatureCollection": no question, and it is not reloaded.
    prompts.limpia();
    XMLMultiple.reset();
    EXPECT_FALSE(agrupaGML({{dato("A.gml"), dato("B.gml")}, XMLCarga, XMLMultiple, kPlantillas, {}, {}}, prompts));
    EXPECT_EQ(prompts.mensajes(), V{"Error. No se ha podido encontrar la base para unir los GMLs"});
    EXPECT_TRUE(prompts.preguntas().empty());
    EXPECT_FALSE(XMLMultiple.document_element());
}

TEST_F(Agrupar, GuardadoCanceladoOFallido) {
    // Cancelling the save dialog writes nothing and says nothing.
    EXPECT_FALSE(agrupa({dato("A.gml"), dato("B.gml")}, false));
    EXPECT_TRUE(prompts.mensajes().empty());
    EXPECT_EQ(prompts.inesperados.size(), 1u);  // the save dialog, answered Cancel
    esperaPlantillaRecargada();
    // A folder that does not exist: the error is raised, the old file is safe
    // and the template is reloaded all the same.
    EXPECT_THROW(agrupa({dato("A.gml"), dato("B.gml")}, false, std::nullopt, tmp / "no/hay/salida.gml"), ErrorArchivo);
    esperaPlantillaRecargada();
    EXPECT_EQ(tmp.archivos(), 0u);
}

TEST_F(Agrupar, CadaArchivoDiceComoVaYCancelarNoGuardaNada) {
    // Uncancelled: one report per file, in both ways of grouping.
    ASSERT_TRUE(coleccion({dato("A.gml"), dato("B.gml"), dato("C.gml")}));
    EXPECT_EQ(prompts.progresos, 3);
    ASSERT_TRUE(unaParcela({dato("A.gml"), dato("B.gml")}));
    EXPECT_EQ(prompts.progresos, 5);
    fs::remove(tmp / "salida.gml");
    // Cancelled at the second file, either way: nothing saved, nothing said,
    // the template as it was.
    for (bool unica : {false, true}) {
        prompts.progresos = 0;
        prompts.cancelarEn = 2;
        prompts.respuestas.push_back(unica);
        Agrupacion a{{dato("A.gml"), dato("B.gml"), dato("C.gml")}, XMLCarga, XMLMultiple, kPlantillas,
                     {"Archivos GML|*.gml", "gml"}, [] { return std::optional<std::string>("X-1"); }};
        EXPECT_THROW(agrupaGML(a, prompts), Cancelado);
        EXPECT_EQ(prompts.progresos, 2);
        EXPECT_TRUE(prompts.mensajes().empty());
        esperaPlantillaRecargada();
        EXPECT_EQ(tmp.archivos(), 0u);
    }
    EXPECT_TRUE(prompts.inesperados.empty());
}

TEST_F(Agrupar, LosArchivosDelCatastroAgrupadosValidanYGdalLosLee) {
    const V catastro = {kMuestras + "wfs_cp4_multi29_25830.gml", kMuestras + "wfs_cp4_multi25_25830.gml",
                        kMuestras + "wfs_cp4_single_8429105VK1882N_25830.gml",
                        kMuestras + "wfs_cp4_single_6362209CF9666S_25831.gml"};
    // Files of zones 30 and 31 are not grouped: the message names each file and its zone.
    EXPECT_FALSE(coleccion(catastro));
    ASSERT_EQ(prompts.mensajes().size(), 1u);
    EXPECT_EQ(prompts.mensajes()[0],
              "Error. No se pueden agrupar archivos de husos distintos: wfs_cp4_multi29_25830.gml (huso 30, EPSG "
              "25830), wfs_cp4_multi25_25830.gml (huso 30, EPSG 25830), wfs_cp4_single_8429105VK1882N_25830.gml (huso "
              "30, EPSG 25830), wfs_cp4_single_6362209CF9666S_25831.gml (huso 31, EPSG 25831). Pase todos los "
              "archivos al mismo huso antes de agruparlos. Se ha cancelado la agrupación.");
    EXPECT_TRUE(prompts.preguntas().empty());
    prompts.archivos.clear();
    prompts.respuestas.clear();

    const V zona30(catastro.begin(), catastro.begin() + 3);
    ASSERT_TRUE(coleccion(zona30));
    EXPECT_EQ(miembros().size(), 29u + 25u + 1u);
    esperaValido(tmp / "salida.gml");

    // One parcel of the files of one zone: neighbours that share sides are
    // joined, so the multipolygon has the pieces and the area of GDAL's union
    // of all their parcels.
    const std::string todas = tmp / "todas.gpkg";
    for (const auto& ruta : zona30) {
        const std::string copia = tmp / fs::path(ruta).filename().string();
        fs::copy_file(ruta, copia);  // GDAL works beside a copy, never in the shared samples
        EXPECT_EQ(prueba::ejecutaJuntos("ogr2ogr -append -f GPKG " + comillas(todas) + " " + comillas(copia) +
                                        " -oo WRITE_GFS=NO --config GML_DOWNLOAD_WFS_SCHEMA NO -nln p CadastralParcel")
                      .codigo,
                  0);
    }
    const prueba::Resultado u = prueba::ejecutaJuntos(
        "ogrinfo -ro -q " + comillas(todas) +
        " -dialect SQLite -sql \"SELECT ST_NumGeometries(ST_Union(geometry)) AS n, ST_Area(ST_Union(geometry)) AS a "
        "FROM p\"");
    int piezas = 0;
    double areaUnion = 0;
    for (std::string_view linea : partirLineas(u.salida)) {
        if (linea.starts_with("  n (Integer) = ")) piezas = std::stoi(std::string(linea.substr(16)));
        if (linea.starts_with("  a (Real) = ")) areaUnion = MiStrToFloat(linea.substr(13), '.');
    }
    ASSERT_GT(piezas, 1) << u.salida;
    ASSERT_TRUE(unaParcela(zona30, "FINCA_1"));
    EXPECT_EQ(CuentaOcurrencias("gml:surfaceMember", salida), piezas);
    esperaValido(tmp / "salida.gml");
    const LecturaOgr ogr = leeConOgr(tmp / "salida.gml");
    EXPECT_EQ(ogr.entidades, 1);
    EXPECT_EQ(ogr.multipoligonos, 1);
    EXPECT_NEAR(ogr.area, areaUnion, 1e-3);
    EXPECT_NEAR(MiStrToFloat(texto("cp:areaValue"), '.'), areaUnion, 1e-4);
}

TEST_F(Agrupar, NuestrosArchivosAgrupadosValidanYGdalLosLee) {
    ASSERT_TRUE(coleccion({dato("A_base.gml"), dato("B.gml"), dato("dos_parcelas.gml")}));
    esperaValido(tmp / "salida.gml");  // the base: prefix declared on the root travels with the member

    // A and A_base lie on the same ground: joined, the area is that of the result.
    ASSERT_TRUE(unaParcela({dato("A.gml"), dato("B_dos_superficies.gml"), dato("D.gml"), dato("A_base.gml")}));
    esperaValido(tmp / "salida.gml");
    const LecturaOgr ogr = leeConOgr(tmp / "salida.gml");
    EXPECT_EQ(ogr.entidades, 1);
    EXPECT_EQ(ogr.multipoligonos, 1);
    EXPECT_EQ(texto("cp:areaValue"), "260.25");
    EXPECT_NEAR(ogr.area, 260.25, 1e-3);
}

TEST(AgruparCli, OrdenAgrupar) {
    CarpetaTemporal tmp;
    const std::string cli = comillas(GML_CLI) + " agrupar --forzar -o ";  // the fixtures lie outside Spain
    const std::string ab = " " + comillas(dato("A.gml")) + " " + comillas(dato("B.gml"));

    prueba::Resultado s = prueba::ejecutaJuntos(cli + comillas(tmp / "una.gml") + " --unica X-1" + ab);
    EXPECT_EQ(s.codigo, 0) << s.salida;
    pugi::xml_document d;
    cargaDocumento(d, tmp / "una.gml");
    EXPECT_STREQ(buscaNodo("cp:CadastralParcel", d).attribute("gml:id").value(), "ES.LOCAL.CP.X-1");
    EXPECT_EQ(textoNodo(buscaNodo("cp:areaValue", d)), "200");

    s = prueba::ejecutaJuntos(cli + comillas(tmp / "col.gml") + " --coleccion" + ab);
    EXPECT_EQ(s.codigo, 0) << s.salida;
    cargaDocumento(d, tmp / "col.gml");
    EXPECT_EQ(CuentaOcurrencias("cp:CadastralParcel", d), 2);

    // A repeated reference: the message, exit 1, nothing written.
    s = prueba::ejecutaJuntos(cli + comillas(tmp / "rep.gml") + " --coleccion" + ab + " " + comillas(dato("A.gml")));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_THAT(s.salida, HasSubstr("Error. Referencia catastral A repetida."));
    EXPECT_FALSE(fs::exists(tmp / "rep.gml"));

    // Usage errors.
    for (const std::string& mal : {cli + comillas(tmp / "x.gml") + ab,
                                   cli + comillas(tmp / "x.gml") + " --coleccion --unica R" + ab,
                                   comillas(GML_CLI) + " agrupar --coleccion" + ab})
        EXPECT_EQ(prueba::ejecutaJuntos(mal).codigo, 2) << mal;
    EXPECT_EQ(tmp.archivos(), 2u);
}

}  // namespace

namespace {

// B.gml with its one surface member replaced by `miembros`.
std::string bConSuperficies(const std::string& miembros) {
    std::string b = prueba::leeTodo(dato("B.gml"));
    const auto inicio = b.find("<gml:surfaceMember>");
    const auto fin = b.rfind("</gml:surfaceMember>") + std::string("</gml:surfaceMember>").size();
    return b.replace(inicio, fin - inicio, miembros);
}

// A 10 x 8 square from x (apart from its neighbours, so that none is joined to another).
std::string superficieB(const std::string& id, const std::string& dentro = "", int x = 140) {
    const std::string a = std::to_string(x), b = std::to_string(x + 10);
    return "<gml:surfaceMember><gml:Surface gml:id=\"" + id +
           "\"><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList>" + a + " 190 " + a + " 198 " +
           b + " 198 " + b + " 190 " + a +
           " 190</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface>" +
           dentro + "</gml:surfaceMember>";
}

}  // namespace

// A surface member nested inside another travels with it: no node is read
// after the move that freed it, and no stale surface is added, whatever the
// order of the files and of the surfaces.
TEST_F(Agrupar, SuperficieAnidadaViajaConLaSuya) {
    const std::string repro = std::string(GML_SHARED_DIR) + "/repro/agrupar-B-surfaceMember-anidado.gml";
    const std::string anidada = superficieB("N", "", 180);
    struct Caso {
        const char* nombre;
        V archivos;
        V ids;  // of the surfaces directly in the grouped geometry
    };
    prueba::escribe(tmp / "primera.gml", bConSuperficies(superficieB("S1", anidada) + superficieB("S2", "", 160)));
    prueba::escribe(tmp / "segunda.gml", bConSuperficies(superficieB("S1") + superficieB("S2", anidada, 160)));
    const Caso casos[] = {
        {"A y el caso encontrado", {std::string(GML_SHARED_DIR) + "/repro/agrupar-A.gml", repro},
         {"Surface_ES.LOCAL.CP.2A", "Surface_ES.LOCAL.CP.2B"}},
        {"el caso encontrado y A", {repro, std::string(GML_SHARED_DIR) + "/repro/agrupar-A.gml"},
         {"Surface_ES.LOCAL.CP.2B", "Surface_ES.LOCAL.CP.2A"}},
        {"anidada en la primera", {dato("A.gml"), tmp / "primera.gml"},
         {"Surface_ES.LOCAL.CP.2A", "Surface_ES.LOCAL.CP.2B", "Surface_ES.LOCAL.CP.3B"}},
        {"anidada en la segunda", {tmp / "segunda.gml", dato("A.gml")},
         {"Surface_ES.LOCAL.CP.2B", "Surface_ES.LOCAL.CP.3B", "Surface_ES.LOCAL.CP.2A"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        int listas = 0;
        for (const std::string& a : c.archivos) {
            pugi::xml_document d;
            cargaDocumento(d, a);
            listas += CuentaOcurrencias("gml:posList", d);
        }
        ASSERT_TRUE(unaParcela(c.archivos, "R"));
        V ids;
        for (pugi::xml_node s : buscaNodo("gml:MultiSurface", salida).children("gml:surfaceMember"))
            ids.push_back(s.child("gml:Surface").attribute("gml:id").value());
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(CuentaOcurrencias("gml:posList", salida), listas);  // every ring once, none stale
        esperaPlantillaRecargada();
    }
}
