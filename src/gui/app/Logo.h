#pragma once
#include <QPixmap>

namespace gui {
// The program's logo: a parcel outline with its vertices over a survey grid.
QPixmap logoPrograma(int ancho, int alto);
}  // namespace gui
