#include <QPainter>
#include <QPixmap>
#include <QPrinter>

#include "app/Entorno.h"
#include "app/Errores.h"
#include "app/Impresion.h"
#include "parcel/FQuelvar.h"

// "Imprimir" of the parcel editor: the window's client area as it is on screen,
// on one page, at its size on screen (96 pixels per inch).
void TFQuelvar::BBImprimirClick() {
    gui::runAction([this] {
        // One printer for the whole run, so the dialog keeps the user's choices.
        static QPrinter* const impresora = new QPrinter;
        if (!gui::dialogoImpresion(*impresora, this)) return;
        const QPixmap foto = grab();
        QPainter pintor;
        if (!pintor.begin(impresora)) throw gml::Error("Error. No se ha podido empezar a imprimir en la impresora elegida.");
        const QRect destino(0, 0, width() * impresora->logicalDpiX() / 96, height() * impresora->logicalDpiY() / 96);
        pintor.drawPixmap(destino, foto);
        pintor.end();
    });
}
