/*
 * Draws the parcels of several files in one picture, with modeloAux holding the table that the
 * steps share. cargaArchivos must fill it first; dibujaTodos then draws from it, and the check
 * boxes and the enlarged view read the same table. Clearing a box draws again from the table,
 * without reading the files again.
 */
#include "preview/FVPrevMulti.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QTableView>

#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"

TFVPrevMulti::TFVPrevMulti(QWidget* padre) : TVistaDibujo(padre, "FVPrevMulti", "Vista Previa") {
    modeloAux = new gui::ModeloTablaAux(this);
    SGAux = gui::rejillaAux(this, modeloAux);
    connect(CBPuntos, &QCheckBox::toggled, this, &TFVPrevMulti::CBPuntosClick);
    connect(CBRef, &QCheckBox::toggled, this, &TFVPrevMulti::CBRefClick);
    connect(CBSup, &QCheckBox::toggled, this, &TFVPrevMulti::CBSupClick);
    FormCreate();
}

void TFVPrevMulti::FormCreate() { layout()->setSizeConstraint(QLayout::SetMinimumSize); }

void TFVPrevMulti::cargaArchivos() { modeloAux->pon(gml::cargaArchivos(FQuelvar->archivosDestino(), XMLDibujo)); }

void TFVPrevMulti::dibujaTodos() {
    // The table is handed over as modifiable, and ponDibujo runs only after cambia returns, so an
    // enlarged layout sees whatever the drawing wrote there.
    ponDibujo(modeloAux->cambia([&](gml::TablaAux& t) { return gml::dibujaTodos(t, FQuelvar->separador); }));
}

gml::Dibujo TFVPrevMulti::textosDe(QCheckBox* caja) const {
    const gml::TablaAux& t = modeloAux->tabla();
    gml::Dibujo d;
    if (caja == CBPuntos)
        gml::anadePuntos(d, t);
    else if (caja == CBRef)
        gml::anadeReferencias(d, t);
    else
        gml::anadeSuperficies(d, t);
    return d;
}

gml::Dibujo TFVPrevMulti::dibujoAmpliado(int W) const {
    return gml::dibujaAmpliado(modeloAux->tabla(), FQuelvar->separador, W, CBPuntos->isChecked(), CBRef->isChecked(),
                               CBSup->isChecked());
}

void TFVPrevMulti::CBPuntosClick() { cambiaCaja(CBPuntos); }
void TFVPrevMulti::CBRefClick() { cambiaCaja(CBRef); }
void TFVPrevMulti::CBSupClick() { cambiaCaja(CBSup); }
