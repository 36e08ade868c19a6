#pragma once
// The print dialog as a seam: by default the platform's print dialog; the
// window tests put their own answer (and printer settings, such as a PDF file)
// in its place.
#include <functional>

class QPrinter;
class QWidget;

namespace gui {

// Shows the print dialog for `impresora`; true when the user confirms.
bool dialogoImpresion(QPrinter& impresora, QWidget* padre);
void setDialogoImpresion(std::function<bool(QPrinter&, QWidget*)> dialogo);  // empty restores the platform's

}  // namespace gui
