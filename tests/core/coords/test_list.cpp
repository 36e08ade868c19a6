// Vertices from pasted LIST text.
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "app/Errores.h"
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
    };
    // Each vertex line adds one entry to both lists, and a missing Y is stored as an empty text so
    // that equal indexes still mean the same vertex. X and Y are found by their letters, so Y=1
    // X=2 gives 2 and 1, and the decimal comma in 447000,5 is kept as written. The point at 0.0000
    // and the extrusion line together leave a single empty pair.
    const VerticesList v = leeList(texto);
    EXPECT_EQ(v.MX, (L{"447123.4567", "447223.1", "", "447000,5", "2", "447300.5"}));
    EXPECT_EQ(v.MY, (L{"4078123.1234", "4078123.2", "", "4078000,5", "1", ""}));
    EXPECT_EQ(v.arcos, 0u);
}

// The lines of an arc (bulge, centre, radius, angles) are not vertices; the
// arcs are counted for the message. In English and in Spanish.
TEST(List, ArcosNoSonVertices) {
    // A centre line also carries X= and Y=, so coordinates alone do not make a vertex. The final
    // bulge of 0.0000 is a straight segment and adds nothing to the count, which stays at 1.
    const L ingles{
        "                  LWPOLYLINE  Layer: \"0\"",
        "                   Handle = 2f1",
        "          at point  X=447000.0000  Y=4078000.0000  Z=   0.0000",
        "          at point  X=447040.0000  Y=4078000.0000  Z=   0.0000",
        "          at point  X=447040.0000  Y=4078030.0000  Z=   0.0000",
        "             bulge   1.0000",
        "            center  X=447020.0000  Y=4078030.0000  Z=   0.0000",
        "            radius   20.0000",
        "       start angle      0",
        "         end angle    180",
        "          at point  X=447000.0000  Y=4078030.0000  Z=   0.0000",
        "             bulge   0.0000",
    };
    // Both signs of curvatura count as arcs, -0.4142 and 0.4142, hence 2; the last one counts
    // although no vertex line comes after it.
    const L espanol{
        "                  LWPOLYLINE  Capa: \"0\"",
        "          en punto  X=447000.0000  Y=4078000.0000  Z=   0.0000",
        "          en punto  X=447040.0000  Y=4078030.0000  Z=   0.0000",
        "         curvatura  -0.4142",
        "            centro  X=447020.0000  Y=4078030.0000  Z=   0.0000",
        "             radio   20.0000",
        "   ángulo inicial      0",
        "          en punto  X=447000.0000  Y=4078030.0000  Z=   0.0000",
        "         curvatura  0.4142",
        "            centro  X=447010.0000  Y=4078030.0000  Z=   0.0000",
    };
    VerticesList v = leeList(ingles);
    EXPECT_EQ(v.MX, (L{"447000.0000", "447040.0000", "447040.0000", "447000.0000"}));
    EXPECT_EQ(v.MY, (L{"4078000.0000", "4078000.0000", "4078030.0000", "4078030.0000"}));
    EXPECT_EQ(v.arcos, 1u);
    v = leeList(espanol);
    EXPECT_EQ(v.MX, (L{"447000.0000", "447040.0000", "447000.0000"}));
    EXPECT_EQ(v.arcos, 2u);
    EXPECT_EQ(avisoArcosList(1),
              "El texto LIST tiene 1 arco, que se ha tomado como tramo recto entre sus vértices. Si la curva importa, "
              "cargue la polilínea desde el dibujo DXF, que convierte los arcos en vértices.");
    // Searching backwards from position 0 is a prefix test, so just the start of the plural
    // wording is compared.
    EXPECT_EQ(avisoArcosList(2).rfind("El texto LIST tiene 2 arcos, que se han tomado como tramos rectos", 0), 0u);
    EXPECT_EQ(avisoArcosList(0), "");

    // In the editor: the columns replaced, then the message about the arcs.
    ScriptedPrompts p;
    L mx, my;
    // Empty columns are filled with no question, so p needs no scripted answer. The warning about
    // arcs does not make the import fail.
    EXPECT_TRUE(importaList(ingles, mx, my, p));
    EXPECT_EQ(mx.size(), 4u);
    EXPECT_EQ(p.mensajes(), std::vector<std::string>{avisoArcosList(1)});
}

TEST(List, VariasEntidadesSeRechazan) {
    // Two polylines and a circle make the 3 of the message: the circle counts as an entity too.
    const L dos{
        "                  LWPOLYLINE  Layer: \"0\"",
        "                   Handle = 2f1",
        "          at point  X=447000.0000  Y=4078000.0000  Z=   0.0000",
        "                  LWPOLYLINE  Layer: \"0\"",
        "                   Handle = 2f2",
        "          at point  X=447100.0000  Y=4078000.0000  Z=   0.0000",
        "                  CIRCLE    Layer: \"0\"",
        "                   Handle = 2f3",
        "            center point, X=447000.0000  Y=4078000.0000  Z=   0.0000",
    };
    const std::string mensaje =
        "El texto LIST tiene 3 entidades; debe ser el de una sola polilínea: copie solo el LIST de la construcción que "
        "edita.";
    try {
        leeList(dos);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), mensaje);
    }
    // In the editor: refused before any question, the columns untouched.
    ScriptedPrompts p;
    L mx{"1"}, my{"2"};
    // importaList turns the Error of leeList into a message and returns false. A refused paste
    // therefore costs the user no vertices.
    EXPECT_FALSE(importaList(dos, mx, my, p));
    EXPECT_EQ(p.mensajes(), std::vector<std::string>{mensaje});
    EXPECT_TRUE(p.preguntas().empty());
    EXPECT_EQ(mx, L{"1"});
}

TEST(List, PreguntaSoloConColumnasNoVacias) {
    const L texto{"at point  X=447123.4567  Y=4078123.1234"};
    // pregunta says whether a question is expected, respuesta is the answer given to it, and
    // cambia is both the expected return value and whether the columns are replaced.
    struct Caso { L mx, my; bool pregunta, respuesta, cambia; };
    const Caso casos[] = {
        {{}, {}, false, false, true},
        {{"1"}, {}, true, true, true},
        {{}, {""}, true, true, true},
        {{"1"}, {"2"}, true, false, false},
    };
    // One column with a single empty line is enough to bring up the question: a column is empty
    // when it has no lines, not when its lines have no text.
    for (const Caso& c : casos) {
        ScriptedPrompts p;
        if (c.pregunta) p.respuestas.push_back(c.respuesta);
        L mx = c.mx, my = c.my;
        EXPECT_EQ(importaList(texto, mx, my, p), c.cambia);
        EXPECT_EQ(p.preguntas().size(), c.pregunta ? 1u : 0u);
        if (c.pregunta) EXPECT_EQ(p.preguntas()[0], preguntaSobrescribirList);
        // Answering No leaves both columns as they were, even though the pasted text was valid.
        EXPECT_EQ(mx, c.cambia ? L{"447123.4567"} : c.mx);
        EXPECT_EQ(my, c.cambia ? L{"4078123.1234"} : c.my);
        EXPECT_TRUE(p.inesperados.empty());
    }
    // OK with nothing pasted empties the columns once the question is answered Yes
    ScriptedPrompts p;
    p.respuestas = {true};
    L mx{"1", "2"}, my{"3", "4"};
    // A list without entities is accepted, in contrast to one with several, and the result is true
    // because the columns did change.
    EXPECT_TRUE(importaList({}, mx, my, p));
    EXPECT_TRUE(mx.empty() && my.empty());
}
