#pragma once
// Every construction of the building editor's list on one common scale, each
// outline in its own colour. Outlines only: its check boxes stay hidden.
#include "preview/Pintor.h"

class QTableView;

class TFVPrevTotal : public TVistaDibujo {
    Q_OBJECT
public:
    explicit TFVPrevTotal(QWidget* padre = nullptr);

    QTableView* SGAux;  // hidden: the vertex table, ten columns
    gui::ModeloTablaAux* modeloAux;  // the table SGAux shows
    char separador = '.';  // the user's, taken at creation

public slots:
    void FormCreate();
    // Fills the table from the building editor's constructions.
    void cargaEdificaciones();
    void dibujaTodos();

protected:
    // Its check boxes are hidden and add nothing.
    gml::Dibujo textosDe(QCheckBox*) const override { return {}; }
    void redibuja() override { dibujaTodos(); }
    gml::Dibujo dibujoAmpliado(int W) const override {
        return gml::dibujaAmpliado(modeloAux->tabla(), separador, W, false, false, false);
    }
};
