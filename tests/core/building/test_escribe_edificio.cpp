// "Crear GML" of the building editor: checks, values, patches and pools, the
// file against the building schema and read back by GDAL.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "LineasPrueba.h"
#include "EdificioPrueba.h"
#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "building/EscribeEdificio.h"
#include "building/TablasEdificio.h"
#include "xml/Documento.h"

using namespace gml;
using V = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// A square ring of side `lado` from (x0, y0), not closed, with X texts that
// name the construction by their first value.
EdifProp anillo(const std::string& nombre, const std::string& tipo, const std::string& e_i, int x0, int y0 = 4078000,
                int lado = 10) {
    // The half added to each value gives texts such as "447000.5", so the tests can see that
    // decimals reach the file as typed.
    auto t = [](int v) { return std::to_string(v) + ".5"; };
    // The corners go counter-clockwise from (x0, y0): right, up, left. Exteriors are thus typed
    // against the direction the file uses, and the writer has to turn them round.
    return EdifProp{0, nombre, tipo, e_i, {t(x0), t(x0 + lado), t(x0 + lado), t(x0)},
                    {t(y0), t(y0), t(y0 + lado), t(y0 + lado)}};
}

// Fixture that holds everything escribeEdificio works on: the form, the list of constructions, the
// index of the one shown, the two XML documents and the scripted prompts. pon() sets the list and
// the editor together; escribe() queues the answer to the save dialog, writes, and returns the
// text of the file. The members live through the whole test, so a second write starts from the
// form, list and documents left by the first.
class EscrituraEdificio : public ::testing::Test {
protected:
    FormEdificio f;
    Edificaciones lista;
    // Index from 0 of the construction shown in the editor. Messages and ids count from 1.
    int actual = 0;
    pugi::xml_document edificio, piscina;
    ScriptedPrompts p;
    fs::path dir;
    // Counts attempts, including those that write nothing, so that each has a file name of its
    // own.
    int escrituras = 0;

    void SetUp() override {
        if (!dir.empty()) fs::remove_all(dir);  // called again by tests that start over
        dir = prueba::carpetaNueva(::testing::UnitTest::GetInstance()->current_test_info()->name());
        f = prueba::formularioEdificio();
        // The default is one large exterior, enough for a valid building.
        pon({anillo("A", "Edificación", "Exterior", 447000, 4078000, 100)});
    }
    // Sets the list and shows its first construction in the editor, as after a load.
    void pon(Edificaciones l, int mostrada = 0) {
        lista = std::move(l);
        // Ids follow the position from 1, replacing the 0 that anillo() gives.
        for (std::size_t i = 0; i < lista.size(); ++i) lista[i].id = static_cast<int>(i) + 1;
        actual = mostrada;
        // The editor must show the same construction as the index says, because writing stores the
        // editor's contents over that entry. With an old editor, the first construction of the new
        // list would be overwritten by the one shown before.
        prueba::muestraConstruccion(f, lista, static_cast<std::size_t>(mostrada));
    }
    // Writes with the save dialog answered; the file's text, or nothing when none was written.
    std::optional<std::string> escribe(char separador = '.') {
        const fs::path ruta = dir / ("edificio" + std::to_string(++escrituras) + ".gml");
        // The answer has to be queued before the call, which takes it when it reaches the save
        // dialog.
        p.archivos.push_back(ruta.string());
        const std::string plantillas = GML_SOURCE_DIR "/templates";
        // The folder of templates is passed twice, as both documents take theirs from the same
        // place here.
        const bool escrito = escribeEdificio(f, lista, actual, {edificio, piscina, plantillas, plantillas},
                                             Dialogo{"Archivos GML|*.gml", "gml"}, separador, p);
        if (!escrito) {
            // An attempt that stops before the dialog leaves its answer unused; clearing it keeps
            // the next write from taking an old path. If the call throws, this line is not
            // reached, and for that reason the calls to escribe() that throw are the last ones in
            // their tests.
            p.archivos.clear();
            EXPECT_FALSE(fs::exists(ruta));
            return std::nullopt;
        }
        return prueba::leeTodo(ruta);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    // The file of the latest attempt, whether or not it was written; call it after a write that
    // succeeded.
    fs::path ultimo() const { return dir / ("edificio" + std::to_string(escrituras) + ".gml"); }
    bool pidioGuardar() const {
        // Looks through the whole log, so a dialog from an earlier write also counts while the log
        // has not been cleared.
        for (const auto& r : p.registro)
            if (r.tipo == ScriptedPrompts::Tipo::Guardar) return true;
        return false;
    }
};

// These search the whole document. To read a value of a pool, whose element names are shared with
// the building, tests find the pool's node first and search from there.
std::string texto(const pugi::xml_document& d, const char* nombre) { return textoNodo(buscaNodo(nombre, d)); }
std::string atributo(const pugi::xml_document& d, const char* nombre, const char* a) {
    return buscaNodo(nombre, d).attribute(a).value();
}

// The constructions of a written file by name (first X value): each patch as
// "exterior/interior/...", each pool as "localId=name".
struct Contenido {
    // In document order, which lets the tests compare both the grouping and the sequence.
    V recintos, piscinas;
};
Contenido contenido(const std::string& xml, const Edificaciones& lista) {
    // Rings in the file carry no name, so they are recognised by the text of their first X. This
    // needs a different first X for each construction in the list, and it works after a change of
    // direction because the first vertex stays first.
    std::map<std::string, std::string> nombres;
    for (const auto& e : lista)
        if (!e.coorx.empty()) nombres[std::string(e.coorx[0])] = e.nombre;
    auto nombreDe = [&](pugi::xml_node anillo) {
        // The ring text starts with a space, so the first X runs from position 1 to the next
        // space. In " 447000.5 4078000.5" that space is at 9, which gives 8 characters:
        // "447000.5". An X that is not in the list gives an empty name, and the comparison then
        // fails.
        std::string t = textoNodo(buscaNodo("gml:posList", anillo));
        return nombres[t.substr(1, t.find(' ', 1) - 1)];
    };
    pugi::xml_document d;
    cargaDocumentoTexto(d, xml, "salida");
    Contenido c;
    // Occurrences are counted from 1.
    for (int k = 1; k <= CuentaOcurrencias("gml:PolygonPatch", d); ++k) {
        pugi::xml_node patch = buscaOcurrencia("gml:PolygonPatch", d, k);
        std::string r;
        // The children of a patch are taken in order, exterior first, so an exterior A with holes
        // B and C becomes "A/B/C".
        for (pugi::xml_node anillo : patch.children()) r += (r.empty() ? "" : "/") + nombreDe(anillo);
        c.recintos.push_back(r);
    }
    for (int k = 1; k <= CuentaOcurrencias("bu-ext2d:OtherConstruction", d); ++k) {
        pugi::xml_node pis = buscaOcurrencia("bu-ext2d:OtherConstruction", d, k);
        c.piscinas.push_back(textoNodo(buscaNodo("base:localId", pis)) + "=" + nombreDe(pis));
    }
    return c;
}

// The list has no explicit link between a hole and its exterior: order alone decides it. These
// cases fix which entry opens a patch, which joins it and which ends it.
TEST_F(EscrituraEdificio, RecintosYPiscinasSegunElOrdenDeLaLista) {
    const std::string noMarcada = " no está marcada como interior ni exterior.";
    auto interiorSuelta = [](int n) {
        return "¡Atención! La edificación " + std::to_string(n) +
               " es interior pero no sigue a ninguna edificación exterior y no se incluye en el GML.";
    };
    struct Caso {
        const char* nombre;
        Edificaciones lista;
        V recintos;
        V piscinas;
        V avisos;
    };
    // An exterior opens a patch and the interiors right after it become its holes. An unmarked
    // construction, a pool or an exterior without coordinates ends that run, so a later interior
    // has no exterior and is left out with a notice. A pool marked "Interior" is written as a
    // hole, not as a pool; one that is unmarked or marked "Exterior" is a pool. Pools are numbered
    // on their own from 1, while the notices use the position in the list. A list of pools alone
    // is accepted.
    const Caso casos[] = {
        {"exterior con dos interiores",
         {anillo("A", "Edificación", "Exterior", 447000, 4078000, 100), anillo("B", "Edificación", "Interior", 447010, 4078010),
          anillo("C", "Edificación", "Interior", 447050, 4078010)},
         {"A/B/C"}, {}, {}},
        {"dos recintos",
         {anillo("A", "Edificación", "Exterior", 447000, 4078000, 100), anillo("B", "Edificación", "Interior", 447010, 4078010),
          anillo("C", "Edificación", "Exterior", 448000, 4078000, 100), anillo("D", "Edificación", "Interior", 448010, 4078010)},
         {"A/B", "C/D"}, {}, {}},
        {"una sin marcar entre dos exteriores",
         {anillo("A", "Edificación", "Exterior", 447000), anillo("U", "Edificación", "", 447100),
          anillo("C", "Edificación", "Exterior", 448000)},
         {"A", "C"}, {}, {"La edificación 2" + noMarcada}},
        {"piscinas entre exteriores",
         {anillo("A", "Edificación", "Exterior", 447000), anillo("P1", "Piscina", "", 447100),
          anillo("C", "Edificación", "Exterior", 448000), anillo("P2", "Piscina", "Exterior", 448100)},
         {"A", "C"}, {"9620123VK0192B_PI.1=P1", "9620123VK0192B_PI.2=P2"}, {}},
        {"piscina interior tras un exterior",
         {anillo("A", "Edificación", "Exterior", 447000, 4078000, 100), anillo("P", "Piscina", "Interior", 447010, 4078010)},
         {"A/P"}, {}, {}},
        {"interior tras una sin marcar",
         {anillo("A", "Edificación", "Exterior", 447000), anillo("U", "Edificación", "", 447100),
          anillo("B", "Edificación", "Interior", 447200)},
         {"A"}, {}, {"La edificación 2" + noMarcada, interiorSuelta(3)}},
        {"interior tras una piscina",
         {anillo("A", "Edificación", "Exterior", 447000), anillo("P", "Piscina", "", 447100),
          anillo("B", "Edificación", "Interior", 447200)},
         {"A"}, {"9620123VK0192B_PI.1=P"}, {interiorSuelta(3)}},
        {"exterior sin coordenadas",
         {anillo("A", "Edificación", "Exterior", 447000, 4078000, 100), EdifProp{0, "E", "Edificación", "Exterior", {}, {}},
          anillo("B", "Edificación", "Interior", 447010, 4078010)},
         {"A"}, {},
         {"¡Atención! La edificación 2 no tiene coordenadas y no se incluye en el GML.", interiorSuelta(3)}},
        {"sólo piscinas", {anillo("P1", "Piscina", "", 447000), anillo("P2", "Piscina", "", 447100)},
         {}, {"9620123VK0192B_PI.1=P1", "9620123VK0192B_PI.2=P2"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The prompts are shared by all the cases, so the messages of the previous one are cleared
        // before the comparison below.
        p.limpia();
        pon(c.lista);
        const auto xml = escribe();
        ASSERT_TRUE(xml);
        const Contenido r = contenido(*xml, lista);
        EXPECT_EQ(r.recintos, c.recintos);
        EXPECT_EQ(r.piscinas, c.piscinas);
        // The closing notice comes once and first: it is about the construction in the editor. The
        // other stored rings are also open and are closed without a message.
        V esperados{"Se ha cerrado el polígono añadiendo la primera coordenada."};
        esperados.insert(esperados.end(), c.avisos.begin(), c.avisos.end());
        EXPECT_EQ(p.mensajes(), esperados);
        // The placeholder member stays, empty, before the pools.
        pugi::xml_document d;
        cargaDocumentoTexto(d, *xml, "salida");
        pugi::xml_node segundo = buscaOcurrencia("gml:featureMember", d, 2);
        // One member for the building and one placeholder, plus one for each pool: a case with two
        // pools has 4.
        EXPECT_EQ(CuentaOcurrencias("gml:featureMember", d), 2 + static_cast<int>(c.piscinas.size()));
        EXPECT_FALSE(segundo.first_child());
    }
}

TEST_F(EscrituraEdificio, LaPrimeraDebeSerExterior) {
    pon({anillo("B", "Edificación", "Interior", 447000, 4078010), anillo("A", "Edificación", "Exterior", 448000)});
    EXPECT_FALSE(escribe());
    // Just the last message is compared, because the notice about closing the editor's ring may
    // come before this check.
    EXPECT_EQ(p.mensajes().back(), "Error. La primera edificación debe ser exterior.");
    EXPECT_FALSE(pidioGuardar());
}

// One write that follows each field of the form to its element. Fields changed here have values
// that differ from the plain case: a decimal comma, a use with an accent and a point, and zero
// dwellings, which is allowed.
TEST_F(EscrituraEdificio, ValoresDelEdificio) {
    f.ESuptot = "1234,5678";
    f.CBEstado = "En_Construccion";
    f.CBUso = "Serv. Públicos";
    f.ENViv = "0";
    const auto xml = escribe();
    ASSERT_TRUE(xml);
    // The field on the form is rewritten with a point too, so the user sees the text that goes to
    // the file.
    EXPECT_EQ(f.ESuptot, "1234.5678");
    pugi::xml_document d;
    cargaDocumentoTexto(d, *xml, "salida");
    EXPECT_EQ(atributo(d, "bu-ext2d:Building", "gml:id"), "ES.SDGC.BU.9620123VK0192B");
    EXPECT_EQ(texto(d, "bu-core2d:conditionOfConstruction"), "underConstruction");
    // The form has a single date, written both as beginning and as end, with the time at midnight.
    EXPECT_EQ(texto(d, "bu-core2d:beginning"), "2005-03-01T00:00:00");
    EXPECT_EQ(texto(d, "bu-core2d:end"), "2005-03-01T00:00:00");
    EXPECT_EQ(texto(d, "base:localId"), "9620123VK0192B");
    EXPECT_EQ(texto(d, "base:namespace"), "ES.SDGC.BU");
    EXPECT_EQ(texto(d, "bu-ext2d:value"), "1234.5678");
    EXPECT_EQ(texto(d, "bu-ext2d:currentUse"), "4_3_publicServices");
    EXPECT_EQ(texto(d, "bu-ext2d:numberOfBuildingUnits"), "3");
    EXPECT_EQ(texto(d, "bu-ext2d:numberOfDwellings"), "0");
    EXPECT_EQ(texto(d, "bu-ext2d:numberOfFloorsAboveGround"), "2");
    EXPECT_EQ(atributo(d, "gml:Surface", "gml:id"), "Surface_ES.SDGC.BU.9620123VK0192B");
    EXPECT_EQ(atributo(d, "gml:Surface", "srsName"), "URN:OGC:DEF:CRS:EPSG::25830");
    // The ring text: a leading space, single spaces, the texts as typed, closed;
    // typed counter-clockwise, written clockwise from the same first vertex.
    EXPECT_EQ(texto(d, "gml:posList"),
              " 447000.5 4078000.5 447000.5 4078100.5 447100.5 4078100.5 447100.5 4078000.5 447000.5 4078000.5");
    // Closing is also seen in the editor: the 4 typed vertices become 5.
    EXPECT_EQ(f.editor.MX.size(), 5u);
}

// The zone and the kind of reference appear in several places, in the building and in each pool,
// and must agree in all of them.
TEST_F(EscrituraEdificio, ReferenciaYHusoEnElEdificioYEnLasPiscinas) {
    struct Caso {
        const char* huso;
        bool catastral;
        const char* ref;
        const char* superficie;
        const char* piscina;
        const char* id;
    };
    // Zone 28 gives EPSG 32628, and 29 to 31 give 25829 to 25831; any other text falls back to
    // 25830. A cadastral reference uses the ES.SDGC.BU namespace and one of another kind
    // ES.LOCAL.BU. The system name is in capitals on the building's surface and in small letters
    // on the pool. An empty reference is accepted and leaves the id ending in a point.
    const Caso casos[] = {
        {"28", true, "9620123VK0192B", "URN:OGC:DEF:CRS:EPSG::32628", "urn:ogc:def:crs:EPSG::32628",
         "ES.SDGC.BU.9620123VK0192B"},
        {"29", true, "9620123VK0192B", "URN:OGC:DEF:CRS:EPSG::25829", "urn:ogc:def:crs:EPSG::25829",
         "ES.SDGC.BU.9620123VK0192B"},
        {"31", false, "ABC", "URN:OGC:DEF:CRS:EPSG::25831", "urn:ogc:def:crs:EPSG::25831", "ES.LOCAL.BU.ABC"},
        {"27", false, "ABC", "URN:OGC:DEF:CRS:EPSG::25830", "urn:ogc:def:crs:EPSG::25830", "ES.LOCAL.BU.ABC"},
        {"30", true, "", "URN:OGC:DEF:CRS:EPSG::25830", "urn:ogc:def:crs:EPSG::25830", "ES.SDGC.BU."},
    };
    // The same outline in every zone, so outside Spain in some, and zone "27"
    // is no zone: the validator says so and the test saves anyway.
    p.siempreGuardarConErrores = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.huso);
        f.CBHuso = c.huso;
        f.RBRefCatas = c.catastral;
        f.ERefCatas = c.ref;
        pon({anillo("A", "Edificación", "Exterior", 447000), anillo("P", "Piscina", "", 447100)});
        // Reports from the zone before are dropped, so the counts below belong to this write.
        p.informes.clear();
        const auto xml = escribe();
        ASSERT_TRUE(xml);
        // Zone 30 is the one where the outline lies where it should, so the validator must have
        // nothing to say.
        if (std::string(c.huso) == "30") EXPECT_TRUE(p.informes.empty());
        if (std::string(c.huso) == "27") {
            ASSERT_EQ(p.informes.size(), 1u);
            EXPECT_EQ(p.informes[0].hallazgos.at(0).mensaje,
                      "El huso \"27\" no es válido: escriba 28 (Canarias), 29, 30 o 31. Si guarda así, el archivo dirá "
                      "EPSG 25830.");
        }
        pugi::xml_document d;
        cargaDocumentoTexto(d, *xml, "salida");
        const std::string ns = c.catastral ? "ES.SDGC.BU" : "ES.LOCAL.BU";
        EXPECT_EQ(atributo(d, "bu-ext2d:Building", "gml:id"), c.id);
        EXPECT_EQ(atributo(d, "gml:Surface", "gml:id"), std::string("Surface_") + c.id);
        EXPECT_EQ(atributo(d, "gml:Surface", "srsName"), c.superficie);
        EXPECT_EQ(texto(d, "base:namespace"), ns);
        pugi::xml_node pis = buscaNodo("bu-ext2d:OtherConstruction", d);
        // The pool's id joins the namespace, the reference and its number: for zone 31 that is
        // "ES.LOCAL.BU.ABC_PI.1". Its localId has the same text without the namespace.
        EXPECT_EQ(std::string(pis.attribute("gml:id").value()), ns + "." + c.ref + "_PI.1");
        EXPECT_EQ(textoNodo(buscaNodo("base:localId", pis)), std::string(c.ref) + "_PI.1");
        EXPECT_EQ(textoNodo(buscaNodo("base:namespace", pis)), ns);
        EXPECT_EQ(std::string(buscaNodo("gml:Polygon", pis).attribute("gml:id").value()),
                  "Polygon_" + ns + "." + c.ref + "_PI.1");
        EXPECT_EQ(std::string(buscaNodo("gml:Polygon", pis).attribute("srsName").value()), c.piscina);
    }
}

// Writing uses one direction of the tables and reading the other, so a pair that did not return to
// its own text would change a building when opened again.
TEST_F(EscrituraEdificio, TablasDeEstadoYUsoEnLosDosSentidos) {
    const std::pair<const char*, const char*> estados[] = {
        {"Funcional", "functional"}, {"Ruinoso", "ruin"},       {"Deficiente", "declined"},
        {"Proyectado", "projected"}, {"En_Construccion", "underConstruction"}, {"Demolido", "demolished"}};
    const std::pair<const char*, const char*> usos[] = {
        {"Residencial", "1_residential"}, {"Agrícola", "2_agriculture"}, {"Industrial", "3_industrial"},
        {"Oficinas", "4_1_office"},       {"Comercial", "4_2_retail"},    {"Serv. Públicos", "4_3_publicServices"}};
    for (auto [texto, codigo] : estados) {
        EXPECT_EQ(codigoEstado(texto), codigo);
        EXPECT_EQ(estadoDeCodigo(codigo), texto);
    }
    for (auto [texto, codigo] : usos) {
        EXPECT_EQ(codigoUso(texto), codigo);
        EXPECT_EQ(usoDeCodigo(codigo), texto);
    }
    // Each function accepts one side of the table: a code given as a text, or a text given as a
    // code, finds nothing.
    EXPECT_FALSE(codigoEstado("functional"));
    EXPECT_FALSE(usoDeCodigo("Residencial"));
    // An unknown text keeps the template's code.
    f.CBEstado = "Regular";
    f.CBUso = "Otro";
    const auto xml = escribe();
    ASSERT_TRUE(xml);
    EXPECT_NE(xml->find("<bu-core2d:conditionOfConstruction>functional<"), std::string::npos);
    EXPECT_NE(xml->find("<bu-ext2d:currentUse>1_residential<"), std::string::npos);
}

// Each case spoils one field of a valid form and expects one message. The writer stops at the
// first check that fails, before asking for a file name.
TEST_F(EscrituraEdificio, ComprobacionesEnOrden) {
    struct Caso {
        const char* nombre;
        std::function<void(FormEdificio&)> cambia;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"dos coordenadas", [](FormEdificio& t) {
             while (t.editor.MX.size() > 2) t.editor.MX.pop_back();
             while (t.editor.MY.size() > 2) t.editor.MY.pop_back();
         },
         "Error. Debe haber al menos tres coordenadas X e Y."},
        {"menos Y", [](FormEdificio& t) { t.editor.MY.pop_back(); },
         "Error. Debe haber el mismo número de coordenadas X que Y"},
        {"superficie en blanco", [](FormEdificio& t) { t.ESuptot = "  "; },
         "Error. Debe rellenar la superficie total construida de las edificaciones."},
        {"superficie con letras", [](FormEdificio& t) { t.ESuptot = "12a"; },
         "Debe rellenar la superficie con un número. Asegúrese de no haber escrito letras ni símbolos."},
        {"referencia con espacio", [](FormEdificio& t) { t.ERefCatas = "AB C"; },
         "Error. No puede haber espacios o caracteres especiales en la referencia."},
        {"sin inmuebles", [](FormEdificio& t) { t.ENInmueble = " "; },
         "Error. Debe rellenar el número de inmuebles que hay en el edificio."},
        {"cero inmuebles", [](FormEdificio& t) { t.ENInmueble = "0"; },
         "Error. El número de inmuebles debe de ser un entero mayor o igual a 1."},
        {"inmuebles no enteros", [](FormEdificio& t) { t.ENInmueble = "1.5"; },
         "Error. El número de inmuebles debe de ser un entero mayor o igual a 1."},
        {"viviendas negativas", [](FormEdificio& t) { t.ENViv = "-1"; },
         "Error. El número de viviendas debe de ser un entero mayor o igual a 0."},
        {"viviendas vacías", [](FormEdificio& t) { t.ENViv = ""; },
         "Error. El número de viviendas debe de ser un entero mayor o igual a 0."},
        {"cero plantas", [](FormEdificio& t) { t.ENSobreRas = "0"; },
         "Error. El número de plantas sobre rasante debe de ser un entero mayor o igual a 1."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Starts again with a new form, list and folder, because the change made by the previous
        // case would otherwise stay and its check could fail first.
        SetUp();
        p.limpia();
        // Typed with a comma so that the end of the loop can tell whether the area was tidied. The
        // two cases about the area replace this value.
        f.ESuptot = "1234,5";
        c.cambia(f);
        EXPECT_FALSE(escribe());
        // The whole list of messages is compared: the editor's ring is open, but no closing notice
        // appears, so the checks come before the ring is closed.
        EXPECT_EQ(p.mensajes(), V{c.mensaje});
        EXPECT_FALSE(pidioGuardar());
        EXPECT_TRUE(lista[0].nombre == "A" && lista[0].coorx.size() == 4);  // nothing stored
        // The area is tidied even when the coordinate checks fail, so it happens before the first
        // of them. The two cases excluded here put their own text in the field.
        if (std::string(c.nombre) != "superficie en blanco" && std::string(c.nombre) != "superficie con letras")
            EXPECT_EQ(f.ESuptot, "1234.5");  // the tidied area stays
    }
}

TEST_F(EscrituraEdificio, LimpiaCierraYGuardaTodoElEditorEnLaActual) {
    // The stored construction has no mark yet; the editor shows it as a marked, renamed exterior.
    Edificaciones l{EdifProp{1, "Nueva Edificación 1", "", "", {}, {}}, anillo("B", "Piscina", "", 448000)};
    // pon() fills the editor from the empty entry; the next statement then types over it, as a
    // user would before saving.
    pon(l);
    // X and Y have their blanks in different rows. Blanks are removed from each column on its own,
    // which leaves three texts in each, and the pairs are formed afterwards: the second vertex is
    // 447010.5 4078000.5.
    f.editor = {"Casa", "Edificación", "Exterior", {"447000,5", "", "447010,5", "447010,5"},
                {"4078000,5", "4078000,5", "4078010,5", ""}};
    const auto xml = escribe();
    ASSERT_TRUE(xml);
    // The order of the notices shows the order of the work: commas first, then closing.
    EXPECT_EQ(p.mensajes(), (V{"Se han sustituido las comas por puntos. (Formato de coordenada correcto)",
                               "Se ha cerrado el polígono añadiendo la primera coordenada."}));
    const V x{"447000.5", "447010.5", "447010.5", "447000.5"};
    const V y{"4078000.5", "4078000.5", "4078010.5", "4078000.5"};
    EXPECT_EQ(f.editor.MX, x);
    EXPECT_EQ(f.editor.MY, y);
    // Name, type, mark and coordinates are stored from the editor before the patches are built.
    // With the stored entry's empty mark, this construction would not be an exterior and could not
    // open a patch.
    EXPECT_EQ(lista[0].nombre, "Casa");
    EXPECT_EQ(lista[0].tipo, "Edificación");
    EXPECT_EQ(lista[0].e_i, "Exterior");
    EXPECT_EQ(lista[0].coorx, x);
    EXPECT_EQ(lista[0].coory, y);
    EXPECT_EQ(contenido(*xml, lista).recintos, V{"Casa"});
}

TEST_F(EscrituraEdificio, LasConstruccionesGuardadasSalenLimpiasYCerradas) {
    // Not the one in the editor, so it reaches the writer with its commas and blanks. Cleaned, it
    // has the vertices (448000.5, 4078000.5), (448010.5, 4078000.5) and (448010.5, 4078010.5),
    // counter-clockwise; the file has them from the same first vertex in the other direction, and
    // closed.
    EdifProp b{0, "B", "Edificación", "Exterior", {"448000,5", "", "448010.5", "448010.5"},
               {"4078000.5", "4078000,5", "", "4078010.5"}};
    pon({anillo("A", "Edificación", "Exterior", 447000), b});
    const auto xml = escribe();
    ASSERT_TRUE(xml);
    pugi::xml_document d;
    cargaDocumentoTexto(d, *xml, "salida");
    // The second ring in the file is B's, as A takes the first.
    EXPECT_EQ(textoNodo(buscaOcurrencia("gml:posList", d, 2)),
              " 448000.5 4078000.5 448010.5 4078010.5 448010.5 4078000.5 448000.5 4078000.5");
    EXPECT_EQ(lista[1].coorx[0], "448000,5");  // the stored construction is left as it was
}

// Two faults in a stored construction with two different results: a missing Y gives a message and
// false, a text that is not a number gives an exception. Both are found before the save dialog.
TEST_F(EscrituraEdificio, GuardadaConMenosYQueXOConUnTextoQueNoEsNumero) {
    EdifProp corta = anillo("B", "Edificación", "Exterior", 448000);
    corta.coory.pop_back();
    pon({anillo("A", "Edificación", "Exterior", 447000), corta});
    EXPECT_FALSE(escribe());
    EXPECT_EQ(p.mensajes().back(), "Error. La edificación 2 tiene menos coordenadas Y que X.");
    EXPECT_FALSE(pidioGuardar());

    EdifProp letras = anillo("P", "Piscina", "", 448000);
    // The same holds for a pool, although its coordinates go to a different part of the file.
    letras.coorx.cambia(1, "448x10");
    pon({anillo("A", "Edificación", "Exterior", 447000), letras});
    EXPECT_THROW(escribe(), ErrorConversion);
    EXPECT_FALSE(pidioGuardar());
}

TEST_F(EscrituraEdificio, FechaComoDiaMesAnio) {
    // Day first, with one or two digits, a slash, hyphen or point as separator, and blanks around
    // it allowed.
    const std::pair<const char*, const char*> buenas[] = {
        {"01/03/2005", "2005-03-01T00:00:00"}, {"1/3/2005", "2005-03-01T00:00:00"},
        {" 29/02/2004 ", "2004-02-29T00:00:00"}, {"31-12-1999", "1999-12-31T00:00:00"},
        {"15.06.1975", "1975-06-15T00:00:00"}};
    for (auto [fecha, iso] : buenas) EXPECT_EQ(fechaHoraArchivo(fecha), iso) << fecha;
    // Refused are days that the month does not have (2005 is not a leap year), month 13, the year
    // first, a year of two digits, two different separators, and letters or nothing.
    for (const char* mala : {"", "29/02/2005", "31/04/2005", "2005-03-01", "1/3/05", "01/13/2005", "1/3-2005", "a/b/c"})
        EXPECT_THROW(fechaHoraArchivo(mala), ErrorConversion) << mala;

    f.EFechaConstruc = "";
    // A bad date is an exception and not a message in the prompts, so it is caught by whoever
    // calls the writer.
    EXPECT_THROW(escribe(), ErrorConversion);
    EXPECT_FALSE(pidioGuardar());
}

// The separator passed must not show in the file. The writes also follow one another with the same
// documents: pieces left from the previous one, such as a second copy of the pool, would make the
// texts differ. By the second write the editor's ring is already closed, which must not add
// another vertex.
TEST_F(EscrituraEdificio, ElMismoArchivoConComaDecimalYDosVecesSeguidas) {
    pon({anillo("A", "Edificación", "Exterior", 447000), anillo("P", "Piscina", "", 448000)});
    const auto punto = escribe('.');
    const auto coma = escribe(',');
    const auto otra = escribe(',');
    ASSERT_TRUE(punto && coma && otra);
    EXPECT_EQ(*punto, *coma);
    EXPECT_EQ(*coma, *otra);
}

TEST_F(EscrituraEdificio, CancelarNoEscribeNiAvisa) {
    // An empty answer stands for the dialog being cancelled.
    p.archivos.push_back(std::nullopt);
    const std::string plantillas = GML_SOURCE_DIR "/templates";
    // The ring is closed by hand so that the closing notice has no reason to appear, and an empty
    // message list then means that cancelling itself says nothing.
    f.editor.MX.push_back(f.editor.MX.front());
    f.editor.MY.push_back(f.editor.MY.front());
    EXPECT_FALSE(escribeEdificio(f, lista, actual, {edificio, piscina, plantillas, plantillas}, Dialogo{}, '.', p));
    EXPECT_TRUE(p.mensajes().empty());
    // Cancelling leaves no partial or empty file behind.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(EscrituraEdificio, SinPlantillaNoCambiaNada) {
    const FormEdificio antes = f;
    // A comma that the cleaning would turn into a point, so the field tells whether any work was
    // done before the failure.
    f.editor.MX.cambia(0, "447000,5");
    // The test's folder is empty, so the templates are not found there.
    EXPECT_THROW(escribeEdificio(f, lista, actual, {edificio, piscina, dir.string(), dir.string()}, Dialogo{}, '.', p),
                 ErrorArchivo);
    // The templates must be loaded before the form is tidied; in the other order this text would
    // already have its point.
    EXPECT_EQ(f.editor.MX[0], "447000,5");
    EXPECT_EQ(f.ESuptot, antes.ESuptot);
}

// Files the cadastre takes: every zone, both kinds of reference, an exterior
// with interiors, several patches and pools, all valid against the program's
// schemas (the public schema's only complaint was the pools' openAirPool
// code). GDAL reads the patches back.
TEST_F(EscrituraEdificio, ValidaConElEsquemaYGdalLoLee) {
    p.siempreGuardarConErrores = true;  // the same outline in every zone: outside Spain but in zone 30
    std::vector<fs::path> archivos;
    // Four zones by two kinds of reference make eight files, validated together after the loop.
    for (const char* huso : {"28", "29", "30", "31"})
        for (bool catastral : {true, false}) {
            f.CBHuso = huso;
            f.RBRefCatas = catastral;
            // The local reference has a hyphen and an underscore, which are accepted although
            // blanks are not.
            f.ERefCatas = catastral ? "9620123VK0192B" : "NUEVA-1_A";
            // Two patches and two pools: A with the holes B and C, then P1, then D alone, then P2.
            // P1 stands between the exteriors after A's holes, so it does not separate a hole from
            // its exterior.
            pon({anillo("A", "Edificación", "Exterior", 447000, 4078000, 100),
                 anillo("B", "Edificación", "Interior", 447010, 4078010), anillo("C", "Edificación", "Interior", 447050, 4078010),
                 anillo("P1", "Piscina", "", 447200), anillo("D", "Edificación", "Exterior", 448000, 4078000, 50),
                 anillo("P2", "Piscina", "Exterior", 448100)});
            // The assertion also stops the test before a path that was not written is added to the
            // list.
            ASSERT_TRUE(escribe());
            archivos.push_back(ultimo());
        }
    // The program's schemas are the cadastre's copy, which admits the pools' openAirPool.
    EXPECT_EQ(prueba::quejasEsquema("bu2.xsd", archivos), V{});

    // GDAL: the building with its two patches (the first with two holes), and the pools.
    const auto r = prueba::ejecutaJuntos("ogrinfo -ro -al " + prueba::comillas(archivos.front().string()));
    // The first file is the one for zone 28 with the cadastral reference, which is why the next
    // checks look for "UTM zone 28N".
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_NE(r.salida.find("Layer name: Building"), std::string::npos) << r.salida;
    EXPECT_NE(r.salida.find("UTM zone 28N"), std::string::npos) << r.salida;
    EXPECT_NE(r.salida.find("Layer name: OtherConstruction"), std::string::npos) << r.salida;
    // Exterior rings clockwise, holes counter-clockwise, each from its first vertex.
    EXPECT_NE(r.salida.find("MULTIPOLYGON (((447000.5 4078000.5,447000.5 4078100.5,447100.5 4078100.5,"
                            "447100.5 4078000.5,447000.5 4078000.5),(447010.5 4078010.5,447020.5 4078010.5"),
              std::string::npos)
        << r.salida;
    // The second patch is D, with a side of 50: its second vertex is straight up from the first,
    // so it is clockwise like A.
    EXPECT_NE(r.salida.find("((448000.5 4078000.5,448000.5 4078050.5"), std::string::npos) << r.salida;
    // The second pool, P2, identified by its first vertex; it is a polygon in a layer of its own
    // and not part of the building's multipolygon.
    EXPECT_NE(r.salida.find("POLYGON ((448100.5 4078000.5"), std::string::npos) << r.salida;
}

}  // namespace
