/*
 * Draws the logo in two forms from one set of measures and colours: dibujaLogo() paints it and
 * logoSvg() writes it as text. Both go from back to front (tile, grid, parcel, vertices), so a
 * change of order or shape has to be made in both. Changes to the shared constants, parcela() or
 * lineasRejilla() reach both by themselves.
 */
#include "app/Logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace gui {

namespace {
// The drawing, shared by the painter and the SVG text.
const QColor fondo(0x2E, 0x7D, 0x32);        // a rounded tile in the green of survey maps
// With a side of 256 the tile starts at 8 and is 240 wide, leaving a margin of 8 all round.
const QRectF teja(8, 8, ladoLogo - 16, ladoLogo - 16);
const qreal radioTeja = 36;
const QColor rejilla(255, 255, 255, 60);     // survey grid
const qreal grosorRejilla = 2;
const QColor relleno(255, 193, 7, 120);      // the parcel
const qreal grosorParcela = 9;
const QColor vertice(0xD3, 0x2F, 0x2F);      // its vertices
const qreal radioVertice = 13, grosorVertice = 4;

// Corners in logo units, with y growing downwards. The same points give the outline and the
// centres of the vertex circles.
QPolygonF parcela() {
    return QPolygonF({QPointF(58, 176), QPointF(84, 66), QPointF(170, 52), QPointF(206, 120), QPointF(150, 206)});
}

QList<int> lineasRejilla() {
    QList<int> l;
    // Gives 56, 104, 152 and 200; the next step, 248, is past the limit of 240. Each value serves
    // for one vertical and one horizontal line.
    for (int i = 56; i < ladoLogo - 16; i += 48) l << i;
    return l;
}

// HexRgb leaves out the alpha, so the SVG states it apart through opacidad(): an alpha of 60
// becomes 60/255, written 0.235.
QString color(const QColor& c) { return c.name(QColor::HexRgb); }
QString opacidad(const QColor& c) { return QString::number(c.alphaF(), 'g', 3); }
}  // namespace

void dibujaLogo(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // Without this the tile would get an outline from the painter's current pen.
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(teja, radioTeja, radioTeja);
    p.setPen(QPen(rejilla, grosorRejilla));
    for (int i : lineasRejilla()) {
        p.drawLine(QPointF(i, 20), QPointF(i, ladoLogo - 20));
        p.drawLine(QPointF(20, i), QPointF(ladoLogo - 20, i));
    }
    p.setBrush(relleno);
    p.setPen(QPen(Qt::white, grosorParcela, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(parcela());
    p.setBrush(vertice);
    p.setPen(QPen(Qt::white, grosorVertice));
    for (const QPointF& v : parcela()) p.drawEllipse(v, radioVertice, radioVertice);
}

QPixmap logoPrograma(int ancho, int alto) {
    // Painted at full size and then reduced smoothly, so the proportions of lines and circles hold
    // at small sizes. The aspect ratio is ignored: 65 × 61 squeezes the height slightly.
    QPixmap pm(ladoLogo, ladoLogo);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    dibujaLogo(p);
    // The painter must let go of the pixmap before it is scaled.
    p.end();
    return pm.scaled(ancho, alto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString logoSvg() {
    const QString lado = QString::number(ladoLogo);
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + lado +
                "\" height=\"" + lado + "\" viewBox=\"0 0 " + lado + " " + lado + "\">\n";
    // %5 appears twice, so one arg() fills both corner radii.
    s += QString("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" ry=\"%5\" fill=\"%6\"/>\n")
             .arg(teja.x()).arg(teja.y()).arg(teja.width()).arg(teja.height()).arg(radioTeja).arg(color(fondo));
    s += QString("  <g stroke=\"%1\" stroke-opacity=\"%2\" stroke-width=\"%3\">\n")
             .arg(color(rejilla), opacidad(rejilla)).arg(grosorRejilla);
    for (int i : lineasRejilla()) {
        s += QString("    <line x1=\"%1\" y1=\"20\" x2=\"%1\" y2=\"%2\"/>\n").arg(i).arg(ladoLogo - 20);
        s += QString("    <line x1=\"20\" y1=\"%1\" x2=\"%2\" y2=\"%1\"/>\n").arg(i).arg(ladoLogo - 20);
    }
    s += "  </g>\n";
    QStringList puntos;
    // Builds the "x,y" pairs, starting with "58,176", that are joined with spaces below.
    for (const QPointF& v : parcela()) puntos << QString("%1,%2").arg(v.x()).arg(v.y());
    s += QString("  <polygon points=\"%1\" fill=\"%2\" fill-opacity=\"%3\" stroke=\"#ffffff\" stroke-width=\"%4\" "
                 "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n")
             .arg(puntos.join(' '), color(relleno), opacidad(relleno)).arg(grosorParcela);
    for (const QPointF& v : parcela())
        s += QString("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"#ffffff\" stroke-width=\"%5\"/>\n")
                 .arg(v.x()).arg(v.y()).arg(radioVertice).arg(color(vertice)).arg(grosorVertice);
    return s + "</svg>\n";
}

}  // namespace gui
