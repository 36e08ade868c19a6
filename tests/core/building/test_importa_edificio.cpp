// Constructions from drawings and LIST files without the window (the batch tool).
#include <gtest/gtest.h>

#include <filesystem>

#include "Ejecuta.h"
#include "DibujosDxf.h"
#include "app/Errores.h"
#include "building/ImportaEdificio.h"

using namespace gml;
using L = Lineas;
namespace fs = std::filesystem;

namespace {

// Suite fixture: the drawings and four LIST files are written once into one temporary folder,
// which the tests read through ruta(). Each LIST file has one trait a test depends on, so changing
// its text changes the expected values below.
struct ImportaEdificio : ::testing::Test {
    static inline fs::path carpeta;
    static void SetUpTestSuite() {
        carpeta = prueba::carpetaNueva("impedif");
        // An empty string counts as success. On a failure the assertion leaves this function, so
        // the LIST files after it are not written either.
        ASSERT_EQ(escribeDibujosDxf(carpeta.string()), "");
        prueba::escribe(carpeta / "list.txt", "          at point  X=447123.4567  Y=4078123.1234  Z=   0.0000\r\n"
                                              "          at point  X=447223.1  Y=4078123.2  Z=   0.0000\r\n");
        prueba::escribe(carpeta / "sin_vertices.txt", "LWPOLYLINE  Layer: \"0\"\r\n");
        prueba::escribe(carpeta / "dos_entidades.txt", "LWPOLYLINE  Layer: \"0\"\r\n  at point  X=1  Y=2\r\n"
                                                      "LWPOLYLINE  Layer: \"0\"\r\n  at point  X=3  Y=4\r\n");
        // The one bulge stands for one arc, and the centre line carries an X= and Y= of its own,
        // which a reader that just looked for "X=" would take as a fourth vertex.
        prueba::escribe(carpeta / "arcos.txt", "LWPOLYLINE  Layer: \"0\"\r\n  at point  X=1  Y=2\r\n   bulge  0.5\r\n"
                                              "   center  X=5  Y=5\r\n  at point  X=3  Y=4\r\n  at point  X=3  Y=9\r\n");
    }
    static void TearDownTestSuite() { fs::remove_all(carpeta); }
    static std::string ruta(const char* nombre) { return (carpeta / nombre).string(); }
};

struct Esperada { int id; const char* nombre; const char* tipo; const char* e_i; std::size_t vertices; };

// The sizes are asserted first because esperadas is indexed by the position in lista. The streamed
// index tells which construction differs.
void compara(const Edificaciones& lista, const std::vector<Esperada>& esperadas) {
    ASSERT_EQ(lista.size(), esperadas.size());
    for (std::size_t i = 0; i < lista.size(); ++i) {
        EXPECT_EQ(lista[i].id, esperadas[i].id) << i;
        EXPECT_EQ(lista[i].nombre, esperadas[i].nombre) << i;
        EXPECT_EQ(lista[i].tipo, esperadas[i].tipo) << i;
        EXPECT_EQ(lista[i].e_i, esperadas[i].e_i) << i;
        EXPECT_EQ(lista[i].coorx.size(), esperadas[i].vertices) << i;
        EXPECT_EQ(lista[i].coory.size(), esperadas[i].vertices) << i;
    }
}

}  // namespace

TEST_F(ImportaEdificio, CadaPolilineaUnaConstruccionConSuMarca) {
    {  // all exterior by default
        Edificaciones lista;
        importaConstrucciones({{ruta("ezdxf_polilineas.dxf")}, {}, {}}, lista);
        compara(lista, {{1, "Nueva Edificacion 1", "Edificación", "Exterior", 4},
                        {2, "Nueva Edificacion 2", "Edificación", "Exterior", 3},
                        {3, "Nueva Edificacion 3", "Edificación", "Exterior", 3}});
        EXPECT_EQ(lista[0].coorx, (L{"447000.5", "447100.1235", "447100.5", "447000.5"}));  // rounded as a number
        EXPECT_EQ(lista[2].coorx, (L{"447050.1234", "447060.5", "447060.5"}));
        EXPECT_EQ(lista[2].coory, (L{"4078050.9876", "4078050.9876", "4078060.5"}));
    }
    {  // marks cover the drawing's polylines, then the LIST files
        Edificaciones lista;
        // Three polylines and one LIST file take four marks in that order, so the last "i" belongs
        // to list.txt. Blanks around a mark and lower case are accepted, and "p" changes the type
        // to Piscina while the side stays Exterior.
        importaConstrucciones({{ruta("gdal_polilineas.dxf")}, {ruta("list.txt")}, "E, I,p,i"}, lista);
        compara(lista, {{1, "Nueva Edificacion 1", "Edificación", "Exterior", 5},
                        {2, "Nueva Edificacion 2", "Edificación", "Interior", 4},
                        {3, "Nueva Edificacion 3", "Piscina", "Exterior", 4},
                        {4, "Nueva Edificacion 4", "Edificación", "Interior", 2}});
        EXPECT_EQ(lista[3].coorx, (L{"447123.4567", "447223.1"}));
        EXPECT_EQ(lista[3].coory, (L{"4078123.1234", "4078123.2"}));
    }
    {  // the arcs of a LIST file are told; the centre is no vertex
        Edificaciones lista;
        const auto avisos = importaConstrucciones({{}, {ruta("arcos.txt")}, {}}, lista);
        ASSERT_EQ(lista.size(), 1u);
        // X=5 of the centre line is absent; the repeated 3 is a real vertex, at Y=4 and Y=9.
        EXPECT_EQ(lista[0].coorx, (L{"1", "3", "3"}));
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_NE(avisos[0].find("arcos.txt\": El texto LIST tiene 1 arco, que se ha tomado como tramo recto"),
                  std::string::npos)
            << avisos[0];
    }
    {  // after constructions already in the list, numbering goes on and any mark may come first
        Edificaciones lista{{1, "A", "Edificación", "Exterior", {"1"}, {"2"}}};
        // The same leading "I" is refused in ErroresNoAnadenNada, where the list starts empty;
        // here construction 1 already exists, so the new one becomes number 2.
        importaConstrucciones({{}, {ruta("list.txt")}, "I"}, lista);
        compara(lista, {{1, "A", "Edificación", "Exterior", 1}, {2, "Nueva Edificacion 2", "Edificación", "Interior", 2}});
    }
}

TEST_F(ImportaEdificio, ErroresNoAnadenNada) {
    // Each message is a fragment looked up inside the error text, which may also hold a path.
    // "E,,E" shows that an empty mark is not skipped but refused as unknown. In the row with
    // dos_entidades.txt the drawing is good and the LIST file is bad, so it proves that the
    // drawing's three polylines are not left behind in the list.
    const struct { ImportacionesEdificio imp; const char* mensaje; } casos[] = {
        {{{ruta("ezdxf_polilineas.dxf")}, {}, "E,I"}, "3 construcciones importadas y 2 marcas"},
        {{{ruta("ezdxf_polilineas.dxf")}, {}, "I,E,E"}, "Error. La primera edificación debe ser exterior."},
        {{{ruta("ezdxf_polilineas.dxf")}, {}, "P,E,E"}, "Error. La primera edificación debe ser exterior."},
        {{{ruta("ezdxf_polilineas.dxf")}, {}, "E,X,E"}, "Marca desconocida \"X\""},
        {{{ruta("ezdxf_polilineas.dxf")}, {}, "E,,E"}, "Marca desconocida \"\""},
        {{{ruta("ezdxf_hatch.dxf")}, {}, {}}, "ezdxf_hatch.dxf\" no tiene polilíneas (LWPOLYLINE o POLYLINE); tiene 1 sombreado"},
        {{{ruta("binario.dxf")}, {}, {}}, "binario.dxf\" está guardado como DXF binario"},
        {{{ruta("ezdxf_polilineas.dxf")}, {ruta("dos_entidades.txt")}, {}}, "El texto LIST tiene 2 entidades"},
        {{{}, {ruta("sin_vertices.txt")}, {}}, "no tiene ninguna línea con \"X=\""},
        {{{ruta("no_existe.dxf")}, {}, {}}, "Error al cargar el fichero."},
        {{{}, {ruta("no_existe.txt")}, {}}, "no_existe.txt"},
        {{{}, {}, "E"}, "Las marcas sólo sirven"},
    };
    for (const auto& c : casos) {
        Edificaciones lista;
        try {
            importaConstrucciones(c.imp, lista);
            ADD_FAILURE() << "sin error: " << c.mensaje;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
        }
        // Checked after the catch, on a list made anew for each case, so anything found here was
        // added by the failed call itself.
        EXPECT_TRUE(lista.empty()) << c.mensaje;
    }
    Edificaciones lista;
    // Nothing to import and no marks is a valid call that does nothing, unlike the last case
    // above, where a mark without files is an error.
    importaConstrucciones({}, lista);
    EXPECT_TRUE(lista.empty());
}
