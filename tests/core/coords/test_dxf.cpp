// The DXF line scan on small hand-made fragments, and on drawings written by
// real DXF writers (ezdxf and GDAL's DXF driver).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <streambuf>

#include "Ejecuta.h"
#include "DibujosDxf.h"
#include "app/Errores.h"
#include "coords/Dxf.h"

using namespace gml;
using L = Lineas;
namespace fs = std::filesystem;

namespace {

// Ends each line with salto, the last one included, so a text without a final line break has to be
// written by hand.
std::string dxf(std::initializer_list<const char*> lineas, const char* salto = "\r\n") {
    std::string t;
    for (const char* l : lineas) t += std::string(l) + salto;
    return t;
}

// Outcome of one scan: the two columns after it, how often the callback ran, and the value
// escaneaDxf returned.
struct Escaneo {
    L mx, my;
    int nuevas = 0;
    bool encontrada = false;
};

// The scan as the parcel editor runs it (no callback) or as the building
// editor does (one new outline at each further marker line).
Escaneo escanea(const std::string& texto, const char* entidad, L mx = {}, L my = {}, bool partes = false) {
    std::istringstream in(texto);
    Escaneo r{std::move(mx), std::move(my)};
    AlNuevaEntidad alNueva;
    // This callback counts without emptying the columns, so values of later outlines would pile up
    // in them. It holds r by reference, which works because the scan ends before r is returned.
    if (partes) alNueva = [&](L&, L&) { ++r.nuevas; };
    r.encontrada = escaneaDxf(in, entidad, r.mx, r.my, alNueva);
    return r;
}

}  // namespace

TEST(Dxf, LineaMarca) {
    struct Caso { const char* linea; bool marca; };
    // Spaces on either side are ignored, but a tab is not, letter case matters, and what remains
    // must be the whole name. That keeps names such as HATCHED from starting a collection.
    const Caso casos[] = {
        {"HATCH", true},           {"  HATCH", true},    {"    HATCH", true},   {"HATCH  ", true},
        {"HATCHED", false},        {"HATCHBACKGROUNDCOLOR", false},          {"XHATCH", false},
        {"\tHATCH", false},        {"hatch", false},     {"", false},          {"HATC", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(esLineaMarca(c.linea, "HATCH"), c.marca) << c.linea;
}

TEST(Dxf, ReglasDelEscaneo) {
    struct Caso {
        const char* que;
        std::string texto;
        // The two columns may differ in length, since a value counts only from seven characters:
        // 1250.5 is dropped and 1250.55 is kept. In the extra read, two leading spaces carry
        // 1250.5 over that limit.
        L mx, my;
    };
    // The scan does not pair group codes with values: past the marker, a line reading 10 or 20
    // makes the next line an X or a Y. When that next line itself reads 10, one more line is read
    // and taken as X, so 20, 10, 447000.75 gives an X.
    const Caso casos[] = {
        {"cuatro pares, redondeados a 4 decimales",
         dxf({"0", "SECTION", "2", "ENTITIES", "0", "HATCH", " 10", "447123.45678", " 20", "4078123.12345", " 10",
              "447223.1", " 20", "4078123.2", " 10", "447223.15", " 20", "4078223.987654", " 10", "447123.4", " 20",
              "4078223.5", "0", "ENDSEC", " 10", "999999.99", " 20", "999999.99"}),
         {"447123.4568", "447223.1", "447223.15", "447123.4"},
         {"4078123.1234", "4078123.2", "4078223.9876", "4078223.5"}},
        {"valores antes de la marca y marca con espacios",
         dxf({" 10", "111111.11", " 20", "222222.22", "  HATCH", "10", "447000.5", "20", "4078000.5", "ENDSEC"}),
         {"447000.5"},
         {"4078000.5"}},
        {"el nombre de una tabla que empieza por la entidad no es marca",
         dxf({"  2", "HATCHBACKGROUNDCOLOR", " 10", "111111.11", "  0", "ENDSEC", "  0", "HATCHED", " 10", "222222.22",
              "  0", "HATCH", " 10", "447000.25", " 20", "4078000.25", "  0", "ENDSEC"}),
         {"447000.25"},
         {"4078000.25"}},
        {"pareja desplazada: un segundo 10 antes del valor",
         dxf({"HATCH", " 10", " 10", "447000.12345", " 20", "4078000.12345", "ENDSEC"}),
         {"447000.1234"},
         {"4078000.1234"}},
        {"un 20 seguido de un 10 toma el valor siguiente como X",
         dxf({"HATCH", " 20", " 10", "447000.75", " 20", "4078000.75", "ENDSEC"}),
         {"447000.75"},
         {"4078000.75"}},
        {"valores cortos no se añaden; en la lectura extra los espacios cuentan",
         dxf({"HATCH", " 10", "0.0", " 20", "1250.5", " 10", "1250.55", " 10", "10", "  1250.5", " 10", "10", "1250.5",
              "ENDSEC"}),
         {"1250.55", "  1250.5"},
         {}},
        {"un valor que se lee 10 se toma por código de grupo",
         dxf({"HATCH", " 70", "10", "447000.5", " 30", "20", "4078000.5", "ENDSEC"}),
         {"447000.5"},
         {"4078000.5"}},
        {"ENDSEC en cualquier lugar de la línea termina",
         dxf({"HATCH", " 10", "447000.5", "xxENDSECxx", " 20", "4078000.5"}),
         {"447000.5"},
         {}},
        {"sin ENDSEC se recoge hasta el final, sin salto final",
         "HATCH\n 10\n447000.5\n 20\n4078000.5",
         {"447000.5"},
         {"4078000.5"}},
        {"solo saltos de línea LF",
         dxf({"HATCH", " 10", "447000.5", " 20", "4078000.5", "ENDSEC"}, "\n"),
         {"447000.5"},
         {"4078000.5"}},
        {"sin marca no se añade nada", dxf({" 10", "447000.5", " 20", "4078000.5", "ENDSEC"}), {}, {}},
        {"archivo vacío", "", {}, {}},
    };
    for (const Caso& c : casos) {
        Escaneo r = escanea(c.texto, "HATCH");
        EXPECT_EQ(r.mx, c.mx) << c.que;
        EXPECT_EQ(r.my, c.my) << c.que;
    }
}

TEST(Dxf, MarcaEnUnBloqueRecogeSoloEseBloque) {
    const std::string texto = dxf({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  0", "LWPOLYLINE", " 10",
                                   "100000.5", " 20", "200000.5", "  0", "ENDBLK", "  0", "ENDSEC", "  0", "SECTION",
                                   "  2", "ENTITIES", "  0", "LWPOLYLINE", " 10", "447000.5", " 20", "4078000.5", "  0",
                                   "ENDSEC", "  0", "EOF"});
    // Collection starts at the first marker, here inside BLOCKS, and the ENDSEC of that section
    // ends the whole scan. The polyline under ENTITIES is not reached, and the callback does not
    // run because the first marker does not trigger it.
    Escaneo r = escanea(texto, "LWPOLYLINE", {}, {}, true);
    EXPECT_EQ(r.mx, L{"100000.5"});
    EXPECT_EQ(r.my, L{"200000.5"});
    EXPECT_EQ(r.nuevas, 0);
}

TEST(Dxf, AnadeTrasLoQueYaHabia) {
    // The scan appends: the empty line already in X stays where it is and the new value goes after
    // it. Columns meant to hold the new outline alone must be emptied beforehand.
    Escaneo r = escanea(dxf({"HATCH", "10", "447000.5", "20", "4078000.5", "ENDSEC"}), "HATCH", {"1", ""}, {"2"});
    EXPECT_EQ(r.mx, (L{"1", "", "447000.5"}));
    EXPECT_EQ(r.my, (L{"2", "4078000.5"}));
    EXPECT_TRUE(r.encontrada);
    EXPECT_FALSE(escanea(dxf({"10", "447000.5"}), "HATCH").encontrada);
}

TEST(Dxf, CadaPolilineaSiguienteAvisa) {
    // The callback sees the columns of the polyline that ends; the marker lines
    // of the extra reads (after a "10" or "20") do not count.
    const std::string texto = dxf({"LWPOLYLINE", " 10", "447000.5", " 20", "4078000.5", "  0", "LWPOLYLINE", " 10",
                                   "447001.5", " 20", "4078001.5", "  0", "  LWPOLYLINE", " 10", "447002.5", " 20",
                                   "4078002.5", " 10", "LWPOLYLINE", "  0", "ENDSEC", "LWPOLYLINE"});
    std::istringstream in(texto);
    std::vector<std::pair<L, L>> partes;
    L mx, my;
    // The scan keeps appending to the same two columns, so the callback has to copy and then clear
    // them; otherwise each part would also hold the vertices of the parts before it.
    escaneaDxf(in, entidadPolilinea, mx, my, [&](L& x, L& y) {
        partes.emplace_back(x, y);
        x.clear();
        y.clear();
    });
    // No marker follows the last polyline, because the one after ENDSEC is not read, so its
    // vertices are still in mx and my and are added here.
    partes.emplace_back(mx, my);
    ASSERT_EQ(partes.size(), 3u);
    EXPECT_EQ(partes[0], (std::pair<L, L>{{"447000.5"}, {"4078000.5"}}));
    EXPECT_EQ(partes[1], (std::pair<L, L>{{"447001.5"}, {"4078001.5"}}));
    // The second X was the line after a 10, so it went in as a value; with ten characters it
    // passes the length limit.
    EXPECT_EQ(partes[2], (std::pair<L, L>{{"447002.5", "LWPOLYLINE"}, {"4078002.5"}}));
}

TEST(Dxf, ErroresConservanLoAnadido) {
    // A value that is not a number stops the scan with an error quoting it.
    L mx, my;
    // The first vertex is complete when the scan meets the bad value, so the checks below can tell
    // that earlier lines are kept and not rolled back.
    std::istringstream in(dxf({"HATCH", "10", "447000.5", "20", "4078000.5", "10", "447000.5678x", "ENDSEC"}));
    try {
        escaneaDxf(in, "HATCH", mx, my);
        FAIL() << "sin error";
    } catch (const ErrorConversion& e) {
        EXPECT_NE(std::string(e.what()).find("447000.5678x"), std::string::npos) << e.what();
    }
    EXPECT_EQ(mx, L{"447000.5"});
    EXPECT_EQ(my, L{"4078000.5"});

    // A read that fails after some lines: an input/output error, lines kept.
    // The first block read is whole, the next one fails.
    struct Rompe : std::streambuf {
        bool dado = false;
        // Data comes through block reads alone; reading character by character would reach the
        // default underflow and see an end of file. The exception of the second read is normally
        // caught by std::istream, which sets badbit instead of letting it out.
        std::streamsize xsgetn(char* s, std::streamsize n) override {
            if (dado) throw std::ios_base::failure("disco");
            dado = true;
            std::string datos = "HATCH\n10\n447000.5\n20\n4078000.5\n";
            // Padding with newlines fills the whole requested block, so the first read is not
            // short. The empty lines add no values.
            datos.resize(static_cast<std::size_t>(n), '\n');
            std::copy(datos.begin(), datos.end(), s);
            return n;
        }
    } rompe;
    std::istream roto(&rompe);
    L x, y;
    EXPECT_THROW(escaneaDxf(roto, "HATCH", x, y), ErrorArchivo);
    EXPECT_EQ(x, L{"447000.5"});
    EXPECT_EQ(y, L{"4078000.5"});
}

TEST(Dxf, AbrirFallaConCarpetaOArchivoInexistente) {
    // A directory is tried because on some platforms a file stream opens one without complaint and
    // fails only when read. abreDxf signals failure with an unopened stream, while the functions
    // below throw ErrorArchivo.
    EXPECT_FALSE(abreDxf(fs::temp_directory_path().string()).is_open());
    EXPECT_FALSE(abreDxf("/no/existe/dibujo.dxf").is_open());
    EXPECT_THROW(polilineasDxf("/no/existe/dibujo.dxf"), ErrorArchivo);
    L mx, my;
    EXPECT_THROW(cargaHatchDxf("/no/existe/dibujo.dxf", mx, my), ErrorArchivo);
}

// ---- drawings written by real DXF writers --------------------------------

namespace {

// Writes the drawings once for the whole suite, in a folder of its own that is removed at the end.
// The tests share the files and just read them.
struct DibujosReales : ::testing::Test {
    static inline fs::path carpeta;

    static void SetUpTestSuite() {
        carpeta = prueba::carpetaNueva("dxf");
        const std::string fallo = escribeDibujosDxf(carpeta.string());
        ASSERT_EQ(fallo, "");
    }
    static void TearDownTestSuite() { fs::remove_all(carpeta); }

    static std::string ruta(const char* nombre) { return (carpeta / nombre).string(); }
};

const L hatchX{"447123.4568", "447223.1", "447223.15", "447123.4"};
const L hatchY{"4078123.1234", "4078123.2", "4078223.9876", "4078223.5"};

}  // namespace

TEST_F(DibujosReales, HatchDaLasCoordenadasEscritas) {
    struct Caso { const char* archivo; bool cierre; };
    for (const Caso& c : {Caso{"ezdxf_hatch.dxf", false}, Caso{"gdal_hatch.dxf", true}}) {
        L mx, my;
        cargaHatchDxf(ruta(c.archivo), mx, my);
        L x = hatchX, y = hatchY;
        if (c.cierre) {  // GDAL repeats the first vertex to close the ring
            x.push_back(x.front());
            y.push_back(y.front());
        }
        EXPECT_EQ(mx, x) << c.archivo;
        EXPECT_EQ(my, y) << c.archivo;
    }
}

TEST_F(DibujosReales, CadaPolilineaEsUnaParteDelDibujo) {
    const std::pair<L, L> esperadas[] = {
        {{"447000.5", "447100.1234", "447100.5", "447000.5"}, {"4078000.25", "4078000.25", "4078100.75", "4078100.75"}},
        {{"447010.5", "447020.5", "447020.5"}, {"4078010.5", "4078010.5", "4078020.5"}},
        {{"447050.1234", "447060.5", "447060.5"}, {"4078050.9876", "4078050.9876", "4078060.5"}},
    };
    for (const char* archivo : {"ezdxf_polilineas.dxf", "gdal_polilineas.dxf"}) {
        auto partes = polilineasDxf(ruta(archivo));
        ASSERT_EQ(partes.size(), 3u) << archivo;
        for (std::size_t i = 0; i < 3; ++i) {
            // The binding copies the expected pair, so the closing vertex added for the GDAL
            // drawing does not carry over into esperadas.
            auto [x, y] = esperadas[i];
            if (std::string(archivo).starts_with("gdal")) {
                x.push_back(x.front());
                y.push_back(y.front());
            }
            EXPECT_EQ(partes[i].first, x) << archivo << " " << i;
            EXPECT_EQ(partes[i].second, y) << archivo << " " << i;
        }
    }
    // A drawing without polylines gives an empty list, whereas a file that cannot be opened
    // throws.
    EXPECT_TRUE(polilineasDxf(ruta("ezdxf_hatch.dxf")).empty());
}
