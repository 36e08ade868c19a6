#pragma once
// The report's buttons: "Informe PDF…", "Imprimir informe…" and "Guardar
// listado…" of each editor and of the grouping tab. Each asks for the lines the
// surveyor signs with (remembered between runs), then writes the PDF, prints
// the same pages or saves the vertex listing.
#include <optional>

#include "informe/Datos.h"

class QPushButton;
class QWidget;
class TFQuelvar;
class TFGMLEdif;

namespace gui {

struct BotonesInforme {
    QPushButton* pdf;
    QPushButton* imprimir;
    QPushButton* listado;
};

// BBInformePDF, BBImprimirInforme, BBGuardarListado: the outline on screen.
BotonesInforme botonesInformeParcela(TFQuelvar& ventana, QWidget* padre);
// BBInformePDFMulti, BBImprimirInformeMulti, BBGuardarListadoMulti: the files of the right-hand list.
BotonesInforme botonesInformeAgrupar(TFQuelvar& ventana, QWidget* padre);
// BBInformePDF, BBImprimirInforme, BBGuardarListado: the building's constructions.
BotonesInforme botonesInformeEdificio(TFGMLEdif& ventana, QWidget* padre);

// The window "Datos del informe" (FDatosInforme): technician, commission and
// municipality, filled with what was typed last time and remembered when
// accepted. None when the user backs out.
std::optional<gml::informe::Firmante> pideFirmante(QWidget* padre);

}  // namespace gui
