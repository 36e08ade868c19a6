// The overview of every construction of the building editor's list.
#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "preview/FVPrevTotal.h"

using V = std::vector<std::string>;

namespace {
// Shared by the three cases of sinVentana that are refused before any outline is looked at.
const char* sinEdificaciones = "Error. Debe haber al menos una edificación cargada para poder mostrarlas.";

// The coordinates are taken by value and moved into the record, so the calls below can pass plain
// lists of texts, in the form in which the editor stores them.
gml::EdifProp construccion(int id, const char* nombre, gml::Lineas x, gml::Lineas y) {
    return {id, nombre, "Edificación", "Exterior", std::move(x), std::move(y)};
}
// Squares of 10 m and 20 m side by side, 30 m across in all: 350 / 30, about 11.67 pixels a metre.
// The first is drawn from x 20 to 137 and the second from 137 to 370.
const gml::EdifProp cuadroA = construccion(1, "A", {"500000", "500010", "500010", "500000", "500000"},
                                           {"4100000", "4100000", "4100010", "4100010", "4100000"});
const gml::EdifProp cuadroB = construccion(2, "B", {"500010", "500030", "500030", "500010", "500010"},
                                           {"4100000", "4100000", "4100020", "4100020", "4100000"});

// Ring numbers start at 1 and count the outlines drawn, not the places in the list.
QColor anillo(int k) { return gui::colorPluma(gml::colorAnillo(k)); }
QColor en(int x, int y) { return QColor(FVPrevTotal->imagen().pixel(x, y)); }
}  // namespace

// The input here is the Edificaciones list of the building editor. Each test replaces it, clicks
// BBVistaTotal and reads what FVPrevTotal drew, or the notice given when it did not open. The X
// and Y columns matter only for whether the preview may open, so the tests set them as well where
// that is the point.
class TestFVPrevTotal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { EntornoPrueba::creaVentanas(); }

    void ventana() {
        QCOMPARE(FVPrevTotal->windowTitle(), QString("Vista Previa de la Edificación"));
        QCOMPARE(hijo<QTableView>(FVPrevTotal, "SGAux")->model()->columnCount(), 10);
        QVERIFY(!FVPrevTotal->SGAux->isVisibleTo(FVPrevTotal));
        // Unlike the preview of parcel files, this one offers no texts to write, so its three
        // boxes stay hidden and only the copy button is on view.
        for (QCheckBox* c : {FVPrevTotal->CBPuntos, FVPrevTotal->CBRef, FVPrevTotal->CBSup})
            QVERIFY(!c->isVisibleTo(FVPrevTotal));
        QVERIFY(FVPrevTotal->BBCopiar->isVisibleTo(FVPrevTotal));
    }

    // Two squares on one scale set by their 30 m total width, in list order, a
    // colour each; those without id or vertices take no part and no colour.
    void dosConstrucciones() {
        EntornoPrueba e;
        // The square B is fourth in the list but takes the second colour. If the construction
        // without id were counted, its points near 0 would stretch the frame over thousands of
        // kilometres and the squares would shrink to a dot.
        FGMLEdif->Edificaciones = {construccion(0, "sin id", {"0", "1", "1"}, {"0", "0", "1"}), cuadroA,
                                   construccion(3, "vacía", {}, {}), cuadroB};
        escribe(FGMLEdif->MX, {});
        escribe(FGMLEdif->MY, {});
        FGMLEdif->BBVistaTotal->click();
        QCOMPARE(e.mostradas, QStringList{"FVPrevTotal"});
        QVERIFY(e.prompts.registro.empty());
        // Five rows for each square drawn and none for the two left out; the second square starts
        // at row 5.
        QCOMPARE(FVPrevTotal->SGAux->model()->rowCount(), 10);
        QCOMPARE(FVPrevTotal->SGAux->model()->index(5, 0).data().toString(), QString("2"));
        QCOMPARE(en(78, 312), anillo(1));
        QCOMPARE(en(20, 250), anillo(1));
        QCOMPARE(en(254, 79), anillo(2));
        QCOMPARE(en(370, 200), anillo(2));
        QCOMPARE(en(78, 254), QColor(Qt::white));
        // The centre of the second square is white too, as only outlines are drawn.
        QCOMPARE(en(254, 196), QColor(Qt::white));
        QVERIFY(lineasDe(FGMLEdif->MX).isEmpty());  // nothing written back

        QGuiApplication::clipboard()->clear();
        FVPrevTotal->BBCopiar->click();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), FVPrevTotal->imagen());
    }

    // The last vertex of the second construction is the north-west corner, so without closing, its
    // west side would be missing.
    void construccionAbiertaSeDibujaCerrada() {
        EntornoPrueba e;
        FGMLEdif->Edificaciones = {cuadroA, construccion(2, "abierta", {"500010", "500030", "500030", "500010"},
                                                         {"4100000", "4100000", "4100020", "4100020"})};
        FGMLEdif->BBVistaTotal->click();
        QCOMPARE(e.mostradas, QStringList{"FVPrevTotal"});
        QCOMPARE(en(254, 79), anillo(2));
        // The first square reaches up only to about y 195, so at y 150 its east side cannot be
        // what gives this pixel its colour.
        QCOMPARE(en(137, 150), anillo(2));  // its west side closes the outline
        QCOMPARE(FGMLEdif->Edificaciones[1].coorx.size(), size_t(4));  // for the drawing only
    }

    void sinVentana() {
        struct Caso {
            gml::Edificaciones lista;
            QStringList x, y;
            const char* aviso;
        };
        // With a single construction stored, both columns must have lines for the preview to go
        // on; with two, empty columns are accepted. The later cases pass that test and fail on the
        // outlines themselves: none to draw, points equal as numbers ("5" and "5.0"), a text that
        // is no number, or fewer Y than X.
        const Caso casos[] = {
            {{cuadroA}, {}, {}, sinEdificaciones},  // its vertices are stored, but the columns are empty
            {{cuadroA}, {"1"}, {}, sinEdificaciones},
            {{}, {"1"}, {}, sinEdificaciones},
            {{construccion(1, "vacía", {}, {})}, {"1"}, {"2"}, gml::sinPoligonos},
            {{construccion(1, "punto", {"5", "5.0"}, {"5", "5"}), construccion(2, "otra", {"5"}, {"5"})}, {}, {},
             "todos los puntos coinciden"},
            {{cuadroA, construccion(2, "letra", {"500000", "x"}, {"4100000", "1"})}, {}, {}, "'x' no es un valor"},
            {{cuadroA, construccion(2, "corta", {"1", "2"}, {"1"})}, {}, {}, "\"corta\" tiene menos coordenadas Y"},
        };
        for (const Caso& c : casos) {
            EntornoPrueba e;
            FGMLEdif->Edificaciones = c.lista;
            escribe(FGMLEdif->MX, c.x);
            escribe(FGMLEdif->MY, c.y);
            FGMLEdif->BBVistaTotal->click();
            QVERIFY(e.mostradas.isEmpty());
            // Each case ends in just one notice; for the list with a short construction, it names
            // the one at fault.
            QCOMPARE(e.prompts.avisos().size(), size_t(1));
            QVERIFY2(e.prompts.avisos()[0].find(c.aviso) != std::string::npos, e.prompts.avisos()[0].c_str());
        }
    }
};

QTEST_MAIN(TestFVPrevTotal)
#include "tst_fvprevtotal.moc"
