/*
 * Lets Tab leave the text columns and stops Enter from pressing any button, for the children
 * present at the call.
 */
#include "app/Teclado.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace gui {

void tecladoDeEditor(QDialog* editor) {
    for (QPlainTextEdit* memo : editor->findChildren<QPlainTextEdit*>()) memo->setTabChangesFocus(true);
    for (QPushButton* b : editor->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

}  // namespace gui
