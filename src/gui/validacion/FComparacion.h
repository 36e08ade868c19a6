#pragma once
// The comparison with the cadastre in the validator's report window: its rows,
// "Copiar" (the report as text), "Guardar informe…" (as HTML) and a drawing
// with the cadastral parcels in grey, the new ones over them and the vertices
// farther than 1 cm marked in red.
#include <QImage>
#include <QString>

#include "validacion/Comparacion.h"

namespace gui {

// The drawing of the report window.
QImage dibujoComparacion(const gml::ResultadoComparacion& r, int ancho = 480, int alto = 360);

// Shows the report.
void muestraComparacion(const gml::ResultadoComparacion& r, const QString& titulo);

}  // namespace gui
