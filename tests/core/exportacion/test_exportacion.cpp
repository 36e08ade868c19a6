// Exports to DXF, KML and GeoJSON read back by other programs: ezdxf, GDAL's
// ogrinfo/ogr2ogr and the program's own DXF import for the drawing; GDAL and
// PROJ's cs2cs (back to the zone) for the map formats. Vertices within 1 mm,
// rings closed, on the right layers, in the orientation RFC 7946 asks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Ejecuta.h"
#include "app/Errores.h"
#include "building/EdifProp.h"
#include "dxf/Dibujo.h"
#include "exportacion/Exporta.h"
#include "exportacion/Exportadores.h"
#include "exportacion/Figuras.h"
#include "parcel/LectorParcela.h"
#include "xml/Documento.h"

namespace fs = std::filesystem;
using namespace gml;
using namespace gml::exportacion;

namespace {

// The path hangs from the source tree's root, so the tests find their data from whatever directory
// they are run in.
const fs::path kDatos = fs::path(GML_SOURCE_DIR) / "tests/core/data/exportacion";

// Owns a fresh folder for as long as it lives. The destructor clears it even when a failed ASSERT
// leaves the test early. Don't copy one: both copies would hold the same path and the first to die
// would delete the folder under the other.
struct Carpeta {
    fs::path ruta = prueba::carpetaNueva("exportacion");
    ~Carpeta() { fs::remove_all(ruta); }
};

// Compares each axis on its own, so the tolerance is a square and not a distance. The default is 1
// mm when the coordinates are metres; callers that pass degrees must give their own tolerance. A
// NaN is never close to anything.
bool cerca(Punto a, Punto b, double tol = 0.001) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

// The ring's vertices without a closing one.
std::vector<Punto> abierto(std::vector<Punto> p) {
    while (p.size() > 1 && cerca(p.front(), p.back(), 1e-9)) p.pop_back();
    // The loop drops every repetition of the first vertex at the end, so A B C A A comes back as A
    // B C. It stops at one vertex, and an empty ring stays empty.
    return p;
}

// Shoelace sum over consecutive pairs, with no step from the last vertex to the first, so the ring
// must come closed. Positive means counter-clockwise with x to the east and y to the north: (0,0)
// (1,0) (1,1) (0,0) gives 0.5. An empty list gives 0.
double areaConSigno(const std::vector<Punto>& p) {
    double s = 0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) s += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
    return s / 2;
}

// Every number pair of a WKT text, ring by ring ("(" ... ")" of the innermost level).
std::vector<std::vector<Punto>> anillosWkt(const std::string& wkt) {
    std::vector<std::vector<Punto>> r;
    std::size_t i = 0;
    while ((i = wkt.find('(', i)) != std::string::npos) {
        const std::size_t j = wkt.find(')', i);
        const std::string dentro = wkt.substr(i + 1, j - i - 1);
        // A "(" whose text up to the next ")" holds another "(" is an outer level. In "POLYGON ((1
        // 2,3 4,1 2))" the first one yields "(1 2,3 4,1 2" and is passed over; the second yields
        // the ring itself.
        if (dentro.find('(') == std::string::npos) {
            std::vector<Punto> anillo;
            std::stringstream s(dentro);
            for (std::string par; std::getline(s, par, ',');) {
                std::stringstream v(par);
                Punto p;
                // Just two numbers are taken from each vertex, so a height after them would be
                // ignored.
                v >> p.x >> p.y;
                anillo.push_back(p);
            }
            r.push_back(anillo);
        }
        // After an outer level the search moves one character on, to enter it; after a ring it
        // jumps to its ")" and looks for the next ring.
        i = dentro.find('(') == std::string::npos ? j : i + 1;
    }
    return r;
}

// The features of a file as GDAL reads them: the WKT and the rest of the CSV line.
struct FilaOgr {
    // `resto` keeps the comma that follows the WKT's closing quote, so even the first attribute
    // has a comma before it. The layer check in compruebaDxf counts on that.
    std::string wkt, resto;
};
std::vector<FilaOgr> leeConOgr(const fs::path& archivo) {
    // /vsistdout/ makes GDAL write the CSV to standard output, where it is captured without a
    // temporary file. AS_WKT puts the geometry in the first column.
    const auto r = prueba::ejecuta("ogr2ogr -f CSV /vsistdout/ " + prueba::comillas(archivo.string()) +
                                   " -lco GEOMETRY=AS_WKT");
    // EXPECT and not ASSERT, because googletest's fatal assertions can only return from a void
    // function. On failure the callers get few or no rows and their own count checks stop them.
    EXPECT_EQ(r.codigo, 0) << r.error;
    std::vector<FilaOgr> filas;
    std::stringstream s(r.salida);
    std::string l;
    std::getline(s, l);  // the header
    while (std::getline(s, l)) {
        if (l.empty() || l[0] != '"') continue;
        // WKT holds no quotes, so the next one ends the field and no general CSV unquoting is
        // needed.
        const std::size_t fin = l.find('"', 1);
        filas.push_back({l.substr(1, fin - 1), l.substr(fin + 1)});
    }
    return filas;
}

// Longitude/latitude pairs taken back to `epsg` by cs2cs.
std::vector<Punto> aZona(const std::vector<Punto>& geo, const std::string& epsg) {
    Carpeta c;
    std::ofstream f(c.ruta / "entrada.txt");
    // Twelve significant digits leave at least nine decimals of a degree, about a tenth of a
    // millimetre on the ground, well under the 1 mm the comparison allows. The stream's default of
    // six would spoil it.
    f.precision(12);
    for (const Punto& p : geo) f << p.y << ' ' << p.x << '\n';  // EPSG:4326 is latitude first
    // cs2cs opens this file from another process, so the text must be flushed to disk before the
    // command runs.
    f.close();
    const auto r = prueba::ejecuta("cs2cs -f %.5f EPSG:4326 EPSG:" + epsg + " < " +
                                   prueba::comillas((c.ruta / "entrada.txt").string()));
    EXPECT_EQ(r.codigo, 0) << r.error;
    std::vector<Punto> zona;
    std::stringstream s(r.salida);
    for (std::string l; std::getline(s, l);) {
        std::stringstream v(l);
        Punto p;
        // cs2cs prints easting, northing and a height; the third number is left unread.
        v >> p.x >> p.y;
        zona.push_back(p);
    }
    return zona;
}

bool hayPares() {
    // The Python tried here is the same fixed path that compruebaDxf runs. Checking some other
    // python3 from the PATH could pass while the one used later lacks ezdxf.
    return prueba::hayPrograma("ogr2ogr") && prueba::hayPrograma("cs2cs") &&
           prueba::ejecuta("/usr/bin/python3 -c 'import ezdxf'").codigo == 0;
}

// What the tests expect of each ring: its layer and its vertices.
struct Esperado {
    std::string capa;
    std::vector<Punto> puntos;  // open
};
// Flattens the figures to the order exterior, its holes, next exterior. compruebaDxf pairs rings
// by position, so an exporter that wrote them in another order would fail even with every ring
// present.
std::vector<Esperado> esperados(const Exportacion& e) {
    std::vector<Esperado> r;
    for (const Figura& f : e.figuras) {
        r.push_back({nombreCapa(f.exterior.capa), abierto(f.exterior.puntos)});
        for (const Anillo& a : f.interiores) r.push_back({nombreCapa(a.capa), abierto(a.puntos)});
    }
    return r;
}

// The drawing read by ezdxf, by GDAL and by our own import: the same rings, closed, on their layers, in metres.
void compruebaDxf(const fs::path& dxf, const Exportacion& e, const std::vector<std::string>& referencias) {
    // The ASSERTs below leave this helper only, not the test that called it, so the caller goes on
    // with its next check.
    const std::vector<Esperado> anillos = esperados(e);
    // ezdxf
    const auto r = prueba::ejecuta("/usr/bin/python3 " + prueba::comillas((kDatos / "lee_dxf.py").string()) + " " +
                                   prueba::comillas(dxf.string()));
    ASSERT_EQ(r.codigo, 0) << r.error;
    std::stringstream s(r.salida);
    std::string l;
    std::getline(s, l);
    EXPECT_EQ(l, "CABECERA|AC1015|6|0");  // R2000, metres, nothing for the audit to mend
    // Counts polylines alone. A TEXT row goes to `textos` and doesn't advance it, so texts may
    // stand anywhere among the polylines.
    std::size_t k = 0;
    std::vector<std::string> textos;
    while (std::getline(s, l)) {
        std::vector<std::string> c;
        std::stringstream t(l);
        for (std::string x; std::getline(t, x, '|');) c.push_back(x);
        if (c[0] == "TEXT") {
            EXPECT_EQ(c[1], "REFERENCIA");
            textos.push_back(c[2]);
            continue;
        }
        ASSERT_EQ(c[0], "LWPOLYLINE") << l;
        ASSERT_LT(k, anillos.size());
        EXPECT_EQ(c[1], anillos[k].capa);
        EXPECT_EQ(c[2], "1") << "polilínea abierta";
        std::vector<Punto> p;
        std::stringstream v(c[3]);
        for (std::string par; std::getline(v, par, ';');) {
            std::stringstream n(par);
            Punto q;
            n >> q.x >> q.y;
            p.push_back(q);
        }
        // The count is compared with the open ring: closure is carried by the polyline's flag,
        // checked above, so a first vertex repeated at the end would fail here.
        ASSERT_EQ(p.size(), anillos[k].puntos.size());
        for (std::size_t i = 0; i < p.size(); ++i) EXPECT_TRUE(cerca(p[i], anillos[k].puntos[i])) << k << " " << i;
        ++k;
    }
    // The ASSERT_LT inside the loop catches a polyline too many; this one catches those missing.
    EXPECT_EQ(k, anillos.size());
    EXPECT_EQ(textos, referencias);

    // GDAL: a closed LINESTRING per polyline on its layer, a POINT per text.
    const auto filas = leeConOgr(dxf);
    std::size_t lineas = 0, puntos = 0;
    for (const FilaOgr& f : filas) {
        if (f.wkt.starts_with("POINT")) {
            EXPECT_NE(f.resto.find("REFERENCIA"), std::string::npos) << f.resto;
            ++puntos;
            continue;
        }
        ASSERT_TRUE(f.wkt.starts_with("LINESTRING")) << f.wkt;
        ASSERT_LT(lineas, anillos.size());
        // The commas on both sides make the layer match as a whole field and not as a piece of a
        // longer value.
        EXPECT_NE(f.resto.find("," + anillos[lineas].capa + ","), std::string::npos) << f.resto;
        const auto p = anillosWkt(f.wkt).at(0);
        // Unlike ezdxf's listing, GDAL's line spells out the closing vertex, so it has to be there
        // before abierto takes it off.
        EXPECT_TRUE(cerca(p.front(), p.back())) << "anillo sin cerrar";
        const auto q = abierto(p);
        ASSERT_EQ(q.size(), anillos[lineas].puntos.size());
        for (std::size_t i = 0; i < q.size(); ++i) EXPECT_TRUE(cerca(q[i], anillos[lineas].puntos[i]));
        ++lineas;
    }
    EXPECT_EQ(lineas, anillos.size());
    EXPECT_EQ(puntos, referencias.size());

    // Our own import: the same polylines.
    std::ifstream f(dxf, std::ios::binary);
    const dxf::Dibujo d = dxf::leeDibujo(f, dxf::Polilineas);
    ASSERT_EQ(d.polilineas.size(), anillos.size());
    for (std::size_t i = 0; i < anillos.size(); ++i) {
        std::vector<Punto> p;
        for (const dxf::P2& q : d.polilineas[i]) p.push_back({q.x, q.y});
        // Opening the ring makes the comparison hold whether or not the import repeats the first
        // vertex.
        p = abierto(p);
        ASSERT_EQ(p.size(), anillos[i].puntos.size());
        for (std::size_t j = 0; j < p.size(); ++j) EXPECT_TRUE(cerca(p[j], anillos[i].puntos[j]));
    }
    // The drawing is const, so the count is looked up with `at`; a drawing without texts has no
    // such key and counts as 0.
    EXPECT_EQ(d.otras.count("TEXT") ? d.otras.at("TEXT") : 0, referencias.size());
}

// A map file read by GDAL and taken back to the zone: the same rings within
// 1 mm (each ring from the same first vertex, either way round), closed,
// exteriors counter-clockwise and holes clockwise in longitude/latitude, the
// names in the features.
void compruebaMapa(const fs::path& archivo, const Exportacion& e, const std::vector<std::string>& nombres) {
    const auto filas = leeConOgr(archivo);
    // Rows and figures are paired by position from here on. `nombres` is indexed the same way, so
    // it must hold one name per figure.
    ASSERT_EQ(filas.size(), e.figuras.size());
    const std::string epsg = epsgExportacion(e);
    for (std::size_t k = 0; k < filas.size(); ++k) {
        EXPECT_NE(filas[k].resto.find(nombres[k]), std::string::npos) << filas[k].resto;
        ASSERT_TRUE(filas[k].wkt.starts_with("POLYGON")) << filas[k].wkt;
        const auto anillos = anillosWkt(filas[k].wkt);
        const Figura& f = e.figuras[k];
        // Ring 0 is the exterior and ring a is interiores[a - 1], which is why the total is one
        // more than the holes.
        ASSERT_EQ(anillos.size(), 1 + f.interiores.size());
        for (std::size_t a = 0; a < anillos.size(); ++a) {
            const std::vector<Punto>& geo = anillos[a];
            ASSERT_GE(geo.size(), 4u);
            // These are degrees, so the default tolerance of 0.001 would be some hundred metres
            // and would let an open ring through.
            EXPECT_TRUE(cerca(geo.front(), geo.back(), 1e-12)) << "anillo sin cerrar";
            if (a == 0) EXPECT_GT(areaConSigno(geo), 0) << "el exterior debe ir en sentido contrario a las agujas del reloj";
            else EXPECT_LT(areaConSigno(geo), 0) << "un hueco debe ir en el sentido de las agujas del reloj";
            // The whole closed ring is converted and then opened. The first and last positions are
            // the same point, so they come back as the same numbers and abierto recognises them.
            std::vector<Punto> vuelta = abierto(aZona(geo, epsg));
            std::vector<Punto> original = abierto(a == 0 ? f.exterior.puntos : f.interiores[a - 1].puntos);
            ASSERT_EQ(vuelta.size(), original.size());
            EXPECT_TRUE(cerca(vuelta[0], original[0]));
            // This form of std::equal reads as many vertices from the second range as the first
            // one has, so the size assertion above must come before it.
            const bool igual = std::equal(vuelta.begin(), vuelta.end(), original.begin(), [](Punto p, Punto q) { return cerca(p, q); });
            // Turns the ring round but keeps its first vertex: for A B C D the reversed range
            // without its last element is D C B, and putting A in front gives A D C B. A plain
            // reversal would begin at D and never match.
            std::vector<Punto> alReves(original.rbegin(), original.rend() - 1);
            alReves.insert(alReves.begin(), original[0]);
            const bool reves = std::equal(vuelta.begin(), vuelta.end(), alReves.begin(), [](Punto p, Punto q) { return cerca(p, q); });
            EXPECT_TRUE(igual || reves) << "anillo " << a << " de " << nombres[k];
        }
    }
}

// The parsed document dies when this returns, so an Exportacion must not keep references into it.
Exportacion deArchivo(const fs::path& ruta) {
    pugi::xml_document d;
    cargaDocumento(d, ruta.string());
    return deDocumento(d);
}

// A building with a courtyard and a pool, as the building editor holds it.
Edificaciones edificioConPatioYPiscina() {
    auto c = [](const char* nombre, const char* tipo, const char* ei, std::vector<std::string> x, std::vector<std::string> y) {
        EdifProp e;
        e.nombre = nombre;
        e.tipo = tipo;
        e.e_i = ei;
        e.coorx = Lineas(x);
        e.coory = Lineas(y);
        return e;
    };
    // The house writes its closing vertex and the other two don't, so both ways of entering a ring
    // are tried. The house runs clockwise and its courtyard counter-clockwise, each against what
    // compruebaMapa demands, so the map export has to turn both.
    return {c("Casa", "Edificación", "Exterior", {"447000.50", "447000.50", "447030.50", "447030.50", "447000.50"},
              {"4078000.25", "4078020.25", "4078020.25", "4078000.25", "4078000.25"}),
            c("Patio", "Edificación", "Interior", {"447010.5", "447020.5", "447020.5", "447010.5"},
              {"4078005.25", "4078005.25", "4078015.25", "4078015.25"}),
            c("Piscina", "Piscina", "Exterior", {"447040.125", "447050.125", "447050.125", "447040.125"},
              {"4078000.125", "4078000.125", "4078005.125", "4078005.125"})};
}

}  // namespace

TEST(Exportacion, ParcelaConHuecoColeccionYEdificioLeidosPorOtrosProgramas) {
    if (!hayPares()) GTEST_SKIP() << "faltan ogr2ogr, cs2cs o ezdxf";
    Carpeta c;
    FormEdificio fe;
    fe.ERefCatas = "9620123VK0192B";
    const Edificaciones lista = edificioConPatioYPiscina();
    // `referencias` are the texts expected in the drawing and `nombres` the names expected of the
    // map features, one per figure. The building shows the difference: one reference but two
    // features, as the courtyard is a hole of "Casa" and has no feature of its own.
    struct Caso {
        const char* nombre;
        Exportacion e;
        std::vector<std::string> referencias, nombres;
    } casos[] = {
        {"hueco", deArchivo(kDatos / "parcela_hueco.gml"), {"HUECO-1"}, {"HUECO-1"}},
        {"coleccion", deArchivo(kDatos / "coleccion3.gml"), {"COL-A", "COL-B", "COL-C"}, {"COL-A", "COL-B", "COL-C"}},
        {"edificio", deEdificio(fe, lista, -1, '.'), {"9620123VK0192B"}, {"Casa", "Piscina"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Makes sure that this case really brings a hole; without one, the checks on interior
        // rings would pass by having nothing to look at.
        if (std::string(k.nombre) == "hueco") ASSERT_EQ(k.e.figuras.at(0).interiores.size(), 1u);
        const fs::path dxf = c.ruta / (std::string(k.nombre) + ".dxf");
        // The format is chosen by the extension of the path, so the same call serves the three
        // kinds of file.
        guardaExportacion(k.e, dxf.string());
        compruebaDxf(dxf, k.e, k.referencias);
        for (const char* ext : {".geojson", ".kml"}) {
            SCOPED_TRACE(ext);
            const fs::path mapa = c.ruta / (std::string(k.nombre) + ext);
            guardaExportacion(k.e, mapa.string());
            compruebaMapa(mapa, k.e, k.nombres);
        }
    }
}

TEST(Exportacion, LasCapasDeCadaClaseDeAnillo) {
    FormEdificio fe;
    const Exportacion e = deEdificio(fe, edificioConPatioYPiscina(), -1, '.');
    ASSERT_EQ(e.figuras.size(), 2u);
    EXPECT_EQ(nombreCapa(e.figuras[0].exterior.capa), std::string("EDIFICACION"));
    ASSERT_EQ(e.figuras[0].interiores.size(), 1u);
    EXPECT_EQ(nombreCapa(e.figuras[0].interiores[0].capa), std::string("PATIO"));
    EXPECT_EQ(nombreCapa(e.figuras[1].exterior.capa), std::string("PISCINA"));
    EXPECT_TRUE(e.rotulos.empty());  // no reference, no text
    // An interior ring goes to HUECO in a parcel and to PATIO in a building, so the layer depends
    // on the figure and not just on the ring being a hole.
    const Exportacion p = deArchivo(kDatos / "parcela_hueco.gml");
    EXPECT_EQ(nombreCapa(p.figuras[0].exterior.capa), std::string("PARCELA"));
    EXPECT_EQ(nombreCapa(p.figuras[0].interiores[0].capa), std::string("HUECO"));
}

// The drawing keeps the coordinates' texts as the file or the editor has them.
TEST(Exportacion, ElDibujoLlevaLasCoordenadasComoEstanEscritas) {
    FormParcela f;
    f.ERefCatas = "R-1";
    // Five X lines against four Y: the blank one must be skipped for the counts to agree. With ','
    // as decimal separator a point is still understood, spaces are trimmed, and 4.471601e5 must
    // come out as 447160.1.
    f.MX = Lineas{"447100,125", " 447100.125 ", "447160.1", "", "4.471601e5"};
    f.MY = Lineas{"4078100.250", "4078160.250", "4078160.25", "4078100"};
    const std::string dxf = textoDxf(deParcelas({f}, ','));
    // Each text is a DXF group code and its value: 10 and 20 for X and Y, 70 for the closed flag,
    // 90 for the number of vertices. 4078100.250 must keep its last zero, which a trip through a
    // double would lose.
    for (const char* t : {"\n 10\n447100.125\n", "\n 20\n4078100.250\n", "\n 10\n447160.1\n", "\n 10\n447160.1\n",
                          "\n 20\n4078100\n", "\n 70\n1\n", "\n 90\n4\n", "$INSUNITS\n 70\n6\n", "AC1015"})
        EXPECT_NE(dxf.find(t), std::string::npos) << t;
}

TEST(Exportacion, LoQueNoSePuedeExportarSeDiceAntesDeEscribir) {
    Carpeta c;
    FormParcela f;
    f.MX = Lineas{"447100", "447100", "447160"};
    f.MY = Lineas{"4078100", "4078160", "abc"};
    try {
        deParcelas({f}, '.');
        // Reached only if nothing was thrown, and it ends the test there.
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Error. La coordenada \"abc\" no es un número.");
    }
    f.MY = Lineas{"4078100", "4078160"};
    EXPECT_THROW(deParcelas({f}, '.'), Error);  // 3 X and 2 Y
    f.MY = Lineas{"4078100", "4078160", "4078160"};
    f.CBHuso = "27";
    // Zone 27 is accepted while the figures are built and refused only when a format needs it, as
    // the next two lines show.
    const Exportacion e = deParcelas({f}, '.');
    EXPECT_NO_THROW(guardaExportacion(e, (c.ruta / "a.dxf").string()));  // a drawing needs no zone
    EXPECT_THROW(guardaExportacion(e, (c.ruta / "a.kml").string()), Error);
    EXPECT_THROW(guardaExportacion(e, (c.ruta / "a.txt").string()), Error);
    // The refusal must leave no empty or half-written file behind.
    EXPECT_FALSE(fs::exists(c.ruta / "a.kml"));
    EXPECT_FALSE(fs::exists(c.ruta / "a.txt"));
}

TEST(Exportacion, NombresConComillasYAcentosEnLosTresFormatos) {
    FormEdificio fe;
    fe.ERefCatas = "REF";
    Edificaciones lista = edificioConPatioYPiscina();
    // A quote would end a JSON string early and an ampersand would break XML, so each format has
    // to escape a different character. The ñ must pass through both unchanged.
    lista[0].nombre = "Casa \"grande\" & año";
    const Exportacion e = deEdificio(fe, lista, -1, '.');
    EXPECT_NE(textoGeoJson(e).find(R"("nombre":"Casa \"grande\" & año")"), std::string::npos);
    EXPECT_NE(textoKml(e, "x").find("<name>Casa \"grande\" &amp; año</name>"), std::string::npos);
    fe.ERefCatas = "Año";  // a text beyond ASCII as AutoCAD writes it
    EXPECT_NE(textoDxf(deEdificio(fe, lista, -1, '.')).find("A\\U+00F1o"), std::string::npos);
}

TEST(Exportacion, LaHerramientaExportaUnEdificioDeArchivo) {
    if (!hayPares()) GTEST_SKIP() << "faltan ogr2ogr, cs2cs o ezdxf";
    Carpeta c;
    const fs::path gml = fs::path(GML_SHARED_DIR) / "samples/building/bu2_single_9642901VK3794B_25830.gml";
    for (const char* salida : {"e.dxf", "e.geojson", "e.kml"}) {
        const auto r = prueba::ejecuta(std::string(GML_CLI) + " exportar " + prueba::comillas(gml.string()) + " -o " +
                                       prueba::comillas((c.ruta / salida).string()));
        EXPECT_EQ(r.codigo, 0) << r.error;
    }
    // What the tool wrote is compared with the figures read here from the same GML, so the command
    // line and the library must agree.
    const Exportacion e = deArchivo(gml);
    ASSERT_EQ(e.figuras.size(), 1u);
    EXPECT_EQ(e.figuras[0].interiores.size(), 2u);
    compruebaDxf(c.ruta / "e.dxf", e, {"9642901VK3794B"});
    compruebaMapa(c.ruta / "e.geojson", e, {e.figuras[0].nombre});
    const auto mal = prueba::ejecuta(std::string(GML_CLI) + " exportar " + prueba::comillas(gml.string()) + " -o " +
                                     prueba::comillas((c.ruta / "e.txt").string()));
    EXPECT_EQ(mal.codigo, 2);
    EXPECT_FALSE(fs::exists(c.ruta / "e.txt"));
}

// A file of a whole municipality gives every building, not only the first
// one the editor would take; pools go to their own layer.
TEST(Exportacion, TodosLosEdificiosYPiscinasDeUnArchivo) {
    const Exportacion muchos = deArchivo(fs::path(GML_SHARED_DIR) / "realdata/interop2/gml/atom_bu2_building_40146.gml");
    // There are more figures than references because a building of several patches gives a figure
    // for each one but a single text.
    EXPECT_EQ(muchos.figuras.size(), 341u);  // its polygon patches
    EXPECT_EQ(muchos.rotulos.size(), 246u);  // one reference per building
    std::size_t patios = 0;
    for (const Figura& f : muchos.figuras) patios += f.interiores.size();
    EXPECT_EQ(patios, 6u);
    const Exportacion piscina = deArchivo(fs::path(GML_SHARED_DIR) / "samples/building/bu2_single_with_pool_25830.gml");
    ASSERT_EQ(piscina.figuras.size(), 2u);
    EXPECT_EQ(piscina.figuras[0].clase, Figura::Edificacion);
    EXPECT_EQ(piscina.figuras[1].clase, Figura::Piscina);
    EXPECT_EQ(nombreCapa(piscina.figuras[1].exterior.capa), std::string("PISCINA"));
    EXPECT_EQ(piscina.huso, "30");
}

// A closing vertex written twice (as older tools did) is not repeated in the map formats.
TEST(Exportacion, UnCierreEscritoDosVecesNoSeRepite) {
    const Exportacion e = deArchivo(fs::path(GML_SHARED_DIR) / "samples/parcel/userv3_single_canarias_32628.gml");
    const std::string g = textoGeoJson(e);
    // The search relies on the JSON having no spaces between brackets: "[[[" opens the polygon's
    // coordinates and "]]]" closes them.
    const std::size_t ini = g.find("[[["), fin = g.find("]]]");
    ASSERT_NE(ini, std::string::npos);
    std::vector<std::string> vertices;
    std::stringstream s(g.substr(ini + 3, fin - ini - 3));
    // Cutting at ']' leaves pieces such as ",[x,y", and the find drops the leading comma and
    // bracket so that the vertices can be compared as text.
    for (std::string v; std::getline(s, v, ']');) vertices.push_back(v.substr(v.find_first_not_of(",[")));
    ASSERT_EQ(vertices.size(), e.figuras[0].exterior.puntos.size() - 1);  // the second closing one gone
    EXPECT_EQ(vertices.front(), vertices.back());
    for (std::size_t i = 1; i < vertices.size(); ++i) EXPECT_NE(vertices[i], vertices[i - 1]) << i;
}

// A parcel of several surfaces (one grouped from several files) exports every one, under its reference.
TEST(Exportacion, UnaParcelaDeVariasSuperficies) {
    const Exportacion e = deArchivo(fs::path(GML_SOURCE_DIR) / "tests/core/data/agrupar/B_dos_superficies.gml");
    ASSERT_EQ(e.figuras.size(), 2u);
    EXPECT_EQ(e.figuras[0].nombre, "B");
    EXPECT_EQ(e.figuras[1].nombre, "B");
    // Different first vertices show that these are two surfaces and not the same one exported
    // twice.
    EXPECT_FALSE(cerca(e.figuras[0].exterior.puntos[0], e.figuras[1].exterior.puntos[0]));
    EXPECT_EQ(e.rotulos.size(), 1u);
    const std::string dxf = textoDxf(e);
    std::size_t polilineas = 0;
    // The search resumes one character past each match, so every polyline entity is counted once.
    for (std::size_t i = dxf.find("LWPOLYLINE"); i != std::string::npos; i = dxf.find("LWPOLYLINE", i + 1)) ++polilineas;
    EXPECT_EQ(polilineas, 2u);
}
