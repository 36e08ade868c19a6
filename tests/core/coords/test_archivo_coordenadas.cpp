// "Guardar" and "Cargar" of the coordinate text file, as both editors run them.
#include <gtest/gtest.h>

#include <filesystem>

#include "Ejecuta.h"
#include "ScriptedPrompts.h"
#include "app/Archivos.h"
#include "app/Errores.h"
#include "app/Textos.h"
#include "coords/ArchivoCoordenadas.h"

using namespace gml;
using L = Lineas;
using V = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {
const Dialogo SDCoord{"Archivos de Texto|*.txt", "txt"};
const Dialogo ODCoord{"Archivos de Texto|*.txt", ""};

struct ArchivoCoordenadasAcciones : ::testing::Test {
    fs::path carpeta = prueba::carpetaNueva("coord");
    void TearDown() override { fs::remove_all(carpeta); }
    std::string ruta(const char* nombre) const { return (carpeta / nombre).string(); }
};
}  // namespace

TEST_F(ArchivoCoordenadasAcciones, GuardarCancelarComasYRecuento) {
    {  // cancelling changes nothing, not even the commas
        ScriptedPrompts p;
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
        L mx{"12,5", "2"}, my{"3,25"};
        EXPECT_FALSE(guardaCoordenadas(mx, my, SDCoord, p));
        EXPECT_EQ(mx, (L{"12.5", "2"}));
        EXPECT_EQ(my, L{"3.25"});
        EXPECT_EQ(p.mensajes(), (V{textos::comasSustituidas, "Error. Debe haber el mismo número de coordenadas en X que en Y."}));
        EXPECT_EQ(leeArchivo(destino), "previo");
    }
    {  // a value typed with a comma is written with a point, CR LF lines; the old file replaced
        const std::string destino = ruta("previo.txt");
        ScriptedPrompts p;
        p.archivos = {destino};
        L mx{"447123,456", "447200 "}, my{"4078123.12", ""};
        EXPECT_TRUE(guardaCoordenadas(mx, my, SDCoord, p));
        EXPECT_EQ(p.mensajes(), V{textos::comasSustituidas});
        EXPECT_EQ(leeArchivo(destino), "447123.456 4078123.12\r\n447200  \r\n");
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
        p.archivos = {ruta("no/existe.txt")};
        L mx{"1"}, my{"2"};
        EXPECT_THROW(guardaCoordenadas(mx, my, SDCoord, p), ErrorArchivo);
    }
}

TEST_F(ArchivoCoordenadasAcciones, CargarLoGuardadoTrasLoQueHabia) {
    const L x{"447123.456", "447200", "447200", "447123.456"}, y{"4078123.12", "4078123.12", "4078200.5  ", "4078123.12"};
    ScriptedPrompts p;
    p.archivos = {ruta("ida.txt"), ruta("ida.txt")};
    L mx = x, my = y;
    ASSERT_TRUE(guardaCoordenadas(mx, my, SDCoord, p));
    L cx{"1"}, cy{"2"};
    ASSERT_TRUE(cargaCoordenadas(cx, cy, ODCoord, p));
    L ex{"1"}, ey{"2"};
    ex.insert(ex.end(), x.begin(), x.end());
    ey.insert(ey.end(), y.begin(), y.end());
    EXPECT_EQ(cx, ex);
    EXPECT_EQ(cy, ey);
    EXPECT_TRUE(p.avisos().empty());
    EXPECT_EQ(p.registro.back().dialogo.filtro, ODCoord.filtro);
}

TEST_F(ArchivoCoordenadasAcciones, CargarCancelarErroresYCodificacion) {
    ScriptedPrompts p;
    L mx{"1"}, my{"2"};
    p.archivos = {std::nullopt};
    EXPECT_FALSE(cargaCoordenadas(mx, my, ODCoord, p));
    p.archivos = {ruta("no_existe.txt")};
    EXPECT_THROW(cargaCoordenadas(mx, my, ODCoord, p), ErrorArchivo);
    EXPECT_EQ(mx, L{"1"});
    // a Windows-1252 byte is read as its character, not dropped
    prueba::escribe(ruta("ansi.txt"), "447123.5 4078123.5 \xE9\r\n\r\n447124 4078124");
    p.archivos = {ruta("ansi.txt")};
    EXPECT_TRUE(cargaCoordenadas(mx, my, ODCoord, p));
    EXPECT_EQ(mx, (L{"1", "447123.5", "447124"}));
    EXPECT_EQ(my, (L{"2", "4078123.5 é", "4078124"}));
}
