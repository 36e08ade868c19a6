#pragma once
// Building blocks of the windows' layouts.
#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "app/Entorno.h"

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

// A button that runs `accion` as a window action (runAction) when pressed.
template <typename Accion>
QPushButton* botonAccion(QWidget* padre, const char* nombre, const char* texto, const char* pista, Accion accion) {
    auto* b = control<QPushButton>(padre, nombre, QString::fromUtf8(texto), QString::fromUtf8(pista));
    QObject::connect(b, &QPushButton::clicked, b, [accion] { runAction(accion); });
    return b;
}

// An editable combo box with its items and initial text.
QComboBox* combo(QWidget* padre, const char* nombre, const QStringList& elementos, const QString& inicial);

// A coordinate column: one value per line, a vertical scroll bar, no wrapping.
QPlainTextEdit* memoCoordenadas(QWidget* padre, const char* nombre, int ancho, int alto);
// Makes two coordinate columns a pair: two columns pasted into either (X, a
// tab or blanks, Y on each line, as a spreadsheet copies them) go X into `MX`
// and Y into `MY`, at the line of the cursor; any other text pastes as usual.
void emparejaColumnas(QPlainTextEdit* MX, QPlainTextEdit* MY);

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
// After a saving button's action: when it saved a file, the status line shows
// where; when a file was chosen but not saved (a failure, a refusal), the line
// is cleared; when no file was chosen it is left as it was.
void muestraGuardado(QLabel* estado, bool guardado);

}  // namespace gui
