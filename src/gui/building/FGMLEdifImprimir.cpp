#include "app/Entorno.h"
#include "building/Contencion.h"
#include "building/FGMLEdif.h"

// "Imprimir" of the building editor prints nothing: it reports which
// constructions lie inside which.
void TFGMLEdif::BBImprimirClick() {
    gui::runAction([this] { gml::informeContencion(Edificaciones, separador, gui::prompts()); });
}
