#include "preview/FVPrevTotal.h"

#include <QCheckBox>
#include <QLayout>
#include <QTableWidget>

#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"

TFVPrevTotal::TFVPrevTotal(QWidget* padre) : TVistaDibujo(padre, "FVPrevTotal", "Vista Previa de la Edificación") {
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

// Each construction is drawn as a closed outline: one stored without its
// closing vertex gets it here, for the drawing only.
void TFVPrevTotal::cargaEdificaciones() {
    gml::Edificaciones cerradas = FGMLEdif->Edificaciones;
    for (gml::EdifProp& e : cerradas)
        if (e.coorx.size() >= 2 && e.coorx.size() == e.coory.size() &&
            (e.coorx.front() != e.coorx.back() || e.coory.front() != e.coory.back())) {
            e.coorx.push_back(e.coorx.front());
            e.coory.push_back(e.coory.front());
        }
    gui::ponTabla(SGAux, gml::cargaEdificaciones(cerradas));
}

void TFVPrevTotal::dibujaTodos() {
    gml::TablaAux t = gui::leeTabla(SGAux);
    gml::Dibujo d = gml::dibujaTodos(t, separador);
    gui::ponTabla(SGAux, t);
    ponDibujo(std::move(d));
}
