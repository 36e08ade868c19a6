// Vertices from pasted LIST text.
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "coords/List.h"

using namespace gml;
using L = Lineas;

TEST(List, ReglasDeXeY) {
    const L texto{
        "                  LWPOLYLINE  Layer: \"0\"",
        "                            Space: Model space",
        "                   Handle = 2f1",
        "            Closed",
        "    Constant width    0.0000",
        "          area   1234.5678",
        "      perimeter  140.0000",
        "",
        "          at point  X=447123.4567  Y=4078123.1234  Z=   0.0000",
        "          at point  X=447223.1  Y=4078123.2",
        "          at point  X=     0.0000  Y=     0.0000  Z=   0.0000",
        "   Extrusion direction relative to UCS: X=0.0000  Y=0.0000  Z=1.0000",
        "X=447000,5 Y=4078000,5",
        "Y=1 X=2",
        "  at point  X=447300.5",
        "   center  X= 5.0000  Y=",
    };
    L mx{"previa"}, my;
    anadeLineasList(texto, mx, my);
    EXPECT_EQ(mx, (L{"previa", "447123.4567", "447223.1", "", "0.0000", "447000,5", "2", "447300.5", ""}));
    EXPECT_EQ(my, (L{"4078123.1234", "4078123.2", "", "0.0000", "4078000,5", "1", "", ""}));
}

TEST(List, PreguntaSoloConColumnasNoVacias) {
    const L texto{"at point  X=447123.4567  Y=4078123.1234"};
    struct Caso { L mx, my; bool pregunta, respuesta, cambia; };
    const Caso casos[] = {
        {{}, {}, false, false, true},
        {{"1"}, {}, true, true, true},
        {{}, {""}, true, true, true},
        {{"1"}, {"2"}, true, false, false},
    };
    for (const Caso& c : casos) {
        ScriptedPrompts p;
        if (c.pregunta) p.respuestas.push_back(c.respuesta);
        L mx = c.mx, my = c.my;
        EXPECT_EQ(importaList(texto, mx, my, p), c.cambia);
        EXPECT_EQ(p.preguntas().size(), c.pregunta ? 1u : 0u);
        if (c.pregunta) EXPECT_EQ(p.preguntas()[0], preguntaSobrescribirList);
        EXPECT_EQ(mx, c.cambia ? L{"447123.4567"} : c.mx);
        EXPECT_EQ(my, c.cambia ? L{"4078123.1234"} : c.my);
        EXPECT_TRUE(p.inesperados.empty());
    }
    // OK with nothing pasted empties the columns once the question is answered Yes
    ScriptedPrompts p;
    p.respuestas = {true};
    L mx{"1", "2"}, my{"3", "4"};
    EXPECT_TRUE(importaList({}, mx, my, p));
    EXPECT_TRUE(mx.empty() && my.empty());
}
