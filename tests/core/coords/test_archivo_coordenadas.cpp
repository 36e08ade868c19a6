// "Guardar" and "Cargar" of the coordinate text file, as both editors run them.
#include <gtest/gtest.h>

#include <filesystem>

#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Archivos.h"
#include "app/Errores.h"
#include "app/Textos.h"
#include "coords/ArchivoCoordenadas.h"
#include "coords/LectorLineas.h"

using namespace gml;
using L = Lineas;
using V = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {
// Both constants carry the same filter text and differ only in the second field, "txt" for saving
// and empty for loading. The tests compare filtro with what ScriptedPrompts recorded.
const Dialogo SDCoord{"Archivos de Texto|*.txt", "txt"};
const Dialogo ODCoord{"Archivos de Texto|*.txt", ""};

// GoogleTest builds a new fixture object for each TEST_F, so the member initializer gives every
// test its own folder and TearDown removes it with all it holds. Tests can therefore reuse file
// names, but the blocks inside one test share the folder.
struct ArchivoCoordenadasAcciones : ::testing::Test {
    fs::path carpeta = prueba::carpetaNueva("coord");
    void TearDown() override { fs::remove_all(carpeta); }
    // Only joins the name to the folder and creates nothing, so it also serves for paths that must
    // not exist.
    std::string ruta(const char* nombre) const { return (carpeta / nombre).string(); }
};
}  // namespace

// The blocks run in order over one folder: the second leaves previo.txt behind, the third replaces
// it and counts the files, and vacio.txt is made only after that count. Moving a block changes
// what the count sees.
TEST_F(ArchivoCoordenadasAcciones, GuardarCancelarComasYRecuento) {
    {  // cancelling changes nothing, not even the commas
        ScriptedPrompts p;
        // archivos holds the scripted answers to the file dialog, and std::nullopt stands for the
        // user cancelling.
        p.archivos = {std::nullopt};
        L mx{"12,5"}, my{"3"};
        EXPECT_FALSE(guardaCoordenadas(mx, my, SDCoord, p));
        EXPECT_EQ(mx, L{"12,5"});
        EXPECT_EQ(p.avisos(), V{});
        ASSERT_EQ(p.registro.size(), 1u);
        EXPECT_EQ(p.registro[0].dialogo.filtro, SDCoord.filtro);
    }
    {  // unequal counts: commas replaced and kept, the message, an existing file untouched
        const std::string destino = ruta("previo.txt");
        prueba::escribe(destino, "previo");
        ScriptedPrompts p;
        p.archivos = {destino};
        // Two X against one Y. The commas are replaced before the counts are compared, so both
        // columns stay changed although the call returns false.
        L mx{"12,5", "2"}, my{"3,25"};
        EXPECT_FALSE(guardaCoordenadas(mx, my, SDCoord, p));
        EXPECT_EQ(mx, (L{"12.5", "2"}));
        EXPECT_EQ(my, L{"3.25"});
        // The order matters here too: the notice about the commas comes first, then the error
        // about the counts.
        EXPECT_EQ(p.mensajes(), (V{textos::comasSustituidas, "Error. Debe haber el mismo número de coordenadas en X que en Y."}));
        EXPECT_EQ(leeArchivo(destino), "previo");
    }
    {  // a value typed with a comma is written with a point, CR LF lines; the old file replaced
        const std::string destino = ruta("previo.txt");
        ScriptedPrompts p;
        p.archivos = {destino};
        // The second pair shows that values are not trimmed or checked on saving: "447200 " plus
        // the separating blank plus an empty Y gives "447200", two blanks and CR LF. No message is
        // expected for it.
        L mx{"447123,456", "447200 "}, my{"4078123.12", ""};
        EXPECT_TRUE(guardaCoordenadas(mx, my, SDCoord, p));
        EXPECT_EQ(p.mensajes(), V{textos::comasSustituidas});
        EXPECT_EQ(leeArchivo(destino), "447123.456 4078123.12\r\n447200  \r\n");
        // Counts the entries of the folder. previo.txt is the only file made so far, so a leftover
        // temporary would make it 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator{}), 1);  // no temporary left
    }
    {  // two empty columns make an empty file
        ScriptedPrompts p;
        p.archivos = {ruta("vacio.txt")};
        L mx, my;
        EXPECT_TRUE(guardaCoordenadas(mx, my, SDCoord, p));
        EXPECT_EQ(leeArchivo(ruta("vacio.txt")), "");
        EXPECT_TRUE(p.avisos().empty());
    }
    {  // a folder that does not exist: an error, nothing written
        ScriptedPrompts p;
        // The folder "no" is never created, so the failure comes from writing the file and not
        // from the answer to the dialog.
        p.archivos = {ruta("no/existe.txt")};
        L mx{"1"}, my{"2"};
        EXPECT_THROW(guardaCoordenadas(mx, my, SDCoord, p), ErrorArchivo);
    }
}

TEST_F(ArchivoCoordenadasAcciones, CargarLoGuardadoTrasLoQueHabia) {
    // The last point repeats the first, 447200 appears twice running in X, and 4078123.12 is
    // repeated in Y. All four pairs must come back, because repeated values are data here: a
    // closed ring ends on its first vertex.
    const L x{"447123.456", "447200", "447200", "447123.456"}, y{"4078123.12", "4078123.12", "4078200.5  ", "4078123.12"};
    ScriptedPrompts p;
    // One answer for the save and one for the load, both naming the same file.
    p.archivos = {ruta("ida.txt"), ruta("ida.txt")};
    // Saving takes the columns by reference and may rewrite their commas, so it works on copies
    // while x and y stay as the reference for the comparison.
    L mx = x, my = y;
    ASSERT_TRUE(guardaCoordenadas(mx, my, SDCoord, p));
    // Loading adds after what the columns already hold, so one earlier pair is put in to show that
    // it stays first.
    L cx{"1"}, cy{"2"};
    ASSERT_TRUE(cargaCoordenadas(cx, cy, ODCoord, p));
    L ex{"1"}, ey{"2"};
    ex.anade(x);
    // the blanks after a value are not kept
    for (std::string_view v : y) ey.push_back(v == "4078200.5  " ? "4078200.5" : v);
    EXPECT_EQ(cx, ex);
    EXPECT_EQ(cy, ey);
    EXPECT_TRUE(p.avisos().empty());
    // registro keeps every dialog asked for. back() is the one of the load, since the save came
    // before it.
    EXPECT_EQ(p.registro.back().dialogo.filtro, ODCoord.filtro);
}

TEST_F(ArchivoCoordenadasAcciones, CargarCancelarErroresYCodificacion) {
    ScriptedPrompts p;
    L mx{"1"}, my{"2"};
    // The same prompts object serves the whole test, so its answers are set again before each
    // call.
    p.archivos = {std::nullopt};
    EXPECT_FALSE(cargaCoordenadas(mx, my, ODCoord, p));
    p.archivos = {ruta("no_existe.txt")};
    EXPECT_THROW(cargaCoordenadas(mx, my, ODCoord, p), ErrorArchivo);
    EXPECT_EQ(mx, L{"1"});
    // a folder is no file
    p.archivos = {carpeta.string()};
    EXPECT_THROW(cargaCoordenadas(mx, my, ODCoord, p), ErrorArchivo);
    // a line that is not a pair: an error naming it, nothing added; a Windows-1252
    // byte is quoted as its character
    prueba::escribe(ruta("ansi.txt"), "447123.5 4078123.5\r\n\r\n447124 4078124 \xE9");
    // The blank second line is skipped but still counted, so the bad line is reported as 3, the
    // number a text editor would show.
    p.archivos = {ruta("ansi.txt")};
    try {
        cargaCoordenadas(mx, my, ODCoord, p);
        // Reached only if the load did not throw. Without it, a load that accepted the bad line
        // would pass unnoticed.
        ADD_FAILURE();
    } catch (const ErrorConversion& e) {
        EXPECT_NE(std::string(e.what()).find("La línea 3 del archivo de coordenadas ('447124 4078124 é')"),
                  std::string::npos)
            << e.what();
    }
    // The first line of the file was a good pair and still was not added: a load takes in the
    // whole file or nothing.
    EXPECT_EQ(mx, L{"1"});
    // Loading keeps the decimal comma as written, so "447123,5" arrives unchanged. Commas become
    // points only on saving.
    prueba::escribe(ruta("bien.txt"), "X;Y\r\n447123,5;4078123,5\r\n");
    p.archivos = {ruta("bien.txt")};
    EXPECT_TRUE(cargaCoordenadas(mx, my, ODCoord, p));
    EXPECT_EQ(mx, (L{"1", "447123,5"}));
    EXPECT_EQ(my, (L{"2", "4078123,5"}));
}

// A first line taken as a header is told, quoted; GDAL's CSV of the vertices
// of a ring is read; a long reading tells how it goes and can be cancelled,
// adding nothing.
TEST_F(ArchivoCoordenadasAcciones, CabeceraAvisadaCsvDeGdalYCancelar) {
    std::string puntos = "{\"type\": \"FeatureCollection\", \"features\": [";
    const char* vertices[][3] = {{"447123.45678", "4078123.12345", "\"1\""},
                                 {"447223.1", "4078123.2", "\"2\""},
                                 {"447223.15", "4078223.987654", "null"},
                                 {"447123.4", "4078223.5", "\"4\""}};
    // The comparison with vertices[0] is between addresses, not texts: it is true only for the
    // first row, which is the one that takes no comma before it in the JSON array.
    for (const auto& v : vertices)
        puntos += std::string(v == vertices[0] ? "" : ",") + "{\"type\": \"Feature\", \"properties\": {\"name\": " +
                  v[2] + "}, \"geometry\": {\"type\": \"Point\", \"coordinates\": [" + v[0] + ", " + v[1] + "]}}";
    prueba::escribe(ruta("anillo.geojson"), puntos + "]}");
    // Needs ogr2ogr installed on the machine. GEOMETRY=AS_XY makes GDAL write the point as leading
    // X and Y columns, which is the form the header check below expects.
    const auto r = prueba::ejecutaJuntos("ogr2ogr -f CSV " + prueba::comillas(ruta("anillo.csv")) + " " +
                                         prueba::comillas(ruta("anillo.geojson")) + " -lco GEOMETRY=AS_XY");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    // The ten characters are the whole first line with its line feed. The notice below quotes that
    // line with its trailing comma, so a GDAL that wrote another header stops the test here, with
    // a clearer cause.
    ASSERT_EQ(prueba::leeTodo(ruta("anillo.csv")).substr(0, 10), "X,Y,name,\n");
    struct Caso {
        std::string archivo;
        L mx, my;
        // The complete list of notices expected, so an empty one means that the load must say
        // nothing.
        V avisos;
    };
    prueba::escribe(ruta("cabecera.txt"), "Este Norte\r\n447123.5 4078123.5\r\n");
    prueba::escribe(ruta("sin_cabecera.txt"), "447123.5 4078123.5\r\n");
    // The three outcomes for a first line: it names X and Y, so those columns are taken; it is
    // text that names neither, so it is skipped; it is already a pair, so it is loaded without a
    // notice.
    const Caso casos[] = {
        {"anillo.csv",
         {"447123.45678", "447223.1", "447223.15", "447123.4"},
         {"4078123.12345", "4078123.2", "4078223.987654", "4078223.5"},
         {"La primera línea del archivo de coordenadas ('X,Y,name,') es una cabecera: se han tomado sus columnas X e Y."}},
        {"cabecera.txt", {"447123.5"}, {"4078123.5"},
         {"La primera línea del archivo de coordenadas ('Este Norte') es una cabecera y no se ha cargado."}},
        {"sin_cabecera.txt", {"447123.5"}, {"4078123.5"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        ScriptedPrompts p;
        p.archivos = {ruta(c.archivo.c_str())};
        L mx, my;
        ASSERT_TRUE(cargaCoordenadas(mx, my, ODCoord, p));
        EXPECT_EQ(mx, c.mx);
        EXPECT_EQ(my, c.my);
        EXPECT_EQ(p.avisos(), c.avisos);
        // Progress must be ended exactly once per load, even for a file of one or two lines.
        EXPECT_EQ(p.finesProgreso, 1);
    }
    // About 1.5 MB: several blocks, each one reported.
    std::string largo;
    // Each line has at most 24 bytes, 7 + 5 + 1 + 9 + 2, and the changing decimals make every X
    // different.
    for (int i = 0; i < 60000; ++i) largo += "447000." + std::to_string(i) + " 4078000.5\r\n";
    prueba::escribe(ruta("largo.txt"), largo);
    {
        ScriptedPrompts p;
        p.archivos = {ruta("largo.txt")};
        L mx{"1"}, my{"2"};
        ASSERT_TRUE(cargaCoordenadas(mx, my, ODCoord, p));
        // 60000 pairs read plus the one already there.
        EXPECT_EQ(mx.size(), 60001u);
        EXPECT_GT(p.progresos, 2);
    }
    {
        ScriptedPrompts p;
        p.archivos = {ruta("largo.txt")};
        // The uncancelled load above reports more than twice, so this cancellation falls before
        // the reading is over.
        p.cancelarEn = 2;
        L mx{"1"}, my{"2"};
        EXPECT_THROW(cargaCoordenadas(mx, my, ODCoord, p), Cancelado);
        EXPECT_EQ(mx, L{"1"});
        EXPECT_EQ(my, L{"2"});
        // Progress is also ended once when the load leaves by an exception, so the cancelled
        // dialog does not stay open.
        EXPECT_EQ(p.finesProgreso, 1);
    }
}

namespace {
// UTF-16 text with its byte-order mark, from ASCII text.
std::string utf16(const std::string& ascii, bool little) {
    std::string r = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) {
        // The zero is appended as a char. As the literal "\0" it would be taken for an empty
        // string and add nothing.
        if (little) r += c, r += '\0';
        else r += '\0', r += c;
    }
    return r;
}
}  // namespace

// Coordinate files as people have them: one table of what is read and what is
// refused (with the line and its text; nothing added then).
TEST(ArchivoCoordenadas, TablaDeCasos) {
    struct Caso {
        const char* que;
        std::string texto;
        L mx, my;
        // Also decides the branch of the loop below: with nullptr the text must be read, otherwise
        // it must throw, and mx and my are left empty because nothing is added.
        const char* error;  // a fragment of the message, or nullptr when read
    };
    // The result shared by the rows that differ only in separators, header or encoding. Rows that
    // keep a decimal comma, a sign or leading zeros spell out their own, since values are compared
    // as text and not as numbers.
    const L x2{"447000.5", "447010"}, y2{"4078000.25", "4078010"};
    // In the row with a null byte, the literal is split after \0 so that the zeros that follow are
    // not read as part of the octal escape, and the length is given because a plain C string would
    // end there.
    const Caso casos[] = {
        {"espacios y CR LF", "447000.5 4078000.25\r\n447010    4078010\r\n", x2, y2, nullptr},
        {"tabulador", "447000.5\t4078000.25\n447010\t\t4078010", x2, y2, nullptr},
        {"punto y coma con coma decimal", "447000,5;4078000,25\n447010 ; 4078010\n", {"447000,5", "447010"},
         {"4078000,25", "4078010"}, nullptr},
        {"cabecera", "X Y\n447000.5 4078000.25\n447010 4078010\n", x2, y2, nullptr},
        {"cabecera con punto y coma tras líneas vacías", "\r\n  \r\nEste;Norte\r\n447000.5;4078000.25\r\n447010;4078010\r\n",
         x2, y2, nullptr},
        {"líneas de blancos al final y en medio", "447000.5 4078000.25\n \t \n447010 4078010\n   \n\t\n", x2, y2, nullptr},
        {"blancos alrededor", "   447000.5   4078000.25   \n447010 4078010", x2, y2, nullptr},
        {"UTF-8 con BOM", "\xEF\xBB\xBFX;Y\r\n447000.5;4078000.25\r\n447010;4078010\r\n", x2, y2, nullptr},
        {"UTF-16 LE (Unicode del Bloc de notas)", utf16("X\tY\r\n447000.5\t4078000.25\r\n447010\t4078010\r\n", true), x2,
         y2, nullptr},
        {"UTF-16 BE", utf16("447000.5 4078000.25\n447010 4078010\n", false), x2, y2, nullptr},
        {"Windows-1252 en la cabecera", "Coordenadas de la parcela (Le\xF3n, pol\xEDgono n\xBA)\n447000.5 4078000.25\n447010 4078010\n",
         x2, y2, nullptr},
        {"vacío", "", {}, {}, nullptr},
        {"solo la marca de UTF-8", "\xEF\xBB\xBF", {}, {}, nullptr},
        // Around the usual "X Y" line: kept as written, whichever way it is read.
        {"signos y ceros delante", "+447000.5 -4078000.25\n0447010 04078010\n", {"+447000.5", "0447010"},
         {"-4078000.25", "04078010"}, nullptr},
        {"17 cifras y más de 17", "44700012345.123456 4078000.25\n447010.1234567890123456789 4078010\n",
         {"44700012345.123456", "447010.1234567890123456789"}, {"4078000.25", "4078010"}, nullptr},
        {"exponente, punto final y coma", "4.47e5 4078000.\n447010,5 +4.07801E6\n", {"4.47e5", "447010,5"},
         {"4078000.", "+4.07801E6"}, nullptr},
        {"signo sin cifras", "447000.5 -\n", {}, {}, "La línea 1 del archivo de coordenadas ('447000.5 -') no es un par"},
        {"dos puntos", "447000.5.1 4078000\n", {}, {}, "no es un par"},
        {"tres números", "447000.5 4078000.25\n7 447010 4078010 12\n", {}, {},
         "Error. La línea 2 del archivo de coordenadas ('7 447010 4078010 12') tiene 4 números: cada línea debe "
         "tener solo X e Y. No se ha cargado nada."},
        {"tres números con punto y coma", "1;447010;4078010\n", {}, {}, "La línea 1 del archivo de coordenadas ('1;447010;4078010') tiene 3 números"},
        {"un número solo", "447000.5 4078000.25\n447123.45\n", {}, {},
         "Error. La línea 2 del archivo de coordenadas ('447123.45') no es un par de coordenadas: cada línea debe tener X "
         "e Y separadas por espacios, un tabulador o ';', con punto o coma decimal. No se ha cargado nada."},
        // One comma between numbers written with points: the comma separates them.
        {"separadas por coma", "447000.5,4078000.25\n447010, 4078010.5\n", {"447000.5", "447010"},
         {"4078000.25", "4078010.5"}, nullptr},
        {"coma sin decimales: podría ser una coma decimal", "447000,4078000\n", {}, {}, "no es un par"},
        {"coma decimal y coma separadora", "447000,5,4078000\n", {}, {}, "no es un par"},
        // A first line naming X and Y selects those columns, with any separator.
        {"cabecera X,Y,name de GDAL", "X,Y,name,\n447000.5,4078000.25,\"1\"\n447010,4078010,,\n", x2, y2, nullptr},
        {"cabecera x;y con coma decimal", "x;y\n447000,5;4078000,25\n", {"447000,5"}, {"4078000,25"}, nullptr},
        {"cabecera X Y Z", "X Y Z\n447000.5 4078000.25 12.5\n447010 4078010 13\n", x2, y2, nullptr},
        {"columnas en otro orden y entre comillas", "\"id\"\t\"Y\"\t\"X\"\nP1\t4078000.25\t447000.5\nP2\t4078010\t447010\n",
         x2, y2, nullptr},
        {"cabecera punto,x,y", "punto,x,y\nP1,447000.5,4078000.25\n", {"447000.5"}, {"4078000.25"}, nullptr},
        {"bajo la cabecera falta una columna", "X,Y,name\n447000.5,4078000.25,a\n447010\n", {}, {},
         "Error. La línea 3 del archivo de coordenadas ('447010') no tiene un número en cada una de las columnas X e "
         "Y que nombra la primera línea. No se ha cargado nada."},
        {"bajo la cabecera con comas, coma decimal", "X,Y\n447000.5,4078000.25\n447010,5,4078010\n", {}, {},
         "La línea 3 del archivo de coordenadas ('447010,5,4078010') tiene más campos que la primera línea"},
        // Words that read like numbers are no header, nor coordinates.
        {"nan nan en la primera línea", "nan nan\n447000.5 4078000.25\n", {}, {},
         "Error. La línea 1 del archivo de coordenadas ('nan nan') tiene 'nan', que no es un número: cada coordenada "
         "debe ser un número. No se ha cargado nada."},
        {"inf en una línea", "447000.5 4078000.25\n-INF 4078010\n", {}, {}, "La línea 2 del archivo de coordenadas ('-INF 4078010') tiene '-INF'"},
        {"un byte nulo se cita visible", std::string("447000.5 4078\0" "000.25\n", 22), {}, {}, "('447000.5 4078\\0000.25')"},
        {"un nombre de punto delante", "P1 447000.5 4078000.25\n", {}, {}, "La línea 1 del archivo de coordenadas ('P1 447000.5 4078000.25') no es un par"},
        {"texto tras los datos", "X Y\n447000.5 4078000.25\nfin del archivo\n", {}, {}, "La línea 3"},
        {"punto y coma vacío", "447000.5;;4078000.25\n", {}, {}, "no es un par"},
        {"Windows-1252 en una línea mala", "447000.5 4078000.25 \xE9\n", {}, {}, "('447000.5 4078000.25 é')"},
        {"un valor enorme se cita recortado", "447000.5 " + std::string(200000, '4') + "x\n", {}, {},
         "('447000.5 4444444444444444444444444444444…')"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Both columns start with an entry, so one check shows that reading appends after it and
        // another that a refused text leaves it alone.
        L mx{"previa"}, my{"previa"};
        try {
            anadeLineasCoordenadas(c.texto, mx, my);
            // Fails when a row that expects an error was read without one.
            EXPECT_EQ(c.error, nullptr) << "se esperaba un error";
            L ex{"previa"}, ey{"previa"};
            ex.anade(c.mx);
            ey.anade(c.my);
            EXPECT_EQ(mx, ex);
            EXPECT_EQ(my, ey);
        } catch (const ErrorConversion& e) {
            // Must be an ASSERT: find() with a null pointer is undefined behaviour. It also ends
            // the test, so the rows after it are not run.
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            // Keeps the message fit for a dialog. The row with 200000 digits is the one that would
            // break this if the line were quoted whole.
            EXPECT_LT(std::string(e.what()).size(), 400u);
            EXPECT_EQ(mx, L{"previa"});  // nothing added
            EXPECT_EQ(my, L{"previa"});
        }
    }
}

// UTF-16 across the reading blocks, with characters outside the basic plane;
// a line of more than 1 MB refused with its number; exactly 1 MB read.
TEST(ArchivoCoordenadas, LineasLargasYBloques) {
    std::string texto = "X Y (\xF0\x9F\x93\x90)\n";
    // About 680 KB of UTF-8, which becomes some 1.36 MB as UTF-16, enough to spread over several
    // reading blocks.
    for (int i = 0; i < 30000; ++i) texto += "447000." + std::to_string(i) + " 4078000.5\n";
    // UTF-16 LE of that UTF-8 text (the rule is ASCII but the first line).
    std::string u = "\xFF\xFE";
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\xF0') {  // U+1F4D0 as a surrogate pair
            // 1F4D0 less 10000 is F4D0. Its upper ten bits, 3D, added to D800 give D83D, and its
            // lower ten, D0, added to DC00 give DCD0. Each unit is written low byte first.
            u += "\x3D\xD8\xD0\xDC";
            // The character takes four bytes in UTF-8: three are skipped here and the fourth by
            // the loop's own increment.
            i += 3;
            continue;
        }
        u += texto[i];
        u += '\0';
    }
    L mx, my;
    anadeLineasCoordenadas(u, mx, my);
    // The first line is a header, so only the 30000 pairs count.
    ASSERT_EQ(mx.size(), 30000u);
    EXPECT_EQ(mx.back(), "447000.29999");
    EXPECT_EQ(my.back(), "4078000.5");

    std::string largo = "447000.5 4078000.5\n" + std::string(kLineaMaxima + 10, ' ') + "1 2\n";
    mx.clear();
    try {
        anadeLineasCoordenadas(largo, mx, my);
        ADD_FAILURE();
    } catch (const ErrorArchivo& e) {
        // An overlong line is an ErrorArchivo, unlike a line that is not a pair, which is an
        // ErrorConversion. Code that catches only one of them misses the other.
        EXPECT_STREQ(e.what(),
                     "La línea 2 del archivo de coordenadas tiene más de 1 MB; no es una línea de un archivo de coordenadas "
                     "válido y no se ha leído.");
    }
    EXPECT_TRUE(mx.empty());
    // The blanks and the three characters of "1 2" add up to exactly kLineaMaxima, so the limit
    // itself is allowed and the line feed does not count towards it.
    std::string justo = std::string(kLineaMaxima - 3, ' ') + "1 2\n";
    anadeLineasCoordenadas(justo, mx, my);
    EXPECT_EQ(mx, L{"1"});
}
