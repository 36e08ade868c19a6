#pragma once
// What a window test needs: scripted prompts, a record of the windows shown
// modally and of the documents opened, all installed in the program's seams.
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QtWidgets>
#include <functional>

#include "ScriptedPrompts.h"

class EntornoPrueba {
public:
    ScriptedPrompts prompts;
    QStringList mostradas;                   // objectName of every window shown modally
    std::function<int(QDialog&)> alMostrar;  // answers for the window; Rejected when empty
    QStringList abiertos;                    // documents the program asked the desktop to open
    bool abre = true;                        // whether the desktop manages to open them

    EntornoPrueba();
    ~EntornoPrueba();
    // Creates the program's ten windows (once per test program), working in `carpeta`.
    static void creaVentanas(const QString& carpeta = QString::fromUtf8(GML_RUNTIME_DIR));
    // Settings (the folders last used) in a temporary folder for this test program.
    static void ajustesTemporales();
};

// Finds a control of a window by its objectName; fails the test when missing.
template <typename T>
T* hijo(QObject* ventana, const char* nombre) {
    T* c = ventana->findChild<T*>(nombre);
    if (!c) qFatal("No existe el control %s", nombre);
    return c;
}

// The texts of a list box's entries, and the first selected row (-1 for none).
QStringList textosDe(const QListWidget* lista);
int filaSeleccionada(const QListWidget* lista);

// Typing into a memo / reading it as lines.
void escribe(class QPlainTextEdit* memo, const QStringList& lineas);
QStringList lineasDe(const class QPlainTextEdit* memo);
