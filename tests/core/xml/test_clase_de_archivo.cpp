// Every file read for what it is, by its features and whatever its envelope:
// the cadastre's parcels (a WFS collection or a gml:FeatureCollection, CP 4.0
// or 3.0), buildings, zoning and building parts, and GDAL's plain polygons;
// what each editor's reader does with each.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "building/LeeEdificio.h"
#include "parcel/LectorParcela.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"

using namespace gml;
namespace fs = std::filesystem;
using V = std::vector<std::string>;

namespace {
const fs::path kShared = GML_SHARED_DIR;
pugi::xml_document carga(const fs::path& ruta) {
    pugi::xml_document d;
    cargaDocumento(d, ruta.string());
    return d;
}
}  // namespace

TEST(ClaseDeArchivo, CadaArchivoDeMuestraPorLoQueEs) {
    struct Caso {
        fs::path archivo;
        TipoGml tipo;
    };
    std::vector<Caso> casos;
    for (const auto& e : fs::directory_iterator(kShared / "samples" / "parcel")) casos.push_back({e.path(), TipoGml::Parcela});
    for (const auto& e : fs::directory_iterator(kShared / "samples" / "building")) casos.push_back({e.path(), TipoGml::Edificio});
    const fs::path real = kShared / "realdata" / "interop2" / "gml";
    casos.push_back({real / "atom_cp4_zoning_40146.gml", TipoGml::Zonificacion});
    casos.push_back({real / "atom_bu2_buildingpart_38023_32628.gml", TipoGml::PartesEdificio});
    casos.push_back({real / "ogr_gml2_building_32628.gml", TipoGml::Otro});
    casos.push_back({real / "user_cp4_gmlfc_FR-34400_25830.gml", TipoGml::Parcela});
    casos.push_back({real / "wfs_cp4_union_local_25831.gml", TipoGml::Parcela});
    casos.push_back({real / "atom_bu2_building_40146.gml", TipoGml::Edificio});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo.filename().string());
        const ContenidoGml contenido = contenidoGml(carga(c.archivo));
        EXPECT_EQ(static_cast<int>(contenido.tipo), static_cast<int>(c.tipo));
        EXPECT_EQ(contenido.soloPoligonos(), c.tipo == TipoGml::Otro);
    }
}

// Zoning and building parts: both editors refuse them saying what they are,
// and change nothing. GDAL's GML of plain polygons: each editor takes them as
// it always has, with one message that the file holds no cadastral parcel or
// building.
TEST(ClaseDeArchivo, LoQueHaceCadaEditor) {
    const fs::path real = kShared / "realdata" / "interop2" / "gml";
    const std::pair<const char*, const char*> otros[] = {
        {"atom_cp4_zoning_40146.gml",
         "El archivo es una zonificación catastral (CadastralZoning), no una parcela ni un edificio: no se ha cargado "
         "nada."},
        {"atom_bu2_buildingpart_38023_32628.gml",
         "El archivo es un conjunto de partes de edificio (BuildingPart), no una parcela ni un edificio: no se ha "
         "cargado nada."},
    };
    for (const auto& [archivo, mensaje] : otros) {
        SCOPED_TRACE(archivo);
        const pugi::xml_document d = carga(real / archivo);
        FormParcela f;
        f.MX = V{"1"};
        ScriptedPrompts p;
        try {
            leeParcela(d, f, p);
            ADD_FAILURE() << "la parcela lo ha cargado";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), mensaje);
        }
        EXPECT_EQ(f.MX.size(), 1u);
        EXPECT_THROW(leeParcelas(d), Error);
        FormEdificio fe;
        Edificaciones lista;
        ListaElementos lb{{"previa"}, 0};
        try {
            leeEdificio(d, fe, lista, lb, p);
            ADD_FAILURE() << "el edificio lo ha cargado";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), mensaje);
        }
        EXPECT_EQ(lb.entradas, V{"previa"});
        EXPECT_TRUE(p.registro.empty());
    }

    const pugi::xml_document gdal = carga(real / "ogr_gml2_building_32628.gml");
    FormParcela f;
    ScriptedPrompts p;
    leeParcela(gdal, f, p);
    EXPECT_EQ(p.mensajes(), V{std::string(avisoSoloPoligonos) + ": se ha cargado el primero."});
    EXPECT_EQ(f.MX.front(), "357482.185");
    EXPECT_EQ(f.CBHuso, "28");
    FormEdificio fe;
    Edificaciones lista;
    ListaElementos lb;
    ScriptedPrompts q;
    leeEdificio(gdal, fe, lista, lb, q);
    ASSERT_FALSE(q.mensajes().empty());
    EXPECT_EQ(q.mensajes().front(), std::string(avisoSoloPoligonos) + ": cada polígono se ha cargado como una edificación.");
    EXPECT_GT(lista.size(), 1u);
}
