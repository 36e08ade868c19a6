#pragma once
#include <QPixmap>
#include <QString>

class QPainter;

namespace gui {
// The program's logo: a parcel outline with its vertices over a survey grid.
QPixmap logoPrograma(int ancho, int alto);
// The logo drawn on a square of ladoLogo × ladoLogo units.
inline constexpr int ladoLogo = 256;
void dibujaLogo(QPainter& p);
// The same drawing as an SVG document (the program's scalable icon).
QString logoSvg();
}  // namespace gui
