#pragma once
// The preview of the polygon being edited in one of the editors. The editor's
// DibujaGML fills the picture and the hidden fields; the check boxes add the
// vertex numbers, the reference and the area, and clearing one has the editor
// named in FormuOrigen draw again.
#include <QString>

#include "preview/Pintor.h"
#include "preview/VistaPrevia.h"

class QLineEdit;
class QTableWidget;

class TFVPrev : public TVistaDibujo {
    Q_OBJECT
public:
    explicit TFVPrev(QWidget* padre = nullptr);

    // Hidden: one row per vertex (number, px, py, px + 2, py + 2), the texts and
    // the label anchor.
    QTableWidget* SGAux;
    QLineEdit* ERef;
    QLineEdit* ESup;
    QLineEdit* ECentroX;
    QLineEdit* ECentroY;
    // "parcela" or "edificio": the editor that opened the window.
    QString FormuOrigen;

    // What an editor's drawing leaves in the window.
    void ponVista(const gml::VistaPoligono& v);
    // Opens the window on the picture the editor `origen` ("parcela" or
    // "edificio") has just drawn, with the three check boxes cleared.
    void abreDesde(const QString& origen);

public slots:
    void FormCreate();
    void CBPuntosClick();
    void CBRefClick();
    void CBSupClick();

protected:
    gml::Dibujo textosDe(QCheckBox* caja) const override;
    void redibuja() override;
    gml::Dibujo dibujoAmpliado(int W) const override;

private:
    gml::VistaPoligono vista_;  // the editor's last drawing, laid out again when enlarged
};
