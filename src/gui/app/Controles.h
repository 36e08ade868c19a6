#pragma once
// Building blocks of the windows' layouts.
#include <QComboBox>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace gui {

// A control with its objectName (the name the program and the tests know it by),
// its caption or text and its hint.
template <typename T>
T* control(QWidget* padre, const char* nombre, const QString& texto = {}, const QString& pista = {}) {
    T* c = new T(padre);
    c->setObjectName(nombre);
    if constexpr (requires { c->setText(texto); })
        if (!texto.isEmpty()) c->setText(texto);
    if (!pista.isEmpty()) c->setToolTip(pista);
    return c;
}

// An editable combo box with its items and initial text.
QComboBox* combo(QWidget* padre, const char* nombre, const QStringList& elementos, const QString& inicial);

// A coordinate column: one value per line, a vertical scroll bar, no wrapping.
QPlainTextEdit* memoCoordenadas(QWidget* padre, const char* nombre, int ancho, int alto);

// The editors' header: the logo `Image1`, the title `Label9` and the two lines
// with the organisation's name `Label1` and `Label10`.
struct Cabecera {
    QLabel* Image1;
    QLabel* Label9;
    QLabel* Label1;
    QLabel* Label10;
    QGridLayout* rejilla;
};
Cabecera cabeceraEditor(QWidget* ventana, const QString& titulo);

// The editors' status line, below everything: it shows the path of the last
// file saved from the window.
QLabel* lineaEstado(QWidget* ventana);
// Connected after a saving button's action: when that action saved a file,
// the status line shows where.
void muestraGuardado(QLabel* estado);

}  // namespace gui
