/*
 * Checks the operations on a pair of coordinate columns: splitting and joining text, tidying the
 * lines, measuring the polygon and writing its file text. X and Y are separate lists of text and a
 * vertex is the same index in both, so the measures need equal lengths. The tidying functions
 * change the columns they are given. Messages for the user land in a ScriptedPrompts, which keeps
 * its record between calls and so is cleared or built anew before the next check.
 */
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "app/Textos.h"
#include "coords/ArchivoCoordenadas.h"
#include "coords/Columnas.h"
#include "coords/Lineas.h"
#include "coords/Medidas.h"
#include "coords/Numeros.h"

using namespace gml;
using L = Lineas;

TEST(Lineas, ReglasDeLaListaDeTexto) {
    EXPECT_EQ(partirLineas(""), L{});
    // A newline ends a line instead of separating two, so a final one adds no empty line, while a
    // lone newline gives one.
    EXPECT_EQ(partirLineas("1\n2\n"), (L{"1", "2"}));
    EXPECT_EQ(partirLineas("1\n2"), (L{"1", "2"}));
    EXPECT_EQ(partirLineas("\n"), L{""});
    EXPECT_EQ(partirLineas("1\r\n\r\n2\r\n"), (L{"1", "", "2"}));
    EXPECT_EQ(unirLineas({"1", "2"}), "1\n2\n");
}

TEST(LimpiaComas, PrimeraComaYUnSoloMensaje) {
    ScriptedPrompts p;
    // Both columns hold a comma, yet one message covers them. In 4078123,1,2 just the first comma
    // becomes a point.
    L mx{"447123,45", "447200"}, my{"4078123,1,2", "4078200"};
    EXPECT_TRUE(limpiaComas(mx, my, p));
    EXPECT_EQ(mx, (L{"447123.45", "447200"}));
    EXPECT_EQ(my, (L{"4078123.1,2", "4078200"}));
    EXPECT_EQ(p.mensajes(), std::vector<std::string>{textos::comasSustituidas});

    p.limpia();
    EXPECT_FALSE(limpiaComas(mx = {"1.5"}, my = {"2"}, p));
    EXPECT_TRUE(p.registro.empty());
}

TEST(LimpiaCoordenadas, BorraVaciasDeCadaColumnaPorSeparado) {
    // Empty lines go from each column by itself, so lengths can end up different. A line with a
    // single space is not empty and stays.
    L mx{"1", "", "", "2", " "}, my{"3", "4"};
    limpiaCoordenadas(mx, my);
    EXPECT_EQ(mx, (L{"1", "2", " "}));
    EXPECT_EQ(my, (L{"3", "4"}));
}

TEST(Medidas, AreaYCentroideDeCasosSencillos) {
    struct Caso { L x, y; double area, cx, cy; };
    const Caso casos[] = {
        {{"0", "10", "10", "0"}, {"0", "0", "10", "10"}, 100, 5, 5},
        {{"0", "10", "10", "0", "0"}, {"0", "0", "10", "10", "0"}, 100, 5, 5},    // closed
        {{"0", "0", "10", "10"}, {"0", "10", "10", "0"}, 100, 5, 5},              // clockwise
        {{"0", "4", "0"}, {"0", "0", "3"}, 6, 4.0 / 3, 1},
        // L shape: 2x1 bar plus 1x1 on top of its left half; centroid (5/6, 2/3), not the vertex mean
        {{"0", "2", "2", "1", "1", "0"}, {"0", "0", "1", "1", "2", "2"}, 3, 5.0 / 6, 5.0 / 6},
    };
    for (const auto& c : casos) {
        EXPECT_NEAR(CalculaArea(c.x, c.y, '.'), c.area, 1e-12);
        Punto p = CalculaCentroide(c.x, c.y, ',');
        EXPECT_NEAR(p.x, c.cx, 1e-12);
        EXPECT_NEAR(p.y, c.cy, 1e-12);
    }
    EXPECT_EQ(CalculaArea(L{}, L{}, '.'), 0);
}

TEST(Medidas, PrecisionEnCoordenadasUTM) {
    // A 100 x 50 m rectangle with odd decimals far from the origin: the exact
    // answers are known, and a naive shoelace loses them at this magnitude.
    const double x0 = 447123.4567, y0 = 4078123.8912;
    L x, y;
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}, {0.0, 50.0}}) {
        x.push_back(textoNumeroPunto(x0 + dx));
        y.push_back(textoNumeroPunto(y0 + dy));
    }
    // Products of these coordinates are near 1.8e12, where neighbouring doubles lie about 0.0002
    // apart, far coarser than this tolerance.
    EXPECT_NEAR(CalculaArea(x, y, '.'), 5000, 1e-6);
    Punto c = CalculaCentroide(x, y, '.');
    EXPECT_NEAR(c.x, x0 + 50, 1e-6);
    EXPECT_NEAR(c.y, y0 + 25, 1e-6);
}

TEST(Medidas, CentroideDeAreaNulaEsError) {
    EXPECT_THROW(CalculaCentroide(L{"0", "1", "2"}, L{"0", "1", "2"}, '.'), ErrorAritmetico);
    // Aligned points with decimals far from the origin can leave a rounding residue instead of an
    // exact zero, and it must still count as no area.
    EXPECT_THROW(CalculaCentroide(L{"447000.1", "447000.2", "447000.3"}, L{"4078000.1", "4078000.2", "4078000.3"}, '.'),
                 ErrorAritmetico);
    EXPECT_THROW(CalculaArea(L{"1", "2", "x"}, L{"1", "2", "3"}, '.'), ErrorConversion);
    EXPECT_THROW(CalculaArea(L{"1", "2", "3"}, L{"1", "2"}, '.'), Error);
}

TEST(CalculaSuperficie, MensajesYResultado) {
    struct Caso { L x, y; std::string mensaje; };
    const Caso casos[] = {
        {{"1", "2", "3"}, {"1", "2"}, textos::mismoNumeroCoordenadas},
        {{"1", "2"}, {"1", "2"}, textos::minimoTresCoordenadas},
        {{"1", "2"}, {"1", "2", "3"}, textos::minimoTresCoordenadas},
    };
    // Three X against two Y reports unequal counts, but two X against three Y reports the minimum
    // of three, which fixes the order of the checks.
    for (const auto& c : casos) {
        ScriptedPrompts p;
        L x = c.x, y = c.y;
        std::string sup = "previo";
        calculaSuperficie(x, y, sup, ',', p);
        EXPECT_EQ(p.mensajes(), std::vector<std::string>{c.mensaje});
        EXPECT_EQ(sup, "previo");
    }
    for (char sep : {',', '.'}) {
        ScriptedPrompts p;
        // blank lines are deleted first; a decimal comma is read in either setting
        L x{"0", "", "10,25", "10.25", "0"}, y{"0", "0", "", "10", "10"};
        std::string sup;
        // With the blanks gone the vertices are (0,0), (10.25,0), (10.25,10) and (0,10), so the
        // area is 102.5, written with the separator asked for.
        calculaSuperficie(x, y, sup, sep, p);
        EXPECT_TRUE(p.registro.empty());
        EXPECT_EQ(sup, std::string("102") + sep + "5");
        EXPECT_EQ(x.size(), 4u);
    }
    ScriptedPrompts p;
    L x{"0", "1.234567891", "0"}, y{"0", "0", "2"};
    std::string sup;
    calculaSuperficie(x, y, sup, ',', p);
    EXPECT_EQ(sup, "1,2346");
}

TEST(ArchivoCoordenadas, TextoDelArchivo) {
    EXPECT_EQ(textoArchivoCoordenadas({"1", "2.5"}, {"3", "4"}), "1 3\r\n2.5 4\r\n");
}
