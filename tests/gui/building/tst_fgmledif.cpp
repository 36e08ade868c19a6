// The building editor: its list of constructions driven through the window's
// controls, and "Crear GML" / "Cargar GML" through the scripted prompts.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"

using V = std::vector<std::string>;

namespace {
// Names as stored in Edificaciones. The tests compare them with textosDe(LBElementos), the texts
// on screen, because the two may differ until the list is refreshed.
QStringList nombres() {
    QStringList r;
    for (const auto& e : FGMLEdif->Edificaciones) r << QString::fromStdString(e.nombre);
    return r;
}
// visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to the
// list itself. Row i must exist and be in view.
void pulsaEntrada(int i) {
    QListWidget* lb = FGMLEdif->LBElementos;
    QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, lb->visualItemRect(lb->item(i)).center());
}
// Types lines into a memo key by key, each followed by Return.
void teclea(QWidget* memo, const QStringList& lineas) {
    // The Return after the last line leaves an empty line at the end of the memo. The editor does
    // not store it: typing {"4078000"} ends up as one stored coordinate.
    for (const QString& l : lineas) {
        QTest::keyClicks(memo, l);
        QTest::keyClick(memo, Qt::Key_Return);
    }
}
// A real mouse click rather than a call to click(), so the button's focus policy takes part; the
// column test depends on that.
void pulsa(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
// Fills the editor as a user would and makes a new construction after it.
void construccion(const QString& nombre, const QString& tipo, const QString& ie, const QStringList& x,
                  const QStringList& y) {
    // Only the controls on screen change here. The values reach Edificaciones when the caller then
    // presses SBNuevo, a move button or BBgml, or picks another entry of the list.
    FGMLEdif->EArchivoDXF->setText(nombre);
    FGMLEdif->CBTipo->setCurrentText(tipo);
    FGMLEdif->CBIE->setCurrentText(ie);
    escribe(FGMLEdif->MX, x);
    escribe(FGMLEdif->MY, y);
}
}  // namespace

// The tests share one FGMLEdif window, created and shown once by initTestCase and cleared by init
// before each of them. Clearing keeps the zone and the kind of reference, so a test that changes
// those has to set them back itself, or the following tests start from its values. Most checks
// compare three things that can drift apart: the stored Edificaciones, the texts of LBElementos
// and the fields on screen.
class TestFGMLEdif : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        // The window stays shown for the whole run, since keyboard focus and clicks on list rows
        // need a visible window that has been laid out.
        FGMLEdif->show();
        QVERIFY(QTest::qWaitForWindowExposed(FGMLEdif));
    }
    void init() {
        // This environment lives only during the clearing, so a message caused by it fails here
        // and does not mix with the record of the test that follows.
        EntornoPrueba e;
        FGMLEdif->BBLimpiarTodoClick();
        QVERIFY(e.prompts.registro.empty());
    }

    void lasPistasNoSeMuestran() {
        QCOMPARE(FGMLEdif->BBCargarXML->toolTip(), QString("Rellenar los datos desde un GML ya creado"));
        // The event that hovering would cause is built and sent by hand, which avoids waiting for
        // the tooltip delay. The text stays set on the button, yet nothing may appear.
        QHelpEvent pista(QEvent::ToolTip, QPoint(5, 5), FGMLEdif->BBCargarXML->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(FGMLEdif->BBCargarXML, &pista);
        QVERIFY(!QToolTip::isVisible());
    }

    void salirDeUnaColumnaGuardaSusLineas() {
        EntornoPrueba e;
        // A widget only gets keyboard focus in the active window, and this test is about what
        // happens when focus leaves a column.
        FGMLEdif->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FGMLEdif));
        FGMLEdif->MX->setFocus();
        QTRY_VERIFY(FGMLEdif->MX->hasFocus());
        teclea(FGMLEdif->MX, {"447000.5", "447010", "447010"});
        // Typing alone stores nothing; the lines are still only in the memo.
        QCOMPARE(FGMLEdif->Edificaciones[0].coorx.size(), std::size_t(0));
        FGMLEdif->MY->setFocus();
        QTRY_VERIFY(FGMLEdif->MY->hasFocus());
        // Leaving MX stored its three lines as typed, the repeated 447010 included, and left the Y
        // column alone.
        QCOMPARE(FGMLEdif->Edificaciones[0].coorx, (V{"447000.5", "447010", "447010"}));
        QVERIFY(FGMLEdif->Edificaciones[0].coory.empty());
        teclea(FGMLEdif->MY, {"4078000"});
        // The list buttons take no focus: pressing one does not leave the column...
        pulsa(FGMLEdif->SBSubir);
        QVERIFY(FGMLEdif->MY->hasFocus());
        QCOMPARE(e.prompts.mensajes(), V{"Error. No puede subir más la primera edificación."});
        QVERIFY(FGMLEdif->Edificaciones[0].coory.empty());
        // ...but "new" stores the whole editor first.
        pulsa(FGMLEdif->SBNuevo);
        QCOMPARE(FGMLEdif->Edificaciones[0].coory, V{"4078000"});
        // Takes the focus out of MY, so the next test does not begin inside a column.
        FGMLEdif->EArchivoDXF->setFocus();
    }

    void nuevaPulsarYMoverDesdeLosBotones() {
        EntornoPrueba e;
        construccion("A", "Edificación", "Exterior", {"1"}, {"10"});
        pulsa(FGMLEdif->SBNuevo);
        // The first construction is already stored as A, but SBNuevo does not rewrite the entries
        // that exist, so the list still shows its old text. The accent is in the first name and
        // missing from the later ones, and the expected strings must keep that difference.
        QCOMPARE(textosDe(FGMLEdif->LBElementos), (QStringList{"Nueva Edificación 1", "Nueva Edificacion 2"}));
        QCOMPARE(filaSeleccionada(FGMLEdif->LBElementos), 1);
        QCOMPARE(FGMLEdif->elemActual, 1);
        // Ids count from 1 and positions from 0: the second construction is at index 1 with id 2.
        QCOMPARE(FGMLEdif->Edificaciones[1].id, 2);
        QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("Nueva Edificacion 2"));
        QVERIFY(FGMLEdif->CBTipo->currentText().isEmpty() && FGMLEdif->MX->toPlainText().isEmpty());

        construccion("B", "Edificación", "Interior", {"2"}, {"20"});
        pulsa(FGMLEdif->SBNuevo);
        construccion("C", "Piscina", "Exterior", {"3"}, {"30"});
        pulsaEntrada(0);  // stores C, shows A and refreshes every entry
        QCOMPARE(textosDe(FGMLEdif->LBElementos), (QStringList{"A", "B", "C"}));
        QCOMPARE(filaSeleccionada(FGMLEdif->LBElementos), 0);
        QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("A"));
        QCOMPARE(FGMLEdif->CBIE->currentText(), QString("Exterior"));
        QCOMPARE(lineasDe(FGMLEdif->MX), QStringList{"1"});

        // A goes from position 0 to 1, but the selection stays on row 0 and does not follow it.
        // The editor therefore now shows B, the construction that moved into that row.
        pulsa(FGMLEdif->SBBajar);
        QCOMPARE(nombres(), (QStringList{"B", "A", "C"}));
        QCOMPARE(textosDe(FGMLEdif->LBElementos), (QStringList{"B", "A", "C"}));
        QCOMPARE(filaSeleccionada(FGMLEdif->LBElementos), 0);
        QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("B"));

        pulsaEntrada(2);
        FGMLEdif->EArchivoDXF->setText("C editada");  // not stored yet: the move stores it
        pulsa(FGMLEdif->SBSubir);
        // The edited name was stored before the swap, so the data has "C editada". The list only
        // swapped the texts it had and still says "C". Row 2 stays selected and now holds A.
        QCOMPARE(nombres(), (QStringList{"B", "C editada", "A"}));
        QCOMPARE(textosDe(FGMLEdif->LBElementos), (QStringList{"B", "C", "A"}));
        QCOMPARE(filaSeleccionada(FGMLEdif->LBElementos), 2);
        QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("A"));

        // Row 2 is the last, so going down is refused; after picking row 0, going up is refused
        // too. Both end in a message and not in a move.
        pulsa(FGMLEdif->SBBajar);
        pulsaEntrada(0);
        pulsa(FGMLEdif->SBSubir);
        QCOMPARE(e.prompts.mensajes(), (V{"Error. No puede bajar más la última edificación.",
                                          "Error. No puede subir más la primera edificación."}));
        QVERIFY(e.prompts.inesperados.empty());
    }

    void borrarConSuPregunta() {
        EntornoPrueba e;
        construccion("A", "", "", {}, {});
        pulsa(FGMLEdif->SBNuevo);
        construccion("B", "", "", {}, {});
        pulsa(FGMLEdif->SBNuevo);
        construccion("C", "", "", {}, {});
        pulsaEntrada(1);
        // Used in order: the first press of SBBorrar gets No and must leave all three, the second
        // gets Yes.
        e.prompts.respuestas = {false, true};
        pulsa(FGMLEdif->SBBorrar);
        QCOMPARE(nombres(), (QStringList{"A", "B", "C"}));
        pulsa(FGMLEdif->SBBorrar);
        // V{2, "..."} is not a list of two different items: 2 cannot become a string, so the
        // vector holds two copies of the question, one for each press.
        QCOMPARE(e.prompts.preguntas(), (V{2, "¿Está seguro de que desea borrar la edificación seleccionada?"}));
        QCOMPARE(nombres(), (QStringList{"A", "C"}));
        QCOMPARE(textosDe(FGMLEdif->LBElementos), (QStringList{"A", "C"}));
        // With row 1 deleted, the selection falls on row 0 and the editor shows A.
        QCOMPARE(filaSeleccionada(FGMLEdif->LBElementos), 0);
        QCOMPARE(FGMLEdif->elemActual, 0);
        QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("A"));
        // Deleting does not renumber: C moves to index 1 but keeps id 3, so an id cannot be used
        // as a position.
        QCOMPARE(FGMLEdif->Edificaciones[1].id, 3);

        FGMLEdif->BBLimpiarTodoClick();
        e.prompts.limpia();
        // Even with a Yes ready, the only construction left must not be deleted.
        e.prompts.respuestas = {true};
        pulsa(FGMLEdif->SBBorrar);
        QCOMPARE(e.prompts.mensajes(), V{"Error. Debe existir una edificación como mínimo."});
        QCOMPARE(textosDe(FGMLEdif->LBElementos), QStringList{"Nueva Edificación 1"});
    }

    void limpiarTodoConservaHusoYReferenciaTipo() {
        EntornoPrueba e;
        FGMLEdif->CBHuso->setCurrentText("28");
        FGMLEdif->RBRefOtra->setChecked(true);
        FGMLEdif->ERefCatas->setText("ABC");
        FGMLEdif->ESuptot->setText("12");
        pulsa(FGMLEdif->SBNuevo);
        pulsa(FGMLEdif->BBLimpiarTodo);
        QCOMPARE(FGMLEdif->CBHuso->currentText(), QString("28"));
        QVERIFY(FGMLEdif->RBRefOtra->isChecked());
        QVERIFY(FGMLEdif->ERefCatas->text().isEmpty() && FGMLEdif->ESuptot->text().isEmpty());
        QCOMPARE(textosDe(FGMLEdif->LBElementos), QStringList{"Nueva Edificación 1"});
        // After clearing, no row is selected although the editor shows the first construction; -1
        // here is the normal state and not a failure.
        QCOMPARE(filaSeleccionada(FGMLEdif->LBElementos), -1);
        QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("Nueva Edificación 1"));
        // Clearing keeps these two, as just checked, so init would not bring them back for the
        // next test.
        FGMLEdif->CBHuso->setCurrentText("30");
        FGMLEdif->RBRefCatas->setChecked(true);
    }

    void laListaSeConservaAlCerrarYAbrir() {
        EntornoPrueba e;
        construccion("A", "Edificación", "Exterior", {"1"}, {"2"});
        pulsa(FGMLEdif->SBNuevo);
        FGMLEdif->ERefCatas->setText("REF");
        FGMLEdif->hide();
        FGMLEdif->show();
        QVERIFY(QTest::qWaitForWindowExposed(FGMLEdif));
        QCOMPARE(nombres(), (QStringList{"A", "Nueva Edificacion 2"}));
        // Closing and opening does not refresh the list: the first entry keeps its old text
        // although its stored name is A.
        QCOMPARE(textosDe(FGMLEdif->LBElementos), (QStringList{"Nueva Edificación 1", "Nueva Edificacion 2"}));
        QCOMPARE(FGMLEdif->ERefCatas->text(), QString("REF"));
        QCOMPARE(FGMLEdif->elemActual, 1);
    }

    void crearYCargarGml() {
        EntornoPrueba e;
        QTemporaryDir dir;
        const QString ruta = dir.filePath("edificio.gml");
        FGMLEdif->ERefCatas->setText("9620123VK0192B");
        FGMLEdif->CBHuso->setCurrentText("29");
        e.prompts.siempreGuardarConErrores = true;  // in zone 29 the outline falls outside Spain: saved anyway
        FGMLEdif->CBEstado->setCurrentText("Ruinoso");
        FGMLEdif->CBUso->setCurrentText("Industrial");
        FGMLEdif->EFechaConstruc->setText("01/03/2005");
        FGMLEdif->ENInmueble->setText("2");
        // Zero dwellings is accepted and must survive the round trip as "0", not as an empty
        // field.
        FGMLEdif->ENViv->setText("0");
        FGMLEdif->ENSobreRas->setText("1");
        FGMLEdif->ESuptot->setText("120,5");
        // A pool stored first, then the building's ring on screen, marked but not stored yet.
        construccion("Piscina", "Piscina", "", {"447050", "447060", "447060"}, {"4078050", "4078050", "4078060"});
        // Stores the pool at position 0 and selects the new construction at position 1. The move
        // up that follows swaps them, and since the selection stays on row 1, the pool is what the
        // editor shows.
        pulsa(FGMLEdif->SBNuevo);
        pulsa(FGMLEdif->SBSubir);  // the pool moves down and stays shown
        QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("Piscina"));
        pulsaEntrada(0);
        QCOMPARE(FGMLEdif->elemActual, 0);
        QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("Nueva Edificacion 2"));
        // Four corners with a decimal comma in X and the ring left open: it ends at 447000,5 /
        // 4078040 and started at 447000,5 / 4078000. Creating the GML has to correct both, which
        // gives the two notices and a fifth line equal to the first.
        construccion("Casa", "Edificación", "Exterior", {"447000,5", "447040", "447040", "447000,5"},
                     {"4078000", "4078000", "4078040", "4078040"});
        e.prompts.archivos = {ruta.toStdString()};
        pulsa(FGMLEdif->BBgml);
        QCOMPARE(e.prompts.avisos(), (V{"Se han sustituido las comas por puntos. (Formato de coordenada correcto)",
                                        "Se ha cerrado el polígono añadiendo la primera coordenada."}));
        // The last thing recorded is the save dialog, so the notices came before the file was
        // chosen.
        QCOMPARE(e.prompts.registro.back().dialogo.filtro, std::string("Archivos GML|*.gml"));
        QCOMPARE(e.prompts.registro.back().dialogo.extension, std::string("gml"));
        QVERIFY(QFile::exists(ruta));
        // The corrections are written back to the columns on screen, not just to the file.
        QCOMPARE(lineasDe(FGMLEdif->MX), (QStringList{"447000.5", "447040", "447040", "447000.5", "447000.5"}));
        QCOMPARE(FGMLEdif->ESuptot->text(), QString("120.5"));
        QCOMPARE(FGMLEdif->Edificaciones[0].e_i, std::string("Exterior"));

        // Read back after clearing: no question, every field and both constructions.
        pulsa(FGMLEdif->BBLimpiarTodo);
        // Values different from those in the file, so that the checks after loading can only pass
        // if the GML brought them back.
        FGMLEdif->CBHuso->setCurrentText("30");
        FGMLEdif->CBEstado->setCurrentText("Funcional");
        FGMLEdif->CBUso->setCurrentText("Residencial");
        e.prompts.limpia();
        e.prompts.archivos = {ruta.toStdString()};
        pulsa(FGMLEdif->BBCargarXML);
        // Nothing to overwrite after the clearing, so loading does not ask.
        QVERIFY(e.prompts.preguntas().empty());
        QCOMPARE(e.prompts.avisos(), (V{"He encontrado 1 recintos en el edificio.", "He encontrado 1 piscinas en el GML."}));
        QCOMPARE(FGMLEdif->ERefCatas->text(), QString("9620123VK0192B"));
        QCOMPARE(FGMLEdif->CBHuso->currentText(), QString("29"));
        QCOMPARE(FGMLEdif->CBEstado->currentText(), QString("Ruinoso"));
        QCOMPARE(FGMLEdif->CBUso->currentText(), QString("Industrial"));
        QCOMPARE(FGMLEdif->EFechaConstruc->text(), QString("01/03/2005"));
        QCOMPARE(FGMLEdif->ENViv->text(), QString("0"));
        QCOMPARE(FGMLEdif->ESuptot->text(), QString("120.5"));
        // The name "Casa" does not come back: the building's ring gets a generated name, and the
        // pool is named with the reference followed by _PI.1.
        QCOMPARE(textosDe(FGMLEdif->LBElementos), (QStringList{"Nueva Edificacion 1", "9620123VK0192B_PI.1"}));
        QCOMPARE(filaSeleccionada(FGMLEdif->LBElementos), 0);
        QCOMPARE(FGMLEdif->CBIE->currentText(), QString("Exterior"));
        // written clockwise from the same first vertex, and read back so
        QCOMPARE(lineasDe(FGMLEdif->MY), (QStringList{"4078000", "4078040", "4078040", "4078000", "4078000"}));

        // Loading again now asks first (two lines in X); No leaves everything.
        e.prompts.limpia();
        // No to the overwrite question: the list must stay as the first load left it.
        e.prompts.respuestas = {false};
        pulsa(FGMLEdif->BBCargarXML);
        QCOMPARE(e.prompts.preguntas(),
                 V{"Al cargar un nuevo GML se van a sobreescribir los datos que se muestran actualmente. ¿Desea continuar?"});
        QCOMPARE(textosDe(FGMLEdif->LBElementos), (QStringList{"Nueva Edificacion 1", "9620123VK0192B_PI.1"}));
        QVERIFY(e.prompts.inesperados.empty());
        // Back to the values the other tests start from, since this one loaded zone 29, Ruinoso
        // and Industrial into the shared window.
        FGMLEdif->CBHuso->setCurrentText("30");
        FGMLEdif->CBEstado->setCurrentText("Funcional");
        FGMLEdif->CBUso->setCurrentText("Residencial");
    }

    void crearGmlMuestraLosErrores() {
        EntornoPrueba e;
        // A triangle that is already closed, its last vertex 1, 1 being the first one again, so
        // that the date is what stops the creation.
        construccion("Casa", "Edificación", "Exterior", {"1", "2", "3", "1"}, {"1", "2", "1", "1"});
        FGMLEdif->ENInmueble->setText("1");
        FGMLEdif->ENViv->setText("1");
        FGMLEdif->ENSobreRas->setText("1");
        FGMLEdif->ESuptot->setText("10");
        // Year first, while the editor takes day/month/year, as in 01/03/2005 above.
        FGMLEdif->EFechaConstruc->setText("2005-03-01");
        pulsa(FGMLEdif->BBgml);
        QCOMPARE(e.prompts.errores().size(), std::size_t(1));
        // find() == 0 asks for the message to begin with the rejected text, not merely to contain
        // it.
        QVERIFY(e.prompts.errores()[0].find("'2005-03-01' no es una fecha válida") == 0);
        QCOMPARE(FGMLEdif->Edificaciones[0].nombre, std::string("Casa"));  // stored before the date is read
        // One below the minimum of 1. The date is still wrong at this point, and the notice about
        // the count comes even so. It is looked up in avisos and not in errores, although its text
        // starts with "Error."
        FGMLEdif->ENInmueble->setText("0");
        e.prompts.limpia();
        pulsa(FGMLEdif->BBgml);
        QCOMPARE(e.prompts.avisos(), V{"Error. El número de inmuebles debe de ser un entero mayor o igual a 1."});
        QVERIFY(e.prompts.inesperados.empty());
    }
};

QTEST_MAIN(TestFGMLEdif)
#include "tst_fgmledif.moc"
