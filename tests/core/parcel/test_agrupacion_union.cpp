// One parcel from adjacent parcels: surfaces that share a side or overlap are
// joined into one polygon, as GDAL's union of the inputs; surfaces apart, or
// touching at a point, stay apart and the validator says the cadastre refuses
// them. Also which files the grouping takes and which members it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "coords/Lineas.h"
#include "coords/Numeros.h"
#include "parcel/Agrupacion.h"
#include "validacion/Validacion.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"
#include "xml/PosList.h"

using namespace gml;
namespace fs = std::filesystem;
using V = std::vector<std::string>;
using ::testing::HasSubstr;
using prueba::comillas;

namespace {

const std::string kMuestras = GML_SHARED_DIR "/samples/parcel/";
const std::string kPlantillas = GML_SOURCE_DIR "/templates";
using Anillo = std::vector<Punto>;

// The separator is left out only while the text is still empty, so (1, 2) and (3, 4) give "1 2 3
// 4" with no space at either end. A list of one point gives the two numbers of a gml:pos, which is
// how the reference point is written.
std::string lista(const Anillo& a) {
    std::string t;
    for (const Punto& p : a) t += (t.empty() ? "" : " ") + textoNumeroPunto(p.x) + " " + textoNumeroPunto(p.y);
    return t;
}

// A parcel file of the current format, one surface with its holes.
std::string parcela(const std::string& ref, const Anillo& exterior, const std::vector<Anillo>& huecos = {},
                    double area = 100) {
    // Stays empty for a parcel without holes, so the patch then holds its exterior alone.
    std::string interiores;
    for (const Anillo& h : huecos)
        interiores += "<gml:interior><gml:LinearRing><gml:posList srsDimension=\"2\">" + lista(h) +
                      "</gml:posList></gml:LinearRing></gml:interior>";
    // The reference goes into the text unescaped and is repeated in every gml:id, so it must be
    // plain XML text. The area is written as the caller gives it and is not worked out from the
    // rings; the default of 100 fits a 10 by 10 square. The exterior must have at least one
    // vertex, because the first one is also the reference point. That point therefore lies on the
    // boundary, so the inside point that esperaReferenciaDentro asks for cannot be this one
    // carried over as it is.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<FeatureCollection xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" xmlns=\"http://www.opengis.net/wfs/2.0\" "
           "timeStamp=\"2026-01-01T00:00:00\" numberMatched=\"1\" numberReturned=\"1\">\n<member>\n"
           "<cp:CadastralParcel gml:id=\"ES.LOCAL.CP." + ref + "\">\n<cp:areaValue uom=\"m2\">" +
           textoNumeroPunto(area) +
           "</cp:areaValue>\n<cp:beginLifespanVersion xsi:nil=\"true\" "
           "nilReason=\"http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated\"></cp:beginLifespanVersion>\n"
           "<cp:endLifespanVersion xsi:nil=\"true\" "
           "nilReason=\"http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated\"></cp:endLifespanVersion>\n"
           "<cp:geometry><gml:MultiSurface gml:id=\"Multisurface_ES.LOCAL.CP." + ref +
           "\" srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\"><gml:surfaceMember><gml:Surface "
           "gml:id=\"Surface_ES.LOCAL.CP." + ref +
           "\" srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\"><gml:patches><gml:PolygonPatch><gml:exterior>"
           "<gml:LinearRing><gml:posList srsDimension=\"2\">" + lista(exterior) +
           "</gml:posList></gml:LinearRing></gml:exterior>" + interiores +
           "</gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember></gml:MultiSurface></cp:geometry>\n"
           "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\"><localId>" + ref +
           "</localId><namespace>ES.LOCAL.CP</namespace></Identifier></cp:inspireId>\n<cp:label/>\n"
           "<cp:nationalCadastralReference/>\n<cp:referencePoint><gml:Point gml:id=\"ReferencePoint_ES.LOCAL.CP." +
           ref + "\" srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\"><gml:pos>" + lista({exterior.front()}) +
           "</gml:pos></gml:Point></cp:referencePoint>\n</cp:CadastralParcel>\n</member>\n</FeatureCollection>\n";
}

// A rectangle near a real place of zone 30, clockwise and closed.
constexpr double kX = 447000, kY = 4078000;
// The order is up the left side, along the top, down the right side and back, which is clockwise
// only when x0 < x1 and y0 < y1. The first vertex is repeated at the end, because areaConSigno and
// normal expect a closed ring.
Anillo rectangulo(double x0, double y0, double x1, double y1) {
    return {{kX + x0, kY + y0}, {kX + x0, kY + y1}, {kX + x1, kY + y1}, {kX + x1, kY + y0}, {kX + x0, kY + y0}};
}

// The vertices of a ring in the text of a position list.
Anillo anilloDe(pugi::xml_node borde) {
    // The coordinates arrive as two parallel lists of text and are turned into numbers with a
    // point as the decimal sign, so Y must be as long as X.
    Lineas X, Y;
    leePosiciones(borde, X, Y);
    Anillo a;
    for (std::size_t i = 0; i < X.size(); ++i) a.push_back({MiStrToFloat(X[i], '.'), MiStrToFloat(Y[i], '.')});
    return a;
}

// Shoelace sum over consecutive vertices: negative for a clockwise ring, positive for a
// counterclockwise one. The ring must repeat its first vertex, or the closing side is left out.
// For (0,0) (0,1) (2,1) (2,0) (0,0) the terms are 0, -2, -2 and 0, so the result is -2. With UTM
// coordinates each product is near 1.8e12, where doubles are about 0.00024 apart, so vertices with
// decimals can put the area off in its fourth decimal.
double areaConSigno(const Anillo& p) {
    double s = 0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) s += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
    return s / 2;
}

// A closed ring as a list of its vertices from its lowest-leftmost one, for
// comparing rings that start at different vertices.
std::vector<std::pair<double, double>> normal(const Anillo& a) {
    // The closing vertex is dropped before rotating, since otherwise it would stay as a duplicate
    // in the middle of the list. Pairs compare by x and then by y. The direction of travel is
    // kept, so two rings compare equal only if both turn the same way.
    std::vector<std::pair<double, double>> v;
    for (std::size_t i = 0; i + 1 < a.size(); ++i) v.push_back({a[i].x, a[i].y});
    std::rotate(v.begin(), std::min_element(v.begin(), v.end()), v.end());
    return v;
}

// The rings of GDAL's union of every parcel of `archivos` (copied first into
// one GeoPackage in `dir`).
std::vector<Anillo> unionDeGdal(const std::vector<std::string>& archivos, const fs::path& dir) {
    // The database is removed first because the files are appended to it. A test that calls this
    // twice with the same folder would otherwise get the union of both groups of parcels.
    const std::string todas = (dir / "todas.gpkg").string();
    fs::remove(todas);
    for (const std::string& a : archivos) {
        // The prefix keeps the copy apart from its source, which may already be in this same
        // folder, as a.gml and b.gml are; without it the file would be copied onto itself.
        const fs::path copia = dir / ("gdal_" + fs::path(a).filename().string());
        fs::copy_file(a, copia, fs::copy_options::overwrite_existing);  // GDAL works beside a copy
        // Every file goes into the one layer p, which the query below reads, so ST_Union works as
        // an aggregate over all the parcels and returns a single geometry.
        const prueba::Resultado r =
            prueba::ejecutaJuntos("ogr2ogr -append -f GPKG " + comillas(todas) + " " + comillas(copia.string()) +
                                  " -oo WRITE_GFS=NO --config GML_DOWNLOAD_WFS_SCHEMA NO -nln p CadastralParcel");
        EXPECT_EQ(r.codigo, 0) << r.salida;
    }
    const prueba::Resultado r = prueba::ejecutaJuntos("ogrinfo -ro -q " + comillas(todas) +
                                                      " -dialect SQLite -sql \"SELECT ST_Union(geometry) AS g FROM p\"");
    EXPECT_EQ(r.codigo, 0) << r.salida;
    const auto inicio = r.salida.find("POLYGON ((");
    EXPECT_NE(inicio, std::string::npos) << r.salida;
    std::vector<Anillo> anillos;
    if (inicio == std::string::npos) return anillos;
    // Starts at the second parenthesis of "POLYGON ((" and ends with the first of the two closing
    // ones, so each ring keeps its own pair. For "POLYGON ((1 2,3 4))" the start is 0 and "))" is
    // at 17, so 9 characters are taken from position 9: "(1 2,3 4)".
    std::string t = r.salida.substr(inicio + 9, r.salida.find("))", inicio) - inicio - 8);
    std::istringstream s(t);
    for (std::string parte; std::getline(s, parte, ')');) {
        // Splitting at ")" leaves pieces such as "(1 2,3 4" and, for a hole, ",(5 6,7 8". Reading
        // from after the parenthesis drops the comma between rings, and a piece without a
        // parenthesis holds no ring.
        const auto a = parte.find('(');
        if (a == std::string::npos) continue;
        Anillo anillo;
        std::istringstream ps(parte.substr(a + 1));
        for (std::string par; std::getline(ps, par, ',');) {
            std::istringstream xy(par);
            Punto p;
            xy >> p.x >> p.y;
            anillo.push_back(p);
        }
        anillos.push_back(anillo);
    }
    return anillos;
}

// Each test writes its input files into a folder of its own, queues the answers for the prompts,
// runs the grouping and reads the result back from salida.gml. The checks therefore look at what
// was saved to disk, not at the documents the grouping works on.
class AgruparUnion : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    // XMLCarga and XMLMultiple are handed to the grouping and shared by all the groupings of one
    // test. The document salida holds the last file written and is what poligonos and referencia
    // read.
    pugi::xml_document XMLCarga, XMLMultiple, salida;
    fs::path dir;

    void SetUp() override {
        dir = prueba::carpetaNueva("agrupar_union");
        cargaPlantilla(XMLMultiple, plantillaMultiple, kPlantillas);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string escribe(const std::string& nombre, const std::string& texto) {
        prueba::escribe(dir / nombre, texto);
        return (dir / nombre).string();
    }
    // Groups the files as one parcel "R-1"; whether a file was written.
    bool unaParcela(const V& archivos) {
        // The queued true chooses the single parcel, where coleccion queues false. Both queues
        // must be filled before agrupaGML runs, since it asks its questions through prompts. The
        // last member of Agrupacion supplies the identifier of the new parcel.
        prompts.respuestas.push_back(true);
        prompts.archivos.push_back((dir / "salida.gml").string());
        Agrupacion a{archivos, XMLCarga, XMLMultiple, kPlantillas, {"Archivos GML|*.gml", "gml"},
                     [] { return std::optional<std::string>("R-1"); }};
        const bool escrito = agrupaGML(a, prompts);
        // The document is reloaded only when a file was written. After a refusal it still holds
        // the result of the grouping before, so the return value has to be checked before reading
        // it.
        if (escrito) cargaDocumento(salida, (dir / "salida.gml").string());
        return escrito;
    }
    bool coleccion(const V& archivos) {
        prompts.respuestas.push_back(false);
        prompts.archivos.push_back((dir / "salida.gml").string());
        // Same set-up as unaParcela, but with no function to supply an identifier, because the
        // members keep their own in a collection.
        Agrupacion a{archivos, XMLCarga, XMLMultiple, kPlantillas, {"Archivos GML|*.gml", "gml"}, {}};
        const bool escrito = agrupaGML(a, prompts);
        if (escrito) cargaDocumento(salida, (dir / "salida.gml").string());
        return escrito;
    }
    std::vector<PoligonoGml> poligonos() { return poligonosDe(salida); }
    std::string informe() const {
        std::string t;
        for (const InformeValidacion& i : prompts.informes) t += textoInforme(i);
        return t;
    }
    Punto referencia() {
        // Reading with at() makes a position with fewer than two values throw and fail the test,
        // instead of reading past the end.
        const auto v = valoresPosList(textoNodo(buscaNodo("gml:pos", salida)));
        return {MiStrToFloat(v.at(0), '.'), MiStrToFloat(v.at(1), '.')};
    }
    // The parcel written, as the validator reads it: the reference point lies inside it.
    void esperaReferenciaDentro() {
        const Punto r = referencia();
        Anillo dentro;
        for (const PoligonoGml& p : poligonos()) {
            const Anillo e = anilloDe(p.exterior);
            bool en = false;
            // Even-odd rule: a ray runs from the point towards greater x and each side it crosses
            // flips the result. For a square from 0 to 10 and the point (5, 5), the side at x = 10
            // flips it and the side at x = 0 does not, so the point is inside. The strict
            // comparison on both ends counts a vertex shared by two sides once and skips
            // horizontal sides, which also keeps the divisor from being zero. The repeated closing
            // vertex makes a side of no length, skipped in the same way.
            for (std::size_t i = 0, j = e.size() - 1; i < e.size(); j = i++)
                if ((e[i].y > r.y) != (e[j].y > r.y) &&
                    r.x < (e[j].x - e[i].x) * (r.y - e[i].y) / (e[j].y - e[i].y) + e[i].x)
                    en = !en;
            // Holes go on flipping the same flag: a point inside a hole crosses its ring an odd
            // number of times and so ends up outside.
            for (pugi::xml_node h : p.interiores) {
                const Anillo a = anilloDe(h);
                for (std::size_t i = 0, j = a.size() - 1; i < a.size(); j = i++)
                    if ((a[i].y > r.y) != (a[j].y > r.y) &&
                        r.x < (a[j].x - a[i].x) * (r.y - a[i].y) / (a[j].y - a[i].y) + a[i].x)
                        en = !en;
            }
            // With several surfaces it is enough that one of them holds the point.
            if (en) return;
        }
        ADD_FAILURE() << "el punto de referencia " << r.x << " " << r.y << " no está dentro de la parcela";
    }
    void esperaValido() {
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the complaints of the schema.
        EXPECT_EQ(prueba::quejasEsquema("cp4-wfs.xsd", {dir / "salida.gml"}), V{});
    }
};

// One member of a cadastral file, alone in a file of its own.
std::string soloMiembro(const std::string& archivo, const std::string& id) {
    pugi::xml_document d;
    cargaDocumento(d, archivo);
    pugi::xml_node raiz = d.document_element();
    // The members to drop are gathered first and removed afterwards, because removing a node while
    // walking the children would break the iteration. A member whose first child does not carry
    // the wanted gml:id is dropped, so an identifier that is not in the file leaves no members at
    // all.
    std::vector<pugi::xml_node> otros;
    for (pugi::xml_node m : raiz.children("member"))
        if (std::string(m.first_child().attribute("gml:id").value()) != id) otros.push_back(m);
    for (pugi::xml_node m : otros) raiz.remove_child(m);
    // The counts of the collection have to agree with the single member that is left.
    raiz.attribute("numberMatched").set_value("1");
    raiz.attribute("numberReturned").set_value("1");
    return textoDocumento(d);
}

}  // namespace

// Neighbours of the cadastre's own files that share a side (48.5 m in a WFS
// download, 19.8 m in an ATOM one): one surface, GDAL's union of the two (the
// same vertices, none left inside the shared side), clockwise; the area is
// that of the result; the file validates.
TEST_F(AgruparUnion, VecinasRealesSonLaUnionDeGdal) {
    const std::string m29 = kMuestras + "wfs_cp4_multi29_25830.gml";
    const std::string atom = GML_SHARED_DIR "/realdata/interop2/gml/atom_cp4_adjacent_";
    // The first pair comes from one download, so each parcel is cut out into its own file; the
    // second pair is already one parcel per file and is read where it stands.
    const std::vector<std::vector<std::string>> pares = {
        {escribe("a.gml", soloMiembro(m29, "ES.SDGC.CP.2041506TP7124S")),
         escribe("b.gml", soloMiembro(m29, "ES.SDGC.CP.2041508TP7124S"))},
        {atom + "6555501UL7465N_25830.gml", atom + "6555502UL7465N_25830.gml"},
    };
    for (const auto& archivos : pares) {
        SCOPED_TRACE(archivos[0]);
        prompts.limpia();
        const std::vector<Anillo> gdal = unionDeGdal(archivos, dir);
        // One ring means that GDAL joined the two parcels without leaving a hole, which makes
        // gdal[0] the exterior compared below.
        ASSERT_EQ(gdal.size(), 1u);
        ASSERT_TRUE(unaParcela(archivos));
        EXPECT_TRUE(prompts.inesperados.empty());
        EXPECT_EQ(informe().find("Error"), std::string::npos) << informe();
        const std::vector<PoligonoGml> p = poligonos();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_TRUE(p[0].interiores.empty());
        const Anillo nuestro = anilloDe(p[0].exterior);
        EXPECT_LT(areaConSigno(nuestro), 0) << "el exterior va en el sentido de las agujas del reloj";
        Anillo suyo = gdal[0];
        // Turned to clockwise when needed, because normal evens out the starting vertex but not
        // the direction.
        if (areaConSigno(suyo) > 0) std::reverse(suyo.begin(), suyo.end());
        // Compared without tolerance: a vertex moved, lost or left over inside the shared side
        // makes the lists differ.
        EXPECT_EQ(normal(nuestro), normal(suyo));
        // The area of the result, with four decimals as "Cal. Área" writes it.
        const std::string area = textoNodo(buscaNodo("cp:areaValue", salida));
        // The margin covers the rounding to four decimals, up to 0.00005, plus the error of the
        // shoelace sum at coordinates of this size.
        EXPECT_NEAR(MiStrToFloat(area, '.'), std::fabs(areaConSigno(nuestro)), 1.5e-4);
        // The difference counts the point itself, so "123.4567" gives 8 - 3 = 5, the most that
        // four decimals allow.
        EXPECT_LE(area.size() - area.find('.'), 5u) << area;
        esperaReferenciaDentro();
        esperaValido();
    }
}

// The cases of the union, on small parcels near a real place: what stays
// apart, what is joined, and what the report says.
TEST_F(AgruparUnion, CasosDeLaUnion) {
    struct Caso {
        const char* nombre;
        std::vector<std::vector<Anillo>> parcelas;  // each: exterior, then holes
        std::size_t superficies;                    // written
        std::size_t huecos;                         // of the first surface
        std::string area;
        const char* enInforme;                      // a finding the report must hold ("" none)
        bool recintos;                              // the "several pieces" error
    };
    // The expected areas follow from the rectangles. The L is 10 x 2 plus 2 x 8 = 36. The four
    // around a hole are 300 + 300 + 100 + 100 = 800, with the 10 x 10 middle left out. The overlap
    // is a strip of 1 x 10, counted once: 200 - 10 = 190. The parcel with its own hole gives 100 -
    // 4 + 100 = 196, and the hole must survive the union. A gap of 5 mm is not closed: 100 + 99.95
    // = 199.95 in two surfaces.
    const Caso casos[] = {
        {"un punto en común", {{rectangulo(0, 0, 10, 10)}, {rectangulo(10, 10, 20, 20)}}, 2, 0, "200", "", true},
        {"5 mm de separación", {{rectangulo(0, 0, 10, 10)}, {rectangulo(10.005, 0, 20, 10)}}, 2, 0, "199.95", "", true},
        {"en L", {{rectangulo(0, 0, 10, 2)}, {rectangulo(0, 2, 2, 10)}}, 1, 0, "36", "", false},
        {"rodean un hueco",
         {{rectangulo(0, 0, 30, 10)}, {rectangulo(0, 20, 30, 30)}, {rectangulo(0, 10, 10, 20)}, {rectangulo(20, 10, 30, 20)}},
         1, 1, "800", "", false},
        {"se solapan", {{rectangulo(0, 0, 10, 10)}, {rectangulo(9, 0, 19, 10)}}, 1, 0, "190",
         "se solapan en 10 m²", false},
        {"con su hueco", {{rectangulo(0, 0, 10, 10), rectangulo(2, 2, 4, 4)}, {rectangulo(10, 0, 20, 10)}}, 1, 1, "196",
         "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        prompts.limpia();
        // The cases with several pieces carry an error in their report, and their file still has
        // to be saved so that its surfaces can be counted.
        prompts.siempreGuardarConErrores = true;
        V archivos;
        double suma = 0;
        for (std::size_t i = 0; i < c.parcelas.size(); ++i) {
            const auto& anillos = c.parcelas[i];
            double area = std::fabs(areaConSigno(anillos[0]));
            std::vector<Anillo> huecos(anillos.begin() + 1, anillos.end());
            for (Anillo& h : huecos) {
                // rectangulo gives clockwise rings, and a hole has to run against its exterior, so
                // it is turned before it is written.
                std::reverse(h.begin(), h.end());
                area -= std::fabs(areaConSigno(h));
            }
            suma += area;
            // The declared area is net of holes. It is rounded to two decimals so that the noise
            // of the shoelace sum does not reach the file: the rectangle from 10.005 to 20 is
            // declared as 99.95.
            archivos.push_back(escribe("p" + std::to_string(i) + ".gml",
                                       parcela("P" + std::to_string(i), anillos[0], huecos, std::round(area * 100) / 100)));
        }
        ASSERT_TRUE(unaParcela(archivos));
        const std::vector<PoligonoGml> p = poligonos();
        ASSERT_EQ(p.size(), c.superficies);
        EXPECT_EQ(p[0].interiores.size(), c.huecos);
        for (const PoligonoGml& q : p) {
            EXPECT_LT(areaConSigno(anilloDe(q.exterior)), 0);
            for (pugi::xml_node h : q.interiores) EXPECT_GT(areaConSigno(anilloDe(h)), 0);
        }
        EXPECT_EQ(textoNodo(buscaNodo("cp:areaValue", salida)), c.area);
        const std::string inf = informe();
        if (*c.enInforme) EXPECT_THAT(inf, HasSubstr(c.enInforme));
        // Checked both ways: the error must be there when the pieces stay apart and must be absent
        // when they are joined.
        EXPECT_EQ(inf.find("Existe una parcela con varios recintos") != std::string::npos, c.recintos) << inf;
        // The error reaches the user once, in the report.
        EXPECT_TRUE(prompts.mensajes().empty());
        esperaReferenciaDentro();
        esperaValido();
    }
}

// The grouping takes CP 4.0 parcels of a gml:FeatureCollection (each
// gml:featureMember written as a member) and refuses the old format, naming
// the conversion; members with text that is not UTF-8 or a local identifier
// with characters the cadastre does not take stop it, naming the file.
TEST_F(AgruparUnion, QueArchivosYMiembrosToma) {
    std::string wfs = soloMiembro(kMuestras + "wfs_cp4_multi29_25830.gml", "ES.SDGC.CP.2041506TP7124S");
    std::string gmlfc = wfs;
    // Replaces every occurrence and goes on searching after the inserted text, so a replacement
    // that contains the searched text is not matched again and the loop ends.
    auto cambia = [](std::string& t, const std::string& de, const std::string& a) {
        for (auto p = t.find(de); p != std::string::npos; p = t.find(de, p + a.size())) t.replace(p, de.size(), a);
    };
    const auto raiz = gmlfc.find("<FeatureCollection");
    // The whole opening tag is replaced, up to and including its ">", so the old default namespace
    // and the member counts go with it. The new tag declares the prefixes that the members use.
    gmlfc.replace(raiz, gmlfc.find('>', raiz) - raiz + 1,
                  "<gml:FeatureCollection gml:id=\"coleccion\" xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                  "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\">");
    cambia(gmlfc, "</FeatureCollection>", "</gml:FeatureCollection>");
    cambia(gmlfc, "<member>", "<gml:featureMember>");
    cambia(gmlfc, "</member>", "</gml:featureMember>");
    const std::string fm = escribe("fm.gml", gmlfc);
    const std::string otra = escribe(
        "otra.gml", soloMiembro(kMuestras + "wfs_cp4_multi29_25830.gml", "ES.SDGC.CP.2041508TP7124S"));

    // validar checks such files against the schemas too: this one and a user's real one.
    const std::string real = GML_SHARED_DIR "/realdata/interop2/gml/user_cp4_gmlfc_FR-34400_25830.gml";
    // Hecho shows that the schema check was really carried out; without it, a report free of
    // errors could just mean that nothing had been compared.
    for (const std::string& f : {fm, real}) {
        const InformeValidacion v = validaArchivo(f, GML_ESQUEMAS_DIR);
        EXPECT_EQ(v.esquema, EstadoEsquema::Hecho) << textoInforme(v);
        EXPECT_THAT(v.notaEsquema, HasSubstr("cp4-gml.xsd"));
        EXPECT_FALSE(v.hayErrores()) << textoInforme(v);
    }
    ASSERT_TRUE(coleccion({real, otra}));
    EXPECT_EQ(CuentaOcurrencias("member", salida), 2);
    esperaValido();

    ASSERT_TRUE(coleccion({fm, otra}));
    EXPECT_EQ(CuentaOcurrencias("member", salida), 2);
    // The member count alone would not show an old wrapper left in the output, so the absence of
    // gml:featureMember is checked too.
    EXPECT_EQ(CuentaOcurrencias("gml:featureMember", salida), 0);
    esperaValido();
    // These are the two neighbours of the first real pair, now with one of them in the other kind
    // of collection, so they must again give a single surface.
    ASSERT_TRUE(unaParcela({fm, otra}));
    EXPECT_EQ(poligonos().size(), 1u);
    esperaValido();

    struct Malo {
        const char* nombre;
        std::string texto;
        const char* mensaje;
    };
    std::string latin = wfs, localId = wfs;
    // The byte F1 opens a sequence of several bytes in UTF-8, but here "<" follows it, so the text
    // is not valid.
    cambia(latin, "<cp:label>2041506TP7124S</cp:label>", "<cp:label>Camino \xF1</cp:label>");
    // Makes sure that the label was found and replaced; otherwise the case would be run on the
    // good file.
    ASSERT_NE(latin, wfs);
    cambia(localId, "<localId>2041506TP7124S</localId>", "<localId>2041506 TP/7124S</localId>");
    const Malo malos[] = {
        {"CP 3.0", prueba::leeTodo(kMuestras + "userv3_single_local_25830.gml"),
         "en el formato antiguo (CP 3.0), que la agrupación no toma: conviértalo antes al formato actual (CP 4.0)"},
        {"UTF-8", latin, "tiene texto que no es UTF-8 válido"},
        {"localId", localId, "el identificador local (localId) \"2041506 TP/7124S\" tiene caracteres no admitidos"},
    };
    // Each bad file is tried in both modes, after a good one, and must stop the whole grouping
    // with a single message that names it.
    for (const Malo& m : malos)
        for (bool unica : {true, false}) {
            SCOPED_TRACE(std::string(m.nombre) + (unica ? " una" : " colección"));
            prompts.limpia();
            const std::string malo = escribe("malo.gml", m.texto);
            EXPECT_FALSE(unica ? unaParcela({otra, malo}) : coleccion({otra, malo}));
            ASSERT_EQ(prompts.mensajes().size(), 1u);
            EXPECT_THAT(prompts.mensajes()[0], HasSubstr(m.mensaje));
            EXPECT_THAT(prompts.mensajes()[0], HasSubstr("malo.gml"));
            // A grouping that stops early may leave queued answers unused, and the next one must
            // not pick them up.
            prompts.archivos.clear();
            prompts.respuestas.clear();
        }
}

// The batch tool: two neighbours are one parcel and are saved; two parcels
// that touch at a point are refused with the cadastre's words, said once,
// and saved with --forzar.
TEST_F(AgruparUnion, OrdenAgruparUneOPideForzar) {
    // A and B share the side at x = 20 - 10 = 10, ten metres long. B and C have only the corner
    // (20, 10) in common, so they cannot become one surface.
    const std::string a = escribe("a.gml", parcela("A", rectangulo(0, 0, 10, 10)));
    const std::string b = escribe("b.gml", parcela("B", rectangulo(10, 0, 20, 10)));
    const std::string c = escribe("c.gml", parcela("C", rectangulo(20, 10, 30, 20)));
    // Ends in a space so that the files, or --forzar before them, can be added directly.
    const std::string cli = comillas(GML_CLI) + " agrupar -o " + comillas((dir / "u.gml").string()) + " --unica R-1 ";
    prueba::Resultado r = prueba::ejecutaJuntos(cli + comillas(a) + " " + comillas(b));
    EXPECT_EQ(r.codigo, 0) << r.salida;
    cargaDocumento(salida, (dir / "u.gml").string());
    EXPECT_EQ(poligonos().size(), 1u);
    EXPECT_EQ(textoNodo(buscaNodo("cp:areaValue", salida)), "200");

    // The file of the first run is removed so that finding none after the refusal proves that the
    // refused run wrote nothing.
    fs::remove(dir / "u.gml");
    r = prueba::ejecutaJuntos(cli + comillas(b) + " " + comillas(c));
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_FALSE(fs::exists(dir / "u.gml"));
    // Counts how many times the phrase appears in the output, since a plain search would pass even
    // if the error were said twice.
    std::size_t veces = 0;
    for (auto p = r.salida.find("Existe una parcela con varios recintos"); p != std::string::npos;
         p = r.salida.find("Existe una parcela con varios recintos", p + 1))
        ++veces;
    EXPECT_EQ(veces, 1u) << r.salida;
    // The same two files as in the refused run: with --forzar the exit code is 0 and both surfaces
    // are written, still apart.
    r = prueba::ejecutaJuntos(cli + "--forzar " + comillas(b) + " " + comillas(c));
    EXPECT_EQ(r.codigo, 0) << r.salida;
    cargaDocumento(salida, (dir / "u.gml").string());
    EXPECT_EQ(poligonos().size(), 2u);
}
