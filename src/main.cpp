// Generador de Ficheros GML: creates its windows once, in order, and runs.
#include <QApplication>
#include <clocale>
#include <cstring>
#include <iostream>

#include "Version.h"

#include "app/FMenu.h"
#include "app/Textos.h"
#include "app/Ventanas.h"

namespace {
const char* kAyuda =
    "Uso: generador-gml [ARCHIVO...]\n"
    "Crea los ficheros GML de parcelas y edificios que acepta el Catastro.\n"
    "\n"
    "Con ARCHIVOS los abre como los botones del programa: un GML de parcela o de edificio en su\n"
    "editor, un dibujo .dxf o un archivo de coordenadas en el editor de parcelas, varios GML de\n"
    "parcela en la pestaña de agrupar.\n"
    "\n"
    "Opciones:\n"
    "  --help     muestra esta ayuda y termina\n"
    "  --version  muestra la versión y termina\n"
    "\n"
    "Las plantillas y la ayuda se buscan en la carpeta de trabajo, junto al programa y en la carpeta\n"
    "de datos instalada (<prefijo>/share/generador-gml). Para crear ficheros por lotes, use\n"
    "generador-gml-cli.\n";
}  // namespace

int main(int argc, char** argv) {
    // Answered before any window exists, so that they work without a display.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kAyuda;
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "generador-gml (Generador de Ficheros GML) " << gml::versionPrograma << '\n';
        return 0;
    }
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
