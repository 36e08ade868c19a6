#include "preview/FVPrevTotal.h"

#include <QCheckBox>
#include <QLayout>
#include <QTableView>

#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"

TFVPrevTotal::TFVPrevTotal(QWidget* padre) : TVistaDibujo(padre, "FVPrevTotal", "Vista Previa de la Edificación") {
    modeloAux = new gui::ModeloTablaAux(this);
    SGAux = gui::rejillaAux(this, modeloAux);
    for (QCheckBox* c : {CBPuntos, CBRef, CBSup}) c->hide();
    FormCreate();
}

void TFVPrevTotal::FormCreate() {
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    separador = gui::separadorDecimal();
}

// Each construction is drawn as a closed outline: one stored without its
// closing vertex gets it in the table, for the drawing only.
void TFVPrevTotal::cargaEdificaciones() { modeloAux->pon(gml::cargaEdificaciones(FGMLEdif->Edificaciones, true)); }

void TFVPrevTotal::dibujaTodos() {
    ponDibujo(modeloAux->cambia([&](gml::TablaAux& t) { return gml::dibujaTodos(t, separador); }));
}
