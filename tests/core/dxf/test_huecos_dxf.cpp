// Which paths of a hatch are the parcel's holes, in a drawing written at test
// time by ezdxf: the outer path (the one containing the others), the paths
// inside it as holes, and, named and left out, an island inside a hole and a
// piece outside the parcel.
#include <gtest/gtest.h>

#include <filesystem>

#include "Ejecuta.h"
#include "LineasPrueba.h"
#include "dxf/ImportaDxf.h"

using namespace gml;
namespace fs = std::filesystem;
using L = std::vector<std::string>;

TEST(HuecosDxf, CaminosDentroDelExteriorSonHuecos) {
    if (prueba::ejecutaJuntos("/usr/bin/python3 -c 'import ezdxf'").codigo != 0) GTEST_SKIP() << "sin ezdxf";
    const fs::path dir = prueba::carpetaNueva("huecos_dxf");
    // The paths in this order: a hole, the island inside it, the outer path,
    // a piece beside the parcel, a second hole.
    prueba::escribe(dir / "escribe.py", R"(import sys, ezdxf
X0, Y0 = 447000.0, 4078000.0
def caja(x0, y0, x1, y1):
    return [(X0 + x0, Y0 + y0), (X0 + x1, Y0 + y0), (X0 + x1, Y0 + y1), (X0 + x0, Y0 + y1)]
doc = ezdxf.new("R2010")
h = doc.modelspace().add_hatch()
h.paths.add_polyline_path(caja(10, 10, 40, 40), is_closed=True)
h.paths.add_polyline_path(caja(20, 20, 30, 30), is_closed=True)
h.paths.add_polyline_path(caja(0, 0, 100, 100), is_closed=True, flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL)
h.paths.add_polyline_path(caja(200, 0, 210, 10), is_closed=True)
h.paths.add_polyline_path(caja(60, 60, 80, 70), is_closed=True)
doc.saveas(sys.argv[1])
)");
    const fs::path dibujo = dir / "huecos.dxf";
    const auto r = prueba::ejecutaJuntos("/usr/bin/python3 " + prueba::comillas((dir / "escribe.py").string()) + " " +
                                         prueba::comillas(dibujo.string()));
    ASSERT_EQ(r.codigo, 0) << r.salida;

    const ParcelaDxf p = parcelaDeDibujo(leeDibujoDxf(dibujo.string(), dxf::Sombreados));
    EXPECT_EQ(p.MX, (L{"447000", "447100", "447100", "447000"}));
    EXPECT_EQ(p.MY, (L{"4078000", "4078000", "4078100", "4078100"}));
    ASSERT_EQ(p.huecos.size(), 2u);
    EXPECT_EQ(p.huecos[0].first, (L{"447010", "447040", "447040", "447010"}));
    EXPECT_EQ(p.huecos[1].second, (L{"4078060", "4078060", "4078070", "4078070"}));
    EXPECT_EQ(p.aviso,
              "El sombreado cargado tiene 2 contornos separados: se ha cargado el mayor; el otro no se ha cargado. "
              "El contorno 2 del sombreado está dentro de un hueco: es una parte separada de la parcela y no se ha "
              "cargado.");
    fs::remove_all(dir);
}
