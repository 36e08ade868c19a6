// The validator's windows: "Validar" of both editors, "Validar GML…" of the
// launcher, the report (one row per finding, "Copiar", "Guardar informe…") and
// the question before saving with errors.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Entorno.h"
#include "app/FMenu.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "parcel/FQuelvar.h"
#include "validacion/FValidacion.h"
#include "building/ValidaEdificio.h"
#include "parcel/ValidaParcela.h"
#include "validacion/Validacion.h"

namespace {

struct Fila {
    QString gravedad, lugar, coordenadas, mensaje;
};

// The rows of the report window shown last.
struct Informe {
    QString titulo;
    QString resumen;
    QList<Fila> filas;
    // Gives the first row whose message contains the text, or null. The pointer leads into
    // `filas`, so it must not be used after the Informe is reassigned or gone.
    const Fila* con(const QString& mensaje) const {
        for (const Fila& f : filas)
            if (f.mensaje.contains(mensaje)) return &f;
        return nullptr;
    }
    // The whole report as text, shown by QVERIFY2 when an expected row is missing.
    QString todo() const {
        QString r = titulo + "\n" + resumen + "\n";
        for (const Fila& f : filas) r += f.gravedad + " | " + f.lugar + " | " + f.coordenadas + " | " + f.mensaje + "\n";
        return r;
    }
};

// Copies the texts out of the widgets while the dialog is still alive, so the result can be
// examined after it closes. Each row must have an item in all four columns, even where the text is
// empty.
Informe leeInforme(QDialog& d) {
    Informe r;
    r.titulo = d.windowTitle();
    r.resumen = d.findChild<QLabel*>("LResumen")->text();
    auto* t = d.findChild<QTableWidget*>("TablaHallazgos");
    for (int i = 0; i < t->rowCount(); ++i)
        r.filas.push_back({t->item(i, 0)->text(), t->item(i, 1)->text(), t->item(i, 2)->text(), t->item(i, 3)->text()});
    return r;
}

// An unreadable file gives the same empty array as an empty one; the checks on the content are
// what tell the test that something failed.
QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

// The editor windows are globals that outlive each test, so what one test types is still there for
// the next. A test therefore has to fill in the fields its result depends on.
class TestValidacion : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Clicks `boton` and returns the report window it showed.
    Informe pulsa(EntornoPrueba& e, QAbstractButton* boton, const std::function<void(QDialog&)>& ademas = {}) {
        // Stays empty if the click shows no window, so a later search for a row finds nothing and
        // the test fails there.
        Informe r;
        // Stands in for running the dialog: the report is read and `ademas` may press its buttons,
        // but no event loop is started. It has to be installed before the click, which shows the
        // window before it returns.
        e.alMostrar = [&](QDialog& d) {
            r = leeInforme(d);
            if (ademas) ademas(d);
            return int(QDialog::Accepted);
        };
        boton->click();
        return r;
    }

private slots:
    void initTestCase() {
        // Set before the windows are created and before any validation runs, so the value is in
        // the process environment from the start.
        qputenv("GML_ESQUEMAS", QByteArray(GML_ESQUEMAS_DIR));
        EntornoPrueba::creaVentanas();
    }

    // The bad outlines of the parcel editor, each with its row.
    void validarParcela_data() {
        QTest::addColumn<QStringList>("x");
        QTest::addColumn<QStringList>("y");
        QTest::addColumn<QString>("sup");
        QTest::addColumn<QString>("huso");
        QTest::addColumn<QString>("gravedad");
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<QString>("mensaje");
        // A square of 100 m by 100 m, 10000 m² in all, reused by the rows below that spoil
        // something other than the shape.
        const QStringList x{"447000", "447100", "447100", "447000"}, y{"4078000", "4078000", "4078100", "4078100"};
        // The side from (447000, 4078000) to (447100, 4078100) crosses the one from (447000,
        // 4078100) to (447100, 4078000) at (447050, 4078050). The crossing is not a vertex, so the
        // expected place leaves the vertex number open.
        QTest::newRow("lazo") << QStringList{"447000", "447100", "447000", "447100"}
                              << QStringList{"4078000", "4078100", "4078100", "4078000"} << "" << "30" << "Error"
                              << "Contorno, vértice" << "se corta a sí mismo";
        // From (447050, 4078100) the outline climbs to (447050, 4078150) and comes straight back.
        // Vertices count from 1, so the tip is vertex 4.
        QTest::newRow("pico") << QStringList{"447000", "447000", "447050", "447050", "447050", "447100", "447100"}
                              << QStringList{"4078000", "4078100", "4078100", "4078150", "4078100", "4078100", "4078000"}
                              << "" << "30" << "Error" << "Contorno, vértice 4" << "vuelve sobre sus pasos";
        // Along the base the outline goes from 447100 back to 447050, then forward to 447080. The
        // turn is at vertex 5, and all these points share y 4078000, so no spike sticks out of the
        // square.
        QTest::newRow("retroceso") << QStringList{"447000", "447000", "447100", "447100", "447050", "447080"}
                                   << QStringList{"4078000", "4078100", "4078100", "4078000", "4078000", "4078000"}
                                   << "" << "30" << "Error" << "Contorno, vértice 5" << "vuelve sobre sus pasos";
        // Four vertices are typed but they alternate between the same two points, so counting the
        // entries alone would not find the error.
        QTest::newRow("dos puntos") << QStringList{"447000", "447100", "447000", "447100"}
                                    << QStringList{"4078000", "4078100", "4078000", "4078100"} << "" << "30" << "Error"
                                    << "Contorno" << "solo tiene 2 vértices distintos";
        QTest::newRow("ejes cambiados") << y << x << "" << "30" << "Error" << "Contorno, vértice 1" << "intercambiadas";
        // The decimal comma is deliberate: these values must be read as numbers before they can be
        // recognised as degrees.
        QTest::newRow("grados") << QStringList{"-3,70", "-3,69", "-3,69", "-3,70"}
                                << QStringList{"40,41", "40,41", "40,42", "40,42"} << "" << "30" << "Error"
                                << "Contorno, vértice 1" << "grados de longitud y latitud";
        // 447000 with 30 written in front becomes 30447000; only the x values carry the prefix.
        QTest::newRow("prefijo de huso") << QStringList{"30447000", "30447100", "30447100", "30447000"} << y << ""
                                         << "30" << "Error" << "Contorno, vértice 1" << "número de huso (30)";
        QTest::newRow("huso 27") << x << y << "" << "27" << "Error" << "Huso" << "El huso \"27\" no es válido";
        // The outline is sound, so the mismatch between 4500 and 100 × 100 = 10000 gives a warning
        // and not an error.
        QTest::newRow("superficie de otra parcela")
            << x << y << "4500" << "30" << "Aviso" << "Contorno"
            << "La superficie indicada (4500 m²) no coincide con el área del contorno (10000 m²)";
    }
    void validarParcela() {
        QFETCH(QStringList, x);
        QFETCH(QStringList, y);
        QFETCH(QString, sup);
        QFETCH(QString, huso);
        QFETCH(QString, gravedad);
        QFETCH(QString, lugar);
        QFETCH(QString, mensaje);
        EntornoPrueba e;
        escribe(FQuelvar->MX, x);
        escribe(FQuelvar->MY, y);
        FQuelvar->ESup->setText(sup);
        FQuelvar->CBHuso->setCurrentText(huso);
        const Informe r = pulsa(e, hijo<QPushButton>(FQuelvar, "BBValidar"));
        // Exactly one window, and that one the report: a second dialog would make the list longer
        // and fail here.
        QCOMPARE(e.mostradas, QStringList{"FValidacion"});
        const Fila* f = r.con(mensaje);
        QVERIFY2(f, qPrintable(r.todo()));
        QCOMPARE(f->gravedad, gravedad);
        // Only the start is compared, so a row that expects "Contorno" also accepts a place that
        // goes on to name a vertex.
        QVERIFY2(f->lugar.startsWith(lugar), qPrintable(r.todo()));
        QCOMPARE(lineasDe(FQuelvar->MX), x);  // "Validar" changes nothing on screen
        QVERIFY(e.prompts.inesperados.empty());
    }

    // A sound outline: an empty report that says so.
    void validarParcelaSana() {
        EntornoPrueba e;
        escribe(FQuelvar->MX, {"447000", "447100", "447100", "447000"});
        escribe(FQuelvar->MY, {"4078000", "4078000", "4078100", "4078100"});
        FQuelvar->ESup->setText("10000");
        FQuelvar->CBHuso->setCurrentText("30");
        const Informe r = pulsa(e, hijo<QPushButton>(FQuelvar, "BBValidar"));
        QVERIFY(r.filas.isEmpty());
        // An Informe that was never filled has no rows either; this text proves that the report
        // was really shown.
        QCOMPARE(r.resumen, QString("No se ha encontrado ningún error ni aviso."));
    }

    // The building editor: a courtyard outside its house, two houses that overlap.
    void validarEdificio() {
        EntornoPrueba e;
        // Builds a square from its lower left corner and its side: 447000, 4078000, 100 gives x
        // 447000, 447100, 447100, 447000 and y 4078000, 4078000, 4078100, 4078100. The ring is
        // left open, without repeating the first corner.
        auto cuadrado = [](const char* nombre, const char* e_i, int x0, int y0, int lado) {
            auto t = [](int v) { return std::to_string(v); };
            return gml::EdifProp{0, nombre, "Edificación", e_i, {t(x0), t(x0 + lado), t(x0 + lado), t(x0)},
                                 {t(y0), t(y0), t(y0 + lado), t(y0 + lado)}};
        };
        // Casa ends at x 447100 and Patio starts at 447200, so the courtyard lies wholly outside.
        // Casa and Garaje share the square from (447050, 4078050) to (447100, 4078100), 50 × 50 =
        // 2500 m².
        FGMLEdif->Edificaciones = {cuadrado("Casa", "Exterior", 447000, 4078000, 100),
                                   cuadrado("Patio", "Interior", 447200, 4078010, 10),
                                   cuadrado("Garaje", "Exterior", 447050, 4078050, 100)};
        // The fields filled in below repeat element 0, so the screen and the list agree about
        // Casa. Changing one without the other would leave the test with two versions of the same
        // building.
        FGMLEdif->elemActual = 0;
        FGMLEdif->EArchivoDXF->setText("Casa");
        FGMLEdif->CBTipo->setCurrentText("Edificación");
        FGMLEdif->CBIE->setCurrentText("Exterior");
        escribe(FGMLEdif->MX, {"447000", "447100", "447100", "447000"});
        escribe(FGMLEdif->MY, {"4078000", "4078000", "4078100", "4078100"});
        FGMLEdif->CBHuso->setCurrentText("30");
        Informe r = pulsa(e, hijo<QPushButton>(FGMLEdif, "BBValidar"));
        const Fila* fuera = r.con("El anillo interior no está dentro de su anillo exterior");
        QVERIFY2(fuera, qPrintable(r.todo()));
        QVERIFY(fuera->lugar.startsWith("Edificación 2 (Patio)"));
        QVERIFY(!fuera->coordenadas.isEmpty());
        // An invalid surface is not compared with others: the overlap shows once the courtyard is inside.
        FGMLEdif->Edificaciones[1] = cuadrado("Patio", "Interior", 447010, 4078010, 10);
        // The courtyard now spans 447010 to 447020, inside Casa but clear of the shared square
        // that starts at 447050, so it takes nothing from the expected 2500 m².
        r = pulsa(e, hijo<QPushButton>(FGMLEdif, "BBValidar"));
        const Fila* solape = r.con("se solapa con Edificación 1 (Casa) (2500 m² en común)");
        QVERIFY2(solape, qPrintable(r.todo()));
        QCOMPARE(solape->gravedad, QString("Error"));
        // The number is the position in the whole list, courtyards included: Garaje is the second
        // house but the third element.
        QVERIFY(solape->lugar.startsWith("Edificación 3 (Garaje)"));
    }

    // "Validar GML…": several files in one report, each row naming its file;
    // "Copiar" gives the report as text, "Guardar informe…" as an HTML page.
    void validarArchivos() {
        EntornoPrueba e;
        const QString sinXlink = dir.filePath("sin_xlink.gml"), mezcla = dir.filePath("mezcla.gml");
        {
            QByteArray t = contenido(GML_SHARED_DIR "/samples/parcel/wfs_cp4_single_8429105VK1882N_25830.gml");
            QFile f(sinXlink);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // replace() alters the array it is called on, so it works on a copy; `t` must keep its
            // xlink declaration for the second file, whose only fault is to be the reference
            // system.
            f.write(QByteArray(t).replace(" xmlns:xlink=\"http://www.w3.org/1999/xlink\"", ""));
            f.close();
            QFile g(mezcla);
            QVERIFY(g.open(QIODevice::WriteOnly));
            // Only the first mention is changed, with a text of the same 12 characters. The later
            // ones still say 25830, which is what makes the file mix two systems.
            const int p = t.indexOf("EPSG/0/25830");
            g.write(t.replace(p, 12, "EPSG/0/25829"));
        }
        // The answers to the file prompts must be queued before the click, since the choice of
        // files and the name for the saved report are both asked for while `pulsa` is running.
        e.prompts.variosArchivos.push_back(
            {GML_SHARED_DIR "/samples/parcel/userv3_multi4_25830.gml", sinXlink.toStdString(), mezcla.toStdString()});
        const QString informe = dir.filePath("informe.html");
        e.prompts.archivos.push_back(informe.toStdString());
        auto* menu = FMenu->findChild<QPushButton*>("BBValidarGML");
        QVERIFY(menu);
        QCOMPARE(menu->text(), QString("Validar GML…"));
        // Both buttons are pressed while the report is still open; the clipboard and the saved
        // page are looked at only after `pulsa` returns.
        const Informe r = pulsa(e, menu, [](QDialog& d) {
            d.findChild<QPushButton*>("BBCopiar")->click();
            d.findChild<QPushButton*>("BBGuardarInforme")->click();
        });
        const Fila* id = r.con("El identificador gml:id \"ES.LOCAL.CP.F-92235\" se repite 2 veces");
        QVERIFY2(id, qPrintable(r.todo()));
        QVERIFY(id->lugar.startsWith("userv3_multi4_25830.gml: "));
        const Fila* xlink = r.con("Falta la declaración xmlns:xlink");
        QVERIFY2(xlink, qPrintable(r.todo()));
        QVERIFY(xlink->lugar.startsWith("sin_xlink.gml: "));
        QVERIFY2(r.con("no están todas en el mismo sistema de referencia: EPSG 25829"), qPrintable(r.todo()));
        QVERIFY(r.resumen.contains("Comprobado con el esquema"));

        const QString copiado = QApplication::clipboard()->text();
        // The two bars with nothing between them are the empty coordinates column: a repeated
        // identifier has no point, but the copied row still keeps its four fields.
        QVERIFY(copiado.contains("Error | userv3_multi4_25830.gml: gml:id \"ES.LOCAL.CP.F-92235\" |  | El identificador"));
        const QString html = QString::fromUtf8(contenido(informe));
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        QVERIFY(html.contains("Falta la declaración xmlns:xlink"));
        QVERIFY(html.contains("userv3_multi4_25830.gml"));
    }

    // Before a save, with errors or with warnings alone: "Guardar de todos
    // modos" goes on, "Volver" (the default), Escape and the close box save nothing.
    void preguntaAntesDeGuardar() {
        EntornoPrueba e;
        gml::FormParcela f;
        f.MX = {"447000", "447100", "447000", "447100"};
        f.MY = {"4078000", "4078100", "4078100", "4078000"};
        f.CBHuso = "30";
        // The crossed outline gives the report with errors. The form is then reused with a sound
        // square and a wrong surface, keeping its huso, for the report with warnings alone.
        const gml::InformeValidacion errores = gml::validaParcela(f, '.');
        f.MX = {"447000", "447100", "447100", "447000"};
        f.MY = {"4078000", "4078000", "4078100", "4078100"};
        f.ESup = "4500";
        const gml::InformeValidacion avisos = gml::validaParcela(f, '.');
        // Guards the second half of the test: if this report had errors or were empty, the loop
        // would no longer cover the case of warnings alone.
        QVERIFY(!avisos.hayErrores() && !avisos.hallazgos.empty());
        // The real window, driven as a user drives it: a click, Enter, Escape, the close box.
        enum Gesto { Guardar, Intro, Escape, Cierre };
        for (const gml::InformeValidacion* inf : {&errores, &avisos})
            for (Gesto g : {Guardar, Intro, Escape, Cierre}) {
                // Starts as false and the texts start empty, so the checks after the call fail if
                // the window never appears.
                bool volverPorDefecto = false;
                QString volver, guardar;
                e.alMostrar = [&](QDialog& d) {
                    // d.exec() below blocks until the window closes, so the gesture is queued
                    // first and runs once its event loop is turning. The captured locals are still
                    // alive then, because exec() has not returned.
                    QTimer::singleShot(0, &d, [&] {
                        auto* bv = d.findChild<QPushButton*>("BBVolver");
                        auto* bg = d.findChild<QPushButton*>("BBGuardar");
                        // Needs "Volver" to be the default button and BBCerrar to be absent, so
                        // the question offers no plain close button beside its two answers.
                        volverPorDefecto = bv && bv->isDefault() && !d.findChild<QPushButton*>("BBCerrar");
                        volver = bv ? bv->text() : QString();
                        guardar = bg ? bg->text() : QString();
                        if (g == Guardar) bg->click();
                        else if (g == Intro) QTest::keyClick(&d, Qt::Key_Return);
                        else if (g == Escape) QTest::keyClick(&d, Qt::Key_Escape);
                        else d.close();
                    });
                    // Returns the dialog's own result, unlike `pulsa`, so that what each gesture
                    // means is decided by the window and not by the test.
                    return d.exec();
                };
                // Of the four gestures only the click on BBGuardar may give true; Enter goes to
                // the default button and so must give false as well.
                QCOMPARE(gui::revisaHallazgosVentana(*inf), g == Guardar);
                QVERIFY(volverPorDefecto);
                QCOMPARE(volver, QString("Volver"));
                QCOMPARE(guardar, QString("Guardar de todos modos"));
            }
        // Two reports times four gestures: the question was shown once for each call, with
        // warnings as well as with errors.
        QCOMPARE(e.mostradas.size(), 8);
    }

    // The report reads as it should: a summary in singular and plural, each
    // message whole in its column at the window's own size, and a file that
    // is not XML told in Spanish.
    void informeLegible() {
        gml::InformeValidacion inf;
        gml::Hallazgo error;
        error.lugar.archivo = "/una/carpeta/con/un/nombre/bastante/largo/parcela_de_prueba.gml";
        error.lugar.etiqueta = "Parcela 8429105VK1882N, anillo interior 3, vértice 120";
        error.mensaje = "El contorno vuelve sobre sus pasos en el vértice 120: el lado que llega y el que sale se "
                        "solapan, y la superficie no es válida para el catastro.";
        // Differs from `error` in its severity alone, so the summary must count one of each.
        gml::Hallazgo aviso = error;
        aviso.gravedad = gml::Gravedad::Aviso;
        inf.hallazgos = {error, aviso};
        TFValidacion v(inf, "Validación", TFValidacion::Modo::Informe);
        v.show();
        // The cell measured below has its real size only once the window has been laid out on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QCOMPARE(v.LResumen->text(), QString("Se han encontrado 1 error y 1 aviso."));
        QTableWidget* t = v.TablaHallazgos;
        const QRect celda = t->visualRect(t->model()->index(0, 3));
        // Wraps the message in a width 8 pixels less than the cell's and takes the height it
        // needs. The 10000 is only ample room, so that the height is not what limits the text.
        const QRect necesario = t->fontMetrics().boundingRect(QRect(0, 0, celda.width() - 8, 10000),
                                                              Qt::TextWordWrap, t->item(0, 3)->text());
        // Without this a very narrow column with a very tall row would pass the next check: with a
        // viewport of 900 pixels the message must get at least 300.
        QVERIFY2(celda.width() >= t->viewport()->width() / 3, qPrintable(QString::number(celda.width())));
        QVERIFY2(necesario.height() <= celda.height(), qPrintable(QString("%1 > %2").arg(necesario.height()).arg(celda.height())));
        // Drops the warning. With a single finding the verb turns singular, while "avisos" stays
        // plural for zero.
        inf.hallazgos.pop_back();
        TFValidacion uno(inf, "Validación", TFValidacion::Modo::Informe);
        QCOMPARE(uno.LResumen->text(), QString("Se ha encontrado 1 error y 0 avisos."));

        QTemporaryDir dir;
        QFile roto(dir.filePath("roto.gml"));
        QVERIFY(roto.open(QIODevice::WriteOnly));
        // </FeatureCollection> arrives while <member> is still open, so the text is not
        // well-formed XML, and exactly one finding is expected from it.
        roto.write("<FeatureCollection><member></FeatureCollection>");
        roto.close();
        const gml::InformeValidacion r = gml::validaArchivo(roto.fileName().toStdString());
        QCOMPARE(r.hallazgos.size(), size_t(1));
        QVERIFY2(r.hallazgos[0].mensaje.find("la etiqueta de cierre no corresponde a la de apertura") != std::string::npos,
                 r.hallazgos[0].mensaje.c_str());
        // The parser's English wording must not show through beside the Spanish message.
        QVERIFY(r.hallazgos[0].mensaje.find("mismatch") == std::string::npos);
    }
};

// Supplies main() with a QApplication, which the widgets need; the moc file is included below
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestValidacion)
#include "tst_validacion.moc"
