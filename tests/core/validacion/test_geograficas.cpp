// Longitude and latitude of UTM coordinates, as the plausibility check takes
// them, against PROJ's own inverse projection (its `cct` tool) on the same points.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Ejecuta.h"
#include "validacion/Validacion.h"

using namespace gml;
using namespace prueba;

namespace {

// A grid over Spain and far beyond its zone's meridian (the hints for another
// zone look up to three zones away), and points the projection cannot take or
// that lie far beyond any map.
std::vector<Punto> puntosDePrueba() {
    std::vector<Punto> r;
    for (double x = -500000; x <= 1500000; x += 100000)
        for (double y = 2900000; y <= 4900000; y += 100000) r.push_back({x + 0.123, y + 0.456});
    for (Punto p : {Punto{447000, 4078000}, Punto{-20000000, 4078000}, Punto{1e9, 1e9}, Punto{400000, 3e8},
                    Punto{400000, -4e6}, Punto{16000000, 4e6}})
        r.push_back(p);
    return r;
}

// PROJ's answer for each point: longitude and latitude, NaN where it refuses it.
std::vector<Punto> segunProj(int huso, bool wgs84, const std::vector<Punto>& puntos) {
    const auto dir = carpetaNueva("geograficas");
    std::ostringstream entrada;
    entrada.precision(17);
    for (const Punto& p : puntos) entrada << p.x << ' ' << p.y << " 0 0\n";
    escribe(dir / "puntos.txt", entrada.str());
    const std::string orden = "cct -d 12 +proj=pipeline +step +inv +proj=utm +zone=" + std::to_string(huso) +
                              " +ellps=" + (wgs84 ? "WGS84" : "GRS80") +
                              " +step +proj=unitconvert +xy_in=rad +xy_out=deg " + comillas((dir / "puntos.txt").string());
    const Resultado r = ejecuta(orden);
    EXPECT_EQ(r.codigo, 0) << r.error;
    std::vector<Punto> salida;
    std::istringstream lineas(r.salida);
    for (std::string linea; std::getline(lineas, linea);) {
        if (linea.rfind("# Record", 0) == 0) salida.push_back({NAN, NAN});
        else if (!linea.empty() && linea[0] != ' ' && linea[0] != '#') {
            std::istringstream l(linea);
            Punto p{};
            l >> p.x >> p.y;
            salida.push_back(p);
        }
    }
    return salida;
}

}  // namespace

TEST(GeograficasUtm, IgualQueProjEnLosCuatroHusosYAmbosDatums) {
    if (!hayPrograma("cct")) GTEST_SKIP() << "falta cct (proj-bin)";
    const std::vector<Punto> puntos = puntosDePrueba();
    for (int huso = 28; huso <= 31; ++huso)
        for (bool wgs84 : {false, true}) {
            SCOPED_TRACE("huso " + std::to_string(huso) + (wgs84 ? " WGS 84" : " ETRS89"));
            const std::vector<Punto> proj = segunProj(huso, wgs84, puntos);
            ASSERT_EQ(proj.size(), puntos.size());
            for (std::size_t i = 0; i < puntos.size(); ++i) {
                const PuntoXY g = geograficasUtm(huso, wgs84, puntos[i].x, puntos[i].y);
                SCOPED_TRACE("X " + std::to_string(puntos[i].x) + " Y " + std::to_string(puntos[i].y));
                if (std::isnan(proj[i].x)) {
                    EXPECT_TRUE(std::isnan(g.x) && std::isnan(g.y));
                    continue;
                }
                EXPECT_NEAR(g.x, proj[i].x, 1e-9);
                EXPECT_NEAR(g.y, proj[i].y, 1e-9);
            }
        }
}

TEST(GeograficasUtm, SinNumeroNiHusoNoHayPosicion) {
    for (const Punto p : {Punto{INFINITY, 4e6}, Punto{4e5, -INFINITY}, Punto{NAN, 4e6}, Punto{4e5, NAN}})
        EXPECT_TRUE(std::isnan(geograficasUtm(30, false, p.x, p.y).x));
    EXPECT_TRUE(std::isnan(geograficasUtm(27, false, 447000, 4078000).x));
}
