// Build tool: writes the program's icon, drawn by the same code as the logo in
// its windows, into a freedesktop icon theme folder: hicolor/scalable/apps/NAME.svg
// and hicolor/NxN/apps/NAME.png for the usual sizes.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "app/Logo.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Uso: haz-iconos CARPETA NOMBRE\n");
        return 2;
    }
    const QString raiz = QString::fromLocal8Bit(argv[1]) + "/hicolor";
    const QString nombre = QString::fromLocal8Bit(argv[2]);
    auto carpeta = [&](const QString& tamano) {
        const QString c = raiz + "/" + tamano + "/apps";
        QDir().mkpath(c);
        return c + "/" + nombre;
    };

    QFile svg(carpeta("scalable") + ".svg");
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(gui::logoSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "No se puede escribir %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    svg.close();

    for (int lado : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        p.scale(qreal(lado) / gui::ladoLogo, qreal(lado) / gui::ladoLogo);
        gui::dibujaLogo(p);
        p.end();
        const QString ruta = carpeta(QString("%1x%1").arg(lado)) + ".png";
        if (!imagen.save(ruta, "PNG")) {
            std::fprintf(stderr, "No se puede escribir %s\n", qPrintable(ruta));
            return 1;
        }
    }
    return 0;
}
