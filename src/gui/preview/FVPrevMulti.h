#pragma once
// The parcels of every file listed on the right of the parcel editor's grouping
// tab, on one common scale, each ring in its own colour.
#include <pugixml.hpp>

#include "preview/Pintor.h"

class QTableView;

class TFVPrevMulti : public TVistaDibujo {
    Q_OBJECT
public:
    explicit TFVPrevMulti(QWidget* padre = nullptr);

    QTableView* SGAux;             // hidden: the vertex table, ten columns
    gui::ModeloTablaAux* modeloAux;  // the table SGAux shows
    pugi::xml_document XMLDibujo;  // the last file read

public slots:
    void FormCreate();
    // Reads the listed files into the table (all of them or, on an error, none).
    void cargaArchivos();
    // Draws every ring of the table.
    void dibujaTodos();
    void CBPuntosClick();
    void CBRefClick();
    void CBSupClick();

protected:
    gml::Dibujo textosDe(QCheckBox* caja) const override;
    void redibuja() override { dibujaTodos(); }
    gml::Dibujo dibujoAmpliado(int W) const override;
};
