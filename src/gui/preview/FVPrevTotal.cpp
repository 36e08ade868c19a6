#include "preview/FVPrevTotal.h"

#include <QCheckBox>
#include <QLayout>
#include <QTableWidget>

#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"

TFVPrevTotal::TFVPrevTotal(QWidget* padre) : TVistaDibujo(padre, "FVPrevTotal", "FVPrevTotal") {
    SGAux = new QTableWidget(1, 10, this);
    SGAux->setObjectName("SGAux");
    SGAux->hide();
    for (QCheckBox* c : {CBPuntos, CBRef, CBSup}) c->hide();
    FormCreate();
}

void TFVPrevTotal::FormCreate() {
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    separador = gui::separadorDecimal();
}

void TFVPrevTotal::cargaEdificaciones() { gui::ponTabla(SGAux, gml::cargaEdificaciones(FGMLEdif->Edificaciones)); }

void TFVPrevTotal::dibujaTodos() {
    gml::TablaAux t = gui::leeTabla(SGAux);
    gml::Dibujo d = gml::dibujaTodos(t, separador);
    gui::ponTabla(SGAux, t);
    ponDibujo(std::move(d));
}
