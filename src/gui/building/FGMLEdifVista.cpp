#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "coords/CompruebaNumeros.h"
#include "preview/FVPrev.h"
#include "preview/FVPrevTotal.h"
#include "preview/VistaPrevia.h"

// Runs "Cal. Área" on the construction shown, then draws it into the preview
// window with its name and area. Errors reach the caller; the columns and the
// hidden area keep what was done.
void TFGMLEdif::DibujaGML() {
    gml::Lineas x = gui::lineas(MX), y = gui::lineas(MY);
    gml::compruebaNumerosColumnas(x, y);
    std::string sup = gui::texto(ESup->text());
    auto escribe = [&] {
        gui::ponLineas(MX, x);
        gui::ponLineas(MY, y);
        ESup->setText(gui::qtexto(sup));
    };
    gui::escribeSiempre(
        [&] { FVPrev->ponVista(gml::dibujaEdificacion(x, y, gui::texto(EArchivoDXF->text()), sup, separador, gui::prompts())); },
        escribe);
}

void TFGMLEdif::BBVistaClick() {
    gui::runAction([this] {
        DibujaGML();
        FVPrev->abreDesde("edificio");
    });
}

void TFGMLEdif::BBVistaTotalClick() {
    gui::runAction([this] {
        if (Edificaciones.size() < 2 && (gui::lineas(MX).empty() || gui::lineas(MY).empty())) {
            gui::prompts().message("Error. Debe haber al menos una edificación cargada para poder mostrarlas.");
            return;
        }
        FVPrevTotal->cargaEdificaciones();
        FVPrevTotal->dibujaTodos();
        gui::mostrarModal(*FVPrevTotal);
    });
}
