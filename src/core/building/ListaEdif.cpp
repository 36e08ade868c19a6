/*
 * Keeps the stored constructions, the list box texts and the editor fields in step, matching them
 * by position. Edits reach the list through GuardaElem, which writes at elemActual, and come back
 * through MuestraElem, which first makes the selected entry current. After a click those two
 * positions can differ, so selecting, adding and moving store the editor before they change the
 * position or the order.
 */
#include "building/ListaEdif.h"

#include <utility>

namespace gml {

namespace {

constexpr const char* preguntaBorrar = "¿Está seguro de que desea borrar la edificación seleccionada?";
constexpr const char* minimoUna = "Error. Debe existir una edificación como mínimo.";
constexpr const char* nadaSeleccionado = "Error. No había nada seleccionado.";
constexpr const char* noSubeMas = "Error. No puede subir más la primera edificación.";
constexpr const char* noBajaMas = "Error. No puede bajar más la última edificación.";
constexpr const char* menosDeLosEsperados = "Error. Hay menos elementos de los esperados. Reinicie el programa.";

int tamano(const Edificaciones& lista) { return static_cast<int>(lista.size()); }
int tamano(const ListaElementos& lb) { return static_cast<int>(lb.entradas.size()); }

bool dentro(const ListaEdif& l, int i) { return i >= 0 && i < tamano(l.edificaciones); }

void muestra(FormEdificacion& editor, const EdifProp& e) {
    editor.EArchivoDXF = e.nombre;
    editor.CBTipo = e.tipo;
    editor.CBIE = e.e_i;
    editor.MX = e.coorx;
    editor.MY = e.coory;
}

// The entry a move works on: the selected one, or the current construction
// when nothing is selected.
int entradaAMover(const ListaEdif& l) {
    return l.LBElementos.seleccion >= 0 ? l.LBElementos.seleccion : l.elemActual;
}

// Swaps whole constructions, so each id travels with its construction instead of being renumbered.
// Both positions must already be checked against both lists.
void intercambia(ListaEdif& l, int a, int b) {
    std::swap(l.edificaciones[a], l.edificaciones[b]);
    std::swap(l.LBElementos.entradas[a], l.LBElementos.entradas[b]);
}

}  // namespace

std::string nombreNuevaEdificacion(int numero) { return "Nueva Edificacion " + std::to_string(numero); }

EdifProp& anadeEdificacion(Edificaciones& lista) {
    const int n = tamano(lista);
    lista.push_back(EdifProp{n + 1, nombreNuevaEdificacion(n + 1), "", "", {}, {}});
    return lista.back();
}

void GuardaElem(ListaEdif& l) {
    const int n = tamano(l.edificaciones);
    // Tested before the general range check, which would also fail here, so that this case gets
    // the message that names the position.
    if (n == 1 && l.elemActual != 0) {
        l.prompts.message("Error. Sólo hay un elemento y estoy situado en " + std::to_string(l.elemActual) +
                          ". Reicicie el programa.");
        return;
    }
    if (!dentro(l, l.elemActual)) {
        l.prompts.message(menosDeLosEsperados);
        return;
    }
    EdifProp& e = l.edificaciones[l.elemActual];
    e.nombre = l.editor.EArchivoDXF;
    e.tipo = l.editor.CBTipo;
    e.e_i = l.editor.CBIE;
    e.coorx = l.editor.MX;
    e.coory = l.editor.MY;
}

void MuestraElem(ListaEdif& l) {
    const int i = l.LBElementos.seleccion;
    // The entry must exist in both lists; otherwise the editor and elemActual stay as they were.
    if (i < 0 || i >= tamano(l.LBElementos) || !dentro(l, i)) return;
    l.elemActual = i;
    muestra(l.editor, l.edificaciones[i]);
}

void ActualizaElem(ListaEdif& l) {
    // Cleared first so that, when elemActual is outside the list, nothing is selected and
    // MuestraElem leaves the editor alone.
    l.LBElementos.seleccion = -1;
    l.LBElementos.entradas.resize(l.edificaciones.size());
    for (std::size_t i = 0; i < l.edificaciones.size(); ++i) l.LBElementos.entradas[i] = l.edificaciones[i].nombre;
    if (dentro(l, l.elemActual)) l.LBElementos.seleccion = l.elemActual;
    MuestraElem(l);
}

void MXExit(ListaEdif& l) {
    if (dentro(l, l.elemActual)) l.edificaciones[l.elemActual].coorx = l.editor.MX;
}

void MYExit(ListaEdif& l) {
    if (dentro(l, l.elemActual)) l.edificaciones[l.elemActual].coory = l.editor.MY;
}

void LBElementosClick(ListaEdif& l) {
    // elemActual is still the construction being left, so this must come before MuestraElem
    // overwrites the editor. ActualizaElem then brings a changed name into the list box.
    GuardaElem(l);
    MuestraElem(l);
    ActualizaElem(l);
}

void SBNuevoClick(ListaEdif& l) {
    GuardaElem(l);
    // The length before appending is the position of the new construction: with 2 stored, it goes
    // to position 2 with id 3.
    const int n = tamano(l.edificaciones);
    const EdifProp& nueva = anadeEdificacion(l.edificaciones);
    l.editor = FormEdificacion{nueva.nombre, "", "", {}, {}};
    l.LBElementos.entradas.push_back(nueva.nombre);
    l.LBElementos.seleccion = tamano(l.LBElementos) - 1;
    l.elemActual = n;
}

void SBBorrarClick(ListaEdif& l) {
    if (!l.prompts.confirm(preguntaBorrar)) return;
    if (tamano(l.edificaciones) < 2) {
        l.prompts.message(minimoUna);
        return;
    }
    const int i = l.LBElementos.seleccion;
    if (i < 0 || i >= tamano(l.LBElementos) || !dentro(l, i)) {
        l.prompts.message(nadaSeleccionado);
        return;
    }
    l.edificaciones.erase(l.edificaciones.begin() + i);
    l.LBElementos.entradas.erase(l.LBElementos.entradas.begin() + i);
    // The erase shifted the later constructions down by one, so the old position may name another
    // construction or none; the first one is shown instead.
    l.elemActual = 0;
    l.LBElementos.seleccion = 0;
    MuestraElem(l);
}

void SBSubirClick(ListaEdif& l) {
    if (l.LBElementos.seleccion == 0) {
        l.prompts.message(noSubeMas);
        return;
    }
    const int i = entradaAMover(l);
    if (i < 0) return;
    // Reached when nothing is selected and the current construction is the first.
    if (i == 0) {
        l.prompts.message(noSubeMas);
        return;
    }
    if (!dentro(l, i) || i >= tamano(l.LBElementos)) return;
    // Must run before the swap: elemActual is a position, and afterwards it could hold the other
    // construction.
    GuardaElem(l);
    // The selection stays at position i and does not follow the moved construction: from A, B, C
    // with i = 2 the list becomes A, C, B and the editor shows B.
    l.LBElementos.seleccion = i;
    intercambia(l, i - 1, i);
    MuestraElem(l);
}

void SBBajarClick(ListaEdif& l) {
    const int ultima = tamano(l.LBElementos) - 1;
    if (tamano(l.LBElementos) < 2 || l.LBElementos.seleccion == ultima) {
        l.prompts.message(noBajaMas);
        return;
    }
    const int i = entradaAMover(l);
    if (i < 0) return;
    if (i == ultima) {
        l.prompts.message(noBajaMas);
        return;
    }
    if (!dentro(l, i + 1) || i + 1 > ultima) return;
    GuardaElem(l);
    l.LBElementos.seleccion = i;
    intercambia(l, i, i + 1);
    MuestraElem(l);
}

void BBLimpiarClick(ListaEdif& l) { l.editor = FormEdificacion{}; }

void BBLimpiarTodoClick(ListaEdif& l) {
    l.editor = FormEdificacion{nombrePrimeraEdificacion, "", "", {}, {}};
    l.edificaciones = {EdifProp{1, nombrePrimeraEdificacion, "", "", {}, {}}};
    l.LBElementos = ListaElementos{{nombrePrimeraEdificacion}, -1};
    // Position 0 is current although nothing is selected, so the next GuardaElem stores into the
    // single construction.
    l.elemActual = 0;
}

}  // namespace gml
