#pragma once
// The validator's report window: one row per finding (severity, place,
// coordinates, message), "Copiar" and "Guardar informe…". Before a save it
// asks whether to save anyway ("Volver" by default).
#include <QDialog>

#include "validacion/Hallazgos.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TFValidacion : public QDialog {
    Q_OBJECT
public:
    enum class Modo {
        Informe,   // "Validar": the report, closed with "Cerrar"
        Avisos,    // before a save, warnings only
        Pregunta   // before a save, with errors: also asks whether to save anyway
                   // Both: "Guardar de todos modos" / "Volver" (the default)
    };
    TFValidacion(const gml::InformeValidacion& informe, const QString& titulo, Modo modo, QWidget* padre = nullptr);

    gml::InformeValidacion informe;
    QLabel* LResumen;
    QTableWidget* TablaHallazgos;
    QPushButton* BBCopiar;
    QPushButton* BBGuardarInforme;
    QPushButton* BBCerrar;   // "Cerrar", the report alone; null before a save
    QPushButton* BBGuardar;  // "Guardar de todos modos", before a save only
    QPushButton* BBVolver;   // "Volver", before a save only; the default button

public slots:
    void BBCopiarClick();
    void BBGuardarInformeClick();
};

namespace gui {

// Shows the report of "Validar" / "Validar GML…".
void muestraInforme(const gml::InformeValidacion& informe, const QString& titulo);

// The findings before a save: true to go on saving (the user pressed "Guardar
// de todos modos"); "Volver", Escape or the close box save nothing.
bool revisaHallazgosVentana(const gml::InformeValidacion& informe);

}  // namespace gui
