// Parcel files read back: the outline split into the columns, the reference
// kind, the zone, missing and empty elements, the cadastre's own files, and a
// file written, read and written again.
#include <gtest/gtest.h>

#include <filesystem>

#include "LineasPrueba.h"
#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "parcel/EscritorParcela.h"
#include "parcel/LectorParcela.h"
#include "xml/Documento.h"

using namespace gml;
namespace fs = std::filesystem;
using V = std::vector<std::string>;

namespace {

// The samples test compares this text and the next one literally with what the reader says, in
// this order: geometries first, then surfaces. A change of wording or order in the reader has to
// be made here too.
const std::string kVariasGeometrias = "¡Atención! GML con varias geometrias definidas. Sólo se cargará la primera.";
const std::string kVariasSuperficies = "¡Atención! GML con varias superficies definidas. Sólo se cargará la primera.";
const Dialogo kDialogo{"Archivos GML|*.gml", "gml"};

// Parses text held in memory; the last argument only takes the place of a file name, as no file is
// opened.
pugi::xml_document doc(const std::string& texto) {
    pugi::xml_document d;
    cargaDocumentoTexto(d, texto, "prueba.gml");
    return d;
}

// A parcel file cut down to what the reader looks at.
std::string parcela(const std::string& dentro) {
    // The prefixes are bound to made-up one-letter namespaces, so the cases built on this string
    // pass only while the reader goes by the element names and not by the real GML or INSPIRE
    // namespace addresses.
    return R"(<FeatureCollection xmlns:gml="g" xmlns:cp="c" xmlns:base="b"><member><cp:CadastralParcel>)" + dentro +
           "</cp:CadastralParcel></member></FeatureCollection>";
}

// A form filled in beforehand with recognisable values. A field that still holds "PREVIA", "99" or
// "29" after a reading was left alone, which a default form could not show. The columns MX and MY
// start empty.
FormParcela previo() {
    FormParcela f;
    f.ERefCatas = "PREVIA";
    f.RBRefCatas = false;
    f.ESup = "99";
    f.CBHuso = "29";
    return f;
}

}  // namespace

TEST(LectorParcela, ContornoEnColumnas) {
    struct Caso {
        const char* texto;
        V x, y;
    };
    // Numbers go alternately to the two columns: "1 2\n3 4\n" gives x = 1, 3 and y = 2, 4. Blanks
    // at the start or the end must not add an empty line to either column, and an empty list adds
    // nothing.
    const Caso casos[] = {
        {"447100.5 4078100.25 447200.5 4078100.25", {"447100.5", "447200.5"}, {"4078100.25", "4078100.25"}},
        {" 1 2 3 4", {"1", "3"}, {"2", "4"}},
        {"1 2 3 4 ", {"1", "3"}, {"2", "4"}},
        {"1  2 3 4", {"1", "3"}, {"2", "4"}},  // a run of blanks is one separator, as in any XML list
        {"", {}, {}},
        // one pair per line, as the cadastre also writes them
        {"1 2\n3 4\n", {"1", "3"}, {"2", "4"}},
        {"\n      1 2\r\n\t3 4\n    ", {"1", "3"}, {"2", "4"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // One column starts with a line and the other without, to show that partePosList appends
        // to each on its own and never clears. With " 1 2 3 4" x ends as previa, 1, 3 and y as 2,
        // 4, so a caller that wants only the new outline has to empty both columns first.
        Lineas x{"previa"}, y;
        partePosList(c.texto, x, y);
        V esperadaX{"previa"};
        esperadaX.insert(esperadaX.end(), c.x.begin(), c.x.end());
        EXPECT_EQ(x, esperadaX);
        EXPECT_EQ(y, c.y);
    }
}

TEST(LectorParcela, TipoDeReferenciaYHuso) {
    struct Caso {
        std::string dentro;
        bool catastral;
        std::string huso;
    };
    // Only the exact text ES.LOCAL.CP means a local reference: in lower case, with a blank after
    // it or empty, the namespace counts as cadastral. The zone is the last two digits of the code
    // in srsName, whatever form the name takes and with blanks around it ignored: 25830 gives 30
    // and 32628 gives 28.
    const Caso casos[] = {
        {"<base:namespace>ES.SDGC.CP</base:namespace><gml:Surface srsName='urn:ogc:def:crs:EPSG::25830'/>", true, "30"},
        {"<base:namespace>es.local.cp</base:namespace><gml:Surface srsName='x/EPSG/0/32628'/>", true, "28"},
        {"<base:namespace>ES.LOCAL.CP</base:namespace><gml:Surface srsName=' EPSG:25829 '/>", false, "29"},
        {"<namespace>ES.LOCAL.CP </namespace>", true, "29"},  // not exactly: cadastral; zone unchanged
        {"<namespace/>", true, "29"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dentro);
        FormParcela f = previo();
        ScriptedPrompts p;
        // The document is a temporary that is gone at the end of this statement, so the form has
        // to own whatever it took from it by the time the checks below look at it.
        leeParcela(doc(parcela(c.dentro)), f, p);
        EXPECT_EQ(f.RBRefCatas, c.catastral);
        EXPECT_EQ(f.CBHuso, c.huso);
        EXPECT_TRUE(p.registro.empty());
    }
}

TEST(LectorParcela, ElementosQueFaltanOVacios) {
    ScriptedPrompts p;
    // nothing to read: every field keeps its value
    FormParcela f = previo();
    // An absent element is not the same as an empty one: here the area stays "99", while the empty
    // areaValue of the next step replaces it with "".
    leeParcela(doc(parcela("")), f, p);
    EXPECT_EQ(f.ERefCatas, "PREVIA");
    EXPECT_FALSE(f.RBRefCatas);
    EXPECT_EQ(f.ESup, "99");
    EXPECT_EQ(f.CBHuso, "29");
    EXPECT_TRUE(f.MX.empty() && f.MY.empty());

    // present but empty (or only blanks): an empty text
    f = previo();
    // A text of blanks only counts as empty, and localId is accepted without its prefix. Each
    // element that is present overwrites the earlier value even when it has nothing to give.
    leeParcela(doc(parcela("<cp:areaValue>  </cp:areaValue><localId/><gml:posList></gml:posList>")), f, p);
    EXPECT_EQ(f.ERefCatas, "");
    EXPECT_EQ(f.ESup, "");
    EXPECT_TRUE(f.MX.empty() && f.MY.empty());

    // base:localId wins over localId, wherever each stands
    f = previo();
    // The name without prefix stands first here, so a search that took the first match in document
    // order would give SIN.
    leeParcela(doc(parcela("<localId>SIN</localId><base:localId>CON</base:localId>")), f, p);
    EXPECT_EQ(f.ERefCatas, "CON");
    EXPECT_TRUE(p.registro.empty());

    // a surface without srsName stops the reading, with nothing changed
    f = previo();
    // The area of 12 stands before the surface and the outline inside it. Both would already be in
    // the form if fields were filled as they were found, so srsName has to be settled before the
    // first assignment.
    EXPECT_THROW(leeParcela(doc(parcela("<cp:areaValue>12</cp:areaValue><gml:Surface><gml:posList>1 2 3 4</gml:posList>"
                                        "</gml:Surface>")),
                            f, p),
                 Error);
    EXPECT_EQ(f.ESup, "99");
    EXPECT_EQ(f.CBHuso, "29");
    EXPECT_TRUE(f.MX.empty());
}

TEST(LectorParcela, CancelarOArchivoRoto) {
    const fs::path dir = prueba::carpetaNueva("lector_roto");
    const fs::path roto = dir / "roto.gml";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the file is loaded. Both elements are left open, which makes the XML malformed.
    std::ofstream(roto) << "<FeatureCollection><member>";
    pugi::xml_document carga = doc("<previo/>");
    FormParcela f = previo();
    f.MX = {"1"};
    f.MY = {"2"};
    ScriptedPrompts p;
    // An answer without a value stands for the user cancelling the file dialog.
    p.archivos.push_back(std::nullopt);
    // Cancelling gives false rather than an exception, and neither the form nor the document
    // loaded earlier may change: the outline and the <previo> node are still there.
    EXPECT_FALSE(cargaGmlParcela(f, carga, p, kDialogo));
    EXPECT_EQ(f.MX, V{"1"});
    EXPECT_TRUE(buscaNodo("previo", carga));

    p.archivos.push_back(roto.string());
    // Once a file is chosen the outline is emptied, even if the file then fails to parse, while
    // the reference stays. Code that catches this error therefore holds a form with its old
    // reference and no vertices.
    EXPECT_THROW(cargaGmlParcela(f, carga, p, kDialogo), ErrorArchivo);
    EXPECT_TRUE(f.MX.empty() && f.MY.empty());
    EXPECT_EQ(f.ERefCatas, "PREVIA");
    fs::remove_all(dir);
}

// Every parcel file of the samples loads: the first parcel and its first ring.
TEST(LectorParcela, ArchivosDelCatastroYDeUsuarios) {
    struct Caso {
        const char* archivo;
        int avisos;  // 0, or 2: several parcels and several surfaces
        const char* ref;
        bool catastral;
        const char* sup;
        const char* huso;
        std::size_t vertices;  // of the first ring, closing one included
        const char* primeraX;
        const char* ultimaY;
    };
    // Coordinates and areas are compared as text, so the reader has to keep the digits as the file
    // has them: "396357.3510" does not become 396357.351. For the files with several parcels, the
    // values are those of the first one.
    const Caso casos[] = {
        {"wfs_cp4_single_8429105VK1882N_25830.gml", 0, "8429105VK1882N", true, "572", "30", 24, "418276.97",
         "4482669.14"},
        {"wfs_cp4_single_6362209CF9666S_25831.gml", 0, "6362209CF9666S", true, "1041.63", "31", 24, "396357.3510",
         "4566097.0940"},
        {"wfs_cp4_multi29_25830.gml", 2, "2041508TP7124S", true, "970", "30", 5, "271863.9", "4814037.88"},
        {"wfs_cp4_multi25_25830.gml", 2, "33049A07801373", true, "32", "30", 6, "308314.8", "4796733.15"},
        {"userv4_single_local_25830.gml", 0, "30030000559827", false, "1426", "30", 16, "668358.48", "4206693.58"},
        {"userv3_single_canarias_32628.gml", 0, "35017A00600162", true, "92086", "28", 331, "458314.180",
         "3104388.650"},
        {"userv3_single_local_25830.gml", 0, "03099A02200132_MOD", false, "2682", "30", 34, "672999.495",
         "4223754.835"},
        {"userv3_multi4_25830.gml", 2, "F-92235", false, "4220", "30", 23, "672999.495", "4223754.835"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        pugi::xml_document carga;
        // Starting from the filled form makes sure that the reference and the area checked below
        // come from the file.
        FormParcela f = previo();
        ScriptedPrompts p;
        p.archivos.push_back(std::string(GML_SHARED_DIR) + "/samples/parcel/" + c.archivo);
        ASSERT_TRUE(cargaGmlParcela(f, carga, p, kDialogo));
        // The number only chooses between no message and both of them, the one about geometries
        // first.
        EXPECT_EQ(p.mensajes(), (c.avisos ? V{kVariasGeometrias, kVariasSuperficies} : V{}));
        EXPECT_EQ(f.ERefCatas, c.ref);
        EXPECT_EQ(f.RBRefCatas, c.catastral);
        EXPECT_EQ(f.ESup, c.sup);
        EXPECT_EQ(f.CBHuso, c.huso);
        ASSERT_EQ(f.MX.size(), f.MY.size());
        EXPECT_EQ(f.MX.size(), c.vertices);
        // The first X and the last Y are the two ends of the position list, so a split that
        // slipped by one number would put the wrong value in one of them.
        EXPECT_EQ(f.MX.front(), c.primeraX);
        EXPECT_EQ(f.MY.back(), c.ultimaY);
        // Some samples break their list over several lines; a blank left inside a text would mean
        // a line break was not taken as a separator.
        for (const auto& t : f.MX) EXPECT_EQ(t.find_first_of(" \n\t"), std::string::npos) << t;
    }
}

// A file read and written again gives the same file; for the cadastre's own
// files this means their parcel survives the way through the editor.
TEST(LectorParcela, EscribirLeerEscribir) {
    const fs::path dir = prueba::carpetaNueva("ida_vuelta");
    const fs::path muestras = fs::path(GML_SHARED_DIR) / "samples" / "parcel";
    int n = 0;
    for (const char* origen : {"wfs_cp4_single_6362209CF9666S_25831.gml", "userv4_single_local_25830.gml",
                               "userv3_single_canarias_32628.gml"}) {
        SCOPED_TRACE(origen);
        const fs::path ida = dir / ("ida" + std::to_string(++n) + ".gml"), vuelta = dir / ("vuelta" + std::to_string(n) + ".gml");
        FormParcela f;
        pugi::xml_document carga;
        ScriptedPrompts p;
        // The answers are used up in this order: load the sample, save ida, load ida, save vuelta.
        // The calls below have to follow the same sequence, or a load would get the path meant for
        // a save.
        p.archivos = {(muestras / origen).string(), ida.string(), ida.string(), vuelta.string()};
        ASSERT_TRUE(cargaGmlParcela(f, carga, p, kDialogo));
        // A copy taken before writing, because creaGmlParcela receives the form itself and can
        // tidy it, for instance by closing a ring.
        const FormParcela leida = f;
        for (const fs::path& destino : {ida, vuelta}) {
            // Each pass loads the template afresh, so nothing written in the first can show up in
            // the second file.
            pugi::xml_document plantilla;
            cargaPlantilla(plantilla, "BASE_PARCELAS.XML", std::string(GML_SOURCE_DIR) + "/templates");
            ASSERT_TRUE(creaGmlParcela(f, plantilla, '.', p, kDialogo));
            // Only the first pass reads back. The form it reloads from ida is what the second pass
            // writes to vuelta.
            if (destino == ida) {
                ASSERT_TRUE(cargaGmlParcela(f, carga, p, kDialogo));
                EXPECT_EQ(f.MX, leida.MX);
                EXPECT_EQ(f.MY, leida.MY);
                EXPECT_EQ(f.ERefCatas, leida.ERefCatas);
                EXPECT_EQ(f.CBHuso, leida.CBHuso);
                EXPECT_EQ(f.RBRefCatas, leida.RBRefCatas);
            }
        }
        EXPECT_TRUE(p.avisos().empty() && p.inesperados.empty());
        // The checks above compare the first trip with the sample; this one shows that a second
        // trip changes nothing more, byte for byte.
        EXPECT_EQ(prueba::leeTodo(vuelta), prueba::leeTodo(ida));
    }
    fs::remove_all(dir);
}

// Every parcel of a file: a collection of the cadastre gives each of its
// parcels with reference, zone and outline; a hole comes with its parcel; a
// file of plain polygons gives them without reference.
TEST(LectorParcela, TodasLasParcelasDeUnArchivo) {
    pugi::xml_document d;
    cargaDocumento(d, std::string(GML_SHARED_DIR) + "/samples/parcel/wfs_cp4_multi25_25830.gml");
    // leeParcelas takes no prompts, so the several parcels of this file raise no message here,
    // while cargaGmlParcela warns twice about the same file and keeps only the first.
    const std::vector<FormParcela> ps = leeParcelas(d);
    ASSERT_EQ(ps.size(), 25u);
    for (const FormParcela& p : ps) {
        EXPECT_EQ(p.ERefCatas.size(), 14u) << p.ERefCatas;
        EXPECT_EQ(p.CBHuso, "30");
        // The smallest closed ring is a triangle with its first vertex repeated, which makes four.
        EXPECT_GE(p.MX.size(), 4u);
        EXPECT_EQ(p.MX.size(), p.MY.size());
    }

    const std::string conHueco = R"(<FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="c"><member><cp:CadastralParcel><localId>A</localId><cp:areaValue>3</cp:areaValue><gml:Surface srsName="http://www.opengis.net/def/crs/EPSG/0/25830"><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList>0 0 0 9 9 9 9 0 0 0</gml:posList></gml:LinearRing></gml:exterior><gml:interior><gml:LinearRing><gml:posList>1 1 2 1 2 2 1 1</gml:posList></gml:LinearRing></gml:interior></gml:PolygonPatch></gml:Surface></cp:CadastralParcel></member></FeatureCollection>)";
    const std::vector<FormParcela> h = leeParcelas(doc(conHueco));
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].ERefCatas, "A");
    EXPECT_EQ(h[0].ESup, "3");
    ASSERT_EQ(h[0].huecos.size(), 1u);
    // The inner list "1 1 2 1 2 2 1 1" makes four vertices, the closing one included. They belong
    // to the hole, apart from the five of the exterior.
    EXPECT_EQ(h[0].huecos[0].MX.size(), 4u);

    // The older GML 2 way of writing: a comma inside each pair and a blank between pairs, under
    // outerBoundaryIs. With no CadastralParcel in the file, each Polygon counts as a parcel.
    const std::string planos = R"(<ogr:FeatureCollection xmlns:ogr="o" xmlns:gml="http://www.opengis.net/gml"><gml:featureMember><ogr:a><gml:Polygon srsName="EPSG:25830"><gml:outerBoundaryIs><gml:LinearRing><gml:coordinates>0,0 0,1 1,1 0,0</gml:coordinates></gml:LinearRing></gml:outerBoundaryIs></gml:Polygon></ogr:a></gml:featureMember><gml:featureMember><ogr:a><gml:Polygon srsName="EPSG:25830"><gml:outerBoundaryIs><gml:LinearRing><gml:coordinates>5,5 5,6 6,6 5,5</gml:coordinates></gml:LinearRing></gml:outerBoundaryIs></gml:Polygon></ogr:a></gml:featureMember></ogr:FeatureCollection>)";
    const std::vector<FormParcela> g = leeParcelas(doc(planos));
    ASSERT_EQ(g.size(), 2u);
    // The second polygon is the one checked, since a reader that stopped at the first, or repeated
    // its data, could go unnoticed there.
    EXPECT_TRUE(g[1].ERefCatas.empty());
    EXPECT_EQ(g[1].MX.size(), 4u);
}
