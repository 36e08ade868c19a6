// The batch tool writes the same bytes for the same input: a building (an
// exterior and a second exterior stored with decimal commas, an empty line and
// open rings, an interior ring, a pool) and a parcel, and prints the same
// `leer` of each, as the files kept beside this test.
#include <gtest/gtest.h>

#include "Ejecuta.h"

namespace fs = std::filesystem;

namespace {

const fs::path datos = fs::path(GML_SOURCE_DIR) / "tests/core/data/escritura";

std::string ejecutaCli(const std::string& argumentos, const fs::path& carpeta) {
    const prueba::Resultado r = prueba::ejecuta(prueba::comillas(GML_CLI) + " " + argumentos, carpeta);
    EXPECT_EQ(r.codigo, 0) << r.error;
    return r.salida;
}

std::string dato(const std::string& nombre) { return prueba::comillas((datos / nombre).string()); }

}  // namespace

TEST(EscrituraIdentica, EdificioYParcelaYSuLectura) {
    const fs::path dir = prueba::carpetaNueva("escritura_identica");
    const fs::path edificio = dir / "edificio.gml", parcela = dir / "parcela.gml";
    ejecutaCli("edificio -o " + prueba::comillas(edificio.string()) +
                   " --ref 9872023VH5797S --huso 30 --fecha 01/03/2005 --inmuebles 2 --viviendas 1 --plantas 3"
                   " --sup-total 123,45 --exterior " + dato("exterior.txt") + " --interior " + dato("interior.txt") +
                   " --piscina " + dato("piscina.txt") + " --exterior " + dato("exterior2.txt"),
               dir);
    ejecutaCli("parcela " + dato("parcela.txt") + " -o " + prueba::comillas(parcela.string()) +
                   " --ref ABC123 --huso 30",
               dir);
    EXPECT_EQ(prueba::leeTodo(edificio), prueba::leeTodo(datos / "edificio.gml"));
    EXPECT_EQ(prueba::leeTodo(parcela), prueba::leeTodo(datos / "parcela.gml"));
    EXPECT_EQ(ejecutaCli("leer " + prueba::comillas(edificio.string()), dir), prueba::leeTodo(datos / "leer_edificio.txt"));
    EXPECT_EQ(ejecutaCli("leer " + prueba::comillas(parcela.string()), dir), prueba::leeTodo(datos / "leer_parcela.txt"));
    fs::remove_all(dir);
}
