/*
 * Draws a comparison result as a picture and shows it inside the validator's report window. The
 * drawing takes its frame from the new parcels, then paints cadastral parcels, new parcels and
 * distant vertices in that order. The window is an ordinary TFValidacion in report mode whose
 * summary, layout and two button actions are replaced before it is shown.
 */
#include "validacion/FComparacion.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/Archivos.h"
#include "app/Entorno.h"
#include "validacion/FValidacion.h"

namespace gui {

namespace {

// The frame of the drawing: the new parcels and what lies near them.
struct Marco {
    // Starts inside out, so the first point added sets all four sides. While no point has been
    // added x0 stays infinite, which dibujoComparacion takes as nothing to frame.
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void anade(const gml::Punto& p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

}  // namespace

QImage dibujoComparacion(const gml::ResultadoComparacion& r, int ancho, int alto) {
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    Marco m;
    for (const auto& s : r.dibujoNuevas)
        for (const gml::Punto& p : s.exterior) m.anade(p);
    if (!std::isfinite(m.x0)) return imagen;
    // A margin of a fifth on each side shows the neighbours next to them.
    const double margen = std::max({(m.x1 - m.x0) / 5, (m.y1 - m.y0) / 5, 1.0});
    m.x0 -= margen;
    m.x1 += margen;
    m.y0 -= margen;
    m.y1 += margen;
    // One scale for both axes keeps shapes true, with 5 pixels spared on each side. New parcels
    // 100 × 50 in a 480 × 360 image get a margin of 20, so the frame is 140 × 90 and the scale
    // min(470/140, 350/90) = 3.36. The margin's floor of 1.0 keeps the divisors above zero for a
    // single point.
    const double escala = std::min((ancho - 10) / (m.x1 - m.x0), (alto - 10) / (m.y1 - m.y0));
    const double ox = (ancho - escala * (m.x1 - m.x0)) / 2, oy = (alto - escala * (m.y1 - m.y0)) / 2;
    auto punto = [&](const gml::Punto& p) {
        // Image rows grow downwards and northings upwards, so y is measured from the bottom edge.
        return QPointF(ox + (p.x - m.x0) * escala, alto - oy - (p.y - m.y0) * escala);
    };
    auto camino = [&](const gml::SuperficieComparada& s) {
        QPainterPath c;
        auto anillo = [&](const std::vector<gml::Punto>& a) {
            if (a.empty()) return;
            c.moveTo(punto(a.front()));
            for (std::size_t i = 1; i < a.size(); ++i) c.lineTo(punto(a[i]));
            c.closeSubpath();
        };
        anillo(s.exterior);
        for (const auto& h : s.huecos) anillo(h);
        // Odd-even filling leaves the holes empty whichever way their rings turn.
        c.setFillRule(Qt::OddEvenFill);
        return c;
    };
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setPen(QPen(QColor(128, 128, 128), 1));
    pintor.setBrush(QColor(215, 215, 215));
    // Painted first, so the translucent blue of the new parcels lets the grey ones show through.
    for (const auto& s : r.dibujoCatastro) pintor.drawPath(camino(s));
    pintor.setPen(QPen(QColor(0, 70, 200), 2));
    pintor.setBrush(QColor(0, 90, 255, 60));
    for (const auto& s : r.dibujoNuevas) pintor.drawPath(camino(s));
    pintor.setPen(QPen(QColor(220, 0, 0), 2));
    pintor.setBrush(Qt::NoBrush);
    for (const gml::VerticeDistante& v : r.vertices) pintor.drawEllipse(punto(v.p), 5, 5);
    return imagen;
}

void muestraComparacion(const gml::ResultadoComparacion& r, const QString& titulo) {
    TFValidacion ventana(r.informe, titulo, TFValidacion::Modo::Informe, QApplication::activeWindow());
    ventana.LResumen->setText(qtexto(r.resumen));
    auto* dibujo = new QLabel(&ventana);
    dibujo->setObjectName("Dibujo");
    dibujo->setPixmap(QPixmap::fromImage(dibujoComparacion(r)));
    dibujo->setAlignment(Qt::AlignCenter);
    // Position 1 lies between the summary and the table.
    if (auto* raiz = qobject_cast<QVBoxLayout*>(ventana.layout())) raiz->insertWidget(1, dibujo);
    // The report as the comparison writes it, not as a list of findings.
    QObject::disconnect(ventana.BBCopiar, nullptr, &ventana, nullptr);
    // The constructor has already connected both buttons to the window's own slots; left
    // connected, one click would run both actions.
    QObject::disconnect(ventana.BBGuardarInforme, nullptr, &ventana, nullptr);
    QObject::connect(ventana.BBCopiar, &QPushButton::clicked, &ventana, [&r] {
        runAction([&r] { QApplication::clipboard()->setText(qtexto(gml::textoComparacion(r))); });
    });
    QObject::connect(ventana.BBGuardarInforme, &QPushButton::clicked, &ventana, [&r, &ventana] {
        runAction([&r, &ventana] {
            const auto ruta = prompts().chooseSaveFile({"Páginas HTML|*.html", "html"});
            if (!ruta) return;
            gml::guardaAtomico(*ruta, gml::htmlComparacion(r, texto(ventana.windowTitle())));
        });
    });
    ventana.resize(900, 760);
    mostrarModal(ventana);
}

}  // namespace gui
