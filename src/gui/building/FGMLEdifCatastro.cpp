// "Descargar de Catastro" of the building editor.
#include "app/Entorno.h"
#include "app/Errores.h"
#include "building/DescargaEdificio.h"
#include "building/EditorEdif.h"
#include "building/FGMLEdif.h"

void TFGMLEdif::BBDescargarClick() {
    bool descargado = false;
    gui::runAction([&] {
        gml::FormEdificio f = gui::leeFormEdificio(*this);
        gml::ListaElementos lb = gui::leeListaElementos(*this);
        try {
            // It changes the list only once everything has been read.
            if (!gml::descargaEdificio(f, Edificaciones, elemActual, lb, gui::prompts())) return;
        } catch (const gml::Cancelado&) {
            return;  // the user stopped it: nothing changed, nothing to say
        }
        gui::ponListaElementos(*this, lb);
        gui::ponFormEdificio(*this, f);
        descargado = true;
    });
    // As a building file loaded: what the cadastre has is no work to lose.
    trasImportar(descargado);
}
