/*
 * Asks how to print: the replacement in `dialogoActual` answers if set, otherwise a modal
 * QPrintDialog puts the user's settings into the caller's printer.
 */
#include "app/Impresion.h"

#include <QPrintDialog>
#include <QPrinter>

namespace gui {

namespace {
std::function<bool(QPrinter&, QWidget*)> dialogoActual;
}

bool dialogoImpresion(QPrinter& impresora, QWidget* padre) {
    if (dialogoActual) return dialogoActual(impresora, padre);
    QPrintDialog dialogo(&impresora, padre);
    return dialogo.exec() == QDialog::Accepted;
}

void setDialogoImpresion(std::function<bool(QPrinter&, QWidget*)> dialogo) { dialogoActual = std::move(dialogo); }

}  // namespace gui
