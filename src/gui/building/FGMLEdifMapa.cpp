/*
 * Opens the shared map preview window modally, telling it through opcion which of the two buttons
 * asked, and does nothing while that window does not exist.
 */
#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "preview/FVPrevWeb.h"

namespace {
void muestraMapa(int opcion) {
    if (!FVPrevWeb) return;
    FVPrevWeb->opcion = opcion;
    gui::mostrarModal(*FVPrevWeb);
}
}  // namespace

void TFGMLEdif::BBVerMapaClick() {
    gui::runAction([] { muestraMapa(0); });
}

void TFGMLEdif::BBMapaTotalClick() {
    gui::runAction([] { muestraMapa(1); });
}
