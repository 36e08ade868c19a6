#pragma once
// What the windows share: the program's prompts, running an action, modal
// showing, opening documents, the user's decimal separator and memo lines.
// The seams (prompts, modal showing, opening documents) are replaceable so that
// the window tests can answer for the user.
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "app/Prompts.h"
#include "coords/Lineas.h"

class QDialog;
class QPlainTextEdit;
class QWidget;

namespace gui {

// The program's prompts: message boxes and file dialogs (Qt), or the test's.
// Whichever answers, the file dialogs open in the folder last used for their
// kind of file (kept with QSettings between runs) and a file handed over by
// `ArchivoDado` answers the next open dialog.
gml::Prompts& prompts();
void setPrompts(gml::Prompts* p);  // nullptr restores the Qt implementation

// While it lives, the next open-file dialog is answered with `rutas` without
// being shown (the first for a one-file dialog, all for a several-files one):
// a file given on the command line or dropped on a window goes through the
// same action, questions and messages as its button.
class ArchivoDado {
public:
    explicit ArchivoDado(const QStringList& rutas);
    ~ArchivoDado();
    ArchivoDado(const ArchivoDado&) = delete;
    ArchivoDado& operator=(const ArchivoDado&) = delete;
};

// The file the last save dialog chose ("" before any, or when it was cancelled).
QString ultimoGuardado();
void olvidaGuardado();

// Runs a window action: an error it did not foresee is shown in an error box
// with its text, and the program goes on. When the user cancels long work
// nothing is said; when the memory runs out the one message of that says what
// was being done (`que`, "cargar el dibujo"). Its progress, if it showed any,
// is closed.
void runAction(const std::function<void()>& accion, const std::string& que = "terminar la acción");

// Runs `accion`, then `escribe` (which writes what the action changed back to
// the controls) — also when the action throws; the error then goes on.
template <typename Accion, typename Escribe>
void escribeSiempre(Accion&& accion, Escribe&& escribe) {
    try {
        accion();
    } catch (...) {
        escribe();
        throw;
    }
    escribe();
}

// Shows a window modally and returns its result (QDialog::Accepted/Rejected).
int mostrarModal(QDialog& ventana);
void setMostrador(std::function<int(QDialog&)> mostrador);  // empty restores exec()

// Asks the desktop to open a document with its program. When the file is not
// there, or the desktop has no program for it, says so with the file's path.
void abrirDocumento(const QString& ruta);
// Replaces the desktop (tests): returns whether it opened the document.
void setAbridor(std::function<bool(const QString&)> abridor);  // empty restores the desktop

// The decimal separator of the user's number format, taken when a window is made.
char separadorDecimal();

// A memo's lines with the text-list rules, and back.
gml::Lineas lineas(const QPlainTextEdit* memo);
void ponLineas(QPlainTextEdit* memo, const gml::Lineas& lineas);

// Text of a control as UTF-8 and back.
std::string texto(const QString& s);
QString qtexto(const std::string& s);

// Calls `accion` whenever `control` loses the keyboard focus.
void alSalir(QWidget* control, std::function<void()> accion);

// Places a top-level window in the centre of its screen.
void centraEnPantalla(QWidget* ventana);

}  // namespace gui
