#include "app/Logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace gui {

QPixmap logoPrograma(int ancho, int alto) {
    const int lado = 256;
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Background: a rounded tile in the green of survey maps.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x7D, 0x32));
    p.drawRoundedRect(QRectF(8, 8, lado - 16, lado - 16), 36, 36);
    // Survey grid.
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    for (int i = 56; i < lado - 16; i += 48) {
        p.drawLine(QPointF(i, 20), QPointF(i, lado - 20));
        p.drawLine(QPointF(20, i), QPointF(lado - 20, i));
    }
    // The parcel: an irregular outline with its vertices marked.
    const QPolygonF parcela({QPointF(58, 176), QPointF(84, 66), QPointF(170, 52), QPointF(206, 120), QPointF(150, 206)});
    p.setBrush(QColor(255, 193, 7, 120));
    p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(parcela);
    p.setBrush(QColor(0xD3, 0x2F, 0x2F));
    p.setPen(QPen(Qt::white, 4));
    for (const QPointF& v : parcela) p.drawEllipse(v, 13, 13);
    p.end();
    return pm.scaled(ancho, alto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace gui
