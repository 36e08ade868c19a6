#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "coords/CompruebaNumeros.h"
#include "parcel/AnillosParcela.h"
#include "parcel/FQuelvar.h"
#include "preview/FVPrev.h"
#include "preview/FVPrevMulti.h"
#include "preview/VistaPrevia.h"

// Draws the polygon of the columns into the preview window; the closing vertex,
// when one is added, stays in the columns. Errors reach the caller.
void TFQuelvar::DibujaGML() {
    gml::FormParcela f = leeForm();
    gml::compruebaNumerosAnillos(f);
    gui::escribeSiempre([&] { FVPrev->ponVista(gml::dibujaParcela(f, f.ESup + " m2", separador, gui::prompts())); },
                        [&] { escribeForm(f); });
}

void TFQuelvar::BBVistaClick() {
    gui::runAction([this] {
        DibujaGML();
        FVPrev->abreDesde("parcela");
    });
}

void TFQuelvar::BBVPrevMultiClick() {
    gui::runAction([this] {
        if (LBDestino->count() == 0) {
            gui::prompts().message(
                "Error. Debe haber al menos un archivo en la columna de la derecha para poder visualizarlo.");
            return;
        }
        FVPrevMulti->cargaArchivos();
        FVPrevMulti->dibujaTodos();
        gui::mostrarModal(*FVPrevMulti);
    });
}
