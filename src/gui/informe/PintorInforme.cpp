/*
 * Measures and paints the report's pages with Qt. The layout step asks MideQt for text widths in
 * millimetres, and imprimePaginas then paints the finished pages operation by operation. Both take
 * their fonts from fuente, so texts are drawn with the same font settings they were measured with;
 * a change to the font belongs there. Positions and line widths stay in millimetres until they are
 * painted, when they are scaled to the printer's resolution. Progress is reported before each
 * page, and a refusal there aborts the print job.
 */
#include "informe/PintorInforme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

#include "app/Entorno.h"
#include "app/Errores.h"

namespace gui {

namespace {

using namespace gml::informe;

QFont fuente(double tamano, bool negrita) {
    QFont f(QString::fromUtf8(familiaInforme));
    f.setPointSizeF(tamano);
    f.setBold(negrita);
    // Hinting would fit the letters to each device's pixel grid, and widths measured at one
    // resolution would no longer hold at the printer's.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    // No ligatures: "fi" stays two letters, so a text copied from the page
    // (a reference, the file's SHA-256) is the text written. Qt leaves them
    // out when there is letter spacing; a sixty-fourth of a pixel is nothing
    // on the paper.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return f;
}

// Measured on a fine device, so that no width is rounded to whole pixels.
class MideQt : public MideTexto {
public:
    MideQt() : lienzo_(8, 8, QImage::Format_Mono) {
        // Qt wants dots per metre: 1200 / 0.0254 rounds to 47244. The tiny image is never painted
        // on; it only lends its resolution to the font metrics.
        lienzo_.setDotsPerMeterX(static_cast<int>(std::lround(ppp / 0.0254)));
        lienzo_.setDotsPerMeterY(static_cast<int>(std::lround(ppp / 0.0254)));
    }
    double ancho(std::string_view texto, double tamano, bool negrita) override {
        const QFontMetricsF m(fuente(tamano, negrita), &lienzo_);
        // Turns dots into millimetres: 600 dots at 1200 per inch are 12.7 mm. The length is passed
        // along because a string_view need not end in a null character.
        return m.horizontalAdvance(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()))) * 25.4 /
               lienzo_.logicalDpiX();
    }

private:
    static constexpr double ppp = 1200;
    QImage lienzo_;
};

}  // namespace

std::unique_ptr<MideTexto> mideQt() { return std::make_unique<MideQt>(); }

void imprimePaginas(const Paginas& paginas, QPrinter& impresora) {
    impresora.setFullPage(true);
    impresora.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (impresora.docName().isEmpty()) impresora.setDocName(QString::fromUtf8(paginas.titulo));
    QPainter p;
    if (!p.begin(&impresora)) throw gml::Error("Error. No se ha podido empezar a imprimir en la impresora elegida.");
    p.setRenderHint(QPainter::Antialiasing);
    const double k = impresora.resolution() / 25.4;  // millimetres to the printer's dots
    auto punto = [k](const PuntoMm& q) { return QPointF(q.x * k, q.y * k); };
    gml::Prompts& avisos = prompts();
    // Closes the progress display on every way out, including the cancellation and any exception
    // thrown while painting.
    struct Fin {
        gml::Prompts& p;
        ~Fin() { p.finProgreso(); }
    } fin{avisos};
    bool primera = true;
    const double total = static_cast<double>(paginas.paginas.size());
    for (const Pagina& pg : paginas.paginas) {
        // With pages numbered from 1, the third of four reports (3 - 1) / 4 = 0.5, the share
        // already finished. An empty report never enters the loop, so total is not used as a zero
        // divisor.
        if (!avisos.progreso("Imprimiendo el informe…", (pg.numero - 1) / total)) {
            p.end();
            impresora.abort();
            throw gml::Cancelado();
        }
        // QPainter::begin has already opened the first page; calling newPage for it too would put
        // out a blank sheet.
        if (!primera) impresora.newPage();
        primera = false;
        // Operations are painted in their stored order, so later ones cover earlier ones.
        for (const Operacion& op : pg.operaciones) {
            if (const Texto* t = std::get_if<Texto>(&op)) {
                const QFont f = fuente(t->tamano, t->negrita);
                p.setFont(f);
                p.setPen(Qt::black);
                const QString s = QString::fromUtf8(t->texto);
                double x = t->x * k;
                // The width is measured on the printer itself and is already in its dots, like x.
                // With x at 100 and a width of 40, centred text starts at 80 and right-aligned
                // text at 60.
                const double ancho = QFontMetricsF(f, &impresora).horizontalAdvance(s);
                if (t->alineacion == Alineacion::Centro) x -= ancho / 2;
                if (t->alineacion == Alineacion::Derecha) x -= ancho;
                // The y of a text is its baseline, not its top edge.
                p.drawText(QPointF(x, t->y * k), s);
            } else if (const Linea* l = std::get_if<Linea>(&op)) {
                p.setPen(QPen(Qt::black, l->grosor * k, Qt::SolidLine, Qt::FlatCap));
                p.drawLine(punto(l->a), punto(l->b));
            } else if (const Poligono* g = std::get_if<Poligono>(&op)) {
                QPainterPath camino;
                // With the odd-even rule a ring inside another becomes a hole, whichever way
                // either one is drawn.
                camino.setFillRule(Qt::OddEvenFill);
                for (const auto& anillo : g->anillos) {
                    if (anillo.empty()) continue;
                    camino.moveTo(punto(anillo[0]));
                    for (std::size_t i = 1; i < anillo.size(); ++i) camino.lineTo(punto(anillo[i]));
                    camino.closeSubpath();
                }
                // A negative relleno means no fill; otherwise 0 is black and 1 is white, so 0.5
                // gives grey 128.
                if (g->relleno >= 0) {
                    const int gris = static_cast<int>(std::lround(g->relleno * 255));
                    p.fillPath(camino, QColor(gris, gris, gris));
                }
                // The outline goes over the fill. Zero has to be excluded, because Qt draws a pen
                // of width 0 as a line one dot wide.
                if (g->grosor > 0) p.strokePath(camino, QPen(Qt::black, g->grosor * k, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            }
        }
    }
    p.end();
}

}  // namespace gui
