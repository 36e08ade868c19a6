// Generador de Ficheros GML: creates its windows once, in order, and runs.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "Version.h"

#include "app/AbreArchivos.h"
#include "app/Entorno.h"
#include "app/FMenu.h"
#include "app/Textos.h"
#include "app/Traducciones.h"
#include "app/Ventanas.h"

namespace {

// GML_VOLCADO_APERTURA (for the installation tests): the editors the file
// arguments open are not shown; for each the program writes one line to
// standard output, "<objectName>\t<reference field>\t<lines of Coord. X>",
// messages go to standard error (questions answered No, dialogs cancelled),
// and once the arguments are open the program ends with 0.
class PromptsVolcado : public gml::Prompts {
public:
    void message(const std::string& t) override { std::cerr << t << '\n'; }
    void error(const std::string& t) override { std::cerr << t << '\n'; }
    bool confirm(const std::string& t) override {
        std::cerr << t << " No\n";
        return false;
    }
    std::optional<std::string> chooseOpenFile(const gml::Dialogo&) override { return std::nullopt; }
    std::vector<std::string> chooseOpenFiles(const gml::Dialogo&) override { return {}; }
    std::optional<std::string> chooseSaveFile(const gml::Dialogo&) override { return std::nullopt; }
};

int vuelcaEditor(QDialog& editor) {
    const auto* ref = editor.findChild<QLineEdit*>("ERefCatas");
    const auto* mx = editor.findChild<QPlainTextEdit*>("MX");
    std::cout << editor.objectName().toStdString() << '\t' << (ref ? ref->text().toStdString() : "") << '\t'
              << (mx ? gui::lineas(mx).size() : 0) << std::endl;
    return QDialog::Rejected;
}

// The files given on the command line (what the desktop passes with %F).
QStringList archivosArgumento(const QStringList& args) {
    QStringList r;
    for (int i = 1; i < args.size(); ++i)
        if (!args[i].startsWith('-')) r << args[i];
    return r;
}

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
    QApplication::setOrganizationName("generador-gml");  // where QSettings keeps the folders last used
    gui::instalaTraducciones();

    const QStringList archivos = archivosArgumento(app.arguments());
    const bool volcado = qEnvironmentVariableIsSet("GML_VOLCADO_APERTURA");
    PromptsVolcado promptsVolcado;
    if (volcado) {
        gui::setPrompts(&promptsVolcado);
        gui::setMostrador(vuelcaEditor);
    }

    if (volcado) {
        gui::creaVentanas();
        if (!FMenu) return 1;
        gui::abreArchivos(archivos);
        gui::destruyeVentanas();
        return 0;
    }
    gui::creaLanzador();
    if (!FMenu) return 1;
    FMenu->show();
    // The files are opened once the launcher is on screen, so their messages come above it.
    gui::creaRestoTrasPintarLanzador([archivos] {
        if (!archivos.isEmpty()) gui::abreArchivos(archivos);
    });
    const int resultado = app.exec();
    gui::destruyeVentanas();
    return resultado;
}
