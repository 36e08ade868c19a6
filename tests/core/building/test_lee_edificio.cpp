// "Cargar GML" of the building editor: the cadastre's building files, the
// position lists, empty and missing elements, and write -> read -> write.
#include <gtest/gtest.h>

#include <optional>

#include "LineasPrueba.h"
#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "building/EscribeEdificio.h"
#include "building/LeeEdificio.h"
#include "xml/Documento.h"

using namespace gml;
using V = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// The macro has to expand to a string literal, since it is joined to the path by adjacency. The
// final slash lets file names be appended directly.
const std::string muestras = GML_SHARED_DIR "/samples/building/";

// A building file around the given members, in the cadastre's dialect.
std::string archivoEdificio(const std::string& miembros) {
    // The members are pasted in unchanged, so they may use the four prefixes declared here and
    // must be well formed themselves.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:base="urn:x-inspire:specification:gmlas:BaseTypes:3.2" xmlns:bu-core2d="http://inspire.jrc.ec.europa.eu/schemas/bu-core2d/2.0" xmlns:bu-ext2d="http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0" xmlns:gml="http://www.opengis.net/gml/3.2">
)" + miembros + "\n</gml:FeatureCollection>\n";
}

// Holds the editor's state as the separate objects that cargaEdificio takes: the form, the
// constructions, the current index, the list box and the loaded document. ScriptedPrompts stands
// in for the user: a test queues file names and answers, and afterwards reads the messages shown.
class LecturaEdificio : public ::testing::Test {
protected:
    FormEdificio f;
    Edificaciones lista;
    int actual = 0;
    ListaElementos lb;
    pugi::xml_document carga;
    ScriptedPrompts p;
    fs::path dir;

    void SetUp() override {
        // The folder bears the running test's name, so tests of this fixture do not share files.
        dir = prueba::carpetaNueva(::testing::UnitTest::GetInstance()->current_test_info()->name());
        limpia();
    }
    void TearDown() override {
        // After a failure the folder stays on disk with the files the test read or wrote.
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Tests with several cases call this before each one. The form is reset before the click,
    // because a later reset would undo whatever the click puts in f.editor. The prompts are
    // cleared last, so nothing the click records there is counted among the messages of the case.
    void limpia() {
        f = FormEdificio{};
        ListaEdif l{lista, actual, lb, f.editor, p};
        BBLimpiarTodoClick(l);
        p.limpia();
    }
    // The path is queued first because cargaEdificio gets it by asking p, as it would ask the file
    // dialog. The result is false when that dialog is cancelled.
    bool lee(const std::string& ruta) {
        p.archivos.push_back(ruta);
        return cargaEdificio(f, lista, actual, lb, carga, Dialogo{"Archivos GML|*.gml", ""}, p);
    }
    // Goes through a real file so that the whole loading path is used. Each call overwrites the
    // same entrada.gml.
    bool leeTexto(const std::string& xml) {
        const fs::path ruta = dir / "entrada.gml";
        prueba::escribe(ruta, xml);
        return lee(ruta.string());
    }
    // The list, the list box and the editor agree, with the first construction current.
    void compruebaCoherencia() {
        // Loading has to leave at least one construction, even from a file with none, and the
        // checks on lista[0] below depend on it. The ids follow the position, starting at 1.
        ASSERT_FALSE(lista.empty());
        ASSERT_EQ(lb.entradas.size(), lista.size());
        for (std::size_t i = 0; i < lista.size(); ++i) {
            EXPECT_EQ(lb.entradas[i], lista[i].nombre);
            EXPECT_EQ(lista[i].id, static_cast<int>(i) + 1);
        }
        EXPECT_EQ(actual, 0);
        EXPECT_EQ(lb.seleccion, 0);
        // The editor shows construction 0 field by field; its name goes into EArchivoDXF.
        EXPECT_EQ(f.editor.EArchivoDXF, lista[0].nombre);
        EXPECT_EQ(f.editor.CBTipo, lista[0].tipo);
        EXPECT_EQ(f.editor.CBIE, lista[0].e_i);
        EXPECT_EQ(f.editor.MX, lista[0].coorx);
        EXPECT_EQ(f.editor.MY, lista[0].coory);
    }
    // Each construction as a letter: E exterior, I interior, P pool.
    std::string clases() const {
        std::string r;
        // The type is looked at before the side because a pool read from a file is also "Exterior"
        // and would otherwise come out as E.
        for (const auto& e : lista) r += e.tipo == "Piscina" ? 'P' : (e.e_i == "Interior" ? 'I' : 'E');
        return r;
    }
};

TEST_F(LecturaEdificio, ArchivosDelCatastro) {
    const std::string sinSuperficie = "No he podido encontrar la superficie total.";
    const V sinCuentas{"No he podido encontrar el número de inmuebles. Por defecto se rellena a 1.",
                       "No he podido encontrar el número de viviendas. Por defecto se rellena a 1.",
                       "No he podido encontrar el número de plantas sobre rasante. Por defecto se rellena a 1."};
    struct Caso {
        const char* archivo;
        V mensajes;
        std::string clases;
        const char* ref;
        const char* huso;
        const char* fecha;
        const char* uso;
        const char* superficie;
        const char* plantas;
    };
    // Messages for a file with pools but no building: the error, the pools, the missing surface
    // and the three counts set to 1. The notice about a missing date is not among them, since
    // those rows do get a date, such as 30/10/2015.
    auto sinNada = [&](const char* piscinas) {
        V m{"¡Error! No se ha encontrado ninguna geometría de edificio.", piscinas, sinSuperficie};
        m.insert(m.end(), sinCuentas.begin(), sinCuentas.end());
        return m;
    };
    // The letters in clases add up to the rings and pools in the messages: one ring and one pool
    // give "EP". With several buildings the ring count covers the first one alone, and the wording
    // changes between one building left out and more. The zone is the end of the system's code, so
    // 25830 gives 30 and 32628 gives 28.
    const Caso casos[] = {
        {"bu2_single_with_pool_25830.gml",
         {"He encontrado 1 recintos en el edificio.", "He encontrado 1 piscinas en el GML."}, "EP", "9620123VK0192B",
         "30", "01/01/2003", "Residencial", "254", "1"},
        {"bu2_single_9531109VK0193B_25830.gml",
         {"He encontrado 2 recintos en el edificio.", "No se han encontrado piscinas."}, "EE", "9531109VK0193B", "30",
         "01/01/1980", "Industrial", "52", "1"},
        {"bu2_single_9642901VK3794B_25830.gml",
         {"He encontrado 3 recintos en el edificio.", "No se han encontrado piscinas."}, "EII", "9642901VK3794B", "30",
         "01/01/1750", "Serv. Públicos", "16076", "1"},
        // several buildings: the first, and a message naming the others
        {"atom_bu2_buildings_canarias_32628.gml",
         {"He encontrado 2 recintos en el edificio.",
          "¡Atención! El GML tiene 2 edificios y el editor solo puede representar uno: se ha cargado el primero; el "
          "otro no se ha cargado.",
          "No se han encontrado piscinas."},
         "EI", "000604300CS65F",
         "28", "01/01/1970", "Residencial", "390", "1"},
        {"atom_bu2_buildings_sevilla_25830.gml",
         {"He encontrado 4 recintos en el edificio.",
          "¡Atención! El GML tiene 3 edificios y el editor solo puede representar uno: se ha cargado el primero; los "
          "otros 2 no se han cargado.",
          "No se han encontrado piscinas."},
         "EEEE", "000100200TG44C",
         "30", "01/01/2000", "Industrial", "5977", "1"},
        {"atom_bu2_otherconstruction_40146_25830.gml", sinNada("He encontrado 1 piscinas en el GML."), "P",
         "6456701UL7465N_PI.1", "30", "30/10/2015", "Residencial", "0", "1"},
        {"atom_bu2_otherconstruction_canarias_32628.gml", sinNada("He encontrado 25 piscinas en el GML."),
         std::string(25, 'P'), "000900100CS52B_PI.1", "28", "29/07/2015", "Residencial", "0", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        // The cases share the fixture, so without this a field that a file does not set would keep
        // the value of the file before.
        limpia();
        ASSERT_TRUE(lee(muestras + c.archivo));
        EXPECT_EQ(p.mensajes(), c.mensajes);
        EXPECT_EQ(clases(), c.clases);
        EXPECT_EQ(f.ERefCatas, c.ref);
        EXPECT_TRUE(f.RBRefCatas);
        EXPECT_EQ(f.CBHuso, c.huso);
        EXPECT_EQ(f.EFechaConstruc, c.fecha);
        EXPECT_EQ(f.CBEstado, "Funcional");
        EXPECT_EQ(f.CBUso, c.uso);
        EXPECT_EQ(f.ESuptot, c.superficie);
        EXPECT_EQ(f.ENSobreRas, c.plantas);
        compruebaCoherencia();
        for (std::size_t i = 0; i < lista.size(); ++i) {
            const EdifProp& e = lista[i];
            // Four is the least for a closed ring: three corners and the first one repeated.
            EXPECT_GE(e.coorx.size(), 4u);
            EXPECT_EQ(e.coorx.size(), e.coory.size());
            EXPECT_EQ(e.coorx.front(), e.coorx.back());  // the closing vertex stays
            if (e.tipo == "Piscina") {
                EXPECT_EQ(e.e_i, "Exterior");
                // The pool's name starts with a cadastral reference of 14 characters, as in
                // 9620123VK0192B_PI.1, so the suffix has to be found at index 14.
                EXPECT_EQ(e.nombre.find("_PI."), 14u);
            } else {
                EXPECT_EQ(e.tipo, "Edificación");
                // The number is the position in the whole list, not a count kept for each
                // building.
                EXPECT_EQ(e.nombre, "Nueva Edificacion " + std::to_string(i + 1));
            }
        }
    }
    // The texts of a ring as written in the file.
    limpia();
    ASSERT_TRUE(lee(muestras + "bu2_single_with_pool_25830.gml"));
    EXPECT_EQ(lista[1].nombre, "9620123VK0192B_PI.1");
    EXPECT_EQ(lista[1].coorx, (V{"409187.75", "409178.95", "409179.2", "409188", "409187.75"}));
    EXPECT_EQ(lista[1].coory, (V{"4412629.86", "4412630.34", "4412634.98", "4412634.49", "4412629.86"}));
}

TEST_F(LecturaEdificio, ListasDePosiciones) {
    struct Caso {
        const char* texto;
        V x, y;
    };
    // Any run of blanks, tabs or line ends separates two numbers, also before the first and after
    // the last. In "1E3 -2,5 3" the comma does not separate: the texts are 1E3, -2,5 and 3, taken
    // in turn as X, Y, X, which leaves one more X than Y.
    const Caso casos[] = {
        {"447000.5 4078000.25 447010.5 4078000.25", {"447000.5", "447010.5"}, {"4078000.25", "4078000.25"}},
        {" 447000.5 4078000.25 447010.5 4078000.25", {"447000.5", "447010.5"}, {"4078000.25", "4078000.25"}},
        {"447000.5 4078000.25  447010.5 4078000.25 ", {"447000.5", "447010.5"}, {"4078000.25", "4078000.25"}},
        {"\n  447000.5 4078000.25\n\t447010.5\t4078000.25\r\n", {"447000.5", "447010.5"}, {"4078000.25", "4078000.25"}},
        {"1E3 -2,5 3", {"1E3", "3"}, {"-2,5"}},
        {"", {}, {}},
    };
    for (const Caso& c : casos) {
        Lineas x, y;
        partePosList(c.texto, x, y);
        EXPECT_EQ(x, Lineas(c.x.begin(), c.x.end())) << c.texto;
        EXPECT_EQ(y, Lineas(c.y.begin(), c.y.end())) << c.texto;
    }
}

TEST_F(LecturaEdificio, ElementosVaciosSeLeenComoTextoVacio) {
    // Set before reading so that the check at the end can tell an untouched zone from one written
    // by the reader.
    f.CBHuso = "29";
    ASSERT_TRUE(leeTexto(archivoEdificio(R"(
  <gml:featureMember><bu-ext2d:Building>
    <base:localId></base:localId><base:namespace/>
    <bu-ext2d:value uom="m2"/>
    <bu-ext2d:numberOfBuildingUnits/>
    <bu-ext2d:numberOfDwellings>4</bu-ext2d:numberOfDwellings>
    <gml:Surface srsName=""><gml:patches><gml:PolygonPatch>
      <gml:exterior><gml:LinearRing><gml:posList></gml:posList></gml:LinearRing></gml:exterior>
      <gml:interior><gml:LinearRing/></gml:interior>
    </gml:PolygonPatch></gml:patches></gml:Surface>
  </bu-ext2d:Building></gml:featureMember>
  <gml:featureMember><bu-ext2d:OtherConstruction><base:localId/>
    <gml:Polygon><gml:exterior><gml:LinearRing><gml:posList> 1 2 3 4 5 6 1 2</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon>
  </bu-ext2d:OtherConstruction></gml:featureMember>)")));
    // Absent elements are told and empty ones are not. The floors and the date are missing from
    // the XML and each has its message, while the empty surface and the empty number of units pass
    // in silence.
    EXPECT_EQ(p.mensajes(),
              (V{"He encontrado 2 recintos en el edificio.", "He encontrado 1 piscinas en el GML.",
                 "No he podido encontrar el número de plantas sobre rasante. Por defecto se rellena a 1.",
                 "No he podido encontrar la fecha de construcción del edificio. Por defecto se rellena a 1 de enero "
                 "del año 2000."}));
    EXPECT_EQ(f.ERefCatas, "");
    EXPECT_FALSE(f.RBRefCatas);
    // Two outcomes for an empty element: the surface stays an empty text, but the number of units
    // still becomes 1.
    EXPECT_EQ(f.ESuptot, "");
    EXPECT_EQ(f.ENInmueble, "1");
    EXPECT_EQ(f.ENViv, "4");
    EXPECT_EQ(f.ENSobreRas, "1");
    EXPECT_EQ(f.EFechaConstruc, "01/01/2000");
    EXPECT_EQ(f.CBHuso, "29");  // an empty reference system leaves the zone
    // Both rings of the building count although neither has a position, the interior one without
    // even a posList element.
    EXPECT_EQ(clases(), "EIP");
    EXPECT_TRUE(lista[0].coorx.empty() && lista[1].coorx.empty());
    // An empty localId gives the pool the general name, numbered by its place in the list after
    // the two rings.
    EXPECT_EQ(lista[2].nombre, "Nueva Edificacion 3");
    EXPECT_EQ(lista[2].coory, (V{"2", "4", "6", "2"}));
    compruebaCoherencia();
}

TEST_F(LecturaEdificio, FechaEstadoUsoYHuso) {
    struct Caso {
        const char* nombre;
        std::string elementos;
        const char* fecha;
        bool avisaFecha;
        const char* estado;
        const char* uso;
        const char* huso;
    };
    const std::string inicio = "<bu-core2d:beginning>2005-03-01T00:00:00</bu-core2d:beginning>";
    const std::string vida = "<bu-core2d:beginLifespanVersion>2010-05-20T00:00:00</bu-core2d:beginLifespanVersion>";
    // What the rows fix: beginning wins over beginLifespanVersion whatever their order in the
    // file, and an empty beginning gives way to the other date. An empty lifespan date gives
    // 01/01/2000 without a notice; with neither element the same date comes with one. A text too
    // short to be a full date, "2005", is kept as it is. The zone is found in the URN, the web
    // form and the short form, also in upper case or with a blank at the end.
    const Caso casos[] = {
        {"inicio antes que vida", vida + inicio + "<bu-core2d:conditionOfConstruction>ruin</bu-core2d:conditionOfConstruction>"
                                                  "<bu-ext2d:currentUse>2_agriculture</bu-ext2d:currentUse>"
                                                  "<gml:Surface srsName=\"URN:OGC:DEF:CRS:EPSG::32628\"/>",
         "01/03/2005", false, "Ruinoso", "Agrícola", "28"},
        {"sólo vida", vida + "<bu-core2d:conditionOfConstruction>underConstruction</bu-core2d:conditionOfConstruction>"
                             "<gml:Surface srsName=\"http://www.opengis.net/def/crs/EPSG/0/25831\"/>",
         "20/05/2010", false, "En_Construccion", "Uso previo", "31"},
        {"inicio vacío", "<bu-core2d:beginning/>" + vida + "<bu-ext2d:currentUse>9_otro</bu-ext2d:currentUse>",
         "20/05/2010", false, "Estado previo", "Uso previo", "27"},
        {"vida vacía", "<bu-core2d:beginLifespanVersion/><gml:Surface srsName=\"EPSG:25829 \"/>", "01/01/2000", false,
         "Estado previo", "Uso previo", "29"},
        {"fecha corta", "<bu-core2d:beginning>2005</bu-core2d:beginning>", "2005", false, "Estado previo",
         "Uso previo", "27"},
        {"sin fecha", "<bu-core2d:conditionOfConstruction/>", "01/01/2000", true, "Estado previo", "Uso previo",
         "27"},
    };
    const std::string avisoFecha =
        "No he podido encontrar la fecha de construcción del edificio. Por defecto se rellena a 1 de enero del año "
        "2000.";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        limpia();
        // Values that no row's XML produces, put in after limpia() because it replaces the form. A
        // row that expects them back proves that a missing, empty or unknown code, such as 9_otro,
        // leaves the field alone.
        f.CBEstado = "Estado previo";
        f.CBUso = "Uso previo";
        f.CBHuso = "27";
        ASSERT_TRUE(leeTexto(archivoEdificio("<gml:featureMember><bu-ext2d:Building>" + c.elementos +
                                             "</bu-ext2d:Building></gml:featureMember>")));
        EXPECT_EQ(f.EFechaConstruc, c.fecha);
        const V m = p.mensajes();
        // Only the presence of this message is checked, because these small buildings lack other
        // elements too and those bring messages of their own.
        EXPECT_EQ(std::find(m.begin(), m.end(), avisoFecha) != m.end(), c.avisaFecha);
        EXPECT_EQ(f.CBEstado, c.estado);
        EXPECT_EQ(f.CBUso, c.uso);
        EXPECT_EQ(f.CBHuso, c.huso);
    }
}

TEST_F(LecturaEdificio, SinConstruccionesQuedaUnaVacia) {
    // Gives the old construction a vertex, so that the empty coordinates checked below prove it
    // was replaced and not just kept.
    lista[0].coorx = {"1"};
    ASSERT_TRUE(leeTexto(archivoEdificio("<gml:featureMember><bu-ext2d:Building/></gml:featureMember>")));
    ASSERT_EQ(lista.size(), 1u);
    // This name has the accent in "Edificación"; the names given to constructions read from a file
    // do not.
    EXPECT_EQ(lista[0].nombre, "Nueva Edificación 1");
    EXPECT_TRUE(lista[0].tipo.empty() && lista[0].e_i.empty() && lista[0].coorx.empty());
    compruebaCoherencia();
}

// Whichever way the loading ends, by No, by a cancelled dialog or by an exception, the form, the
// list, the list box and the current index must be as before.
TEST_F(LecturaEdificio, PreguntaCancelarYArchivoMaloNoCambianNada) {
    struct Caso {
        const char* nombre;
        int construcciones;
        int lineasX;
        bool pregunta;
        // Without a value no question is expected and none is answered; false is No and true is
        // Yes.
        std::optional<bool> respuesta;
        std::optional<std::string> archivo;  // none: the dialog is cancelled
    };
    const std::string malo = (dir / "malo.gml").string();
    prueba::escribe(malo, "<gml:FeatureCollection><sin cerrar");
    // The first three rows mark out when the question is asked: three constructions are enough
    // with no X line, and two X lines are enough with one construction, but two constructions with
    // one line are not. The last row answers Yes and reaches the file, which fails while it is
    // being parsed.
    const Caso casos[] = {
        {"tres construcciones, No", 3, 0, true, false, std::nullopt},
        {"dos líneas en X, No", 1, 2, true, false, std::nullopt},
        {"dos construcciones y una línea: cancela el diálogo", 2, 1, false, std::nullopt, std::nullopt},
        {"archivo que no es XML", 3, 3, true, true, malo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        limpia();
        ListaEdif l{lista, actual, lb, f.editor, p};
        // Starts at 1 because limpia() leaves one construction already in the list.
        for (int i = 1; i < c.construcciones; ++i) SBNuevoClick(l);
        f.editor.MX = Lineas(static_cast<std::size_t>(c.lineasX), "447000");
        f.ERefCatas = "REF";
        // Copies taken after the case is set up and before the call, to compare with afterwards.
        const Edificaciones antes = lista;
        const ListaElementos lbAntes = lb;
        const FormEdificio fAntes = f;
        const int actualAntes = actual;
        if (c.respuesta) p.respuestas.push_back(*c.respuesta);
        // An optional without a value is different from false, so the dialog's answer is queued
        // both for Yes and for no question. After a No nothing is queued, since the dialog must
        // not open. An empty archivo is queued as a cancelled dialog.
        if (c.respuesta != false) p.archivos.push_back(c.archivo);
        if (c.archivo)
            EXPECT_THROW(cargaEdificio(f, lista, actual, lb, carga, Dialogo{}, p), ErrorArchivo);
        else
            EXPECT_FALSE(cargaEdificio(f, lista, actual, lb, carga, Dialogo{}, p));
        EXPECT_EQ(p.preguntas().size(), c.pregunta ? 1u : 0u);
        EXPECT_TRUE(p.mensajes().empty());
        ASSERT_EQ(lista.size(), antes.size());
        for (std::size_t i = 0; i < lista.size(); ++i) EXPECT_EQ(lista[i].nombre, antes[i].nombre);
        EXPECT_EQ(lb.entradas, lbAntes.entradas);
        EXPECT_EQ(lb.seleccion, lbAntes.seleccion);
        EXPECT_EQ(f.editor.MX, fAntes.editor.MX);
        EXPECT_EQ(f.ERefCatas, "REF");
        EXPECT_EQ(actual, actualAntes);
        // Empty queues mean that each scripted answer was used, and inesperados that nothing else
        // was asked. Together they show how far the call got before it stopped.
        EXPECT_TRUE(p.inesperados.empty() && p.archivos.empty() && p.respuestas.empty());
    }
}

// What "Crear GML" writes, "Cargar GML" reads back so that writing again gives the same file.
TEST_F(LecturaEdificio, EscribirLeerYEscribirDaElMismoArchivo) {
    // One outline in zones 28 and 27 and courtyards on the wall: the validator
    // reports them (its own tests check that) and the files are saved anyway.
    p.siempreGuardarConErrores = true;
    // A closed square with its lower left corner at x0 and Y 4078000, all with .25 added: x0
    // 447010 and side 10 give X 447010.25, 447020.25, 447020.25, 447010.25 and 447010.25. The id 0
    // and the empty name are placeholders; the ids are given later, when the list is copied.
    auto anillo = [](const std::string& tipo, const std::string& e_i, int x0, int lado) {
        auto t = [](int v) { return std::to_string(v) + ".25"; };
        return EdifProp{0, "", tipo, e_i, {t(x0), t(x0 + lado), t(x0 + lado), t(x0), t(x0)},
                        {t(4078000), t(4078000), t(4078000 + lado), t(4078000 + lado), t(4078000)}};
    };
    struct Caso {
        const char* huso;
        bool catastral;
        const char* estado;
        const char* uso;
        Edificaciones lista;
    };
    // The rows cover one building with a courtyard, two buildings with pools in between, and pools
    // with no building at all. Pools come with an empty side and with "Exterior", and both must
    // survive the round trip.
    const Caso casos[] = {
        {"30", true, "Funcional", "Residencial",
         {anillo("Edificación", "Exterior", 447000, 100), anillo("Edificación", "Interior", 447010, 10)}},
        {"28", false, "Demolido", "Comercial",
         {anillo("Edificación", "Exterior", 447000, 100), anillo("Piscina", "", 447200, 10),
          anillo("Edificación", "Exterior", 448000, 100), anillo("Edificación", "Interior", 448010, 10),
          anillo("Edificación", "Interior", 448050, 10), anillo("Piscina", "Exterior", 448200, 10)}},
        {"27", true, "Regular", "Oficinas", {anillo("Piscina", "", 447200, 10), anillo("Piscina", "", 447300, 10)}},
    };
    const std::string plantillas = GML_SOURCE_DIR "/templates";
    pugi::xml_document edificio, piscina;
    int n = 0;
    // Each call saves under a new number, so the second writing does not replace the first. n
    // keeps the number of the last file, which the reading below uses to find it.
    auto escribe = [&] {
        const std::string ruta = (dir / ("vuelta" + std::to_string(++n) + ".gml")).string();
        p.archivos.push_back(ruta);
        EXPECT_TRUE(escribeEdificio(f, lista, actual, {edificio, piscina, plantillas, plantillas}, Dialogo{}, ',', p));
        return prueba::leeTodo(ruta);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.huso);
        // siempreGuardarConErrores is set once before the loop and not again, so this test counts
        // on p.limpia() leaving it as it is.
        limpia();
        f.ERefCatas = "12345AB";
        f.RBRefCatas = c.catastral;
        f.CBHuso = c.huso;
        f.CBEstado = c.estado;
        f.CBUso = c.uso;
        // Written without leading zeros on purpose for the check below: it comes back as
        // 07/09/1999, and the second file must still equal the first.
        f.EFechaConstruc = "7/9/1999";
        f.ENInmueble = "12";
        f.ENViv = "0";
        f.ENSobreRas = "4";
        f.ESuptot = "1500,25";
        lista = c.lista;
        for (std::size_t i = 0; i < lista.size(); ++i) lista[i].id = static_cast<int>(i) + 1;
        // Keeps the editor in step with construction 0, as after a normal load. The name is given
        // here because anillo() leaves it empty.
        f.editor = {"Primera", lista[0].tipo, lista[0].e_i, lista[0].coorx, lista[0].coory};
        const std::string primera = escribe();
        // Empties form, list and editor, so the second file can be built from nothing but what was
        // read back.
        limpia();
        ASSERT_TRUE(lee((dir / ("vuelta" + std::to_string(n) + ".gml")).string()));
        EXPECT_EQ(f.EFechaConstruc, "07/09/1999");
        const std::string segunda = escribe();
        EXPECT_EQ(primera, segunda);
    }
}

}  // namespace

// The batch tool goes through the constructions without keeping them: the
// same constructions, fields and messages as "Cargar GML", and the same refusals.
TEST_F(LecturaEdificio, RecorrerSinGuardarDaLoMismoQueCargar) {
    // A patch with an exterior ring alone. The argument is markup, so it can be a posList, single
    // pos elements or plain text.
    auto recinto = [](const std::string& anillo) {
        return "<gml:PolygonPatch><gml:exterior><gml:LinearRing>" + anillo +
               "</gml:LinearRing></gml:exterior></gml:PolygonPatch>";
    };
    // nombre is the whole localId element or nothing, and srs is just the code, so a case can
    // leave the name out or ask for a system that is refused.
    auto piscina = [](const std::string& nombre, const char* srs, const std::string& lista) {
        return "<gml:featureMember><bu-ext2d:OtherConstruction>" + nombre +
               "<gml:Surface srsName=\"urn:ogc:def:crs:EPSG::" + srs +
               "\"><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList>" + lista +
               "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface>"
               "</bu-ext2d:OtherConstruction></gml:featureMember>";
    };
    // A surface with attributes of its own (after its srsName).
    auto superficie = [](const std::string& atributos, const std::string& recintos) {
        return "<gml:Surface srsName=\"urn:ogc:def:crs:EPSG::25830\"" + atributos + "><gml:patches>" + recintos +
               "</gml:patches></gml:Surface>";
    };
    auto edificioCon = [](const std::string& superficies) {
        return "<gml:featureMember><bu-ext2d:Building><base:localId>R1</base:localId>" + superficies +
               "</bu-ext2d:Building></gml:featureMember>";
    };
    auto edificio = [&](const std::string& recintos) { return edificioCon(superficie("", recintos)); };
    // Twelve numbers divide evenly by 2, 3 and 4: six positions in 2D, four in 3D and three with
    // dimension 4. The same text can thus be tried under different inherited dimensions without
    // leaving a position incomplete.
    const std::string largo = "<gml:posList>1 2 3 4 5 6 7 8 9 10 1 2</gml:posList>";
    const std::string corto = "<gml:posList>5 6 7 8 5 6</gml:posList>";
    const std::string nombre = "<base:localId>P_PI.1</base:localId>";
    std::vector<std::string> textos;
    // Takes whatever is in the samples folder, in no fixed order, so a new sample is covered
    // without touching this test. Each must be well-formed XML, because the parsing below is
    // outside the try blocks.
    for (const auto& e : fs::directory_iterator(muestras)) textos.push_back(prueba::leeTodo(e.path()));
    // The long ring comes before shorter ones, down to a pool with no positions, so that vertices
    // left over in the reused EdifProp would show.
    textos.push_back(archivoEdificio(
        // constructions of different lengths, pools with and without a name, positions one by one and in 3D
        edificio(recinto(largo) + recinto(corto) +
                 recinto("<gml:pos>1 2</gml:pos><gml:pos>3 4</gml:pos><gml:pos>1 2</gml:pos>") +
                 recinto("<gml:posList srsDimension=\"3\">1 2 9 3 4 9 1 2 9</gml:posList>")) +
        piscina(nombre, "25830", "1 1 2 2 1 1") + piscina("", "25830", "3 3 4 4 3 3") + piscina(nombre, "25830", "")));
    textos.push_back(archivoEdificio(edificio("")));  // none: one empty construction
    // The dimension a list inherits and the shape of its text: the streamed
    // reading takes a list's text itself only where it is the full reading's.
    const std::string tresD = "<gml:posList>1 2 9 3 4 9 1 2 9</gml:posList>";
    // A dimension may stand on the surface, the patch, the ring or the list, and the nearest one
    // counts: the last patch with its own dimension has 3, and its interior ring goes back to 2.
    // The list broken by a comment and a CDATA section keeps its numbers in several nodes, so its
    // first node alone would give just "1 2". The final ring has numbers but no posList.
    textos.push_back(archivoEdificio(edificioCon(
        superficie(" srsDimension=\"3\"", recinto(tresD) + recinto(largo) +
                                               recinto("<gml:posList srsDimension=\"2\">1 2 3 4 1 2</gml:posList>")) +
        superficie("", recinto(largo) + recinto(tresD)) +  // the dimension above is not this surface's
        superficie(" srsDimension=\" 3 \"", recinto(tresD)) +
        superficie("", "<gml:PolygonPatch srsDimension=\"3\"><gml:exterior><gml:LinearRing>" + tresD +
                           "</gml:LinearRing></gml:exterior><gml:interior><gml:LinearRing srsDimension=\"2\">" + largo +
                           "</gml:LinearRing></gml:interior></gml:PolygonPatch>") +
        superficie("", recinto("<gml:posList srsDimension=\"2 \">1 2 3 4 1 2</gml:posList>") +
                           recinto("<gml:posList>\n  1 2<!-- a -->3 4 <![CDATA[1 2]]></gml:posList>") +
                           recinto("<gml:posList><![CDATA[5 6 7 8 5 6]]></gml:posList>") + recinto("<gml:posList/>") +
                           recinto("<gml:posList>\t</gml:posList>") + recinto("1 2 3 4")))));
    textos.push_back(archivoEdificio(edificioCon(superficie(" srsDimension=\"x\"", recinto(largo)))));
    textos.push_back(archivoEdificio(edificioCon(superficie("", recinto(largo)) +
                                                 superficie(" srsDimension=\"4\"", recinto(largo)))));
    // refused: an incomplete position in 3D after a good ring, a pool in a system the cadastre does not take
    textos.push_back(archivoEdificio(
        edificio(recinto(largo) + recinto("<gml:posList srsDimension=\"3\">1 2 3 4</gml:posList>")) +
        piscina(nombre, "4326", "1 1 2 2 1 1")));
    textos.push_back(archivoEdificio(edificio(recinto(largo)) + piscina(nombre, "4326", "1 1 2 2 1 1")));

    // Gathers the form's fields in one list so that a single comparison covers them. The editor
    // part is left out.
    auto campos = [](const FormEdificio& f) {
        return V{f.ERefCatas, f.RBRefCatas ? "sí" : "no", f.CBHuso, f.CBEstado, f.CBUso, f.EFechaConstruc,
                 f.ENInmueble, f.ENViv, f.ENSobreRas, f.ESuptot};
    };
    int rechazados = 0;
    for (const std::string& texto : textos) {
        SCOPED_TRACE(texto.substr(0, 600));
        pugi::xml_document doc;
        cargaDocumentoTexto(doc, texto, "edificio.gml");
        // A form and prompts for each reading, so that neither can see a value or a message left
        // by the other.
        FormEdificio fCarga, fRecorrido;
        ScriptedPrompts pCarga, pRecorrido;
        std::string errorCarga, errorRecorrido;
        try {
            leeEdificio(doc, fCarga, lista, lb, pCarga);
        } catch (const Error& e) {
            errorCarga = e.what();
        }
        // Optional because the constructor may throw, and because the object has to outlive the
        // try block to be read below.
        std::optional<ConstruccionesEdificio> recorrido;
        try {
            recorrido.emplace(doc, fRecorrido, pRecorrido);
        } catch (const Error& e) {
            errorRecorrido = e.what();
        }
        // Compared before looking at either one, so a text refused by one reading and accepted by
        // the other fails here, with an empty string on one side.
        EXPECT_EQ(errorRecorrido, errorCarga);
        if (!errorCarga.empty()) {
            ++rechazados;
            // After a refusal there is nothing more to compare, and lista may not belong to this
            // text.
            continue;
        }
        // Stops here if just the streamed reading failed, before the empty optional is used.
        ASSERT_TRUE(recorrido);
        EXPECT_EQ(pRecorrido.mensajes(), pCarga.mensajes());
        EXPECT_EQ(campos(fRecorrido), campos(fCarga));
        ASSERT_EQ(recorrido->size(), lista.size());
        EdifProp e;  // the same one for every construction, as the batch tool does
        for (std::size_t i = 0; i < lista.size(); ++i) {
            SCOPED_TRACE(i);
            // Has to overwrite every field: after the ring of six positions, the one of three must
            // leave e with three and not with remains of the longer one.
            recorrido->lee(i, e);
            EXPECT_EQ(e.id, lista[i].id);
            EXPECT_EQ(e.nombre, lista[i].nombre);
            EXPECT_EQ(e.tipo, lista[i].tipo);
            EXPECT_EQ(e.e_i, lista[i].e_i);
            EXPECT_EQ(e.coorx, lista[i].coorx);
            EXPECT_EQ(e.coory, lista[i].coory);
        }
    }
    // Guards against the cases passing because both readings refuse them with the same text. The
    // count includes the samples folder, so adding a refused file there changes it.
    EXPECT_EQ(rechazados, 4);
}
