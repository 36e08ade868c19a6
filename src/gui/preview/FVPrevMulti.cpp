#include "preview/FVPrevMulti.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QTableWidget>

#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"

TFVPrevMulti::TFVPrevMulti(QWidget* padre) : TVistaDibujo(padre, "FVPrevMulti", "Vista Previa") {
    SGAux = new QTableWidget(1, 10, this);
    SGAux->setObjectName("SGAux");
    SGAux->hide();
    connect(CBPuntos, &QCheckBox::toggled, this, &TFVPrevMulti::CBPuntosClick);
    connect(CBRef, &QCheckBox::toggled, this, &TFVPrevMulti::CBRefClick);
    connect(CBSup, &QCheckBox::toggled, this, &TFVPrevMulti::CBSupClick);
    FormCreate();
}

void TFVPrevMulti::FormCreate() { layout()->setSizeConstraint(QLayout::SetFixedSize); }

void TFVPrevMulti::cargaArchivos() {
    gui::ponTabla(SGAux, gml::cargaArchivos(FQuelvar->archivosDestino(), XMLDibujo));
}

void TFVPrevMulti::dibujaTodos() {
    gml::TablaAux t = gui::leeTabla(SGAux);
    gml::Dibujo d = gml::dibujaTodos(t, FQuelvar->separador);
    gui::ponTabla(SGAux, t);
    ponDibujo(std::move(d));
}

gml::Dibujo TFVPrevMulti::textosDe(QCheckBox* caja) const {
    const gml::TablaAux t = gui::leeTabla(SGAux);
    gml::Dibujo d;
    if (caja == CBPuntos)
        gml::anadePuntos(d, t);
    else if (caja == CBRef)
        gml::anadeReferencias(d, t);
    else
        gml::anadeSuperficies(d, t);
    return d;
}

void TFVPrevMulti::CBPuntosClick() { cambiaCaja(CBPuntos); }
void TFVPrevMulti::CBRefClick() { cambiaCaja(CBRef); }
void TFVPrevMulti::CBSupClick() { cambiaCaja(CBSup); }
