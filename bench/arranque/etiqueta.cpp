// The reference of the start-up benchmark: the smallest Qt window program, one
// label, built with the same compiler, options and Qt as the program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel etiqueta("Generador de Ficheros GML");
    etiqueta.show();
    return app.exec();
}
