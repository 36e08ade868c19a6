// "Comparar con Catastro" of the parcel editor and of the grouping tab: the
// report in the validator's window, with its drawing, "Copiar" and
// "Guardar informe…", built from the cadastre's own parcels.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "ComparacionPrueba.h"
#include "EntornoPrueba.h"
#include "ServidorCatastro.h"
#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"
#include "validacion/Comparacion.h"
#include "validacion/FComparacion.h"

namespace {

// This sample is both the source of the editor's outline and the answer to the file picker, so a
// comparison starts from two equal parcels and a difference it reports comes from what the test
// changed.
const std::string kUrbana = prueba::muestra(prueba::kUrbana);

// A copy by value of what the report window shows, so the checks can run after the click that
// opened the dialog has returned.
struct Informe {
    QString resumen;
    QStringList filas;  // "Gravedad | Lugar | Coordenadas | Mensaje"
    QImage dibujo;
    // Looks in the rows alone, case-sensitively; text of the summary has to be sought in
    // `resumen`.
    bool contiene(const QString& t) const {
        for (const QString& f : filas)
            if (f.contains(t)) return true;
        return false;
    }
    QString todo() const { return resumen + "\n" + filas.join("\n"); }
};

// Finds the widgets by object name. The dialog must have LResumen and TablaHallazgos, with an item
// in the first four cells of each row, since these are read unconditionally.
Informe lee(QDialog& d) {
    Informe r;
    r.resumen = d.findChild<QLabel*>("LResumen")->text();
    auto* t = d.findChild<QTableWidget*>("TablaHallazgos");
    for (int i = 0; i < t->rowCount(); ++i)
        r.filas << t->item(i, 0)->text() + " | " + t->item(i, 1)->text() + " | " + t->item(i, 2)->text() + " | " +
                       t->item(i, 3)->text();
    // The drawing is optional: without that label `dibujo` stays a null image, which a test can
    // tell with isNull().
    if (auto* l = d.findChild<QLabel*>("Dibujo")) r.dibujo = l->pixmap().toImage();
    return r;
}

// Whether the drawing marks a vertex (the red of the marks).
bool marcado(const QImage& im) {
    // A null image has no rows and gives false, so a test that expects no mark has to check first
    // that there is a drawing.
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QColor c = im.pixelColor(x, y);
            // Pure red (255, 0, 0) passes, while white (255, 255, 255) and orange (255, 128, 0)
            // fail on green. One solid pixel is enough, so blended edges of a mark do no harm.
            if (c.red() > 200 && c.green() < 40 && c.blue() < 40) return true;
        }
    return false;
}

// The cadastral parcel in the editor's columns, with vertex `mover` moved `d`
// metres east (none: as it is).
void ponParcela(int mover = -1, double d = 0) {
    const gml::ParcelaComparada p = gml::leeParcelasComparadas({kUrbana}).front();
    QStringList x, y;
    const auto& ring = p.superficies[0].exterior;
    // Leaves out the ring's last point, which in a closed ring repeats the first. Written as i + 1
    // < size() because size() - 1 would wrap round to a huge number for an empty ring.
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        // `mover` counts from 0 while the report counts from 1: 3 moves what the report calls
        // "vértice 4". The cast keeps the comparison signed, so -1 matches no vertex.
        const double dx = static_cast<int>(i) == mover ? d : 0;
        // The explicit 'f' format matters: by default QString::number keeps six significant
        // digits, and 418270.53 would become 418271, losing the 3 cm that unVerticeMovido adds.
        x << QString::number(ring[i].x + dx, 'f', 3);
        y << QString::number(ring[i].y, 'f', 2);
    }
    FQuelvar->ERefCatas->setText("8429105VK1882N");
    FQuelvar->RBRefCatas->setChecked(true);
    FQuelvar->CBHuso->setCurrentText("30");
    escribe(FQuelvar->MX, x);
    escribe(FQuelvar->MY, y);
}

}  // namespace

// Each test queues in `e.prompts` the answers the user would give, presses a button through
// pulsa(), and then checks the copied report, the names in `e.mostradas` and the log of prompts.
// The answers must be queued before the press, because the whole action runs inside it. The
// windows are shared by all the tests and keep their contents, so a test that fills the grouping
// tab also empties it.
class TestComparar : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Presses the named button of the parcel window and returns what the dialog showed. If the
    // action ends without a dialog the handler never runs and the report comes back empty, which
    // is why the refusal tests look at `e.mostradas` instead. The handler refers to locals of this
    // call, so it serves only for dialogs shown during the click.
    Informe pulsa(EntornoPrueba& e, const char* boton, const std::function<void(QDialog&)>& ademas = {}) {
        Informe r;
        e.alMostrar = [&](QDialog& d) {
            // Read before `ademas` runs, so that whatever it presses in the dialog cannot alter
            // the report returned.
            r = lee(d);
            if (ademas) ademas(d);
            return int(QDialog::Accepted);
        };
        hijo<QPushButton>(FQuelvar, boton)->click();
        return r;
    }

private slots:
    // Qt Test runs this once before the other slots; they all rely on FQuelvar existing.
    void initTestCase() { EntornoPrueba::creaVentanas(); }

    void laMismaParcelaDelEditor() {
        EntornoPrueba e;
        ponParcela();
        e.prompts.respuestas.push_back(false);  // not downloaded: the files are chosen
        e.prompts.variosArchivos.push_back({kUrbana});
        const Informe r = pulsa(e, "BBComparar");
        // Comparing the whole list also proves that no second window was opened.
        QCOMPARE(e.mostradas, QStringList{"FValidacion"});
        QVERIFY2(r.contiene("El contorno exterior coincide con el catastral (±1 cm)"), qPrintable(r.todo()));
        QVERIFY2(r.contiene("Subsanación de discrepancias"), qPrintable(r.todo()));
        QVERIFY2(r.resumen.contains("es correcta"), qPrintable(r.todo()));
        // Has to come before the check for marks, which a null image would pass too.
        QVERIFY(!r.dibujo.isNull());
        QVERIFY(!marcado(r.dibujo));
        QVERIFY(e.prompts.inesperados.empty());
    }

    // With a cadastral reference typed, the parcel and its neighbours come
    // from the cadastre (a local server plays it) when the user says Yes.
    void descargaLaParcelaYSusVecinas() {
        prueba::ServidorCatastro servidor;
        servidor.apunta();
        // Empties the server's log, so the later check for requests sees those of this press
        // alone.
        servidor.olvida();
        EntornoPrueba e;
        ponParcela();
        e.prompts.respuestas.push_back(true);
        const Informe r = pulsa(e, "BBComparar");
        ::unsetenv("GML_CATASTRO");
        QCOMPARE(e.mostradas, QStringList{"FValidacion"});
        QVERIFY2(r.contiene("El contorno exterior coincide con el catastral (±1 cm)"), qPrintable(r.todo()));
        QVERIFY(!servidor.peticiones().empty());
        // The files must not be asked for as well: a several-files prompt in the log would mean
        // the download had fallen back to choosing them by hand.
        for (const auto& m : e.prompts.registro) QVERIFY(m.tipo != ScriptedPrompts::Tipo::AbrirVarios);
        QVERIFY(e.prompts.inesperados.empty());
    }

    // A vertex 3 cm off is named with its distance, and marked in red; the
    // report is copied and saved as the comparison writes it.
    void unVerticeMovido() {
        EntornoPrueba e;
        ponParcela(3, 0.03);
        e.prompts.respuestas.push_back(false);
        e.prompts.variosArchivos.push_back({kUrbana});
        const QString informe = dir.filePath("comparacion.html");
        // Queued now because "Guardar informe…" asks for its path while the dialog is still up,
        // inside the pulsa() call below.
        e.prompts.archivos.push_back(informe.toStdString());
        // The two buttons belong to the dialog, so they can only be pressed from the handler,
        // while it is being shown.
        const Informe r = pulsa(e, "BBComparar", [](QDialog& d) {
            hijo<QPushButton>(&d, "BBCopiar")->click();
            hijo<QPushButton>(&d, "BBGuardarInforme")->click();
        });
        QVERIFY2(r.contiene("El vértice 4 de la parcela nueva 8429105VK1882N está a"), qPrintable(r.todo()));
        // A row begins with its severity, so this checks that the first finding is a note.
        QVERIFY2(r.filas.first().startsWith("Nota"), qPrintable(r.todo()));
        QVERIFY(r.resumen.contains("encuentra"));
        QVERIFY(marcado(r.dibujo));
        const QString copiado = QApplication::clipboard()->text();
        QVERIFY2(copiado.contains("El vértice 4 de la parcela nueva 8429105VK1882N"), qPrintable(copiado));
        // The copied text carries the summary as well as the findings.
        QVERIFY(copiado.contains("La comparación con el catastro encuentra"));
        QFile f(informe);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Decoded as UTF-8, without which the accented "vértice" sought below would not match.
        const QString html = QString::fromUtf8(f.readAll());
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        QVERIFY(html.contains("El vértice 4 de la parcela nueva"));
    }

    // Half of the parcel in the editor: the editor says it covers only part.
    void soloUnaParteDeLaAfectada() {
        EntornoPrueba e;
        const gml::ParcelaComparada p = gml::leeParcelasComparadas({kUrbana}).front();
        const auto& ring = p.superficies[0].exterior;
        // The vertices west of the middle of the box, closed by a straight line.
        double x0 = INFINITY, x1 = -INFINITY;
        // Starting from the two infinities, the first vertex sets both limits and the rest widen
        // them.
        for (const auto& v : ring) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
        }
        const double corte = (x0 + x1) / 2;
        const double y0 = 4482600, y1 = 4482700;
        FQuelvar->ERefCatas->setText("8429105VK1882N");
        // What is typed is a rectangle, and the ring gives just its range in x: from 1 m west of
        // the parcel's box to the middle of it. The extra metre keeps the left side clear of the
        // parcel's own boundary.
        escribe(FQuelvar->MX, {QString::number(x0 - 1, 'f', 2), QString::number(corte, 'f', 2),
                               QString::number(corte, 'f', 2), QString::number(x0 - 1, 'f', 2)});
        // With the default format these go in as 4.4826e+06 and 4.4827e+06. Nothing is lost
        // because both fit in six significant digits; a northing with decimals would need 'f', as
        // the x values have.
        escribe(FQuelvar->MY, {QString::number(y0), QString::number(y0), QString::number(y1), QString::number(y1)});
        e.prompts.respuestas.push_back(false);  // not downloaded: the files are chosen
        e.prompts.variosArchivos.push_back({kUrbana});
        const Informe r = pulsa(e, "BBComparar");
        QCOMPARE(e.mostradas, QStringList{"FValidacion"});
        bool avisado = false;
        // The warning is a prompt of the editor and not a row of the report, so it is sought in
        // the log, wherever it falls among the other prompts.
        for (const auto& m : e.prompts.registro)
            if (m.texto.find("cubre solo una parte de las parcelas catastrales afectadas") != std::string::npos)
                avisado = true;
        QVERIFY(avisado);
        QVERIFY(!r.resumen.contains("es correcta"));
    }

    // The grouping tab: the files of the right-hand list, the affected parcels typed.
    void desdeLaAgrupacion() {
        EntornoPrueba e;
        FQuelvar->SpeedButton3->click();
        // The several-files answers are taken in turn: this one fills the left-hand list when
        // BitBtn1 is pressed, and the one queued after the move is the cadastre's file for the
        // comparison.
        e.prompts.variosArchivos.push_back({kUrbana});
        FQuelvar->BitBtn1->click();
        FQuelvar->LBOrigen->selectAll();
        FQuelvar->SpeedButton1->click();
        QCOMPARE(FQuelvar->LBDestino->count(), 1);
        e.prompts.variosArchivos.push_back({kUrbana});
        const Informe r = pulsa(e, "BBCompararAgrupar");
        QVERIFY2(r.contiene("El contorno exterior coincide con el catastral (±1 cm)"), qPrintable(r.todo()));
        // A listed reference that is not among the cadastral parcels is refused, naming it.
        EntornoPrueba e2;
        // `e2` starts with an empty log, so the last entry checked below belongs to this attempt.
        // The right-hand list still holds the file moved before.
        FQuelvar->EAfectadas->setText("9999999XX9999X");
        e2.prompts.variosArchivos.push_back({kUrbana});
        pulsa(e2, "BBCompararAgrupar");
        QVERIFY(e2.mostradas.isEmpty());
        QCOMPARE(e2.prompts.registro.back().tipo, ScriptedPrompts::Tipo::Error);
        QVERIFY(e2.prompts.registro.back().texto.find("9999999XX9999X") != std::string::npos);
        // Must be emptied before the next attempt, which would otherwise carry the refused
        // reference too.
        FQuelvar->EAfectadas->clear();
        // Cancelled while it works: nothing shown, nothing said.
        EntornoPrueba e3;
        // Cancels at the first progress step, after the cadastre's file has been chosen.
        e3.prompts.cancelarEn = 1;
        e3.prompts.variosArchivos.push_back({kUrbana});
        pulsa(e3, "BBCompararAgrupar");
        QVERIFY(e3.mostradas.isEmpty());
        // The file prompt being the last entry proves that no message followed the cancel.
        QCOMPARE(e3.prompts.registro.back().tipo, ScriptedPrompts::Tipo::AbrirVarios);
        QVERIFY(e3.prompts.finesProgreso >= 1);  // the progress is closed
        FQuelvar->SpeedButton3->click();
    }

    // The cases of a change, each from files on the right-hand list.
    void casosDesdeLaAgrupacion_data() {
        QTest::addColumn<QStringList>("archivos");
        QTest::addColumn<QString>("catastro");
        QTest::addColumn<QString>("afectadas");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<bool>("correcta");
        using namespace prueba;
        // Hides, inside this function, the `escribe` that fills the editor's columns. The file is
        // closed when `f` goes out of scope, so its contents are on disk before any row runs. All
        // rows are built before the first one runs, so every call needs its own file name or a
        // later row would overwrite an earlier one's data.
        auto escribe = [&](const char* nombre, const std::vector<ParcelaComparada>& v, int decimales = 2) {
            const QString ruta = dir.filePath(nombre);
            QFile f(ruta);
            if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::fromStdString(gmlDe(v, decimales)));
            return ruta;
        };
        // The qualified prueba::kUrbana is needed: with the using directive above, the bare name
        // could also mean the path at the top of the file.
        const QString m29 = QString::fromStdString(muestra(kMulti29)), urbana = QString::fromStdString(muestra(prueba::kUrbana));
        const ParcelaComparada a = parcela(kMulti29, "2041508TP7124S"), b = parcela(kMulti29, "2041506TP7124S");
        const auto [p1, p2] = parte(a.superficies[0].exterior);
        // The same parcel split again, but with a gap of 0.5 m between the halves, for the row
        // that expects the gap to be reported.
        const auto [g1, g2] = parte(a.superficies[0].exterior, 0.5);
        ParcelaComparada movida = parcela(prueba::kUrbana, "8429105VK1882N");
        movida.superficies[0].exterior = mueve(movida.superficies[0].exterior, 0.6, 0);
        QTest::newRow("partida") << QStringList{escribe("p1.gml", {nueva("NUEVA-1", p1)}),
                                                escribe("p2.gml", {nueva("NUEVA-2", p2)})}
                                 << m29 << "" << QStringList{"División", "coincide con el catastral (±1 cm)"} << true;
        // The halves of the row before, written to the millimetre: finer rounding must not turn a
        // correct division into a wrong one.
        QTest::newRow("partida con 3 decimales")
            << QStringList{escribe("d1.gml", {nueva("NUEVA-1", p1)}, 3), escribe("d2.gml", {nueva("NUEVA-2", p2)}, 3)}
            << m29 << "" << QStringList{"coincide con el catastral (±1 cm)"} << true;
        QTest::newRow("unidas") << QStringList{escribe("juntas.gml", {nueva("JUNTAS", une({a.superficies[0].exterior,
                                                                                        b.superficies[0].exterior}))})}
                                << m29 << "" << QStringList{"Agrupación", "coincide con el catastral (±1 cm)"} << true;
        QTest::newRow("franja") << QStringList{escribe("franja.gml", {conFranja()})} << m29 << ""
                                << QStringList{"de la parcela colindante 2041506TP7124S"} << false;
        // The geometry of the previous row; only the typed reference differs. Once the neighbour
        // counts as affected, the report must name it so and speak of "Agregación", though the
        // result is still not correct.
        QTest::newRow("franja, colindante afectada")
            << QStringList{escribe("franja2.gml", {conFranja()})} << m29 << "2041506TP7124S"
            << QStringList{"Parcela catastral afectada 2041506TP7124S", "Agregación"} << false;
        QTest::newRow("hueco de 0.5 m") << QStringList{escribe("hueco.gml", {nueva("NUEVA-1", g1), nueva("NUEVA-2", g2)})}
                                        << m29 << "" << QStringList{"entre las parcelas nuevas NUEVA-1 y NUEVA-2"}
                                        << false;
        // A shift of 0.6 m east, against the 3 cm of unVerticeMovido, to go past the identity
        // tolerance.
        QTest::newRow("movida 0.6 m") << QStringList{escribe("movida.gml", {movida})} << urbana << ""
                                      << QStringList{"fuera de la tolerancia de identidad"} << false;
    }
    void casosDesdeLaAgrupacion() {
        QFETCH(QStringList, archivos);
        QFETCH(QString, catastro);
        QFETCH(QString, afectadas);
        QFETCH(QStringList, textos);
        QFETCH(bool, correcta);
        EntornoPrueba e;
        // The window outlives each row, so the lists are reset before this row's files go in.
        FQuelvar->SpeedButton3->click();
        std::vector<std::string> rutas;
        for (const QString& a : archivos) rutas.push_back(a.toStdString());
        e.prompts.variosArchivos.push_back(rutas);
        FQuelvar->BitBtn1->click();
        FQuelvar->LBOrigen->selectAll();
        FQuelvar->SpeedButton1->click();
        FQuelvar->EAfectadas->setText(afectadas);
        e.prompts.variosArchivos.push_back({catastro.toStdString()});
        const Informe r = pulsa(e, "BBCompararAgrupar");
        // Tidied before the checks, because a failing QCOMPARE or QVERIFY2 returns at once and
        // would leave this row's files and references for the next.
        FQuelvar->EAfectadas->clear();
        FQuelvar->SpeedButton3->click();
        QCOMPARE(e.mostradas, QStringList{"FValidacion"});
        for (const QString& t : textos) QVERIFY2(r.contiene(t), qPrintable(t + "\n" + r.todo()));
        // Compared in both directions: a row expecting false fails if the summary does say "es
        // correcta".
        QCOMPARE(r.resumen.contains("es correcta"), correcta);
    }

    // No files on the right: said, no dialog.
    void sinArchivos() {
        EntornoPrueba e;
        FQuelvar->SpeedButton3->click();
        // No answer is queued, since the action has to stop before asking for the cadastre's
        // files.
        pulsa(e, "BBCompararAgrupar");
        QVERIFY(e.mostradas.isEmpty());
        QVERIFY(e.prompts.registro.back().texto.find("Pase a la columna de la derecha") != std::string::npos);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestComparar)
#include "tst_comparar.moc"
