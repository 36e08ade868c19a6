// The GML readers of both editors on the files other programs write: position
// lists and one position per vertex, heights, any prefix for GML, reference
// systems in every spelling and inherited, GDAL's polygons, holes and further
// buildings named in a message, files of the other kind refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "LineasPrueba.h"
#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "building/LeeEdificio.h"
#include "coords/Numeros.h"
#include "parcel/LectorParcela.h"
#include "preview/VistaMultiple.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"
#include "xml/PosList.h"

using namespace gml;
namespace fs = std::filesystem;
using V = std::vector<std::string>;

namespace {

// Shared by both file builders, parcela and edificio, so the namespace stays fixed while the
// prefix bound to it may change. That lets the case with prefix "g" differ from the others in
// spelling alone.
const char* kGml = "http://www.opengis.net/gml/3.2";

// A parcel in the cadastre's dialect, with `geometria` as its cp:geometry, the
// GML namespace bound to `prefijo`.
std::string parcela(const std::string& geometria, const std::string& prefijo = "gml") {
    // `geometria` is pasted in as it stands, so its elements must use the same prefix as
    // `prefijo`, or they would be left without a namespace. The area of 600 is the value the
    // parcel test later expects in ESup, in place of the "1" it puts there first.
    return "<FeatureCollection xmlns='http://www.opengis.net/wfs/2.0' xmlns:" + prefijo + "='" + kGml +
           "' xmlns:cp='http://inspire.ec.europa.eu/schemas/cp/4.0'><member><cp:CadastralParcel>"
           "<cp:areaValue>600</cp:areaValue><cp:geometry>" +
           geometria + "</cp:geometry></cp:CadastralParcel></member></FeatureCollection>";
}

std::string anillo(const std::string& posiciones, const std::string& p = "gml") {
    // `posiciones` is ready-made markup, not numbers, so one helper serves for a gml:posList and
    // for a run of gml:pos. Its prefix has to agree with `p`, since nothing here rewrites it.
    return "<" + p + ":LinearRing>" + posiciones + "</" + p + ":LinearRing>";
}

std::string superficie(const std::string& srs, const std::string& exterior, const std::string& interiores = "",
                       const std::string& p = "gml") {
    // `srs` is glued straight after the name Surface, so it must be empty or begin with a blank;
    // it may carry several attributes, as when srsDimension is added to kSrs. `interiores` must
    // bring its own gml:interior tags and follows the exterior in the same patch, which makes
    // those rings its holes.
    return "<" + p + ":MultiSurface><" + p + ":surfaceMember><" + p + ":Surface" + srs + "><" + p + ":patches><" +
           p + ":PolygonPatch><" + p + ":exterior>" + exterior + "</" + p + ":exterior>" + interiores + "</" + p +
           ":PolygonPatch></" + p + ":patches></" + p + ":Surface></" + p + ":surfaceMember></" + p +
           ":MultiSurface>";
}

const std::string kSrs = " srsName='urn:ogc:def:crs:EPSG::25830'";
const std::string kLista = "<gml:posList>1 2 3 4 5 6 1 2</gml:posList>";
// The columns kLista must give: values at even places go to x and those at odd places to y, so 1 2
// 3 4 5 6 1 2 becomes 1 3 5 1 and 2 4 6 2. The closing vertex is kept, hence four entries for a
// triangle.
const V kX{"1", "3", "5", "1"}, kY{"2", "4", "6", "2"};

// Each building gets the same content and differs in its localId alone: B1, B2 and so on. Finding
// B1 in the form afterwards is what shows that the first of several was loaded.
std::string edificio(const std::string& dentro, int cuantos = 1) {
    std::string miembros;
    for (int i = 0; i < cuantos; ++i)
        miembros += "<gml:featureMember><bu-ext2d:Building><base:localId>B" + std::to_string(i + 1) +
                    "</base:localId>" + dentro + "</bu-ext2d:Building></gml:featureMember>";
    return std::string("<gml:FeatureCollection xmlns:gml='") + kGml +
           "' xmlns:base='urn:x-inspire:specification:gmlas:BaseTypes:3.2' "
           "xmlns:bu-ext2d='http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0'>" +
           miembros + "</gml:FeatureCollection>";
}

pugi::xml_document documento(const std::string& texto) {
    pugi::xml_document d;
    cargaDocumentoTexto(d, texto, "prueba.gml");
    return d;
}

}  // namespace

// The parcel editor's reader: outline, zone and messages, or the refusal.
TEST(LectoresGml, EditorDeParcelas) {
    // Read into columns, this ring is x = 2 3 2 2 and y = 3 3 4 3, the values checked for each
    // hole at the end of the test. It has no vertex list in common with kLista, so a mix-up of
    // outline and hole would show.
    const std::string hueco = "<gml:interior>" + anillo("<gml:posList>2 3 3 3 2 4 2 3</gml:posList>") + "</gml:interior>";
    // The cases are filled by position, so the order of the fields matters. The last two have
    // defaults, and a case that expects holes must write nullptr for the error to reach the count.
    struct Caso {
        const char* nombre;
        std::string archivo;
        V x, y;
        const char* huso;
        V mensajes;
        const char* error = nullptr;  // part of the refusal's text
        std::size_t huecos = 0;       // holes loaded, each the ring 2 3, 3 3, 2 4, 2 3
    };
    // Most accepted spellings carry the same triangle, so they share kX and kY and a difference
    // points at the form of the file. With three dimensions, 1 2 9 3 4 9 5 6 9 1 2 9 is four
    // groups of three whose 9 is dropped. The zone expected is the end of the system's code: 25831
    // gives "31" and 32628 gives "28". In the case of two surfaces the second ring is all 8s and
    // 9s, so any of it in the result would be noticed.
    const Caso casos[] = {
        {"posList", parcela(superficie(kSrs, anillo(kLista))), kX, kY, "30", {}},
        {"altura dropped", parcela(superficie(kSrs, anillo("<gml:posList srsDimension='3'>1 2 9 3 4 9 5 6 9 1 2 9</gml:posList>"))),
         kX, kY, "30", {}},
        {"dimensión heredada",
         parcela(superficie(kSrs + " srsDimension='3'", anillo("<gml:posList>1 2 9 3 4 9 5 6 9 1 2 9</gml:posList>"))),
         kX, kY, "30", {}},
        {"un gml:pos por vértice",
         parcela(superficie(kSrs, anillo("<gml:pos>1 2</gml:pos><gml:pos>3 4</gml:pos><gml:pos srsDimension='3'>5 6 "
                                         "7</gml:pos><gml:pos>1 2</gml:pos>"))),
         kX, kY, "30", {}},
        {"otro prefijo para GML",
         parcela(superficie(kSrs, anillo("<g:posList>1 2 3 4 5 6 1 2</g:posList>", "g"), "", "g"), "g"), kX, kY,
         "30", {}},
        {"srsName con blancos", parcela(superficie(" srsName=' EPSG:25831 '", anillo(kLista))), kX, kY, "31", {}},
        {"srsName en la MultiSurface",
         parcela("<gml:MultiSurface srsName='http://www.opengis.net/def/crs/EPSG/0/32628'><gml:surfaceMember>"
                 "<gml:Surface><gml:patches><gml:PolygonPatch><gml:exterior>" +
                 anillo(kLista) + "</gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember>"
                                  "</gml:MultiSurface>"),
         kX, kY, "28", {}},
        {"epsg.xml#", parcela(superficie(" srsName='http://www.opengis.net/gml/srs/epsg.xml#25829'", anillo(kLista))),
         kX, kY, "29", {}},
        {"gml:Polygon de GDAL",
         parcela("<gml:Polygon srsName='EPSG:25830'><gml:exterior>" + anillo(kLista) + "</gml:exterior></gml:Polygon>"),
         kX, kY, "30", {}},
        {"GML 2", parcela("<gml:Polygon srsName='EPSG:25830'><gml:outerBoundaryIs><gml:LinearRing><gml:coordinates>1,2 "
                          "3,4,9 5,6 1,2</gml:coordinates></gml:LinearRing></gml:outerBoundaryIs></gml:Polygon>"),
         kX, kY, "30", {}},
        {"un hueco", parcela(superficie(kSrs, anillo(kLista), hueco)), kX, kY, "30", {}, nullptr, 1},
        {"dos huecos", parcela(superficie(kSrs, anillo(kLista), hueco + hueco)), kX, kY, "30", {}, nullptr, 2},
        {"dos superficies: la primera con su hueco",
         parcela("<gml:MultiSurface><gml:surfaceMember><gml:Surface" + kSrs +
                 "><gml:patches><gml:PolygonPatch><gml:exterior>" + anillo(kLista) + "</gml:exterior>" + hueco +
                 "</gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember><gml:surfaceMember><gml:Surface" +
                 kSrs + "><gml:patches><gml:PolygonPatch><gml:exterior>" +
                 anillo("<gml:posList>9 9 9 8 8 8 9 9</gml:posList>") +
                 "</gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember></gml:MultiSurface>"),
         kX, kY, "30", {"¡Atención! GML con varias superficies definidas. Sólo se cargará la primera."}, nullptr, 1},
        {"zonificación catastral",
         std::string("<FeatureCollection xmlns='http://www.opengis.net/wfs/2.0' xmlns:gml='") + kGml +
             "' xmlns:cp='http://inspire.ec.europa.eu/schemas/cp/4.0'><member><cp:CadastralZoning><cp:geometry>" +
             superficie(kSrs, anillo(kLista)) + "</cp:geometry></cp:CadastralZoning></member></FeatureCollection>",
         {}, {}, "", {}, "El archivo es una zonificación catastral (CadastralZoning), no una parcela"},
        {"partes de edificio",
         std::string("<gml:FeatureCollection xmlns:gml='") + kGml +
             "' xmlns:bu-ext2d='http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0'><gml:featureMember>"
             "<bu-ext2d:BuildingPart><bu-ext2d:geometry>" +
             superficie(kSrs, anillo(kLista)) + "</bu-ext2d:geometry></bu-ext2d:BuildingPart></gml:featureMember></gml:FeatureCollection>",
         {}, {}, "", {}, "El archivo es un conjunto de partes de edificio (BuildingPart), no una parcela"},
        {"EPSG 4083", parcela(superficie(" srsName='urn:ogc:def:crs:EPSG::4083'", anillo(kLista))), {}, {}, "", {},
         "EPSG 4083"},
        {"sistema desconocido", parcela(superficie(" srsName='ED50'", anillo(kLista))), {}, {}, "", {}, "\"ED50\""},
        {"dimensión 4", parcela(superficie(kSrs, anillo("<gml:posList srsDimension='4'>1 2 3 4</gml:posList>"))), {},
         {}, "", {}, "srsDimension=\"4\""},
        {"archivo de edificio", edificio(superficie(kSrs, anillo(kLista))), {}, {}, "", {},
         "es un GML de edificio: ábralo con \"Cargar GML\" en el editor de edificios"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The form starts with values no accepted case expects. After a good reading they must
        // have been replaced, not added to: a column 7 1 3 5 1 would fail. After a refusal they
        // must still be there.
        FormParcela f;
        f.ERefCatas = "PREVIA";
        f.ESup = "1";
        f.CBHuso = "27";
        f.MX = {"7"};
        f.MY = {"8"};
        ScriptedPrompts p;
        if (c.error) {
            try {
                leeParcela(documento(c.archivo), f, p);
                // Reached when the reader accepts a file it should refuse. It records the failure
                // without leaving the test, so the checks that nothing changed still run.
                ADD_FAILURE() << "sin error";
            } catch (const Error& e) {
                // A part of the text is enough, so the wording around it may change; the whole
                // message is printed when the part is missing.
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
            // nothing changed
            EXPECT_EQ(f.MX, V{"7"});
            EXPECT_EQ(f.CBHuso, "27");
            EXPECT_EQ(f.ESup, "1");
            // An empty record means the refusal came before any message or question was put to the
            // user.
            EXPECT_TRUE(p.registro.empty());
            continue;
        }
        leeParcela(documento(c.archivo), f, p);
        EXPECT_EQ(f.MX, c.x);
        EXPECT_EQ(f.MY, c.y);
        EXPECT_EQ(f.CBHuso, c.huso);
        EXPECT_EQ(f.ESup, "600");
        // The whole list is compared, so a case with no messages also fails if the reader shows
        // one it should not.
        EXPECT_EQ(p.mensajes(), c.mensajes);
        // The count is checked before the loop because the loop alone would pass with no holes at
        // all. Being an ASSERT, a wrong count ends the test, and the cases after it do not run.
        ASSERT_EQ(f.huecos.size(), c.huecos);
        for (const HuecoParcela& h : f.huecos) {
            // The brackets around the list keep the macro from splitting it at its commas; a list
            // of one value, as V{"7"} above, does without them.
            EXPECT_EQ(h.MX, (V{"2", "3", "2", "2"}));
            EXPECT_EQ(h.MY, (V{"3", "3", "4", "3"}));
        }
    }
}

// The building editor's reader: rings as constructions, the first of several
// buildings with a message, and the files it refuses without changing anything.
TEST(LectoresGml, EditorDeEdificios) {
    // The hole comes as gml:pos of three values with no srsDimension, so the reader has to tell
    // the height from the number of values. Its x column is then 2 3 2, which the last check of
    // the loop looks for.
    const std::string conHueco = superficie(kSrs, anillo(kLista),
                                            "<gml:interior>" + anillo("<gml:pos>2 3 0</gml:pos><gml:pos>3 3 0</gml:pos>"
                                                                      "<gml:pos>2 3 0</gml:pos>") +
                                                "</gml:interior>");
    struct Caso {
        const char* nombre;
        std::string archivo;
        // One letter per construction in the order of the list: "EI" asks for the outline first
        // and its hole second, and so checks count, kind and order together.
        std::string clases;  // E exterior, I interior
        const char* huso;
        V mensajes;
        const char* error = nullptr;
    };
    const std::string buscaSup = "No he podido encontrar la superficie total.";
    // The count of rings in the messages is that of the loaded building: with three buildings of
    // two rings each it stays at 2, not 6, and the warning that follows speaks of 3 buildings and
    // the 2 left out.
    const Caso casos[] = {
        {"exterior y hueco", edificio(conHueco), "EI", "30", {"He encontrado 2 recintos en el edificio."}},
        {"gml:Polygon", edificio("<gml:Polygon srsName='EPSG:25831'><gml:exterior>" + anillo(kLista) + "</gml:exterior></gml:Polygon>"),
         "E", "31", {"He encontrado 1 recintos en el edificio."}},
        {"tres edificios", edificio(conHueco, 3), "EI", "30",
         {"He encontrado 2 recintos en el edificio.",
          "¡Atención! El GML tiene 3 edificios y el editor solo puede representar uno: se ha cargado el primero; los "
          "otros 2 no se han cargado."}},
        {"EPSG 4326", edificio(superficie(" srsName='EPSG:4326'", anillo(kLista))), "", "", {}, "EPSG 4326"},
        {"archivo de parcela", parcela(superficie(kSrs, anillo(kLista))), "", "", {},
         "es un GML de parcela: ábralo con \"Cargar GML\" en el editor de parcelas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FormEdificio f;
        f.CBHuso = "27";
        // The list and the box of names begin with one earlier construction. A reading that added
        // to it would give "EEI" where "EI" is expected, and a refusal must leave both as they
        // were.
        Edificaciones lista{EdifProp{1, "previa", "Edificación", "Exterior", {"1"}, {"2"}}};
        ListaElementos lb{{"previa"}, 0};
        ScriptedPrompts p;
        if (c.error) {
            try {
                leeEdificio(documento(c.archivo), f, lista, lb, p);
                ADD_FAILURE() << "sin error";
            } catch (const Error& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
            EXPECT_EQ(lista.size(), 1u);
            EXPECT_EQ(lista[0].nombre, "previa");
            EXPECT_EQ(lb.entradas, V{"previa"});
            EXPECT_EQ(f.CBHuso, "27");
            EXPECT_TRUE(p.registro.empty());
            continue;
        }
        leeEdificio(documento(c.archivo), f, lista, lb, p);
        std::string clases;
        // Whatever is not exactly "Interior" counts as an exterior.
        for (const EdifProp& e : lista) clases += e.e_i == "Interior" ? 'I' : 'E';
        EXPECT_EQ(clases, c.clases);
        EXPECT_EQ(f.CBHuso, c.huso);
        EXPECT_EQ(f.ERefCatas, "B1");
        EXPECT_EQ(lista[0].coorx, kX);
        EXPECT_EQ(lista[0].coory, kY);
        const V m = p.mensajes();
        // The next line builds a range as long as the expected messages, so there must be at least
        // that many; otherwise it would run past the end.
        ASSERT_GE(m.size(), c.mensajes.size());
        // The first messages must match in text and order, while further ones after them are
        // allowed. The parcel test is stricter and compares the whole list.
        EXPECT_EQ(V(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(c.mensajes.size())), c.mensajes);
        if (c.clases.size() > 1) EXPECT_EQ(lista[1].coorx, (V{"2", "3", "2"}));
    }
}

// A polygon with a hole and heights, as GDAL writes it: the parcel editor takes
// its outline and its hole, and says the file holds no cadastral parcel.
TEST(LectoresGml, PoligonoEscritoPorGdal) {
    // The skip leaves the test at once, so without the program the test is neither passed nor
    // failed.
    if (!prueba::hayPrograma("ogr2ogr")) GTEST_SKIP() << "sin ogr2ogr";
    const fs::path dir = prueba::carpetaNueva("lectores_gdal");
    prueba::escribe(dir / "h.geojson", R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"ref": "H1"}, "geometry": {"type": "Polygon", "coordinates": [
 [[447000.25, 4078000, 5], [447030, 4078000, 5], [447030, 4078020, 5], [447000.25, 4078000, 5]],
 [[447010, 4078005, 5], [447015, 4078010, 5], [447020, 4078005, 5], [447010, 4078005, 5]]]}}]})");
    for (const char* formato : {"GML3", "GML2"}) {
        SCOPED_TRACE(formato);
        const fs::path salida = dir / (std::string(formato) + ".gml");
        // The output is named before the input, as ogr2ogr wants. -a_srs labels the result with
        // the system and does not reproject, so the coordinates of the GeoJSON can be expected
        // unchanged.
        const auto r = prueba::ejecuta("ogr2ogr -f GML -a_srs EPSG:25830 -dsco FORMAT=" + std::string(formato) + " " +
                                       prueba::comillas(salida.string()) + " " +
                                       prueba::comillas((dir / "h.geojson").string()));
        ASSERT_EQ(r.codigo, 0) << r.salida;
        pugi::xml_document d;
        cargaDocumento(d, salida.string());
        FormParcela f;
        ScriptedPrompts p;
        leeParcela(d, f, p);
        EXPECT_EQ(f.MX, (V{"447000.25", "447030", "447030", "447000.25"}));
        ASSERT_EQ(f.MY.size(), 4u);  // GDAL may write "4078000.0"
        // The numbers are compared, not their text, and the third vertex is the one at 4078020;
        // the other three lie at 4078000.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(MiStrToFloat(f.MY[i], '.'), (i == 2 ? 4078020.0 : 4078000.0)) << f.MY[i];
        EXPECT_EQ(f.CBHuso, "30");
        ASSERT_EQ(f.huecos.size(), 1u);
        EXPECT_EQ(f.huecos[0].MX, (V{"447010", "447015", "447020", "447010"}));
        EXPECT_EQ(p.mensajes(), V{std::string(avisoSoloPoligonos) + ": se ha cargado como parcela."});
    }
    // A failed ASSERT leaves the test before this line, and the folder with GDAL's files then
    // stays on disk.
    fs::remove_all(dir);
}

// Every spelling of the cadastre's systems, and the code named when refused.
TEST(LectoresGml, SistemasDeReferencia) {
    // Besides the URN, URL and short forms, these cover a version inside the URN (6.6), small
    // letters and blanks around the name, a tab among them. The code must come out bare in each.
    const std::pair<const char*, const char*> buenos[] = {
        {"urn:ogc:def:crs:EPSG::25830", "25830"},  {"urn:ogc:def:crs:EPSG:6.6:25829", "25829"},
        {"http://www.opengis.net/def/crs/EPSG/0/25831", "25831"}, {"EPSG:32628", "32628"},
        {"http://www.opengis.net/gml/srs/epsg.xml#25830", "25830"}, {" epsg:25830\t", "25830"},
    };
    for (const auto& [nombre, codigo] : buenos) EXPECT_EQ(codigoSrs(nombre), codigo) << nombre;
    // Two ways to fail: a well-written name whose system is not accepted (4083, 4326), and a name
    // that is malformed, be it a bare 25830 without EPSG or a prefix with no code after it.
    for (const char* malo : {"urn:ogc:def:crs:EPSG::4083", "EPSG:4326", "25830", "EPSG::"}) {
        SCOPED_TRACE(malo);
        EXPECT_THROW(codigoSrs(malo), ErrorArchivo);
    }
}

// A position list is looked at 64 bytes at a time: values of every length
// across those stretches, runs of every kind of blank, blanks or none at
// either end, in 2 and 3 dimensions, split as the plain reading of the list
// splits them.
TEST(LectoresGml, PosicionesEnTramosDe64Bytes) {
    // The fixed seed makes every run of the same build produce the same texts, so the round number
    // printed on a failure is enough to find its text again.
    std::mt19937 azar(17);
    const char blancos[] = {' ', '\t', '\r', '\n'};
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        std::string texto;
        // From 0 to 299, so empty texts occur too. The text may end somewhat longer, since the
        // last run is added whole.
        const std::size_t largo = azar() % 300;
        while (texto.size() < largo) {
            if (azar() % 3 == 0) {
                for (std::size_t k = 0, m = 1 + azar() % 4; k < m; ++k) texto += blancos[azar() % 4];
            } else {
                // About one run in five may reach 90 digits, longer than a whole stretch of 64
                // bytes; the rest have at most 12. Two runs of digits in a row join into a single
                // longer value.
                for (std::size_t k = 0, m = 1 + azar() % (azar() % 5 == 0 ? 90 : 12); k < m; ++k)
                    texto += static_cast<char>('0' + azar() % 10);
            }
        }
        const V valores = valoresPosList(texto);
        for (const int dimension : {2, 3}) {
            // X starts with an entry and Y empty, so the split must append to each column by
            // itself and not overwrite or assume equal lengths. The expected columns start the
            // same way.
            Lineas X{"previa"}, Y;
            V x{"previa"}, y;
            for (std::size_t i = 0; i < valores.size(); ++i) {
                // With five values a b c d e in two dimensions, x gets a c e and y gets b d. In
                // three dimensions the value at remainder 2, the height, goes to neither.
                if (i % dimension == 0) x.push_back(valores[i]);
                if (i % dimension == 1) y.push_back(valores[i]);
            }
            try {
                partePosiciones(texto, dimension, X, Y);
                // Passing without an error is right in two dimensions for any count, even an odd
                // one, but in three only when the count is a multiple of 3.
                EXPECT_TRUE(dimension == 2 || valores.size() % 3 == 0) << "vuelta " << vuelta;
            } catch (const ErrorArchivo&) {
                // The refusal is right only for three dimensions with values left over, such as 7.
                // The columns are not compared after it.
                EXPECT_TRUE(dimension == 3 && valores.size() % 3 != 0) << "vuelta " << vuelta;
                continue;
            }
            ASSERT_EQ(X, Lineas(x)) << "vuelta " << vuelta << ", dimensión " << dimension;
            ASSERT_EQ(Y, Lineas(y)) << "vuelta " << vuelta << ", dimensión " << dimension;
            if (dimension != 2) continue;
            // The vertices one by one, as the batch tool prints a plain list:
            // the same pairs, an odd last value with an empty y.
            V xs{"previa"}, ys;
            recorreVertices(texto, [&](std::string_view vx, std::string_view vy) {
                xs.emplace_back(vx);
                ys.emplace_back(vy);
            });
            // partePosiciones leaves y one shorter for an odd count, while recorreVertices gives
            // the last x an empty partner. For a b c d e the y expected here is b, d and an empty
            // text; it is added after the comparison above, which needs y without it.
            if (valores.size() % 2 == 1) y.emplace_back();
            ASSERT_EQ(xs, x) << "vuelta " << vuelta;
            ASSERT_EQ(ys, y) << "vuelta " << vuelta;
        }
    }
}

// The text of a ring's positions is viewed in the document only when they
// are one two-dimensional list of a single text; any other form is read into
// columns, and a wrong dimension is refused as the reading refuses it.
TEST(LectoresGml, ListaPlanaSoloDeUnaListaDeDosDimensiones) {
    struct Caso {
        const char* anillo;
        // No value means the positions cannot be viewed in place, which is not the same as an
        // empty text: an empty gml:posList is still a plain list.
        std::optional<std::string_view> texto;
    };
    // The odd "1 2 3" shows that values are not counted at this point. A CDATA section or a
    // comment in the middle leaves the list in more than one text node, so no single view can
    // cover it.
    const Caso casos[] = {
        {"<gml:posList>1 2 3 4</gml:posList>", "1 2 3 4"},
        {"<gml:posList srsDimension=\"2\">1 2 3</gml:posList>", "1 2 3"},
        {"<gml:posList/>", ""},
        {"<gml:posList srsDimension=\"3\">1 2 3</gml:posList>", std::nullopt},
        {"<gml:posList>1 2<![CDATA[ 3 4]]></gml:posList>", std::nullopt},
        {"<gml:posList>1 2<!-- c --> 3 4</gml:posList>", std::nullopt},
        {"<gml:pos>1 2</gml:pos><gml:pos>3 4</gml:pos>", std::nullopt},
        {"<gml:coordinates>1,2 3,4</gml:coordinates>", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.anillo);
        pugi::xml_document d;
        const std::string texto = std::string("<gml:LinearRing xmlns:gml=\"http://www.opengis.net/gml/3.2\">") +
                                  c.anillo + "</gml:LinearRing>";
        // pugixml's default parsing drops comments; the added flag keeps the comment as a node
        // between the two texts.
        ASSERT_TRUE(d.load_string(texto.c_str(), pugi::parse_default | pugi::parse_comments));
        EXPECT_EQ(listaPlana(d.document_element()), c.texto);
    }
    pugi::xml_document d;
    // The list itself has no srsDimension, so the 4 can come only from the element around it. An
    // inherited dimension that is not allowed must raise the error and not just give no value.
    ASSERT_TRUE(d.load_string("<a srsDimension=\"4\"><gml:posList xmlns:gml=\"g\">1 2</gml:posList></a>"));
    EXPECT_THROW(listaPlana(d.document_element()), ErrorArchivo);
}
