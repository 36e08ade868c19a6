// The validator: bad outlines found where they are, the cadastre's samples,
// what our writers produce, the orientation of the written rings, the schema
// folder, and the batch tool's "validar" and refusal to save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "LineasPrueba.h"
#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "building/EscribeEdificio.h"
#include "coords/Numeros.h"
#include "parcel/Agrupacion.h"
#include "parcel/EscritorParcela.h"
#include "building/ValidaEdificio.h"
#include "parcel/ValidaParcela.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"

using namespace gml;
using V = std::vector<std::string>;
namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// The three folders come from macros set by the build, so the tests do not depend on where they
// are started. GML_SHARED_DIR has to be a string literal, since it is joined to "/samples/" at
// compile time. That path keeps its final slash because sample names are added to it with a plain
// +.
const std::string kEsquemas = GML_ESQUEMAS_DIR;
const std::string kMuestras = GML_SHARED_DIR "/samples/";
const std::string kPlantillas = GML_SOURCE_DIR "/templates";
const Dialogo kGml{"Archivos GML|*.gml", "gml"};

// A sound square of 100 m typed counter-clockwise, in zone 30.
const V kX{"447000", "447100", "447100", "447000"};
// Read in step with kX, index by index: (447000, 4078000), (447100, 4078000), (447100, 4078100),
// (447000, 4078100). The first vertex is not repeated at the end; closing the ring is left to the
// code under test.
const V kY{"4078000", "4078000", "4078100", "4078100"};

// With no arguments it gives a parcel with nothing to report: the stated 10000 m² is exactly 100 ×
// 100. A test that changes the outline must also change `sup` or pass it empty, or the area
// warning joins the finding it is looking for.
FormParcela parcela(V x = kX, V y = kY, std::string sup = "10000", std::string huso = "30") {
    FormParcela f;
    f.ERefCatas = "1234567AB1234C";
    f.MX = std::move(x);
    f.MY = std::move(y);
    f.ESup = std::move(sup);
    f.CBHuso = std::move(huso);
    return f;
}

// The aggregate is filled by position, so a change in the order of EdifProp's fields has to be
// followed here. `e_i` is "Exterior" or "Interior" for buildings, and the pool made with
// `cuadrado` passes it empty.
EdifProp construccion(const std::string& nombre, const std::string& tipo, const std::string& e_i, V x, V y) {
    return EdifProp{0, nombre, tipo, e_i, std::move(x), std::move(y)};
}

// A square construction from (x0, y0) of side `lado`, counter-clockwise.
EdifProp cuadrado(const std::string& nombre, const std::string& tipo, const std::string& e_i, int x0, int y0, int lado) {
    // Goes round from the lower left corner: (x0, y0), (x0 + lado, y0), (x0 + lado, y0 + lado),
    // (x0, y0 + lado). With 447000, 4078000 and 100 it is the same square as kX and kY. Whole
    // numbers only; the overlap tests have their own maker for decimals.
    auto t = [](int v) { return std::to_string(v); };
    return construccion(nombre, tipo, e_i, {t(x0), t(x0 + lado), t(x0 + lado), t(x0)},
                        {t(y0), t(y0), t(y0 + lado), t(y0 + lado)});
}

// The form's general data are sound, so whatever is reported comes from the constructions or from
// the zone. `lista` must hold at least one construction, since its first is read without a check.
FormEdificio edificio(const Edificaciones& lista, std::string huso = "30") {
    FormEdificio f;
    f.ERefCatas = "9620123VK0192B";
    f.CBHuso = std::move(huso);
    f.EFechaConstruc = "01/03/2005";
    f.ENInmueble = "1";
    f.ENViv = "1";
    f.ENSobreRas = "1";
    f.ESuptot = "254";
    // The editor shows a copy of the first construction. The callers pass index 0 as the current
    // one along with this form, so editor and list agree; with another index the editor's outline
    // would contradict the list.
    const EdifProp& e = lista.front();
    f.editor = {e.nombre, e.tipo, e.e_i, e.coorx, e.coory};
    return f;
}

// Writes a parcel with our writer; the path of the file.
fs::path escribeParcela(const FormParcela& f0, const fs::path& ruta, bool forzar = false) {
    // Goes through the same call as the program, with the dialogs answered beforehand: the only
    // file name queued is `ruta`. The checks are EXPECT and not ASSERT because an ASSERT returns
    // without a value, which does not compile in a function that returns a path.
    pugi::xml_document doc;
    cargaPlantilla(doc, "BASE_PARCELAS.XML", kPlantillas);
    // The writer is given a copy, so the caller's form is the same after the call whatever the
    // writer does to its own.
    FormParcela f = f0;
    ScriptedPrompts p;
    p.siempreGuardarConErrores = forzar;
    p.archivos.push_back(ruta.string());
    EXPECT_TRUE(creaGmlParcela(f, doc, '.', p, kGml));
    // A question nobody scripted makes the test fail and shows its text. front() is reached only
    // on failure, when the list is not empty, because the streamed message is not evaluated when
    // the check passes.
    EXPECT_TRUE(p.inesperados.empty()) << p.inesperados.front();
    return ruta;
}

// Shares its name with the library's function, which is why the call inside is written
// gml::escribeEdificio. The list is copied first, then the form is made from that copy, so the
// editor and construction 0 start out equal.
fs::path escribeEdificio(const Edificaciones& lista0, const fs::path& ruta) {
    Edificaciones lista = lista0;
    FormEdificio f = edificio(lista);
    pugi::xml_document e, pis;
    ScriptedPrompts p;
    p.archivos.push_back(ruta.string());
    EXPECT_TRUE(gml::escribeEdificio(f, lista, 0, {e, pis, kPlantillas, kPlantillas}, kGml, '.', p));
    EXPECT_TRUE(p.inesperados.empty()) << p.inesperados.front();
    // A report shown while saving fails the test here, with its text, so a fixture that is not as
    // sound as it was meant to be is noticed before its file is validated.
    EXPECT_TRUE(p.informes.empty()) << textoInforme(p.informes.front());
    return ruta;
}

// Short name for the whole report as text, added to the checks so that a failed one shows
// everything that was found and not just the finding missed.
std::string todo(const InformeValidacion& inf) { return textoInforme(inf); }

// Gives each test a folder of its own, named after the test alone and not its suite. Two tests of
// the same name in different suites that used this scheme would share a folder, so names have to
// stay distinct.
class Validacion : public ::testing::Test {
public:
    fs::path dir;
    void SetUp() override {
        dir = prueba::carpetaNueva(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // After a failure the folder is left in place, so the files that were written can be
        // opened and looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Our sound parcel file, edited by `cambio` (a text replacement).
    fs::path archivoCambiado(const std::string& nombre, const std::string& de, const std::string& a) {
        // The sound file is written under "base_" plus the name, and the edited text under the
        // name itself, so both remain to be compared. Only the first occurrence of `de` is
        // replaced. The text has to match what the writer produces to the letter, spaces included:
        // a change in the writer's layout shows up here as text not found.
        const fs::path ruta = escribeParcela(parcela(), dir / ("base_" + nombre));
        std::string t = prueba::leeTodo(ruta);
        const auto p = t.find(de);
        EXPECT_NE(p, std::string::npos) << de;
        // The guard matters because replace() throws when its position is npos. Without the text
        // the test has already failed, and the file is written unedited so that the function can
        // still return a path.
        if (p != std::string::npos) t.replace(p, de.size(), a);
        prueba::escribe(dir / nombre, t);
        return dir / nombre;
    }
};

// One bad outline per row: its finding, with its severity, place and message.
struct Caso {
    // `valida` takes the fixture because the rows that edit a file need its folder; nothing is
    // written or validated until the loop calls it. `vertice` counts from 0 while the label in
    // `lugar` counts from 1, so "vértice 4" goes with 3. `conPunto` says whether the finding must
    // carry a point.
    const char* nombre;
    std::function<InformeValidacion(Validacion&)> valida;
    Gravedad gravedad;
    const char* lugar;     // part of the place's label
    int vertice;           // -1: any
    const char* mensaje;   // part of the message
    bool conPunto;
};

}  // namespace

TEST_F(Validacion, CadaContornoMaloDaSuHallazgoDondeEsta) {
    // Makes a row from an outline typed in the form. The captures are by value because the
    // arguments are gone by the time the loop runs the inner function. The area is empty by
    // default, so a moved or twisted outline is not compared with a stated one; only the row about
    // the area gives a figure.
    auto enParcela = [](V x, V y, std::string sup = "", std::string huso = "30") {
        return [=](Validacion&) { return validaParcela(parcela(x, y, sup, huso), '.'); };
    };
    // Makes a row from a list of constructions. A finding on the second one is labelled
    // "Edificación 2" with its name in brackets: the place counts along the list from 1.
    auto enEdificio = [](Edificaciones l) {
        return [=](Validacion&) { return validaEdificio(edificio(l), l, 0, '.'); };
    };
    // Makes a row from an edit to our sound file, for faults that a form cannot hold. Capturing
    // bare pointers is correct because the rows pass string literals, which last the whole run. In
    // "anillo abierto" the closing pair is cut off, which leaves four vertices, so the last is
    // index 3 and "vértice 4" in the label.
    auto enArchivo = [](const char* nombre, const char* de, const char* a) {
        return [=](Validacion& v) { return validaArchivo(v.archivoCambiado(nombre, de, a).string(), kEsquemas); };
    };
    // The figures in the messages follow from the coordinates. The two houses share x 447050 to
    // 447100 and y 4078050 to 4078100, 50 × 50 = 2500 m²; the long side is 460000 − 447000 = 13000
    // m. In "pico" the vertex of index 3 (447050, 4078150) has the same point before and after it,
    // so the outline goes up and comes back. In "retroceso" index 4 is x 447050, reached from
    // 447100 and left towards 447080, back over the same side.
    const Caso casos[] = {
        {"lazo", enParcela({"447000", "447100", "447000", "447100"}, {"4078000", "4078100", "4078100", "4078000"}),
         Gravedad::Error, "Contorno", -1, "se corta a sí mismo", true},
        {"pico",
         enParcela({"447000", "447000", "447050", "447050", "447050", "447100", "447100"},
                   {"4078000", "4078100", "4078100", "4078150", "4078100", "4078100", "4078000"}),
         Gravedad::Error, "Contorno, vértice 4", 3, "vuelve sobre sus pasos en el vértice 4", true},
        {"retroceso",
         enParcela({"447000", "447000", "447100", "447100", "447050", "447080"},
                   {"4078000", "4078100", "4078100", "4078000", "4078000", "4078000"}),
         Gravedad::Error, "Contorno, vértice 5", 4, "vuelve sobre sus pasos en el vértice 5", true},
        {"dos puntos", enParcela({"447000", "447100", "447000", "447100"}, {"4078000", "4078100", "4078000", "4078100"}),
         Gravedad::Error,
         "Contorno", -1, "solo tiene 2 vértices distintos", true},
        {"hueco fuera",
         enEdificio({cuadrado("Casa", "Edificación", "Exterior", 447000, 4078000, 100),
                     cuadrado("Patio", "Edificación", "Interior", 447200, 4078010, 10)}),
         Gravedad::Error, "Edificación 2 (Patio)", -1, "El anillo interior no está dentro de su anillo exterior", true},
        {"exteriores solapados",
         enEdificio({cuadrado("Casa", "Edificación", "Exterior", 447000, 4078000, 100),
                     cuadrado("Garaje", "Edificación", "Exterior", 447050, 4078050, 100)}),
         Gravedad::Error, "Edificación 2 (Garaje)", -1,
         "Este anillo exterior se solapa con Edificación 1 (Casa) (2500 m² en común)", true},
        {"ejes cambiados", enParcela(kY, kX), Gravedad::Error, "Contorno, vértice 1", 0,
         "Parece que X e Y están intercambiadas", true},
        {"grados", enParcela({"-3.70", "-3.69", "-3.69", "-3.70"}, {"40.41", "40.41", "40.42", "40.42"}),
         Gravedad::Error, "Contorno, vértice 1", 0, "Parecen grados de longitud y latitud", true},
        {"prefijo de huso", enParcela({"30447000", "30447100", "30447100", "30447000"}, kY), Gravedad::Error,
         "Contorno, vértice 1", 0, "La X parece llevar delante el número de huso (30)", true},
        {"otro huso", enParcela(kX, kY, "", "31"), Gravedad::Error, "Contorno, vértice 1", 0,
         "Las coordenadas parecen del huso 30, no del 31", true},
        // 4.8 km tall, its top 34 m north of the box of the peninsula: its
        // centre is well inside, its upper vertices are not.
        {"borde norte",
         enParcela({"499000", "501000", "501000", "499000"}, {"4856000", "4856000", "4860800", "4860800"}),
         Gravedad::Error, "Contorno, vértice 3", 2, "cae fuera de España", true},
        {"huso 27", enParcela(kX, kY, "", "27"), Gravedad::Error, "Huso", -1, "El huso \"27\" no es válido", false},
        {"husos mezclados",
         enArchivo("mezcla.gml", "srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\">",
                   "srsName=\"http://www.opengis.net/def/crs/EPSG/0/25829\">"),
         Gravedad::Error, "mezcla.gml", -1, "no están todas en el mismo sistema de referencia: EPSG 25829", false},
        {"superficie de otra parcela", enParcela(kX, kY, "4500"), Gravedad::Aviso, "Contorno", -1,
         "La superficie indicada (4500 m²) no coincide con el área del contorno (10000 m²)", false},
        {"gml:id repetido",
         enArchivo("repetido.gml", "gml:id=\"Surface_ES.SDGC.CP.1234567AB1234C\"",
                   "gml:id=\"ES.SDGC.CP.1234567AB1234C\""),
         Gravedad::Error, "gml:id \"ES.SDGC.CP.1234567AB1234C\"", -1,
         "El identificador gml:id \"ES.SDGC.CP.1234567AB1234C\" se repite 2 veces", false},
        {"sin xmlns:xlink", enArchivo("sin_xlink.gml", " xmlns:xlink=\"http://www.w3.org/1999/xlink\"", ""),
         Gravedad::Error, "FeatureCollection (línea 3)", -1, "Falta la declaración xmlns:xlink en el elemento raíz",
         false},
        {"espacio de nombres", enArchivo("espacio.gml", "<namespace>ES.SDGC.CP<", "<namespace>ES.SDGC.BU<"),
         Gravedad::Error, "Parcela 1234567AB1234C", -1, "El espacio de nombres \"ES.SDGC.BU\" no vale para una parcela",
         false},
        {"localId", enArchivo("local.gml", "<localId>1234567AB1234C<", "<localId>1234567 AB<"), Gravedad::Error,
         "Parcela 1234567 AB", -1, "tiene caracteres no admitidos", false},
        {"numberReturned", enArchivo("numero.gml", "numberReturned=\"1\"", "numberReturned=\"2\""), Gravedad::Error,
         "FeatureCollection", -1, "numberReturned dice \"2\" pero el archivo tiene 1 miembros", false},
        {"anillo abierto", enArchivo("abierto.gml", " 447000 4078000</gml:posList>", "</gml:posList>"),
         Gravedad::Error, "anillo exterior, vértice 4", 3, "El anillo no está cerrado", true},
        {"sentido contrario",
         enArchivo("antihorario.gml", "447000 4078100 447100 4078100 447100 4078000",
                   "447100 4078000 447100 4078100 447000 4078100"),
         Gravedad::Aviso, "Parcela 1234567AB1234C, anillo exterior", -1, "sentido contrario a las agujas del reloj",
         false},
        {"punto de referencia fuera", enArchivo("punto.gml", "<gml:pos>447050 4078050<", "<gml:pos>447500 4078050<"),
         Gravedad::Aviso, "Parcela 1234567AB1234C", -1, "El punto de referencia (447500 4078050) está fuera de la parcela",
         true},
        {"lado de más de 10 km",
         enParcela({"447000", "460000", "447000"}, {"4078000", "4078000", "4078100"}, ""), Gravedad::Aviso,
         "Contorno, vértice 1", 0, "mide 13000 m, más de 10 km", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // `inf` has to live as long as `h`, which points into its findings.
        const InformeValidacion inf = c.valida(*this);
        const Hallazgo* h = nullptr;
        // The finding is looked for by its message and not by its position, since a bad outline
        // may bring others with it. There is no break, so when several match it is the last that
        // is checked.
        for (const Hallazgo& x : inf.hallazgos)
            if (x.mensaje.find(c.mensaje) != std::string::npos) h = &x;
        // An ASSERT because the lines below read through `h`. It leaves the whole test, so the
        // rows after a missing finding are not run.
        ASSERT_TRUE(h) << todo(inf);
        EXPECT_EQ(h->gravedad, c.gravedad) << todo(inf);
        EXPECT_THAT(textoLugar(h->lugar), HasSubstr(c.lugar)) << todo(inf);
        // Rows about a whole outline or a whole file put -1, and the vertex is then left
        // unchecked.
        if (c.vertice >= 0) EXPECT_EQ(h->lugar.vertice, c.vertice) << todo(inf);
        EXPECT_EQ(h->hayPunto, c.conPunto) << todo(inf);
        // A warning row brings no error with it; an error row is what blocks a save.
        if (c.gravedad == Gravedad::Aviso) EXPECT_FALSE(inf.hayErrores()) << todo(inf);
    }
}

// The cadastre's own files and the CP 4.0 user file: no error (the warnings
// they really have: repeated vertices, the pools' code); the two user files
// whose root and parcel share a gml:id: that error, naming the id.
// Neighbours that share a wall, a sliver below 0.01 m² and a construction
// beside an L-shaped one are not overlaps; a strip of 0.5 m² is, between
// rectangles and against the inside corner of the L.
TEST(ValidacionSolapes, SoloLasSuperficiesComunesDeVerdad) {
    // Turns a number into text with a decimal point, to match the '.' handed to validaEdificio.
    // The thin overlaps depend on it: 447009.9995 must arrive with all its decimals.
    auto t = [](double v) { return textoNumeroPunto(v); };
    // Like `cuadrado`, with decimals and two different sides, counter-clockwise from the lower
    // left corner.
    auto rectangulo = [&](const std::string& nombre, double x0, double y0, double ancho, double alto) {
        return construccion(nombre, "Edificación", "Exterior", {t(x0), t(x0 + ancho), t(x0 + ancho), t(x0)},
                            {t(y0), t(y0), t(y0 + alto), t(y0 + alto)});
    };
    // Starts as an exterior rectangle and changes only the type, so the pool keeps "Exterior" in
    // e_i. Its rows show that a pool is compared with the house like any other construction.
    auto piscina = [&](double x0, double y0, double lado) {
        EdifProp p = rectangulo("P", x0, y0, lado, lado);
        p.tipo = "Piscina";
        return p;
    };
    // An L of 20 × 20 without its upper right quarter.
    const EdifProp ele = construccion("L", "Edificación", "Exterior",
                                      {"447000", "447020", "447020", "447010", "447010", "447000"},
                                      {"4078000", "4078000", "4078010", "4078010", "4078020", "4078020"});
    // Local to this test, where it hides the table type declared above. `solape` is the one thing
    // expected of each row: whether construction 2 overlaps construction 1.
    struct Caso {
        const char* nombre;
        Edificaciones lista;
        bool solape;
    };
    // The limit is an area, not a distance. In "lámina" B enters A by 0.0005 m along 10 m, 0.005
    // m², under 0.01; in "franja" by 0.05 m, 0.5 m², over it. Against the L, B at 447010 fills the
    // missing quarter exactly, and at 447009.95 takes 0.05 × 10 = 0.5 m² from its upper arm. In
    // "una dentro de otra" no sides cross, yet 25 m² are shared, so looking for crossings alone
    // would not find it.
    const Caso casos[] = {
        {"pared compartida", {rectangulo("A", 447000, 4078000, 10, 10), rectangulo("B", 447010, 4078000, 10, 10)}, false},
        {"esquina", {rectangulo("A", 447000, 4078000, 10, 10), rectangulo("B", 447010, 4078010, 10, 10)}, false},
        {"lámina", {rectangulo("A", 447000, 4078000, 10, 10), rectangulo("B", 447009.9995, 4078000, 10, 10)}, false},
        {"franja", {rectangulo("A", 447000, 4078000, 10, 10), rectangulo("B", 447009.95, 4078000, 10, 10)}, true},
        {"junto a la L", {ele, rectangulo("B", 447010, 4078010, 10, 10)}, false},
        {"dentro de la L", {ele, rectangulo("B", 447009.95, 4078010, 10, 10)}, true},
        {"una dentro de otra", {rectangulo("A", 447000, 4078000, 20, 20), rectangulo("B", 447005, 4078005, 5, 5)}, true},
        {"piscina sobre la casa", {rectangulo("A", 447000, 4078000, 10, 10), piscina(447005, 4078005, 4)}, true},
        {"piscina junto a la casa", {rectangulo("A", 447000, 4078000, 10, 10), piscina(447010, 4078002, 4)}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const InformeValidacion inf = validaEdificio(edificio(c.lista), c.lista, 0, '.');
        // Other findings are of no interest here. The message names the other construction of the
        // pair, so "Edificación 1" means that the overlap is reported on the second and points
        // back to the first.
        const bool hay = std::any_of(inf.hallazgos.begin(), inf.hallazgos.end(), [](const Hallazgo& h) {
            return h.mensaje.find("se solapa con Edificación 1") != std::string::npos;
        });
        EXPECT_EQ(hay, c.solape) << textoInforme(inf);
    }
}

// Many constructions side by side: neighbours that only touch are not
// overlaps; one laid over the corner of four is, wherever it is in the list.
TEST(ValidacionSolapes, EnUnaRejillaGrande) {
    auto t = [](double v) { return textoNumeroPunto(v); };
    Edificaciones lista;
    // Forty columns by forty rows of 10 m cells, filled row by row. For i = 41 the column is 1 and
    // the row is 1, so the cell starts at (447010, 4078010). The integer division has to come
    // before the product, as the brackets have it.
    for (int i = 0; i < 1600; ++i) {
        const double x = 447000 + (i % 40) * 10, y = 4078000 + (i / 40) * 10;
        lista.push_back(construccion("C" + std::to_string(i + 1), "Edificación", "Exterior",
                                     {t(x), t(x + 10), t(x + 10), t(x)}, {t(y), t(y), t(y + 10), t(y + 10)}));
    }
    // Counts findings, not constructions: a pair that overlaps must be reported once, or the
    // totals below would double.
    auto solapes = [](const Edificaciones& l) {
        const InformeValidacion inf = validaEdificio(edificio(l), l, 0, '.');
        return std::count_if(inf.hallazgos.begin(), inf.hallazgos.end(),
                             [](const Hallazgo& h) { return h.mensaje.find("se solapa con") != std::string::npos; });
    };
    // The plain grid goes first: each inner cell touches eight others by a wall or a corner, and
    // none of that may count.
    EXPECT_EQ(solapes(lista), 0);
    // The square is centred on the corner (447210, 4078110), so it takes 5 × 5 = 25 m² from each
    // of the four cells around it. Those are i = 420, 421, 460 and 461, all placed before it in
    // the list, far from the neighbours it has in the list itself. A search that compared only
    // nearby entries would miss them.
    lista.insert(lista.begin() + 700, construccion("Encima", "Edificación", "Exterior",
                                                   {"447205", "447215", "447215", "447205"},
                                                   {"4078105", "4078105", "4078115", "4078115"}));
    EXPECT_EQ(solapes(lista), 4);
}

// These are files made elsewhere, so the validator is held to what is really published and not
// only to what our writers produce.
TEST(ValidacionMuestras, ArchivosDelCatastroSinErroresYDosConIdRepetido) {
    // The number is the count of warnings expected, and -1 leaves it unchecked; errors must be 0
    // in every row.
    const std::pair<const char*, int> buenos[] = {
        {"parcel/wfs_cp4_single_8429105VK1882N_25830.gml", 0},
        {"parcel/wfs_cp4_multi29_25830.gml", 0},
        {"parcel/wfs_cp4_multi25_25830.gml", 0},
        {"parcel/wfs_cp4_single_6362209CF9666S_25831.gml", 7},  // 7 repeated vertices
        {"parcel/userv4_single_local_25830.gml", 0},
        {"building/bu2_single_with_pool_25830.gml", 0},  // the pool's openAirPool: the cadastre's copy admits it
        {"building/bu2_single_9531109VK0193B_25830.gml", 0},
        {"building/bu2_single_9642901VK3794B_25830.gml", 0},
        {"building/atom_bu2_buildings_canarias_32628.gml", 0},
        {"building/atom_bu2_otherconstruction_canarias_32628.gml", 0},
        {"building/atom_bu2_buildings_sevilla_25830.gml", 0},
        {"building/atom_bu2_otherconstruction_40146_25830.gml", 0},
        {"parcel/userv3_single_canarias_32628.gml", -1},  // CP 3.0, valid against cp3.xsd
    };
    for (const auto& [nombre, avisos] : buenos) {
        SCOPED_TRACE(nombre);
        const InformeValidacion inf = validaArchivo(kMuestras + nombre, kEsquemas);
        // Checked before the counts because no errors would mean little if the schemas had not
        // been applied.
        EXPECT_EQ(inf.esquema, EstadoEsquema::Hecho);
        EXPECT_EQ(inf.errores(), 0) << todo(inf);
        if (avisos >= 0) EXPECT_EQ(inf.avisos(), avisos) << todo(inf);
    }
    // std::pair is written out so that both entries deduce the same type, a pair of const char*,
    // which the braced list needs to be looped over.
    for (const auto& [nombre, id] :
         {std::pair{"parcel/userv3_single_local_25830.gml", "ES.LOCAL.CP.03099A02200132_MOD"},
          std::pair{"parcel/userv3_multi4_25830.gml", "ES.LOCAL.CP.F-92235"}}) {
        SCOPED_TRACE(nombre);
        const InformeValidacion inf = validaArchivo(kMuestras + nombre, kEsquemas);
        // An ASSERT because front() on an empty list is undefined; a report with errors has at
        // least one finding.
        ASSERT_TRUE(inf.hayErrores());
        // The whole message is compared, with the elements and their lines, and it has to be the
        // first finding. The lines are those of the sample files, so an edit to a sample that
        // moves its root or its parcel changes the text expected here.
        EXPECT_EQ(inf.hallazgos.front().mensaje,
                  std::string("El identificador gml:id \"") + id +
                      "\" se repite 2 veces (gml:FeatureCollection (línea 4), cp:CadastralParcel (línea 6)). Cada gml:id "
                      "debe ser único en el archivo.");
        // The place carries the file's name without its folder, although the file was opened by
        // its full path.
        EXPECT_EQ(inf.hallazgos.front().lugar.archivo, fs::path(nombre).filename().string());
    }
}

// A document given a part at a time, each part in its place while it is
// given and taken out after, is reported as the whole document is: the
// cadastre's samples, and collections with crossings, overlaps, a coordinate
// that is not a number, systems that differ or are not taken, a system and a
// dimension declared on the root.
TEST(ValidacionPorPartes, ComoElDocumentoEntero) {
    // A parcel with one ring, reduced to what the comparison needs. `srs` goes on the MultiSurface
    // and `ref` in both the gml:id and the localId, so the two agree and different references give
    // different ids.
    const auto miembro = [](const std::string& ref, const std::string& srs, const std::string& lista) {
        return "<member><cp:CadastralParcel gml:id=\"ES.LOCAL.CP." + ref +
               "\"><cp:geometry><gml:MultiSurface srsName=\"" + srs +
               "\"><gml:surfaceMember><gml:Surface><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>"
               "<gml:posList>" + lista + "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches>"
               "</gml:Surface></gml:surfaceMember></gml:MultiSurface></cp:geometry><cp:inspireId><base:Identifier>"
               "<base:localId>" + ref + "</base:localId><base:namespace>ES.LOCAL.CP</base:namespace></base:Identifier>"
               "</cp:inspireId></cp:CadastralParcel></member>";
    };
    // Two zones that are taken and a system that is not, to be mixed within one collection.
    const std::string h30 = "EPSG:25830", h31 = "EPSG:25831", otro = "EPSG:4326";
    // `a` and `b` are closed squares of 100 m that share 50 × 50 m, and `lazo` has the corners of
    // `a` in an order that makes two sides cross at (447050, 4078050).
    const std::string a = "447000 4078000 447100 4078000 447100 4078100 447000 4078100 447000 4078000";
    const std::string b = "447050 4078050 447150 4078050 447150 4078150 447050 4078150 447050 4078050";
    const std::string lazo = "447000 4078000 447100 4078100 447100 4078000 447000 4078100 447000 4078000";
    // `raiz` is put inside the root's start tag, right after the last namespace, so text for it
    // must begin with a space. The prefixes declared here are those `miembro` uses.
    const auto coleccion = [](const std::string& raiz, const std::string& miembros) {
        return "<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\" xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
               "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
               "xmlns:base=\"http://inspire.ec.europa.eu/schemas/base/3.3\"" + raiz + ">" + miembros +
               "</FeatureCollection>";
    };
    // Most of these need something remembered from one part to the next: an overlap between A and
    // B is only seen when B arrives after A has been taken away, and a difference of systems
    // likewise. The last row needs what the root declares, here another system and three
    // dimensions over members that name their own.
    std::vector<std::pair<std::string, std::string>> casos = {
        {"solape y lazo", coleccion("", miembro("A", h30, a) + miembro("B", h30, b) + miembro("C", h30, lazo))},
        {"husos distintos y uno que no vale",
         coleccion("", miembro("A", h30, a) + miembro("B", h31, b) + miembro("C", otro, a) + miembro("D", h30, b))},
        {"no es un número", coleccion("", miembro("A", h30, a) + miembro("B", h30, "447000 x 447100 4078000"))},
        {"sistema y dimensión en la raíz",
         coleccion(" srsName=\"" + h31 + "\" srsDimension=\"3\"", miembro("A", h30, a) + miembro("B", h30, b))},
    };
    for (const char* muestra : {"parcel/wfs_cp4_multi25_25830.gml", "parcel/userv3_multi4_25830.gml",
                                "building/atom_bu2_otherconstruction_canarias_32628.gml"})
        casos.emplace_back(muestra, prueba::leeTodo(kMuestras + muestra));
    // `nombre` is also the name the document is loaded with, and its ending tells the samples from
    // the texts made here.
    for (const auto& [nombre, texto] : casos) {
        SCOPED_TRACE(nombre);
        pugi::xml_document entero;
        cargaDocumentoTexto(entero, texto, nombre);
        // The report of the whole document is the reference; nothing in this test says what it
        // should contain beyond an error in the texts made here.
        const InformeValidacion esperado = validaDocumento(entero, false);
        // The root alone, then each of its children in turn.
        pugi::xml_document partes;
        // Copies the root with everything in it and then empties it, which leaves its name, its
        // namespaces and attributes such as srsName and srsDimension. Starting from a new element
        // would lose those.
        pugi::xml_node raiz = partes.append_copy(entero.document_element());
        while (raiz.first_child()) raiz.remove_child(raiz.first_child());
        ValidacionPorPartes validacion;
        // The bare root goes first, before any child, so that what it declares is known when the
        // members come.
        validacion.anade(raiz);
        for (pugi::xml_node hijo : entero.document_element().children()) {
            // The child is hung from the root and not given loose, so that looking upwards from it
            // still finds the system and the dimension declared above.
            pugi::xml_node puesto = raiz.append_copy(hijo);
            validacion.anade(puesto);
            // Removing the node destroys it. Whatever the validator needs later, to compare with
            // other members or to name a place, must be its own by now and not a handle to this
            // node.
            raiz.remove_child(puesto);
        }
        const InformeValidacion informe = validacion.termina();
        // Compared as text, so the order of the findings counts too, not just which ones there
        // are.
        EXPECT_EQ(textoInforme(informe), textoInforme(esperado));
        // Each text made here has a fault on purpose. Without this check, two empty reports would
        // be equal and the row would prove nothing.
        if (!nombre.ends_with(".gml")) EXPECT_TRUE(informe.hayErrores()) << textoInforme(informe);
        // The next part starts another document.
        validacion.anade(entero.document_element());
        // The same object is used again after termina(), this time with the full root in a single
        // part. Ids or outlines kept from the first round would turn up as repeats or overlaps, so
        // an equal report shows that it began afresh.
        EXPECT_EQ(textoInforme(validacion.termina()), textoInforme(esperado));
    }
}

// What our writers make from sound outlines validates with no error and no
// warning (a building's pool: only the known code warning).
TEST_F(Validacion, LoQueEscribimosValidaSinErroresNiAvisos) {
    // Asks for no findings at all, which is stricter than no errors: a warning about the
    // orientation or the reference point of our own files fails as well.
    auto sinNada = [](const fs::path& ruta) {
        const InformeValidacion inf = validaArchivo(ruta.string(), kEsquemas);
        EXPECT_EQ(inf.esquema, EstadoEsquema::Hecho);
        EXPECT_TRUE(inf.hallazgos.empty()) << ruta << "\n" << todo(inf);
    };
    // An L-shaped parcel: its centroid falls outside, its reference point does not.
    const fs::path l = escribeParcela(parcela({"447000", "447100", "447100", "447010", "447010", "447000"},
                                              {"4078000", "4078000", "4078010", "4078010", "4078100", "4078100"}, "1900"),
                                      dir / "ele.gml");
    // The 1900 m² stated is the area of the L: a strip of 100 × 10 and another of 10 × 90 above
    // it. Any other figure would bring the area warning.
    sinNada(l);
    const fs::path a = escribeParcela(parcela(), dir / "a.gml");
    sinNada(a);
    // Shares the side x = 447100 with the first parcel, so the two can be joined into one below.
    // Its own reference keeps the ids apart when both go in one collection.
    FormParcela vecina = parcela({"447100", "447200", "447200", "447100"}, kY);
    vecina.ERefCatas = "1234567AB1234D";
    const fs::path b = escribeParcela(vecina, dir / "b.gml");
    sinNada(b);
    // The Canary Islands are in zone 28, so the form's zone changes along with the coordinates.
    FormParcela canaria = parcela({"350000", "350100", "350100", "350000"}, {"3130000", "3130000", "3130100", "3130100"},
                                  "10000", "28");
    sinNada(escribeParcela(canaria, dir / "canarias.gml"));

    // Grouped: a collection, and one parcel of both.
    for (bool unica : {false, true}) {
        SCOPED_TRACE(unica ? "una parcela" : "colección");
        // New documents on each turn, so that the second grouping does not start with the members
        // left by the first.
        pugi::xml_document carga, multiple;
        cargaPlantilla(multiple, plantillaMultiple, kPlantillas);
        ScriptedPrompts p;
        // Answers in advance the question put by the grouping: false gives a collection, true a
        // single parcel.
        p.respuestas.push_back(unica);
        p.archivos.push_back((dir / "agrupado.gml").string());
        // Reads the two files back from disk, so the grouping works on what was really written.
        // The last entry stands for the person who types a reference and gives "FINCA-1".
        const Agrupacion ag{{a.string(), b.string()}, carga, multiple, kPlantillas, kGml,
                            [] { return std::optional<std::string>("FINCA-1"); }};
        // An ASSERT because the output has the same name on both turns: if the second failed, the
        // file validated next would be the one left by the first.
        ASSERT_TRUE(agrupaGML(ag, p));
        EXPECT_TRUE(p.informes.empty());
        sinNada(dir / "agrupado.gml");
    }

    // A building with a courtyard and a second block: nothing; with a pool: the pool's code only.
    Edificaciones casa{cuadrado("Casa", "Edificación", "Exterior", 447000, 4078000, 100),
                       cuadrado("Patio", "Edificación", "Interior", 447040, 4078040, 20),
                       cuadrado("Almacén", "Edificación", "Exterior", 447100, 4078000, 30)};
    // The list has the cases that could be mistaken for faults: the courtyard, 447040 to 447060,
    // lies well inside the house, and the storehouse begins at x = 447100, on the house's own
    // wall, without entering it.
    sinNada(escribeEdificio(casa, dir / "edificio.gml"));
    // The storehouse ends at x = 447130 and the pool begins at 447200, so they are apart and the
    // only new thing in the file is the pool.
    casa.push_back(cuadrado("Piscina", "Piscina", "", 447200, 4078000, 10));
    const InformeValidacion inf = validaArchivo(escribeEdificio(casa, dir / "piscina.gml").string(), kEsquemas);
    EXPECT_EQ(inf.esquema, EstadoEsquema::Hecho);
    EXPECT_TRUE(inf.hallazgos.empty()) << todo(inf);  // the shipped schemas admit openAirPool
}

// A counter-clockwise outline typed by hand is written clockwise from the same
// first vertex; a building's hole typed clockwise is written counter-clockwise.
TEST_F(Validacion, OrientacionDeLosAnillosEscritos) {
    // Reused for the three files, so each load has to replace what the one before left.
    pugi::xml_document d;
    cargaDocumento(d, escribeParcela(parcela(), dir / "p.gml").string());
    // The typed order is (0, 0), (100, 0), (100, 100), (0, 100), counted from the corner. Turning
    // the list round as it stands would begin at (0, 100); here the first vertex keeps its place
    // and the others are reversed behind it, and it is repeated to close the ring. The leading
    // space belongs to the text as written.
    EXPECT_EQ(textoNodo(buscaNodo("gml:posList", d)),
              " 447000 4078000 447000 4078100 447100 4078100 447100 4078000 447000 4078000");
    // Already clockwise: as typed.
    cargaDocumento(d, escribeParcela(parcela({"447000", "447000", "447100", "447100"},
                                             {"4078000", "4078100", "4078100", "4078000"}),
                                     dir / "q.gml")
                          .string());
    EXPECT_EQ(textoNodo(buscaNodo("gml:posList", d)),
              " 447000 4078000 447000 4078100 447100 4078100 447100 4078000 447000 4078000");

    // Both rings are typed the wrong way for their kind, the house counter-clockwise and the
    // courtyard clockwise, so each has to be turned and neither passes by chance.
    const Edificaciones casa{
        cuadrado("Casa", "Edificación", "Exterior", 447000, 4078000, 100),
        construccion("Patio", "Edificación", "Interior", {"447040", "447040", "447060", "447060"},
                     {"4078040", "4078060", "4078060", "4078040"})};  // clockwise
    cargaDocumento(d, escribeEdificio(casa, dir / "e.gml").string());
    // Occurrences count from 1: the first list is the exterior ring and the second, below, its
    // hole.
    EXPECT_EQ(textoNodo(buscaOcurrencia("gml:posList", d, 1)),
              " 447000 4078000 447000 4078100 447100 4078100 447100 4078000 447000 4078000");
    // From (447040, 4078040) it goes east and then north, which is counter-clockwise, again with
    // the first vertex where it was typed.
    EXPECT_EQ(textoNodo(buscaOcurrencia("gml:posList", d, 2)),
              " 447040 4078040 447060 4078040 447060 4078060 447040 4078060 447040 4078040");
}

// A large outline typed counter-clockwise: written clockwise from its first
// vertex all the same, whether the validator proved it simple or GEOS orients
// it (the writer on its own).
TEST_F(Validacion, OrientacionDeUnContornoGrande) {
    V x, y;
    // One vertex every 3 degrees on a circle of radius 100 m, starting at (447100, 4078000).
    const int n = 120;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        // Rounded to the millimetre. The same text serves as input and as expected output, so the
        // writer must give the coordinates back as they were typed.
        x.push_back(textoRedondeado(447000 + 100 * std::cos(a), 3));
        y.push_back(textoRedondeado(4078000 + 100 * std::sin(a), 3));
    }
    // The expected list is the first vertex followed by the rest from the last down to index 0.
    // Ending on index 0 is what closes the ring, so it has n + 1 pairs, 121.
    std::string horario = " " + x[0] + " " + y[0];
    for (int i = n - 1; i >= 0; --i) horario += " " + x[static_cast<std::size_t>(i)] + " " + y[static_cast<std::size_t>(i)];
    // The area is worked out from the vertices because the polygon is a little smaller than its
    // circle: about 31401.6 m² against 31415.9.
    FormParcela f = parcela(x, y, textoRedondeado(CalculaArea(x, y, '.')));
    pugi::xml_document d;
    cargaDocumento(d, escribeParcela(f, dir / "grande.gml").string());
    EXPECT_EQ(textoNodo(buscaNodo("gml:posList", d)), horario);
    // The writer called directly gets the outline already closed, the first vertex repeated at the
    // end, and must still produce the same 121 pairs, with no vertex doubled.
    f.MX.push_back(f.MX.front());
    f.MY.push_back(f.MY.front());
    pugi::xml_document solo;
    cargaPlantilla(solo, "BASE_PARCELAS.XML", kPlantillas);
    // The qualified name picks the library's writer and not the helper of this test, which would
    // go through the validator first.
    gml::escribeParcela(solo, f, '.');
    EXPECT_EQ(textoNodo(buscaNodo("gml:posList", solo)), horario);
}

// The columns already read by the writer give the same report as the
// validator's own reading, and say whether the outline is a valid surface.
TEST(ValidaParcela, LosVerticesYaLeidosDanElMismoInforme) {
    // `valida` speaks of the outline as a surface, not of the report: a form can have findings and
    // still a valid surface.
    struct Caso {
        const char* nombre;
        FormParcela f;
        bool valida;
    };
    // The row with the area of another parcel makes that difference plain: 4500 against 10000 m²
    // is reported, yet the square is sound and `valida` is true. The three aligned points advance
    // 50 m in x and 50 in y each time, so they enclose nothing and the result is false. Closed and
    // open squares are both here because the columns may come either way.
    const Caso casos[] = {
        {"cuadrado", parcela(), true},
        {"cuadrado cerrado", parcela({"447000", "447100", "447100", "447000", "447000"},
                                     {"4078000", "4078000", "4078100", "4078100", "4078000"}),
         true},
        {"lazo", parcela({"447000", "447100", "447000", "447100"}, {"4078000", "4078100", "4078100", "4078000"}), false},
        {"superficie de otra parcela", parcela(kX, kY, "4500"), true},
        {"coma decimal", parcela({"447000,5", "447100", "447100", "447000,5"}, kY), true},
        {"alineados", parcela({"447000", "447050", "447100"}, {"4078000", "4078050", "4078100"}), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Read with the same '.' as the validator, as otherwise the two readings could differ for
        // reasons that are not under test.
        auto vertices = verticesDe(c.f.MX, c.f.MY, '.');
        ASSERT_TRUE(vertices);
        const std::vector<Punto> antes = *vertices;
        // Starts at the opposite of the expected value, so a call that never sets it fails the
        // check instead of passing by luck.
        bool valida = !c.valida;
        const InformeValidacion leyendo = validaParcela(c.f, '.');
        // Hands over the vector itself and not a copy, so the call is free to change it while it
        // works; the checks below see what state it is left in.
        const InformeValidacion yaLeidos = validaParcela(c.f, '.', &*vertices, &valida);
        EXPECT_EQ(textoInforme(yaLeidos), textoInforme(leyendo));
        EXPECT_EQ(valida, c.valida);
        // Borrowed, and given back as they were (closed or not).
        ASSERT_EQ(vertices->size(), antes.size());
        // Compared exactly, with no tolerance, because the coordinates must come back as they were
        // and not merely close.
        for (std::size_t i = 0; i < antes.size(); ++i)
            EXPECT_TRUE(vertices->at(i).x == antes[i].x && vertices->at(i).y == antes[i].y) << i;
    }
    // Columns the reading does not match (a line left out, a bad number) are
    // read again by the validator, which says what is wrong.
    FormParcela malo = parcela({"447000", "44x100", "447100", "447000"}, kY);
    // Three vertices for four typed rows, as if the line with the bad number had been dropped by
    // the reader. Trusting them would validate a clean triangle and hide the mistake.
    std::vector<Punto> otros{{447000, 4078000}, {447100, 4078000}, {447100, 4078100}};
    EXPECT_EQ(textoInforme(validaParcela(malo, '.', &otros)), textoInforme(validaParcela(malo, '.')));
    // Equal reports would not be enough, since both could leave it out: the text that could not be
    // read has to be quoted.
    EXPECT_THAT(textoInforme(validaParcela(malo, '.', &otros)), HasSubstr("\"44x100\" no es un número"));
}

// Without a schema folder the report says the check was not made; a folder
// whose schemas cannot be loaded is a failure, never a pass.
TEST_F(Validacion, SinEsquemasNoSeDaPorComprobado) {
    const fs::path archivo = escribeParcela(parcela(), dir / "p.gml");
    // The folder exists but has no catalogue, which is a different case from a folder that is not
    // there.
    const fs::path vacia = dir / "vacia";
    fs::create_directories(vacia);
    ::setenv("GML_ESQUEMAS", vacia.c_str(), 1);
    // (the tests' program has no schemas beside it, nor an installed copy)
    InformeValidacion inf = validaArchivo(archivo.string());
    ::unsetenv("GML_ESQUEMAS");
    // The variable is already cleared at this point, before any check, so a failed ASSERT cannot
    // leave it set for the tests that follow.
    EXPECT_EQ(inf.esquema, EstadoEsquema::SinEsquemas);
    // An ASSERT because the two findings are then read by index.
    ASSERT_EQ(inf.hallazgos.size(), 2u) << todo(inf);
    EXPECT_EQ(inf.hallazgos[0].gravedad, Gravedad::Aviso);
    EXPECT_EQ(inf.hallazgos[0].mensaje, "La carpeta \"" + vacia.string() +
                                            "\" que nombra la variable GML_ESQUEMAS no tiene el catálogo de los "
                                            "esquemas (catalog.xml): se buscan en las demás carpetas.");
    EXPECT_EQ(inf.hallazgos[1].gravedad, Gravedad::Aviso);
    EXPECT_THAT(inf.hallazgos[1].mensaje, HasSubstr("No se ha comprobado con los esquemas"));
    // The quotation mark after the comma shows that the message goes on to name at least one more
    // folder after this one, and so that the search did not stop at the variable.
    EXPECT_THAT(inf.hallazgos[1].mensaje, HasSubstr("\"" + vacia.string() + "\", \""));
    EXPECT_THAT(inf.hallazgos[1].mensaje, HasSubstr("Reinstale el programa"));

    // A catalog, but a driver schema that imports what is not there.
    prueba::escribe(vacia / "catalog.xml",
                    "<?xml version=\"1.0\"?><catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\"/>");
    // The import points at a file that is never created, so the folder passes for a schema folder
    // and the failure comes when the schema is loaded.
    prueba::escribe(vacia / "cp4-wfs.xsd",
                    "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                    "<xs:import namespace=\"http://www.opengis.net/wfs/2.0\" schemaLocation=\"falta/wfs.xsd\"/>"
                    "</xs:schema>");
    // The folder is passed as an argument this time, so the variable plays no part.
    inf = validaArchivo(archivo.string(), vacia.string());
    // Not being able to check is a warning when there are no schemas and an error when the ones
    // found do not load; the two states are kept apart for that reason.
    EXPECT_EQ(inf.esquema, EstadoEsquema::Fallido);
    EXPECT_TRUE(inf.hayErrores()) << todo(inf);
    EXPECT_THAT(todo(inf), HasSubstr("No se pudo cargar el esquema cp4-wfs.xsd"));
}

// The batch tool: "validar" exits 1 on an error and 0 otherwise, one finding a
// line or JSON; "parcela" and "edificio" refuse to save a bad outline unless --forzar.
TEST_F(Validacion, HerramientaPorLotes) {
    // Quoted because it becomes part of a command line, where a space in the path would split it.
    const std::string cli = prueba::comillas(GML_CLI);
    // Put before the command, the assignment holds for that one process and does not touch the
    // environment of the tests. The final space separates it from the program's name.
    const std::string entorno = "GML_ESQUEMAS=" + prueba::comillas(kEsquemas) + " ";
    // Two files in one call, one of parcels and one of buildings: the summary is a single count
    // for both.
    auto r = prueba::ejecuta(entorno + cli + " validar " + prueba::comillas(kMuestras + "parcel/wfs_cp4_multi29_25830.gml") +
                             " " + prueba::comillas(kMuestras + "building/bu2_single_with_pool_25830.gml"));
    EXPECT_EQ(r.codigo, 0) << r.salida << r.error;
    EXPECT_THAT(r.salida, HasSubstr("0 errores y 0 avisos."));

    // One of the samples that repeat a gml:id, so the output has at least one finding to show as
    // JSON.
    r = prueba::ejecuta(entorno + cli + " validar --json " +
                        prueba::comillas(kMuestras + "parcel/userv3_single_local_25830.gml"));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_THAT(r.salida, HasSubstr("{\"gravedad\":\"error\",\"archivo\":\"userv3_single_local_25830.gml\""));
    EXPECT_THAT(r.salida, HasSubstr("\"esquema\":\"hecho\""));

    // The bad outlines of the table, through "parcela": exit 1 and no file; with --forzar, saved.
    struct Malo {
        // `coordenadas` is the content of the text file, a vertex per line with X and Y, and
        // `opciones` is added to the command as it is.
        const char* nombre;
        const char* coordenadas;
        const char* opciones;
        const char* mensaje;
        bool forzable;  // a file can still be written (an outline without area has no reference point)
    };
    // The bow tie cannot be forced because its two triangles, of 2500 m² each, run in opposite
    // directions and cancel out to zero; the two-point outline has no area either. The others
    // enclose an area, however misplaced, and --forzar does save them.
    const Malo malos[] = {
        {"lazo", "447000 4078000\n447100 4078100\n447000 4078100\n447100 4078000\n", "", "se corta a sí mismo", false},
        {"pico", "447000 4078000\n447000 4078100\n447050 4078100\n447050 4078150\n447050 4078100\n447100 4078100\n447100 4078000\n",
         "", "vuelve sobre sus pasos", true},
        {"dos puntos", "447000 4078000\n447100 4078100\n447000 4078000\n", "--sup 1", "vértices distintos", false},
        {"ejes cambiados", "4078000 447000\n4078000 447100\n4078100 447100\n4078100 447000\n", "", "intercambiadas", true},
        {"grados", "-3.70 40.41\n-3.69 40.41\n-3.69 40.42\n-3.70 40.42\n", "", "grados", true},
        {"prefijo", "30447000 4078000\n30447100 4078000\n30447100 4078100\n30447000 4078100\n", "", "número de huso", true},
        {"huso 27", "447000 4078000\n447100 4078000\n447100 4078100\n447000 4078100\n", "--huso 27", "El huso \"27\"",
         true},
    };
    for (const Malo& m : malos) {
        SCOPED_TRACE(m.nombre);
        prueba::escribe(dir / "c.txt", m.coordenadas);
        // The names are relative, so the program has to be run from `dir`, where c.txt was just
        // written.
        const std::string orden = cli + " parcela c.txt -o p.gml --ref R1 " + m.opciones;
        r = prueba::ejecuta(orden, dir);
        // Three things make a refusal: the exit code, the reason on the error output, and no file
        // left behind.
        EXPECT_EQ(r.codigo, 1) << r.error;
        EXPECT_THAT(r.error, HasSubstr(m.mensaje));
        EXPECT_THAT(r.error, HasSubstr("Error. No se guarda el archivo"));
        EXPECT_FALSE(fs::exists(dir / "p.gml"));
        // The very same command with one more option, so the change in the result can only be due
        // to it.
        r = prueba::ejecuta(orden + " --forzar", dir);
        EXPECT_EQ(r.codigo, m.forzable ? 0 : 1) << r.error;
        EXPECT_EQ(fs::exists(dir / "p.gml"), m.forzable);
        // The next row expects to find no file, so a forced one cannot stay. Removing a file that
        // is not there is not an error, which covers the rows that cannot be forced.
        fs::remove(dir / "p.gml");
    }
    // A building: a courtyard outside its house, and two houses that overlap.
    prueba::escribe(dir / "casa.txt", "447000 4078000\n447100 4078000\n447100 4078100\n447000 4078100\n");
    // Stands 100 m east of the house, so it is a hole outside its ring; the one below shares a 50
    // × 50 m corner with the house.
    prueba::escribe(dir / "fuera.txt", "447200 4078000\n447210 4078000\n447210 4078010\n447200 4078010\n");
    prueba::escribe(dir / "encima.txt", "447050 4078050\n447150 4078050\n447150 4078150\n447050 4078150\n");
    // The common part ends with the house and a space, and each turn adds its own ring after it:
    // the order of the options is the order of the rings, and an interior belongs to the exterior
    // before it.
    const std::string edif = cli + " edificio -o e.gml --ref 9620123VK0192B --fecha 01/03/2005 --inmuebles 1 "
                                   "--viviendas 1 --plantas 1 --sup-total 100 --exterior casa.txt ";
    for (const auto& [resto, mensaje] : {std::pair{"--interior fuera.txt", "no está dentro de su anillo exterior"},
                                         std::pair{"--exterior encima.txt", "se solapa con"}}) {
        // The command gives neither --forzar nor a schema folder: the form's own checks are what
        // must stop it.
        r = prueba::ejecuta(edif + resto, dir);
        EXPECT_EQ(r.codigo, 1) << r.error;
        EXPECT_THAT(r.error, HasSubstr(mensaje));
        EXPECT_FALSE(fs::exists(dir / "e.gml"));
    }
    // Files: mixed zones, repeated ids, no xlink declaration.
    for (const fs::path& f : {archivoCambiado("mezcla.gml", "EPSG/0/25830\">", "EPSG/0/25829\">"),
                              archivoCambiado("sin_xlink.gml", " xmlns:xlink=\"http://www.w3.org/1999/xlink\"", "")}) {
        // One run per file, so that each has to cause the exit code 1 by itself.
        r = prueba::ejecuta(entorno + cli + " validar " + prueba::comillas(f.string()));
        EXPECT_EQ(r.codigo, 1) << r.salida;
    }
    // The same repeated id seen through the library in the samples test, now in the plain text
    // that the tool prints.
    r = prueba::ejecuta(entorno + cli + " validar " + prueba::comillas(kMuestras + "parcel/userv3_multi4_25830.gml"));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_THAT(r.salida, HasSubstr("\"ES.LOCAL.CP.F-92235\" se repite 2 veces"));
}
