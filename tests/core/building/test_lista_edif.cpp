// The building editor's list of constructions: storing, showing, new, delete,
// moves and clearing, over the editor and list box as plain data.
#include <gtest/gtest.h>

#include "LineasPrueba.h"
#include "ScriptedPrompts.h"
#include "building/ListaEdif.h"

using namespace gml;
using V = std::vector<std::string>;

namespace {

// A test types into editor, calls one of the click or exit functions on l, and compares lista, lb,
// editor and actual. Tests also write straight into those members between calls, so l has to work
// on these same objects and not on copies.
class ListaEdificaciones : public ::testing::Test {
protected:
    Edificaciones lista;
    // Zero-based position of the construction the editor belongs to. It is separate from
    // lb.seleccion, which can be -1 while actual still points at a valid construction.
    int actual = 0;
    ListaElementos lb;
    FormEdificacion editor;
    ScriptedPrompts p;
    ListaEdif l{lista, actual, lb, editor, p};

    // Starts from the product's own clearing, which leaves one construction and no selection.
    // Tests that loop over cases call it again by hand, since gtest runs it once per test.
    void SetUp() override { BBLimpiarTodoClick(l); }

    // A, B, C made with "new", each with one vertex, the first entry selected and shown.
    void tresConstrucciones() {
        // "New" first stores the editor in the current construction and then adds an empty one, so
        // A lands in position 0 and B in position 1. C is typed afterwards and waits in the
        // editor.
        editor = {"A", "Edificación", "Exterior", {"1"}, {"10"}};
        SBNuevoClick(l);
        editor = {"B", "Edificación", "Interior", {"2"}, {"20"}};
        SBNuevoClick(l);
        editor = {"C", "Piscina", "Exterior", {"3"}, {"30"}};
        lb.seleccion = 0;
        // The click stores C in position 2, still the current one, before showing position 0.
        // Without it the third construction would keep its default name.
        LBElementosClick(l);
        p.limpia();
    }
    V nombres() const {
        V r;
        for (const auto& e : lista) r.push_back(e.nombre);
        return r;
    }
};

TEST_F(ListaEdificaciones, ArrancaConUnaConstruccionSinSeleccion) {
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].id, 1);
    EXPECT_EQ(lista[0].nombre, "Nueva Edificación 1");
    EXPECT_EQ(lb.entradas, V{"Nueva Edificación 1"});
    EXPECT_EQ(lb.seleccion, -1);
    EXPECT_EQ(editor.EArchivoDXF, "Nueva Edificación 1");
    EXPECT_EQ(actual, 0);
}

TEST_F(ListaEdificaciones, SalirDeUnaColumnaGuardaSoloEsaColumna) {
    editor.EArchivoDXF = "otro nombre";
    editor.MX = {"1", "", "3"};
    editor.MY = {"9"};
    MXExit(l);
    EXPECT_EQ(lista[0].coorx, (V{"1", "", "3"}));
    // The second column and the name already differ in the editor, yet leaving the first column
    // stores neither.
    EXPECT_TRUE(lista[0].coory.empty());
    EXPECT_EQ(lista[0].nombre, "Nueva Edificación 1");
    MYExit(l);
    EXPECT_EQ(lista[0].coory, V{"9"});
}

TEST_F(ListaEdificaciones, NuevaGuardaElEditorYMuestraOtraVacia) {
    editor = {"Casa", "Edificación", "Exterior", {"1", "2", "3"}, {"4", "5", "6"}};
    SBNuevoClick(l);
    EXPECT_EQ(lista[0].nombre, "Casa");
    EXPECT_EQ(lista[0].coory, (V{"4", "5", "6"}));
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].id, 2);
    EXPECT_EQ(lista[1].nombre, "Nueva Edificacion 2");
    EXPECT_EQ(lb.entradas, (V{"Nueva Edificación 1", "Nueva Edificacion 2"}));  // not refreshed yet
    EXPECT_EQ(lb.seleccion, 1);
    EXPECT_EQ(actual, 1);
    EXPECT_EQ(editor.EArchivoDXF, "Nueva Edificacion 2");
    EXPECT_TRUE(editor.CBTipo.empty() && editor.CBIE.empty() && editor.MX.empty() && editor.MY.empty());
    EXPECT_TRUE(p.registro.empty());
}

TEST_F(ListaEdificaciones, PulsarEnLaListaGuardaLaActualYMuestraLaPulsada) {
    tresConstrucciones();
    EXPECT_EQ(nombres(), (V{"A", "B", "C"}));
    EXPECT_EQ(lb.entradas, (V{"A", "B", "C"}));
    EXPECT_EQ(editor.EArchivoDXF, "A");
    EXPECT_EQ(editor.MX, V{"1"});
    // A click on the entry already current stores a changed name and mark.
    editor.EArchivoDXF = "A2";
    editor.CBIE = "Interior";
    // Selection and current position are both 0, so the store has to come before the reload; the
    // other way round the stored "A" would replace the typed "A2".
    LBElementosClick(l);
    EXPECT_EQ(lista[0].nombre, "A2");
    EXPECT_EQ(lista[0].e_i, "Interior");
    EXPECT_EQ(lb.entradas[0], "A2");
}

TEST_F(ListaEdificaciones, ConDosConstruccionesSeRefrescanLasDosEntradas) {
    editor.EArchivoDXF = "A";
    SBNuevoClick(l);
    editor.EArchivoDXF = "B renombrada";
    // After "new" the box still lists position 0 under its old default name. Going back to 0
    // stores position 1 and has to refresh both texts.
    lb.seleccion = 0;
    LBElementosClick(l);
    EXPECT_EQ(lista[1].nombre, "B renombrada");
    EXPECT_EQ(lb.entradas, (V{"A", "B renombrada"}));
    EXPECT_EQ(lb.seleccion, 0);
    EXPECT_EQ(editor.EArchivoDXF, "A");
}

TEST_F(ListaEdificaciones, MoverIntercambiaConLaVecinaYMuestraLaQueLlegaALaSeleccion) {
    // The selection stays at its position while the constructions change places: moving the third
    // up turns A, B, C into A, C, B, and position 2 now holds B, which is what the editor shows.
    struct Caso {
        const char* nombre;
        int seleccion;
        bool sube;
        V orden;
        std::string mostrada;
    };
    const Caso casos[] = {
        {"bajar la primera", 0, false, {"B", "A", "C"}, "B"},
        {"subir la tercera", 2, true, {"A", "C", "B"}, "B"},
        {"bajar la segunda", 1, false, {"A", "C", "B"}, "C"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        tresConstrucciones();
        lb.seleccion = c.seleccion;
        // A move stores the editor before swapping, so the editor must first show the selected
        // construction; after the setup it still shows A.
        MuestraElem(l);
        c.sube ? SBSubirClick(l) : SBBajarClick(l);
        EXPECT_EQ(nombres(), c.orden);
        EXPECT_EQ(lb.entradas, c.orden);
        EXPECT_EQ(lb.seleccion, c.seleccion);
        EXPECT_EQ(actual, c.seleccion);
        EXPECT_EQ(editor.EArchivoDXF, c.mostrada);
        EXPECT_EQ(lista[c.seleccion].coorx, editor.MX);
        EXPECT_TRUE(p.registro.empty());
    }
}

TEST_F(ListaEdificaciones, MoverGuardaAntesLoQueHayEnElEditor) {
    tresConstrucciones();
    lb.seleccion = 2;
    LBElementosClick(l);
    editor.EArchivoDXF = "C editada";
    editor.MX = {"7", "8", "9"};
    SBSubirClick(l);
    EXPECT_EQ(nombres(), (V{"A", "C editada", "B"}));
    EXPECT_EQ(lista[1].coorx, (V{"7", "8", "9"}));
    EXPECT_EQ(lista[2].nombre, "B");  // the construction shown after the move, stored values intact
    EXPECT_EQ(editor.EArchivoDXF, "B");
}

TEST_F(ListaEdificaciones, MoverSinSeleccionActuaSobreLaActual) {
    tresConstrucciones();
    lb.seleccion = 2;
    LBElementosClick(l);
    lb.seleccion = -1;  // as after a window's selection was lost
    editor.MX = {"33"};
    // With nothing selected the move falls back on actual, which is 2, and a successful move
    // selects that position again.
    SBSubirClick(l);
    EXPECT_EQ(nombres(), (V{"A", "C", "B"}));
    EXPECT_EQ(lista[1].coorx, V{"33"});
    EXPECT_EQ(lb.seleccion, 2);
    EXPECT_EQ(actual, 2);
    EXPECT_EQ(editor.EArchivoDXF, "B");
    // Editing the shown construction now reaches B, not C.
    editor.EArchivoDXF = "B2";
    GuardaElem(l);
    EXPECT_EQ(nombres(), (V{"A", "C", "B2"}));

    lb.seleccion = -1;
    SBBajarClick(l);  // the current one is the last
    EXPECT_EQ(p.mensajes(), V{"Error. No puede bajar más la última edificación."});
    // The refused move leaves the selection at -1, unlike the successful one above, which set it
    // to 2.
    EXPECT_EQ(lb.seleccion, -1);
}

TEST_F(ListaEdificaciones, MoverEnLosExtremosAvisaYNoCambiaNada) {
    struct Caso {
        const char* nombre;
        int construcciones;
        int seleccion;
        int actual;
        bool sube;
        const char* mensaje;
    };
    const char* subir = "Error. No puede subir más la primera edificación.";
    const char* bajar = "Error. No puede bajar más la última edificación.";
    const Caso casos[] = {
        {"subir la primera", 3, 0, 0, true, subir},
        {"subir sin selección estando en la primera", 3, -1, 0, true, subir},
        {"bajar la última", 3, 2, 2, false, bajar},
        {"bajar con una sola", 1, 0, 0, false, bajar},
        {"bajar con una sola sin selección", 1, -1, 0, false, bajar},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        if (c.construcciones == 3) tresConstrucciones();
        lb.seleccion = c.seleccion;
        // The editor still shows A from the setup, whatever position is set here. When the last of
        // three may not go down, storing before the limit check would write A over C, and the
        // comparison of names below would catch it.
        actual = c.actual;
        const Edificaciones antes = lista;
        const ListaElementos lbAntes = lb;
        const FormEdificacion editorAntes = editor;
        p.limpia();
        c.sube ? SBSubirClick(l) : SBBajarClick(l);
        EXPECT_EQ(p.mensajes(), V{c.mensaje});
        EXPECT_EQ(lista.size(), antes.size());
        for (std::size_t i = 0; i < lista.size(); ++i) EXPECT_EQ(lista[i].nombre, antes[i].nombre);
        EXPECT_EQ(lb.entradas, lbAntes.entradas);
        EXPECT_EQ(lb.seleccion, lbAntes.seleccion);
        EXPECT_EQ(editor.EArchivoDXF, editorAntes.EArchivoDXF);
        EXPECT_EQ(actual, c.actual);
    }
}

TEST_F(ListaEdificaciones, BorrarQuitaLaSeleccionadaYMuestraLaPrimera) {
    tresConstrucciones();
    lb.seleccion = 1;
    LBElementosClick(l);
    p.respuestas = {true};
    SBBorrarClick(l);
    EXPECT_EQ(p.preguntas(), V{"¿Está seguro de que desea borrar la edificación seleccionada?"});
    EXPECT_EQ(nombres(), (V{"A", "C"}));
    EXPECT_EQ(lb.entradas, (V{"A", "C"}));
    // Ids are not renumbered: C keeps 3 although it is now at position 1.
    EXPECT_EQ(lista[1].id, 3);
    // After a deletion the first construction is selected and shown, not the one that moved into
    // the gap, which here would be C.
    EXPECT_EQ(lb.seleccion, 0);
    EXPECT_EQ(actual, 0);
    EXPECT_EQ(editor.EArchivoDXF, "A");
    SBNuevoClick(l);
    EXPECT_EQ(lista[2].id, 3);
    EXPECT_EQ(lista[2].nombre, "Nueva Edificacion 3");
}

TEST_F(ListaEdificaciones, BorrarPreguntaYAvisaCuandoNoPuede) {
    struct Caso {
        const char* nombre;
        bool tres;
        int seleccion;
        bool respuesta;
        V mensajes;
    };
    // The question comes before the checks, so it is asked once in every case, even when nothing
    // can be deleted. The error follows a yes; after a no there is no message, not even with a
    // single construction.
    const Caso casos[] = {
        {"contestar No", true, 1, false, {}},
        {"una sola construcción", false, 0, true, {"Error. Debe existir una edificación como mínimo."}},
        {"una sola y contestar No", false, 0, false, {}},
        {"nada seleccionado", true, -1, true, {"Error. No había nada seleccionado."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        if (c.tres) tresConstrucciones();
        lb.seleccion = c.seleccion;
        const std::size_t antes = lista.size();
        p.limpia();
        p.respuestas = {c.respuesta};
        SBBorrarClick(l);
        EXPECT_EQ(p.preguntas().size(), 1u);
        EXPECT_EQ(p.mensajes(), c.mensajes);
        EXPECT_EQ(lista.size(), antes);
        EXPECT_EQ(lb.seleccion, c.seleccion);
    }
}

TEST_F(ListaEdificaciones, GuardarConUnaPosicionQueNoEncajaAvisaYNoGuarda) {
    struct Caso {
        bool dos;
        int actual;
        std::string mensaje;
    };
    // With one construction the sole valid position is 0, and the message names the position
    // found. With two, the valid positions are 0 and 1, so both -1 and 2, one past the end, are
    // refused with the general message.
    const Caso casos[] = {
        {false, 1, "Error. Sólo hay un elemento y estoy situado en 1. Reicicie el programa."},
        {false, -1, "Error. Sólo hay un elemento y estoy situado en -1. Reicicie el programa."},
        {true, -1, "Error. Hay menos elementos de los esperados. Reinicie el programa."},
        {true, 2, "Error. Hay menos elementos de los esperados. Reinicie el programa."},
    };
    for (const Caso& c : casos) {
        SetUp();
        if (c.dos) SBNuevoClick(l);
        const Edificaciones antes = lista;
        p.limpia();
        actual = c.actual;
        editor.EArchivoDXF = "X";
        GuardaElem(l);
        EXPECT_EQ(p.mensajes(), V{c.mensaje});
        for (std::size_t i = 0; i < lista.size(); ++i) EXPECT_EQ(lista[i].nombre, antes[i].nombre);
    }
    // Deleting refuses to remove the last construction, so the empty list is made by hand.
    // Position 0 is then out of range too, and the message is the general one, not the one for a
    // single element.
    lista.clear();
    actual = 0;
    p.limpia();
    GuardaElem(l);
    EXPECT_EQ(p.mensajes(), V{"Error. Hay menos elementos de los esperados. Reinicie el programa."});
}

TEST_F(ListaEdificaciones, LimpiarVaciaElEditorYLimpiarTodoDejaUnaSola) {
    tresConstrucciones();
    BBLimpiarClick(l);
    EXPECT_TRUE(editor.EArchivoDXF.empty() && editor.CBTipo.empty() && editor.MX.empty());
    EXPECT_EQ(lista[0].nombre, "A");  // stored values stay until the next store
    BBLimpiarTodoClick(l);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].id, 1);
    EXPECT_EQ(lista[0].nombre, "Nueva Edificación 1");
    EXPECT_EQ(lb.entradas, V{"Nueva Edificación 1"});
    EXPECT_EQ(lb.seleccion, -1);
    EXPECT_EQ(editor.EArchivoDXF, "Nueva Edificación 1");
    EXPECT_EQ(actual, 0);
}

}  // namespace
