// The preview of the polygon being edited, opened from either editor.
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Textos.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "parcel/FQuelvar.h"
#include "preview/Encuadre.h"
#include "preview/FVPrev.h"
#include "preview/Encuadre.h"

using V = std::vector<std::string>;
using T = gml::OpDibujo::Tipo;

namespace {
const QStringList rectX{"500000", "500100", "500100", "500000"};
const QStringList rectY{"4100000", "4100000", "4100050", "4100050"};

// The match is exact: a grey pixel from a smoothed line would count neither as black nor as white,
// so these two helpers also notice blurred edges.
bool negro(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)) == QColor(Qt::black); }
bool blanco(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)) == QColor(Qt::white); }
// bottom() and right() of a QRect are the last pixels inside it, hence the <= in both loops.
int negrosEn(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += negro(img, x, y);
    return n;
}
// The texts of the current picture with their corners, in order.
QList<std::tuple<int, int, std::string>> textos() {
    QList<std::tuple<int, int, std::string>> r;
    for (const auto& op : FVPrev->dibujo().ops)
        if (op.tipo == T::Texto) r << std::tuple(op.x, op.y, op.texto);
    return r;
}
}  // namespace

// The windows are global and made once, so box states and editor columns carry over from one test
// to the next. A test makes an EntornoPrueba, fills an editor and clicks its view button; the
// environment records the dialogs shown and the messages given, and the test then reads the
// drawing operations, the pixels and the hidden fields of FVPrev.
class TestFVPrev : public QObject {
    Q_OBJECT
    void abreParcela(const QStringList& x, const QStringList& y, const QString& ref = "ABCDE",
                     const QString& sup = "5000") {
        // All the fields are filled before the click, because the click reads them to build the
        // picture. Callers make their EntornoPrueba first, so that the dialog is recorded in it.
        escribe(FQuelvar->MX, x);
        escribe(FQuelvar->MY, y);
        FQuelvar->ERefCatas->setText(ref);
        FQuelvar->ESup->setText(sup);
        FQuelvar->BBVista->click();
    }

private slots:
    // Qt Test runs this slot before the others, which use the window pointers straight away.
    void initTestCase() { EntornoPrueba::creaVentanas(); }

    void ventanaYControles() {
        QCOMPARE(FVPrev->objectName(), QString("FVPrev"));
        QCOMPARE(FVPrev->windowTitle(), QString("Vista Previa"));
        QCOMPARE(hijo<QLabel>(FVPrev, "IDibujo")->size(), QSize(390, 390));
        QCOMPARE(hijo<QPushButton>(FVPrev, "BBCopiar")->toolTip(),
                 QString("Copia el dibujo al portapapeles para poder pegarlo en otro programa"));
        QCOMPARE(hijo<QCheckBox>(FVPrev, "CBRef")->text(), QString("Referencia"));
        QCOMPARE(hijo<QTableWidget>(FVPrev, "SGAux")->columnCount(), 5);
        // isVisibleTo answers as if FVPrev itself were on screen, so hidden controls can be told
        // apart while the window is still closed.
        for (const char* oculto : {"SGAux", "ERef", "ESup", "ECentroX", "ECentroY"})
            QVERIFY(!hijo<QWidget>(FVPrev, oculto)->isVisibleTo(FVPrev));
        QCOMPARE(FVPrev->layout()->sizeConstraint(), QLayout::SetMinimumSize);  // it can be enlarged
        // six pixels a character, so that a label shifted 6 × half its length is centred
        const QFont courier = gui::fuenteTextos("Courier New");
        QVERIFY(QFontInfo(courier).fixedPitch());
        QCOMPARE(QFontMetrics(courier).horizontalAdvance("ABCDE"), 30);
    }

    // The 100 × 50 m rectangle, open as typed: closed in the editor, drawn to the pixel.
    void rectanguloDesdeElEditorDeParcelas() {
        EntornoPrueba e;
        QImage mostrada;
        // Runs at the moment the preview would be shown, so it catches what the user would see on
        // the label; the value returned serves as the dialog's result.
        e.alMostrar = [&](QDialog&) {
            mostrada = FVPrev->IDibujo->pixmap().toImage();
            return int(QDialog::Rejected);
        };
        abreParcela(rectX, rectY);
        QCOMPARE(e.mostradas, QStringList{"FVPrev"});
        QCOMPARE(e.prompts.avisos(), V{gml::textos::poligonoCerrado});
        // The closing vertex is added to the editor's own columns, not just to the drawing: four
        // lines typed, five afterwards.
        QCOMPARE(lineasDe(FQuelvar->MX), rectX + QStringList{"500000"});
        QCOMPARE(lineasDe(FQuelvar->MY), rectY + QStringList{"4100000"});
        QCOMPARE(FVPrev->FormuOrigen, QString("parcela"));

        const QImage& img = FVPrev->imagen();
        QCOMPARE(img.size(), QSize(390, 390));
        // Images of different formats compare as unequal in Qt, so the label's picture is
        // converted before the comparison.
        QCOMPARE(mostrada.convertToFormat(img.format()), img);
        // The 50 m of height take 50 × 3.5 = 175 pixels centred on 195, from 107.5 to 282.5, which
        // round to 108 and 283. The points are the four corners and one inside each side.
        for (auto [x, y] : {std::pair{20, 283}, {370, 283}, {370, 108}, {20, 108}, {195, 283}, {195, 108}, {20, 200},
                            {370, 200}})
            QVERIFY2(negro(img, x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
        // Neighbours just inside and just outside the outline: they stay white only if the line is
        // one pixel wide and the rectangle is not filled.
        for (auto [x, y] : {std::pair{195, 196}, {21, 282}, {19, 283}, {371, 200}, {195, 107}, {195, 284}, {5, 5}})
            QVERIFY2(blanco(img, x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
        // Each horizontal side covers x from 20 to 370, 351 pixels; each vertical adds only y from
        // 109 to 282, 174 pixels, as its corners are already counted. The total is 1050.
        QCOMPARE(negrosEn(img, img.rect()), 2 * 351 + 2 * 174);  // the outline and nothing else

        // One row for each vertex, the closing one included. Row 2 is the north-east corner, drawn
        // at (370, 108); column 4 holds the height of its number, 108 + 2 = 110.
        QCOMPARE(FVPrev->SGAux->rowCount(), 5);
        QCOMPARE(FVPrev->SGAux->item(2, 1)->text(), QString("370"));
        QCOMPARE(FVPrev->SGAux->item(2, 4)->text(), QString("110"));
        // Middle of the drawn extent: (20 + 370) / 2 = 195, and (108 + 283) / 2 = 195.5, rounded
        // up to 196.
        QCOMPARE(FVPrev->ECentroX->text(), QString("195"));
        QCOMPARE(FVPrev->ECentroY->text(), QString("196"));
        QCOMPARE(FVPrev->ERef->text(), QString("ABCDE"));
        QCOMPARE(FVPrev->ESup->text(), QString("5000 m2"));
    }

    // Setting a box writes its texts; clearing one redraws from the editor and
    // writes back the others still set, numbers first.
    void casillasYRedibujo() {
        EntornoPrueba e;
        abreParcela(rectX, rectY);
        FVPrev->CBRef->setChecked(true);
        // The reference goes 10 pixels above the centre, 196 - 10 = 186, and starts 12 to its
        // left, 195 - 12 = 183: six pixels for each of two characters, half of five rounded down.
        QCOMPARE(textos(), (QList<std::tuple<int, int, std::string>>{{183, 186, "ABCDE"}}));
        const QImage& img = FVPrev->imagen();
        // Five characters of six pixels make the 30 of width searched here; the pixel just left of
        // the label must still be white.
        QVERIFY(negrosEn(img, QRect(183, 186, 30, 10)) > 0);
        QVERIFY(blanco(img, 182, 190));
        FVPrev->CBSup->setChecked(true);
        FVPrev->CBPuntos->setChecked(true);
        // Setting a box only appends, so the reference and the area keep places 0 and 1 and the
        // numbers start at 2. There are four numbers for five vertices, since the closing one
        // repeats the first.
        QCOMPARE(textos().size(), 2 + 4);
        // A number is written two pixels right of and below its vertex: (20, 283) becomes (22,
        // 285).
        QCOMPARE(textos()[2], std::tuple(22, 285, std::string("1")));
        QVERIFY(negrosEn(FVPrev->imagen(), QRect(22, 285, 8, 12)) > 0);

        // the editor's polygon changed meanwhile: the redraw shows it
        FQuelvar->ERefCatas->setText("OTRA");
        FVPrev->CBSup->setChecked(false);
        QCOMPARE(textos(), (QList<std::tuple<int, int, std::string>>{
                               {22, 285, "1"}, {372, 285, "2"}, {372, 110, "3"}, {22, 110, "4"}, {183, 186, "OTRA"}}));
        QCOMPARE(FVPrev->dibujo().ops.front().tipo, T::Limpia);
        FVPrev->CBPuntos->setChecked(false);
        FVPrev->CBRef->setChecked(false);
        QVERIFY(textos().isEmpty());
        // Painting the operation list from nothing gives the same picture as the steps taken so
        // far, so the list and the image have not drifted apart.
        QCOMPARE(FVPrev->imagen(), gui::pintaDibujo(FVPrev->dibujo()));
        QVERIFY(e.prompts.inesperados.empty());
    }

    // Left set at the last opening, the boxes are cleared and the redraw comes
    // from the editor just recorded.
    void abrirDesdeElEditorDeEdificios() {
        EntornoPrueba e;
        abreParcela(rectX, rectY);
        FVPrev->CBPuntos->setChecked(true);
        FVPrev->CBRef->setChecked(true);
        // Drops the notice about closing the rectangle, so that the check on notices further down
        // speaks only of the second opening.
        e.prompts.limpia();

        // Without its empty line the X column has four values to pair with the four of Y: a closed
        // triangle 30 m wide and 100 m high, of 30 × 100 / 2 = 1500 m2.
        escribe(FGMLEdif->MX, {"500000", "", "500030", "500030", "500000"});
        escribe(FGMLEdif->MY, {"4100000", "4100000", "4100100", "4100000"});
        FGMLEdif->EArchivoDXF->setText("Nueva Edificación 1");
        // This text is replaced by the computed area, so the preview does not depend on what the
        // field held before.
        FGMLEdif->ESup->setText("Superficie Oculta");
        FGMLEdif->BBVista->click();
        QCOMPARE(e.mostradas, (QStringList{"FVPrev", "FVPrev"}));
        QCOMPARE(FVPrev->FormuOrigen, QString("edificio"));
        QVERIFY(!FVPrev->CBPuntos->isChecked() && !FVPrev->CBRef->isChecked());
        QVERIFY(textos().isEmpty());
        QVERIFY(e.prompts.avisos().empty());  // the empty line went first; already closed
        QCOMPARE(lineasDe(FGMLEdif->MX).size(), 4);
        QCOMPARE(FGMLEdif->ESup->text(), QString("1500"));
        QCOMPARE(FVPrev->ERef->text(), QString("Nueva Edificación 1"));
        QCOMPARE(FVPrev->ESup->text(), QString("1500 m2"));
        // Here the height sets the scale, again 3.5. The 30 m take 105 pixels, from 142.5 to
        // 247.5, rounded to 143 and 248, whose middle 195.5 becomes 196.
        QCOMPARE(FVPrev->ECentroX->text(), QString("196"));
        QCOMPARE(FVPrev->ECentroY->text(), QString("195"));
        QVERIFY(negro(FVPrev->imagen(), 143, 370) && negro(FVPrev->imagen(), 248, 20));
        QVERIFY(blanco(FVPrev->imagen(), 20, 283));  // nothing left of the rectangle

        FVPrev->CBSup->setChecked(true);
        // Seven characters shift the label by 24, six pixels for each of four, while the five of
        // "50 m2" below shift it by 12. The area goes 10 pixels under the centre, 195 + 10 = 205.
        QCOMPARE(textos(), (QList<std::tuple<int, int, std::string>>{{196 - 24, 205, "1500 m2"}}));
        // a redraw asks the building editor
        escribe(FGMLEdif->MX, {"0", "10", "10", "0"});
        escribe(FGMLEdif->MY, {"0", "0", "10", "0"});
        // Setting the box only adds numbers to the old picture; it is the clearing that reads the
        // editor again. The new triangle has 10 × 10 / 2 = 50 m2.
        FVPrev->CBPuntos->setChecked(true);
        FVPrev->CBPuntos->setChecked(false);
        QCOMPARE(FGMLEdif->ESup->text(), QString("50"));
        QCOMPARE(textos(), (QList<std::tuple<int, int, std::string>>{{195 - 12, 205, "50 m2"}}));
    }

    void origenDesconocido() {
        EntornoPrueba e;
        abreParcela(rectX, rectY);
        FVPrev->CBRef->setChecked(true);
        FVPrev->CBSup->setChecked(true);
        // A copy, since the drawing goes on growing and its earlier length is needed for the
        // comparison.
        const gml::Dibujo antes = FVPrev->dibujo();
        FVPrev->FormuOrigen = "otro";
        e.prompts.limpia();
        FVPrev->CBRef->setChecked(false);
        QCOMPARE(e.prompts.avisos(), V{"Error. No se reconoce formulario de origen."});
        // the old picture stays and the area is written over it again
        QCOMPARE(FVPrev->dibujo().ops.size(), antes.ops.size() + 2);
        QCOMPARE(FVPrev->dibujo().ops.back().texto, std::string("5000 m2"));
        FVPrev->CBSup->setChecked(false);
    }

    void copiarPoneElDibujoEnElPortapapeles() {
        EntornoPrueba e;
        abreParcela(rectX, rectY);
        FVPrev->CBRef->setChecked(true);
        // Emptied first, so that a picture left by an earlier copy cannot pass for this one.
        QGuiApplication::clipboard()->clear();
        FVPrev->BBCopiar->click();
        const QImage copiada = QGuiApplication::clipboard()->image();
        QCOMPARE(copiada.size(), QSize(390, 390));
        QCOMPARE(copiada.convertToFormat(FVPrev->imagen().format()), FVPrev->imagen());
        FVPrev->CBRef->setChecked(false);
    }

    // Enlarged, the window lays the rectangle out again on the larger square:
    // the outline where the scale of that square puts it, one pixel wide, with
    // a scale bar and a north arrow; "Copiar" still copies the 390 picture.
    void ampliadaSinEstirar() {
        EntornoPrueba e;
        QImage ampliada, copiada;
        // The order matters: the enlarged picture is taken before the reference is set, so it
        // holds no text, and the copy is made while the window is still large. The short wait lets
        // the resize reach the label.
        e.alMostrar = [&](QDialog& d) {
            d.resize(1000, 760);
            d.show();
            QTest::qWait(20);
            ampliada = FVPrev->IDibujo->pixmap().toImage();
            FVPrev->CBRef->setChecked(true);
            FVPrev->BBCopiar->click();
            copiada = QGuiApplication::clipboard()->image();
            FVPrev->CBRef->setChecked(false);
            d.hide();
            return int(QDialog::Rejected);
        };
        abreParcela(rectX, rectY);
        // The picture is square, so the shorter side of the label decides its size. The label
        // keeps its size after the window is hidden.
        const int W = std::min(FVPrev->IDibujo->width(), FVPrev->IDibujo->height());
        QVERIFY2(W > 600, qPrintable(QString::number(W)));
        QCOMPARE(ampliada.size(), QSize(W, W));
        QCOMPARE(copiada.size(), QSize(390, 390));
        // each side where the larger square's own scale puts it, one pixel wide
        const gml::Encuadre en = gml::encuadraAmpliado({{500000, 4100000}, {500100, 4100050}}, W);
        const int medioX = en.px(500050), abajo = en.py(4100000), arriba = en.py(4100050);
        QCOMPARE(en.px(500000), 40);
        for (int y : {abajo, arriba}) {
            QVERIFY(negro(ampliada, medioX, y));
            QVERIFY(!negro(ampliada, medioX, y - 1) && !negro(ampliada, medioX, y + 1));
        }
        QVERIFY(negro(ampliada, en.px(500100), (abajo + arriba) / 2));
        // the scale bar (bottom left) and the north arrow (top right) are there, not in the copy
        QVERIFY(negrosEn(ampliada, QRect(0, W - 40, W / 2, 40)) > 100);
        QVERIFY(negrosEn(ampliada, QRect(W - 40, 0, 40, 60)) > 30);
        // In the 390 picture the outline ends at y 283 and the reference stands near the centre,
        // so any black pixel in this strip could come only from a scale bar.
        QCOMPARE(negrosEn(copiada, QRect(0, 350, 195, 40)), 0);
    }

    // What cannot be drawn stops before the window opens.
    void sinVentana() {
        struct Caso {
            QStringList x, y;
            const char* error;
        };
        const Caso casos[] = {
            {{"500000", "500000", "500000"}, {"4100000", "4100000", "4100000"}, gml::sinExtension},
            {{"500000", "5OO100", "500100"}, {"4100000", "4100000", "4100050"}, "'5OO100' no es un valor numérico"},
        };
        for (const Caso& c : casos) {
            // A fresh environment for each case, so the counts of messages and windows start from
            // zero.
            EntornoPrueba e;
            abreParcela(c.x, c.y);
            QVERIFY(e.mostradas.isEmpty());
            QCOMPARE(e.prompts.mensajes(), V{});
            QCOMPARE(e.prompts.errores().size(), size_t(1));
            QVERIFY2(e.prompts.errores()[0].find(c.error) != std::string::npos, e.prompts.errores()[0].c_str());
            // The columns stay as typed: the second case is an open outline and gets no closing
            // vertex, because the text with letters O in place of zeros stops it first.
            QCOMPARE(lineasDe(FQuelvar->MX), c.x);
        }
    }

    // Empty columns are not an error, unlike three equal points: the window opens with a white
    // picture, and the table keeps one row although there is no vertex.
    void columnasVaciasAbrenEnBlanco() {
        EntornoPrueba e;
        abreParcela({}, {});
        QCOMPARE(e.mostradas, QStringList{"FVPrev"});
        QVERIFY(e.prompts.registro.empty());
        QCOMPARE(negrosEn(FVPrev->imagen(), FVPrev->imagen().rect()), 0);
        QCOMPARE(FVPrev->SGAux->rowCount(), 1);
        FVPrev->CBPuntos->setChecked(true);  // nothing to number
        QCOMPARE(negrosEn(FVPrev->imagen(), FVPrev->imagen().rect()), 0);
        FVPrev->CBPuntos->setChecked(false);
    }
};

QTEST_MAIN(TestFVPrev)
#include "tst_fvprev.moc"
