#pragma once
// Files handed to the program rather than chosen in its dialogs: given on the
// command line (what the desktop passes when the user opens a file with the
// program) or dropped on one of its windows. Each file goes through the action
// of the button that would open it, with the same questions and messages.
#include <QStringList>
#include <functional>

class QWidget;

namespace gui {

// As the launcher opens them: a parcel GML, a drawing or a coordinate file in
// the parcel editor, loaded or imported; several parcel GML files in its list
// of files to group; a building GML in the building editor, loaded. Each editor
// is then shown modally. A file of no kind the program opens gets an error box.
void abreArchivos(const QStringList& rutas);

// Files dropped on an editor: ".gml" as "Cargar GML", ".dxf" as the drawing
// import, ".txt" as "Cargar" coordinates; on the tab "Agrupar GMLs" of the
// parcel editor, every file goes to the list of files as with "Cargar GMLs".
void cargaEnParcela(const QStringList& rutas);
void cargaEnEdificio(const QStringList& rutas);

// Lets `ventana` take files dropped anywhere on it, its text fields and
// coordinate columns included (which otherwise would take the file's address as
// text): `alSoltar` receives their paths once the drop is over. Text dropped on
// a field stays text.
void aceptaArchivos(QWidget* ventana, std::function<void(const QStringList&)> alSoltar);

}  // namespace gui
