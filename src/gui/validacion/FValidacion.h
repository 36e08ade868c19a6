#pragma once
// The validator's report window: one row per finding (severity, place,
// coordinates, message), "Copiar" and "Guardar informe…". Before a save with
// errors it also asks whether to save anyway (No by default).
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
        Avisos,    // before a save, warnings only: "Aceptar" and the save goes on
        Pregunta   // before a save, with errors: save anyway? Yes / No (No by default)
    };
    TFValidacion(const gml::InformeValidacion& informe, const QString& titulo, Modo modo, QWidget* padre = nullptr);

    gml::InformeValidacion informe;
    QLabel* LResumen;
    QTableWidget* TablaHallazgos;
    QPushButton* BBCopiar;
    QPushButton* BBGuardarInforme;
    QPushButton* BBCerrar;  // "Cerrar" or "Aceptar"; null when asking
    QPushButton* BBSi;      // only when asking
    QPushButton* BBNo;      // only when asking; the default button

public slots:
    void BBCopiarClick();
    void BBGuardarInformeClick();
};

namespace gui {

// Shows the report of "Validar" / "Validar GML…".
void muestraInforme(const gml::InformeValidacion& informe, const QString& titulo);

// The findings before a save: true to go on saving (warnings only, or the user
// said Yes to saving with errors).
bool revisaHallazgosVentana(const gml::InformeValidacion& informe);

}  // namespace gui
