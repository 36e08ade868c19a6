// Generador de Ficheros GML: creates its windows once, in order, and runs.
#include <QApplication>
#include <clocale>

#include "app/FMenu.h"
#include "app/Textos.h"
#include "app/Ventanas.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt sets the C library's number format from the environment; the program
    // reads and writes numbers with the window's own separator instead.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("generador-gml");

    gui::creaVentanas();
    if (!FMenu) return 1;
    FMenu->show();
    const int resultado = app.exec();
    gui::destruyeVentanas();
    return resultado;
}
