#pragma once
// The building editor's list of constructions and the rules that copy data
// between the construction editor and the list. The window reads its controls
// into these structs, runs an operation and writes them back.
#include <string>
#include <vector>

#include "app/Prompts.h"
#include "building/EdifProp.h"
#include "coords/Lineas.h"

namespace gml {

// The construction editor ("Datos Edificación"), named after its controls.
struct FormEdificacion {
    std::string EArchivoDXF;  // the construction's name ("Denominación")
    std::string CBTipo;
    std::string CBIE;
    Lineas MX;
    Lineas MY;
    bool operator==(const FormEdificacion&) const = default;
};

// The list box LBElementos: the text of each entry and the selected entry.
struct ListaElementos {
    std::vector<std::string> entradas;
    int seleccion = -1;  // -1: nothing selected
};

// What the list operations work on: the window's list and current position,
// its list box and its construction editor, and the prompts.
struct ListaEdif {
    Edificaciones& edificaciones;
    int& elemActual;
    ListaElementos& LBElementos;
    FormEdificacion& editor;
    Prompts& prompts;
};

// Name of the single construction of a cleared list (with accent).
inline constexpr const char* nombrePrimeraEdificacion = "Nueva Edificación 1";
// Name of a construction made by "new", by a load or an import: "Nueva Edificacion N".
std::string nombreNuevaEdificacion(int numero);

// Appends a construction numbered after the list's length (id n + 1, name
// "Nueva Edificacion n+1", no type, no mark, no vertices) and returns it.
EdifProp& anadeEdificacion(Edificaciones& lista);

// Stores the whole editor into the current construction; reports a current
// position that does not fit the list and then stores nothing.
void GuardaElem(ListaEdif& l);
// Makes the first selected entry current and shows it; nothing when none is selected.
void MuestraElem(ListaEdif& l);
// Every entry's text from its construction's name, then selects and shows the current one.
void ActualizaElem(ListaEdif& l);
// Leaving a coordinate column stores that column into the current construction.
void MXExit(ListaEdif& l);
void MYExit(ListaEdif& l);
// A click in the list box (the clicked entry is already selected).
void LBElementosClick(ListaEdif& l);
// The four list buttons: new, delete, move up, move down.
void SBNuevoClick(ListaEdif& l);
void SBBorrarClick(ListaEdif& l);
void SBSubirClick(ListaEdif& l);
void SBBajarClick(ListaEdif& l);
// Empties the construction editor; the stored construction keeps its values.
void BBLimpiarClick(ListaEdif& l);
// A list of one construction "Nueva Edificación 1", current, nothing selected,
// shown in an emptied editor.
void BBLimpiarTodoClick(ListaEdif& l);

}  // namespace gml
