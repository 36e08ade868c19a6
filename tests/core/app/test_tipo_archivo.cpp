// The kind of a file handed to the program, told by its extension and, for a
// GML file, by the elements of its members.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "Ejecuta.h"
#include "app/TipoArchivo.h"

using namespace gml;

TEST(TipoArchivo, LasMuestrasDelCatastro) {
    const std::string m = std::string(GML_SHARED_DIR) + "/samples/";
    struct Caso { std::string ruta; TipoArchivo tipo; };
    const Caso casos[] = {
        {m + "parcel/userv3_single_local_25830.gml", TipoArchivo::GmlParcela},        // gml:featureMember, cp 3.0
        {m + "parcel/wfs_cp4_single_8429105VK1882N_25830.gml", TipoArchivo::GmlParcela},  // wfs member, no prefix
        {m + "parcel/wfs_cp4_multi29_25830.gml", TipoArchivo::GmlParcela},
        {m + "building/bu2_single_9531109VK0193B_25830.gml", TipoArchivo::GmlEdificio},
        {m + "building/bu2_single_with_pool_25830.gml", TipoArchivo::GmlEdificio},
        {m + "building/atom_bu2_otherconstruction_40146_25830.gml", TipoArchivo::GmlEdificio},
    };
    for (const Caso& c : casos) EXPECT_EQ(tipoArchivo(c.ruta), c.tipo) << c.ruta;
}

TEST(TipoArchivo, PorLaExtensionYLosGmlQueNoSonNiUnoNiOtro) {
    const auto carpeta = prueba::carpetaNueva("tipo_archivo");
    struct Caso { const char* nombre; const char* contenido; TipoArchivo tipo; };
    const Caso casos[] = {
        {"dibujo.DXF", "0\nSECTION\n", TipoArchivo::Dxf},
        {"puntos.txt", "1 2\n", TipoArchivo::Coordenadas},
        {"ayuda.pdf", "%PDF", TipoArchivo::Desconocido},
        {"sin_extension", "", TipoArchivo::Desconocido},
        {"edificio.GML", "<a:FeatureCollection xmlns:a='x'><a:featureMember><bu:Building xmlns:bu='y'/></a:featureMember></a:FeatureCollection>",
         TipoArchivo::GmlEdificio},
        // the parcel reader says what is wrong with these
        {"roto.gml", "<FeatureCollection><member>", TipoArchivo::GmlParcela},
        {"otro.gml", "<FeatureCollection><member><Road/></member></FeatureCollection>", TipoArchivo::GmlParcela},
        {"vacio.gml", "", TipoArchivo::GmlParcela},
    };
    for (const Caso& c : casos) {
        prueba::escribe(carpeta / c.nombre, c.contenido);
        EXPECT_EQ(tipoArchivo((carpeta / c.nombre).string()), c.tipo) << c.nombre;
    }
    EXPECT_EQ(tipoArchivo((carpeta / "no_existe.gml").string()), TipoArchivo::GmlParcela);
    std::filesystem::remove_all(carpeta);
}

// Only the start of a file is read: a building file of several megabytes is
// told by its first member, and a pipe named .gml is not read at all (it is
// left whole for the editor that loads it).
TEST(TipoArchivo, SoloElPrincipioYNuncaUnaTuberia) {
    const auto carpeta = prueba::carpetaNueva("tipo_archivo_grande");
    std::string grande = "<a:FeatureCollection xmlns:a='x'><a:featureMember><bu:Building xmlns:bu='y'/></a:featureMember>";
    while (grande.size() < (3u << 20)) grande += "<a:featureMember><bu:Building xmlns:bu='y'><bu:p>1 2 3</bu:p></bu:Building></a:featureMember>\n";
    grande += "</a:FeatureCollection>";
    const std::string ruta = (carpeta / "grande.gml").string();
    prueba::escribe(ruta, grande);
    EXPECT_EQ(tipoArchivo(ruta), TipoArchivo::GmlEdificio);

    const std::string tuberia = (carpeta / "tuberia.gml").string();
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    EXPECT_EQ(tipoArchivo(tuberia), TipoArchivo::GmlParcela);  // returns at once: nobody writes into it
}
