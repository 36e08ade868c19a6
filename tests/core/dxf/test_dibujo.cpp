// The DXF reader: drawings written by real DXF writers (ezdxf and GDAL's DXF
// driver) read to their exact outlines or refused with their message, and
// hand-made fragments for the rules of the pairs, the numbers and the limits.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <typeinfo>

#include "DibujosDxf.h"
#include "Ejecuta.h"
#include "app/Errores.h"
#include "coords/Numeros.h"
#include "dxf/ImportaDxf.h"

using namespace gml;
using L = Lineas;
namespace fs = std::filesystem;

namespace {

// Ends each line with `salto`, the last one included, so a fragment never stops in the middle of a
// line. The text is copied, which lets callers pass the `c_str()` of a temporary string.
std::string texto(std::initializer_list<const char*> lineas, const char* salto = "\r\n") {
    std::string t;
    for (const char* l : lineas) t += std::string(l) + salto;
    return t;
}

// Parses from memory, with no file involved. By default it asks for everything, so one call can
// check hatches, polylines and the count of other entities.
dxf::Dibujo lee(const std::string& texto, dxf::Lectura que = dxf::Todo) {
    std::istringstream in(texto);
    return dxf::leeDibujo(in, que);
}

// The message of the refusal, or "" when the drawing was read.
std::string rechazo(const std::string& texto) {
    // Only `ErrorDibujo` becomes text. Any other exception leaves the function and fails the
    // calling test, so a file or conversion error can't pass for a refusal.
    try {
        lee(texto);
    } catch (const dxf::ErrorDibujo& e) {
        return e.what();
    }
    return "";
}

// Turns points into the two text columns the importers give, rounded to 4 decimals with no
// trailing zeros, so that tests compare exact strings and not doubles within a tolerance.
std::pair<L, L> columnas(const dxf::Contorno& c) {
    std::pair<L, L> r;
    for (const auto& p : c) {
        r.first.push_back(textoRedondeado(p.x));
        r.second.push_back(textoRedondeado(p.y));
    }
    return r;
}

struct V2 {
    double x, y;
};

// Goes the other way from `columnas`, from text back to numbers, for the geometric checks. It
// walks by the length of `mx`, so `my` must have at least as many entries.
std::vector<V2> puntos(const L& mx, const L& my) {
    std::vector<V2> r;
    for (std::size_t i = 0; i < mx.size(); ++i) r.push_back({MiStrToFloat(mx[i], '.'), MiStrToFloat(my[i], '.')});
    return r;
}

// Shoelace formula with coordinates taken relative to the first vertex. With northings above
// 4,000,000 the raw products would be around 1e12 and lose the small digits. The absolute value
// makes the drawing direction irrelevant, and a closing vertex equal to the first adds nothing. An
// empty outline gives 0, as the loop never touches `p[0]`.
double area(const std::vector<V2>& p) {
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const V2& a = p[i];
        const V2& b = p[(i + 1) % p.size()];
        s += (a.x - p[0].x) * (b.y - p[0].y) - (b.x - p[0].x) * (a.y - p[0].y);
    }
    return std::fabs(s) / 2;
}

// An outline of the drawings' corner X0, Y0 = 447000, 4078000: the 40 × 30
// rectangle whose top side is a half ellipse of semi-axes 20 and `b` (a half
// circle when b is 20), bulging outwards. Checks that every vertex lies on the
// rectangle's three straight sides or on the arc (within the rounding to 4
// decimals), that the arc's ends are vertices, that no chord is more than 2 cm
// from the arc, that the centre is not a vertex, and the area.
void compruebaArcoSuperior(const L& mx, const L& my, double b) {
    const auto p = puntos(mx, my);
    // Rounding to 4 decimals moves each coordinate by up to 0.00005, about 0.00007 along the
    // diagonal, so the tolerance is roughly twice the worst rounding.
    const double cx = 447020, cy = 4078030, a = 20, tol = 1.5e-4;
    // Divides by the semi-axes so that the arc becomes the unit circle, then scales the deviation
    // from 1 back by the smaller semi-axis. For a circle this is the exact radial distance. For
    // the ellipse of 20 and 10 it is exact at the top and half the real distance at the ends. The
    // condition on y leaves out the lower half of the curve.
    auto enArco = [&](V2 q) {
        return q.y >= cy - tol && std::fabs(std::hypot((q.x - cx) / a, (q.y - cy) / b) - 1) * std::min(a, b) <= tol;
    };
    int arco = 0;
    bool izquierda = false, derecha = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const V2 q = p[i];
        // The top side is missing from this list on purpose: it is replaced by the arc, so a
        // vertex on the straight line between the two upper corners must fail.
        const bool lado = std::fabs(q.y - 4078000) < tol || std::fabs(q.x - 447000) < tol || std::fabs(q.x - 447040) < tol;
        EXPECT_TRUE(lado || enArco(q)) << "vértice fuera del contorno: " << mx[i] << " " << my[i];
        // The centre would already fail the check above. This second one names the cause: the
        // centre of an arc edge read as though it were a point of the outline.
        EXPECT_FALSE(std::fabs(q.x - cx) < 1e-3 && std::fabs(q.y - cy) < 1e-3) << "el centro es un vértice";
        // The ends are compared as text, without tolerance: an end computed from centre, radius
        // and angle must still come out as the whole corner, not as 4078029.9999.
        izquierda |= mx[i] == "447000" && my[i] == "4078030";
        derecha |= mx[i] == "447040" && my[i] == "4078030";
        // Counts vertices strictly above the ends, since the two corners also satisfy `enArco` and
        // would be counted even if the arc had been flattened to a line.
        if (enArco(q) && q.y > cy + tol) ++arco;
        const V2 r = p[(i + 1) % p.size()];
        if (enArco(q) && enArco(r)) {  // a chord of the arc: its midpoint within 2 cm
            const double mxm = (q.x + r.x) / 2 - cx, mym = (q.y + r.y) / 2 - cy;
            // Scaling the midpoint from the centre by k puts it on the arc, so |m|·(k − 1) is the
            // gap between chord and arc. On the circle of radius 20, a midpoint 19.98 from the
            // centre gives k = 20 / 19.98 and a gap of 0.02, just at the limit.
            const double k = 1 / std::hypot(mxm / a, mym / b);  // midpoint pushed out to the arc
            EXPECT_LE(std::hypot(mxm, mym) * (k - 1), 0.02 + tol) << mx[i] << " " << my[i];
        }
    }
    EXPECT_TRUE(izquierda && derecha) << "los extremos del arco son vértices exactos";
    EXPECT_GT(arco, 10);
    // Rectangle plus half an ellipse: 1200 + 628.32 = 1828.32 for b = 20. Chords run inside the
    // arc, so the outline may only fall short of that, save for rounding. On the circle, a chord
    // with a 2 cm gap is about 1.79 long and loses about 0.024; some 35 of them lose about 0.84,
    // within the 1.0 allowed.
    const double exacta = 40 * 30 + M_PI * a * b / 2;
    EXPECT_LT(area(p), exacta + 0.01);
    EXPECT_GT(area(p), exacta - 1.0);
}

// Expected columns of the 40 × 30 rectangle shared by many cases, with four vertices and no
// repeated first one. Outlines that do repeat it, as those of the GDAL drawings, are written out
// in their own case.
const L cuadradoX{"447000", "447040", "447040", "447000"};
const L cuadradoY{"4078000", "4078000", "4078030", "4078030"};

// The drawings are written once for the whole suite into a shared folder, which is removed after
// the last test. Tests must only read them: a changed file would reach whichever test runs next.
struct DibujosReales : ::testing::Test {
    static inline fs::path carpeta;

    static void SetUpTestSuite() {
        carpeta = prueba::carpetaNueva("dxf");
        const std::string fallo = escribeDibujosDxf(carpeta.string());
        // The writer returns the text of its failure, or an empty string when all went well, so a
        // failed assertion shows the reason.
        ASSERT_EQ(fallo, "");
    }
    static void TearDownTestSuite() { fs::remove_all(carpeta); }

    static std::string ruta(const std::string& nombre) { return (carpeta / nombre).string(); }
    // `n` is the hatch to load, counted from 1 in the order of the drawing.
    static ParcelaDxf parcela(const std::string& nombre, std::size_t n = 1) {
        return parcelaDeDibujo(leeDibujoDxf(ruta(nombre), dxf::Sombreados), n);
    }
    // The building importer's columns, written as the drawing is read; the
    // same as those written from the points read, and so is any refusal.
    static std::vector<std::pair<L, L>> polilineas(const std::string& nombre) {
        // Reads the file twice, first as points and then as columns, and compares results or
        // messages, so each test that calls this helper checks both ways. `rechazoPuntos` stays
        // empty when the first reading succeeds; if only one of the two refuses, one of the
        // comparisons below fails.
        std::string rechazoPuntos;
        std::vector<std::pair<L, L>> dePuntos;
        try {
            dePuntos = polilineasDeDibujo(leeDibujoDxf(ruta(nombre), dxf::Polilineas));
        } catch (const dxf::ErrorDibujo& e) {
            rechazoPuntos = e.what();
        }
        try {
            auto r = polilineasDeDibujo(leeDibujoDxf(ruta(nombre), dxf::Columnas));
            EXPECT_EQ(rechazoPuntos, "");
            EXPECT_EQ(r, dePuntos);
            return r;
        } catch (const dxf::ErrorDibujo& e) {
            EXPECT_EQ(e.what(), rechazoPuntos);
            // Rethrown so that callers testing a refusal still receive it and can check its
            // message.
            throw;
        }
    }
};

}  // namespace

// ---- drawings written by ezdxf and GDAL ------------------------------------

TEST_F(DibujosReales, ParcelaDelSombreadoExacta) {
    // `aviso` is compared whole, so an empty string demands that nothing be warned about. Holes
    // and further hatches don't refuse the drawing: the first outline is loaded and the warning
    // tells what was left out.
    struct Caso {
        const char* archivo;
        L mx, my;
        const char* aviso;
    };
    L cerradoX = cuadradoX, cerradoY = cuadradoY;
    // The order of the vertices, where the outline starts and whether it repeats its first vertex
    // are all part of the expected result. For the block, a point (20, 15) from the base point
    // becomes (40, 30) with the scale and (−30, 40) with the quarter turn, which gives 446970,
    // 4078040.
    const Caso casos[] = {
        {"ezdxf_hatch.dxf",
         {"447123.4568", "447223.1", "447223.15", "447123.4"},
         {"4078123.1234", "4078123.2", "4078223.9877", "4078223.5"},
         ""},
        {"gdal_hatch.dxf",
         {"447123.4568", "447223.1", "447223.15", "447123.4", "447123.4568"},
         {"4078123.1234", "4078123.2", "4078223.9877", "4078223.5", "4078123.1234"},
         ""},
        {"semilla.dxf", cuadradoX, cuadradoY, ""},  // the seed point is no vertex
        {"etiquetas.dxf", cuadradoX, cuadradoY, ""},  // nor the point, text, line or polyline beside it
        {"capas.dxf", cuadradoX, cuadradoY, ""},      // layers named HATCH and LWPOLYLINE
        {"isla.dxf", cuadradoX, cuadradoY,
         "El sombreado cargado tiene 1 hueco que el editor de parcelas no puede representar; no se ha cargado."},
        {"gdal_hueco.dxf",  // whole metres, six characters each
         {"440172", "440181", "440181", "440172", "440172"},
         {"4078000", "4078000", "4078030", "4078030", "4078000"},
         "El sombreado cargado tiene 1 hueco que el editor de parcelas no puede representar; no se ha cargado."},
        {"tres_hatches.dxf", cuadradoX, cuadradoY,
         "El dibujo tiene 3 sombreados: se ha cargado el primero; los otros 2 no se han cargado."},
        // the block's hatch: base point (5, 5), scale 2, a quarter turn, at X0, Y0
        {"bloques.dxf",
         {"447000", "447000", "446970", "446970"},
         {"4078000", "4078040", "4078040", "4078000"},
         "El dibujo tiene 2 sombreados: se ha cargado el primero; el otro no se ha cargado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const ParcelaDxf p = parcela(c.archivo);
        EXPECT_EQ(p.MX, c.mx);
        EXPECT_EQ(p.MY, c.my);
        EXPECT_EQ(p.aviso, c.aviso);
    }
}

TEST_F(DibujosReales, ArcosEnVerticesADosCentimetros) {
    // Three ways of drawing the same half circle, which must all end as the same shape; the
    // ellipse further on differs only in its vertical semi-axis, 10.
    for (const char* archivo : {"bordes_arco.dxf", "bordes_arco_horario.dxf", "hatch_bulto.dxf"}) {
        SCOPED_TRACE(archivo);
        const ParcelaDxf p = parcela(archivo);
        compruebaArcoSuperior(p.MX, p.MY, 20);
        EXPECT_EQ(p.aviso, "");
    }
    {
        SCOPED_TRACE("elipse");
        const ParcelaDxf p = parcela("bordes_elipse.dxf");
        compruebaArcoSuperior(p.MX, p.MY, 10);
    }
    {
        SCOPED_TRACE("polilínea con bulto");
        const auto partes = polilineas("polilinea_bulto.dxf");
        ASSERT_EQ(partes.size(), 1u);
        compruebaArcoSuperior(partes[0].first, partes[0].second, 20);
    }
}

TEST_F(DibujosReales, OtroSombreadoAElegir) {
    // The third hatch lies 200 m east of the first, so its X column proves which one was loaded.
    // The ordinal in the warning has to change with it.
    const ParcelaDxf p = parcela("tres_hatches.dxf", 3);
    EXPECT_EQ(p.MX, (L{"447200", "447240", "447240", "447200"}));
    EXPECT_EQ(p.aviso, "El dibujo tiene 3 sombreados: se ha cargado el tercero; los otros 2 no se han cargado.");
    try {
        // A number past the last hatch is refused; it must not fall back to the last or the first
        // one. `ADD_FAILURE` is reached only if nothing was thrown.
        parcela("tres_hatches.dxf", 4);
        ADD_FAILURE();
    } catch (const dxf::ErrorDibujo& e) {
        EXPECT_STREQ(e.what(), "El dibujo tiene 3 sombreados: no hay sombreado 4.");
    }
}

TEST_F(DibujosReales, PolilineasCadaUnaUnaConstruccion) {
    struct Caso {
        const char* archivo;
        std::vector<std::pair<L, L>> partes;
    };
    L isla3dX{"447010", "447020", "447020", "447010"}, isla3dY{"4078010", "4078010", "4078020", "4078020"};
    // Each polyline becomes one part, in the order they are read. In the nested block, the part at
    // 447105 shows that the displacements of both insertions add up.
    const Caso casos[] = {
        {"ezdxf_polilineas.dxf",
         {{{"447000.5", "447100.1235", "447100.5", "447000.5"}, {"4078000.25", "4078000.25", "4078100.75", "4078100.75"}},
          {{"447010.5", "447020.5", "447020.5"}, {"4078010.5", "4078010.5", "4078020.5"}},
          // a fifth decimal of exactly 5 does not round up
          {{"447050.1234", "447060.5", "447060.5"}, {"4078050.9876", "4078050.9876", "4078060.5"}}}},
        {"r12.dxf", {{cuadradoX, cuadradoY}, {isla3dX, isla3dY}}},  // 2D and 3D (heights dropped)
        {"capas.dxf", {{cuadradoX, cuadradoY}}},
        {"etiquetas.dxf", {{cuadradoX, cuadradoY}}},
        // the block at X0, Y0, and nested in another at X0 + 100, Y0
        {"bloques.dxf",
         {{{"447000", "447000", "446970", "446970"}, {"4078000", "4078040", "4078040", "4078000"}},
          {{"447105", "447125", "447125", "447105"}, {"4078005", "4078005", "4078020", "4078020"}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        EXPECT_EQ(polilineas(c.archivo), c.partes);
        // The same from a drawing that is kept (its points not let go).
        const dxf::Dibujo guardado = leeDibujoDxf(ruta(c.archivo), dxf::Polilineas);
        // `guardado` is a named constant, whereas the helper passes a temporary whose points may
        // be released while the columns are written. Both must give the same columns, and the
        // count checked next shows that the kept drawing still has its polylines.
        EXPECT_EQ(polilineasDeDibujo(guardado), c.partes);
        EXPECT_EQ(guardado.polilineas.size(), c.partes.size());
    }
}

TEST_F(DibujosReales, RechazosConSuMensaje) {
    // `parcela` chooses the importer: true asks for hatches, false for polylines. Some drawings
    // appear with both values because each importer words its refusal differently and points to
    // the other editor when the drawing would suit it.
    struct Caso {
        const char* archivo;
        bool parcela;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"ezdxf_polilineas.dxf", true,
         "El dibujo no tiene sombreados (HATCH); tiene 3 polilíneas: cárguelo desde el editor de edificios o sombréelo."},
        {"r12.dxf", true,
         "El dibujo no tiene sombreados (HATCH); tiene 2 polilíneas: cárguelo desde el editor de edificios o sombréelo."},
        {"lineas.dxf", true,
         "El dibujo no tiene sombreados (HATCH) ni polilíneas; tiene 5 entidades de otro tipo (LINE, TEXT): dibuje la "
         "parcela como un sombreado."},
        {"vacio.dxf", true, "El dibujo no tiene sombreados (HATCH) ni ninguna otra entidad en el espacio modelo."},
        {"ezdxf_hatch.dxf", false,
         "El dibujo no tiene polilíneas (LWPOLYLINE o POLYLINE); tiene 1 sombreado: cárguelo desde el editor de "
         "parcelas o dibuje cada construcción como una polilínea cerrada."},
        {"vacio.dxf", false,
         "El dibujo no tiene polilíneas (LWPOLYLINE o POLYLINE) ni ninguna otra entidad en el espacio modelo."},
        {"lineas.dxf", false,
         "El dibujo no tiene polilíneas (LWPOLYLINE o POLYLINE) ni sombreados; tiene 5 entidades de otro tipo (LINE, "
         "TEXT): dibuje cada construcción como una polilínea cerrada."},
        {"binario.dxf", true,
         "El dibujo está guardado como DXF binario, que no se puede leer. Guárdelo como DXF de texto (ASCII) desde el "
         "programa de dibujo y vuelva a cargarlo."},
        {"binario.dxf", false, "El dibujo está guardado como DXF binario"},
        {"bloque_bucle.dxf", false, "Los bloques del dibujo se insertan unos dentro de otros más de 16 niveles"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.archivo) + (c.parcela ? " parcela" : " edificio"));
        try {
            if (c.parcela) parcela(c.archivo);
            else polilineas(c.archivo);
            ADD_FAILURE() << "sin rechazo";
        } catch (const dxf::ErrorDibujo& e) {
            // `rfind` with position 0 can only match at the very start, so this is a prefix test;
            // that is why some of the expected messages can be given shortened.
            EXPECT_EQ(std::string(e.what()).rfind(c.mensaje, 0), 0u) << e.what();
        }
    }
    // A missing path and a folder are file errors, not refusals of a drawing. `puedeAbrirseDxf`
    // answers only whether the file can be opened: it accepts `vacio.dxf`, which both importers
    // refuse for lack of entities.
    EXPECT_THROW(leeDibujoDxf(ruta("no_existe.dxf"), dxf::Todo), ErrorArchivo);
    EXPECT_THROW(leeDibujoDxf(carpeta.string(), dxf::Todo), ErrorArchivo);
    EXPECT_FALSE(puedeAbrirseDxf(carpeta.string()));
    EXPECT_TRUE(puedeAbrirseDxf(ruta("vacio.dxf")));
}

// ---- hand-made fragments ----------------------------------------------------

TEST(Dxf, ParesNumerosYSecciones) {
    // Codes with blanks around them, LF or CR LF, numbers in any full form; what
    // HEADER, TABLES and OBJECTS hold is never read, nor paper space.
    const auto fragmento = [](const char* salto) {
        // Several traps surround the one polyline to be read: extents of 1e+20 in HEADER, layers
        // named HATCH and LWPOLYLINE in TABLES, a polyline in paper space (code 67 with value 1)
        // and a HATCH in OBJECTS.
        return texto({"  0", "SECTION", "  2", "HEADER", "  9", "$EXTMIN", " 10", "1e+20", " 20", "1e+20", "  0", "ENDSEC",
                    "  0", "SECTION", "  2", "TABLES", "  0", "LAYER", "  2", "HATCH", "  0", "LAYER", "  2", "LWPOLYLINE",
                    "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0", "LWPOLYLINE", "  8", "HATCH", " 67",
                    "1", " 10", "1", " 20", "2", "  0", "LWPOLYLINE", " 90 ", "3", " 70", "1", " 10",
                    "4.401728E+05", " 20", "  4078000.25  ", "10", "440181", "20", "4.078e6", " 10", "440172.84996",
                    " 20", "4078030.0000499999999999999999", "  0", "ENDSEC", "  0", "SECTION", "  2", "OBJECTS", "  0",
                    "HATCH", " 91", "1", " 92", "2", " 93", "1", " 10", "5", " 20", "5", "  0", "ENDSEC", "  0", "EOF"},
                   salto);
    };
    for (const char* salto : {"\r\n", "\n"}) {
        const dxf::Dibujo d = lee(fragmento(salto));
        ASSERT_EQ(d.polilineas.size(), 1u);
        // 4.401728E+05 gives 440172.8 and 4.078e6 gives 4078000. 440172.84996 rounds up to
        // 440172.85, while the long tail of 4078030.00004999… stays below half a unit of the
        // fourth decimal and disappears.
        EXPECT_EQ(columnas(d.polilineas[0]),
                  (std::pair<L, L>{{"440172.8", "440181", "440172.85"}, {"4078000.25", "4078000", "4078030"}}));
        // Both must be empty: an entry here would mean that a layer name, the OBJECTS section or
        // the polyline in paper space had been taken for an entity of the drawing.
        EXPECT_TRUE(d.sombreados.empty());
        EXPECT_TRUE(d.otras.empty());
    }
}

TEST(Dxf, PolilineaR12ConVerticesYSeqend) {
    // The POINT after SEQEND checks that the polyline ends where it should: it has to be counted
    // among the other entities, with its coordinates kept out of the outline.
    const dxf::Dibujo d = lee(texto({"0", "SECTION", "2", "ENTITIES", "0", "POLYLINE", "66", "1", "70", "1", "0", "VERTEX",
                                   "10", "10", "20", "20", "42", "0", "0", "VERTEX", "10", "30", "20", "20", "70", "16",
                                   "0", "VERTEX", "10", "30", "20", "40", "0", "VERTEX", "10", "10", "20", "40", "0",
                                   "SEQEND", "0", "POINT", "10", "1", "20", "1", "0", "ENDSEC", "0", "EOF"}));
    ASSERT_EQ(d.polilineas.size(), 1u);  // the spline frame point (flag 16) is not a vertex
    EXPECT_EQ(columnas(d.polilineas[0]), (std::pair<L, L>{{"10", "30", "10"}, {"20", "40", "40"}}));
    EXPECT_EQ(d.otras, (std::map<std::string, std::size_t>{{"POINT", 1}}));
}

TEST(Dxf, ColumnasAlLeerComoDeLosPuntos) {
    // The building importer writes each polyline's columns as it reads: from
    // the digits as written where the vertices are the points, from the points
    // otherwise (arcs, another extrusion, blocks). Both must give the columns
    // written from the points read, or the same refusal at the same place.
    const auto poli = [](std::initializer_list<const char*> codigos) {
        // Prepends the entity's own pair to the codes given. The vector holds bare pointers, so
        // what is passed must outlive it; here they are all string literals.
        std::vector<const char*> r = {"0", "LWPOLYLINE"};
        r.insert(r.end(), codigos);
        return r;
    };
    // The BLOCKS section is always written, even when empty, and comes before the entities that
    // insert from it. Its opening lines end in CR LF and the rest in LF, so each of these drawings
    // also mixes both line endings.
    const auto dibujo = [](std::vector<std::vector<const char*>> entidades, std::vector<const char*> bloques = {}) {
        std::string t = texto({"0", "SECTION", "2", "BLOCKS"});
        for (const char* l : bloques) t += std::string(l) + "\n";
        t += texto({"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"}, "\n");
        for (const auto& e : entidades)
            for (const char* l : e) t += std::string(l) + "\n";
        return t + texto({"0", "ENDSEC", "0", "EOF"}, "\n");
    };
    // The base point is (1, 2), so the insertion at (1, 2) leaves the coordinates as they were
    // drawn. The other insertion names the block in lower case, stretches and turns it, so its
    // columns have to be computed from the points.
    const std::vector<const char*> bloque = {"0",  "BLOCK", "2",  "B",  "10", "1", "20", "2", "0",    "LWPOLYLINE",
                                             "10", "3.25",  "20", "4.5", "10", "5", "20", "6", "0",    "ENDBLK"};
    // A valid number when read, but one that cannot be written as column text: the conversion
    // throws `ErrorConversion`. Reading as points finishes the whole drawing before writing any
    // column, so a bad number or missing block further on is reported first. Reading as columns
    // meets this value earlier and must still report the same error.
    const char* enorme = "12345678901234567";
    // The checks after the loop use positions 0 and 7, so a new case belongs at the end. In the
    // first one, 447000.12345 stays at .1234 because an exact 5 doesn't round up,
    // 447001.7345500001 goes up to .7346, 99999999.99996 carries through to 100000000, and both
    // −0.00004 and −0 lose their sign and become 0.
    const struct {
        const char* que;
        std::string texto;
    } casos[] = {
        {"cifras de toda forma",
         dibujo({poli({"10", "447000.12345", "20", "4078000.12345", "10", "12345678.99995", "20", "99999999.99996",
                       "10", "-0.00004", "20", "1e3", "10", "+7", "20", "007.50", "10", "  12.5  ", "20", "-0",
                       "10", "447001.7345500001", "20", "4078003.45678912", "10", "123456789.123", "20", ".5",
                       "10", "5.", "20", "-9.99996"})})},
        {"un vértice sin y y otro con dos", dibujo({poli({"10", "1.5", "10", "2.5", "20", "3.5", "20", "4.25"})})},
        {"arcos", dibujo({poli({"70", "1", "10", "0", "20", "0", "42", "1", "10", "10.12345", "20", "0"})})},
        {"otra extrusión y elevación", dibujo({poli({"38", "5", "10", "1.5", "20", "2.5", "230", "-1"}),
                                               poli({"38", "5", "10", "1.5", "20", "2.5", "210", "0", "230", "2"})})},
        {"R12 en 2D y 3D",
         dibujo({{"0", "POLYLINE", "70", "1", "0", "VERTEX", "10", "1.00005", "20", "2.5", "0", "VERTEX", "10", "3",
                  "20", "4", "42", "0.5", "0", "SEQEND"},
                 {"0", "POLYLINE", "70", "8", "0", "VERTEX", "10", "1.23456", "20", "2", "30", "9", "0", "SEQEND"}})},
        {"bloques", dibujo({{"0", "INSERT", "2", "B", "10", "1", "20", "2"},
                            {"0", "INSERT", "2", "b", "10", "7", "20", "8", "41", "2", "50", "30"}},
                           bloque)},
        {"espacio papel", dibujo({poli({"67", "1", "10", "1", "20", "2"}), poli({"10", "3", "20", "4"})})},
        {"una coordenada sin texto decimal", dibujo({poli({"10", "1.5", "20", "2"}), poli({"10", enorme, "20", "2"})})},
        {"y después un valor que no es un número",
         dibujo({poli({"10", enorme, "20", "2"}), poli({"10", "3x", "20", "2"})})},
        {"y después un bloque que no está",
         dibujo({poli({"10", enorme, "20", "2"}), {"0", "INSERT", "2", "NoEsta"}})},
        {"sin polilíneas", dibujo({{"0", "LINE", "10", "1", "20", "2"}})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        std::string esperado, obtenido;
        std::vector<std::pair<L, L>> dePuntos, alLeer;
        try {
            dePuntos = polilineasDeDibujo(lee(c.texto, dxf::Polilineas));
        } catch (const Error& e) {
            // The base class is caught because conversion errors count here as well as refusals.
            // Through the reference, `typeid` gives the real type of the exception, so two errors
            // with the same text but different types don't match.
            esperado = std::string(typeid(e).name()) + " " + e.what();
        }
        try {
            alLeer = polilineasDeDibujo(lee(c.texto, dxf::Columnas));
        } catch (const Error& e) {
            obtenido = std::string(typeid(e).name()) + " " + e.what();
        }
        EXPECT_EQ(obtenido, esperado);
        // When both readings are refused the two lists are still empty and equal, so the
        // comparison of messages above is what decides those cases.
        EXPECT_EQ(alLeer, dePuntos);
    }
    // Two of them, whole.
    EXPECT_EQ(polilineasDeDibujo(lee(casos[0].texto, dxf::Columnas)),
              (std::vector<std::pair<L, L>>{
                  {{"447000.1234", "12345678.9999", "0", "7", "12.5", "447001.7346", "123456789.123", "5"},
                   {"4078000.1234", "100000000", "1000", "7.5", "0", "4078003.4568", "0.5", "-10"}}}));
    EXPECT_THROW(polilineasDeDibujo(lee(casos[7].texto, dxf::Columnas)), ErrorConversion);
}

TEST(Dxf, DibujosQueNoSePuedenLeer) {
    // Each of `fragmentos` must appear in the message, which allows checking the text around a
    // figure, such as the radius of the arc, without fixing how the figure is written.
    struct Caso {
        const char* que;
        std::string texto;
        std::vector<std::string> fragmentos;
    };
    // Makes a value of more than 100,000 characters. The message may quote only its first 40, the
    // 1 and 39 sevens, followed by an ellipsis.
    const std::string largo(100000, '7');
    const Caso casos[] = {
        {"un valor que no es un número",
         texto({"0", "SECTION", "2", "ENTITIES", "0", "LWPOLYLINE", "10", "447000.5678x", "20", "1"}),
         {"en la línea 8 debía haber un número y hay '447000.5678x'."}},
        {"un número enorme se cita recortado",
         texto({"0", "SECTION", "2", "ENTITIES", "0", "LWPOLYLINE", "10", ("1" + largo + "x").c_str()}),
         {"hay '1" + std::string(39, '7') + "…'."}},
        {"un archivo de coordenadas", "447000.5 4078000.25\n447010 4078010\n",
         {"El archivo no es un dibujo DXF legible: en la línea 1 debía haber un código de grupo y hay '447000.5 "
          "4078000.25'."}},
        {"cortado tras un código", texto({"0", "SECTION", "2", "ENTITIES", "0"}),
         {"El dibujo está cortado: termina tras el código de grupo de la línea 5, sin su valor."}},
        {"una línea de más de 1 MB",
         texto({"0", "SECTION", "2", "ENTITIES", "0", "TEXT", "1", std::string(kLineaMaxima + 1, 'a').c_str()}),
         {"La línea 8 del dibujo tiene más de 1 MB"}},
        {"un bloque que no está",
         texto({"0", "SECTION", "2", "ENTITIES", "0", "INSERT", "2", "NoEsta", "10", "0", "20", "0", "0", "ENDSEC"}),
         {"El dibujo inserta el bloque 'NoEsta', que no está definido en él."}},
        {"un arco de radio desmesurado",
         texto({"0", "SECTION", "2", "ENTITIES", "0", "LWPOLYLINE", "70", "1", "10", "0", "20", "0", "42", "1", "10",
              "1e13", "20", "0", "0", "ENDSEC"}),
         {"El dibujo tiene un arco de radio", "demasiado grande para convertirlo en vértices"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string m = rechazo(c.texto);
        for (const std::string& f : c.fragmentos) EXPECT_NE(m.find(f), std::string::npos) << m.substr(0, 300);
        // Keeps the offending line from being copied whole into the message, which matters for the
        // cases with 100,000 digits and with more than 1 MB.
        EXPECT_LT(m.size(), 400u);
    }
    // A line of exactly 1 MB is still read.
    EXPECT_EQ(rechazo(texto({"0", "SECTION", "2", "ENTITIES", "0", "TEXT", "1", std::string(kLineaMaxima, 'a').c_str(),
                           "0", "ENDSEC"})),
              "");
}

TEST(Dxf, ErrorDeLecturaEsErrorDeArchivo) {
    // A stream that delivers one full block and then fails like a faulty disk. Only `xsgetn` is
    // overridden, so it serves a reader that asks for blocks; reading character by character would
    // just find the base class's empty buffer and see an end of file.
    struct Rompe : std::streambuf {
        bool dado = false;
        std::streamsize xsgetn(char* s, std::streamsize n) override {
            if (dado) throw std::ios_base::failure("disco");
            dado = true;
            // Starts with a proper ENTITIES section and fills up with 999 comment pairs, so
            // nothing in the content can be refused before the second block is requested. Exactly
            // n bytes are returned, even if that splits a pair, because a short block could be
            // taken for the end of the drawing.
            std::string datos = "0\nSECTION\n2\nENTITIES\n";
            while (datos.size() < static_cast<std::size_t>(n)) datos += "999\ncomentario\n";
            datos.resize(static_cast<std::size_t>(n));
            std::copy(datos.begin(), datos.end(), s);
            return n;
        }
    } rompe;
    std::istream roto(&rompe);
    try {
        dxf::leeDibujo(roto, dxf::Todo);
        // Reaching this line means the failure was taken for a normal end. `istream::read` turns
        // an exception from the buffer into `badbit` unless told otherwise, so an interrupted
        // reading can look like a short file.
        ADD_FAILURE();
    } catch (const dxf::ErrorDibujo& e) {
        // An `ErrorDibujo` here would blame the drawing, for instance as cut short, when it was
        // the reading that failed; it is caught apart so that the test shows its message.
        ADD_FAILURE() << e.what();
    } catch (const ErrorArchivo& e) {
        EXPECT_STREQ(e.what(), "Error de lectura del dibujo.");
    }
}
