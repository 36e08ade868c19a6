// The windows on a real X screen of 1366 x 768 with a window manager (run by
// con_xvfb.sh): each one, frame included, lies within the screen and leaves
// the height of a task bar free (at most 1366 x 720). With GML_CAPTURAS set to
// a folder, a screenshot of the screen is taken there with each window shown
// (scripts/capturas).
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Entorno.h"
#include "app/FAcercade.h"
#include "app/FMenu.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "building/FList.h"
#include "parcel/FQuelvar.h"
#include "parcel/FRef.h"
#include "preview/FVPrev.h"
#include "preview/FVPrevMulti.h"
#include "preview/FVPrevTotal.h"
#include "preview/FVPrevWeb.h"
#include "validacion/FValidacion.h"
#include "validacion/Validacion.h"

namespace {

// The findings before a save, as a parcel that crosses itself gives them.
TFValidacion* informeAntesDeGuardar() {
    // Built at the first call, when the application object already exists, and handed out again
    // afterwards. The ring runs from corner to corner, so its first and third sides cross at
    // 447050, 4078050.
    static TFValidacion* v = [] {
        gml::FormParcela f;
        f.MX = {"447000", "447100", "447000", "447100"};
        f.MY = {"4078000", "4078100", "4078100", "4078000"};
        f.ESup = "4500";
        return new TFValidacion(gml::validaParcela(f, '.'), "Errores antes de guardar el GML",
                                TFValidacion::Modo::Pregunta);
    }();
    return v;
}

// The table is built anew at each call because it copies the global pointers, which creaVentanas
// has to have set by then. An unknown name gives a null pointer, which cadaVentanaCabe turns into
// a failed check.
QWidget* ventana(const QString& nombre) {
    if (nombre == "FValidacion") return informeAntesDeGuardar();
    const QHash<QString, QWidget*> ventanas = {
        {"FMenu", FMenu},         {"FQuelvar", FQuelvar},       {"FAcercade", FAcercade},
        {"FVPrev", FVPrev},       {"FVPrevMulti", FVPrevMulti}, {"FRef", FRef},
        {"FGMLEdif", FGMLEdif},   {"FVPrevWeb", FVPrevWeb},     {"FVPrevTotal", FVPrevTotal},
        {"FList", FList}};
    return ventanas.value(nombre);
}

// Something to look at in the screenshots: a parcel, a building of two
// constructions, and their previews.
void rellena() {
    // A closed ring of 20 × 21 m, hence the 420. The house and the pool entered below both lie
    // inside it, the pool to the north.
    FQuelvar->ERefCatas->setText("1234567AB1234C");
    FQuelvar->ESup->setText("420");
    escribe(FQuelvar->MX, {"447000.00", "447020.00", "447020.00", "447000.00", "447000.00"});
    escribe(FQuelvar->MY, {"4078000.00", "4078000.00", "4078021.00", "4078021.00", "4078000.00"});
    FQuelvar->DibujaGML();
    FGMLEdif->ERefCatas->setText("1234567AB1234C");
    FGMLEdif->Edificaciones = {
        {1, "Vivienda", "Edificación", "Exterior", {"447000", "447020", "447020", "447000"}, {"4078000", "4078000", "4078015", "4078015"}},
        {2, "Piscina", "Piscina", "Exterior", {"447005", "447012", "447012", "447005"}, {"4078017", "4078017", "4078020", "4078020"}}};
    escribe(FGMLEdif->MX, {"447000", "447020", "447020", "447000"});
    escribe(FGMLEdif->MY, {"4078000", "4078000", "4078015", "4078015"});
    FGMLEdif->LBElementos->clear();
    FGMLEdif->LBElementos->addItems({"Vivienda", "Piscina"});
    // The total preview comes last, when the editor already holds both constructions, and it is
    // loaded before it is drawn.
    FVPrevTotal->cargaEdificaciones();
    FVPrevTotal->dibujaTodos();
}

}  // namespace

class TestPantalla : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A failure here ends the run before a window is built, since the frame sizes measured
        // below need an X server with a window manager.
        QVERIFY2(QGuiApplication::platformName() == "xcb", "se ejecuta con con_xvfb.sh, en un servidor X");
        EntornoPrueba::creaVentanas();
        EntornoPrueba e;
        rellena();
        QVERIFY2(e.prompts.registro.size() <= 1, "solo el aviso de la superficie al dibujar");
        const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
        // The limits in cadaVentanaCabe are written out for this screen size, so a different one
        // stops the run here.
        QCOMPARE(pantalla.size(), QSize(1366, 768));
    }

    void cadaVentanaCabe_data() {
        QTest::addColumn<QString>("nombre");
        // One row per name in the creation order, then the variants, whose suffix after the dash
        // selects another tab or an enlarged window.
        for (const QString& n : gui::ordenCreacion()) QTest::newRow(qPrintable(n)) << n;
        QTest::newRow("FQuelvar-Agrupar") << QString("FQuelvar-Agrupar");
        QTest::newRow("FValidacion") << QString("FValidacion");
        QTest::newRow("FVPrev-ampliada") << QString("FVPrev-ampliada");
        QTest::newRow("FVPrevTotal-ampliada") << QString("FVPrevTotal-ampliada");
    }

    void cadaVentanaCabe() {
        QFETCH(QString, nombre);
        const bool agrupar = nombre == "FQuelvar-Agrupar";
        const bool ampliada = nombre.endsWith("-ampliada");
        // section cuts the suffix off: FVPrev-ampliada gives FVPrev.
        QWidget* w = ventana(agrupar ? "FQuelvar" : ampliada ? nombre.section('-', 0, 0) : nombre);
        QVERIFY(w);
        // Set in each row, since the editor is shared and would keep the tab of the row before.
        FQuelvar->PageControl1->setCurrentIndex(agrupar ? 1 : 0);
        gui::centraEnPantalla(w);
        w->show();
        // Enlarged once it is on screen, so the window manager handles the request as a resize. It
        // may adjust the size, hence 880 is enough for the 900 asked, within 3 s.
        if (ampliada) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            w->setGeometry(QRect(QPoint(200, 40), QSize(900, 640)));
            QTRY_VERIFY_WITH_TIMEOUT(w->width() >= 880, 3000);
        }
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The window manager frames the window: wait until Qt knows the frame.
        QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry().height() > w->geometry().height(), 3000);
        // Events go on being handled for 300 ms, so that late moves and repaints land before the
        // frame is read and the screen captured.
        QTest::qWait(300);
        const QRect marco = w->frameGeometry();
        const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
        qInfo("%s: marco %dx%d en %d,%d", qPrintable(nombre), marco.width(), marco.height(), marco.x(), marco.y());
        QVERIFY2(pantalla.contains(marco), qPrintable(nombre + " se sale de la pantalla"));
        // A separate limit from the one above: a window 740 high could lie within the 768 of the
        // screen and still leave too little for the task bar.
        QVERIFY2(marco.width() <= 1366 && marco.height() <= 720,
                 qPrintable(QString("%1 mide %2x%3 con su marco: no deja sitio a la barra de tareas")
                                .arg(nombre).arg(marco.width()).arg(marco.height())));
        const QString capturas = qEnvironmentVariable("GML_CAPTURAS");
        if (!capturas.isEmpty()) {
            QDir().mkpath(capturas);
            const QString archivo = QDir(capturas).absoluteFilePath(nombre + ".png");
            // import is the ImageMagick tool, and "-window root" takes the whole screen. A program
            // that cannot be started gives a non-zero code as well, so the row fails.
            QCOMPARE(QProcess::execute("import", {"-window", "root", archivo}), 0);
        }
        // Out of the way before the next row is shown and captured. adjustSize takes back the
        // enlargement, as the window object is shared between rows.
        w->hide();
        if (ampliada) w->adjustSize();
    }

    // Destroys the windows while the application object still exists, which widgets need.
    void cleanupTestCase() { gui::destruyeVentanas(); }
};

QTEST_MAIN(TestPantalla)
#include "pantalla_x11.moc"
