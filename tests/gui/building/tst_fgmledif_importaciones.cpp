// The building editor's coordinate imports: the coordinate text file, the
// drawing's polylines (one construction each) and the pasted LIST text.
#include <QApplication>
#include <cmath>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "DibujosDxf.h"
#include "EntornoPrueba.h"
#include "app/Archivos.h"
#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "building/FList.h"
#include "dxf/ImportaDxf.h"
#include "coords/List.h"

using V = std::vector<std::string>;

namespace {
// The click is handled before this returns, with any dialog it opens, so the answers must be
// queued in the prompts before calling it.
void pulsa(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
// Each piece is converted with its explicit length because a string_view need not end in a null
// character.
QStringList q(const gml::Lineas& v) {
    QStringList r;
    for (std::string_view s : v) r << QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    return r;
}

// The three rings of the drawings, as imported (GDAL closes each ring).
const QStringList anillosX[] = {{"447000.5", "447100.1235", "447100.5", "447000.5"},
                                {"447010.5", "447020.5", "447020.5"},
                                {"447050.1234", "447060.5", "447060.5"}};
// Row i pairs with anillosX[i], vertex by vertex: the third ring starts at (447050.1234,
// 4078050.9876). The tests compare these as text, so a lost or added digit makes them fail.
const QStringList anillosY[] = {{"4078000.25", "4078000.25", "4078100.75", "4078100.75"},
                                {"4078010.5", "4078010.5", "4078020.5"},
                                {"4078050.9876", "4078050.9876", "4078060.5"}};
// The ring as a source that repeats the first vertex gives it: with cierre, {a, b, c} becomes {a,
// b, c, a}. The list comes by value, so the shared constants stay as they are, and it must not be
// empty when cierre is true, since front() is read.
QStringList cerrado(QStringList l, bool cierre) {
    if (cierre) l << l.front();
    return l;
}

// Prompts that note the cursor shown with every message.
struct PromptsCursor : ScriptedPrompts {
    // One entry for each message, in the order given: the cursor's shape, or -1 when no override
    // cursor was set.
    std::vector<int> cursores;
    void message(const std::string& t) override {
        // The cursor has to be read here, during the message: once the click returns, the override
        // has been taken away and there is nothing left to see. overrideCursor() gives null when
        // none is set.
        const QCursor* c = QApplication::overrideCursor();
        cursores.push_back(c ? int(c->shape()) : -1);
        ScriptedPrompts::message(t);
    }
};
}  // namespace

// The tests drive the one global FGMLEdif window through its buttons, with the dialogs answered
// from queues in EntornoPrueba. What they compare is split in two places: the construction on
// screen lives in the MX and MY columns, and the others are stored in Edificaciones, with
// elemActual as the position of the one shown. Files written and read go to a temporary folder
// that is removed with this object.
class TestImportacionesEdificio : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Full path of a name inside the temporary folder, as UTF-8. The file need not exist: one test
    // asks for a missing drawing on purpose.
    std::string ruta(const QString& nombre) const { return (tmp.path() + "/" + nombre).toStdString(); }

private slots:
    // Runs once, before the tests. The windows must exist first because init() already uses
    // FGMLEdif, and the drawings are written here so that the later tests only read them. A
    // non-empty text from escribeDibujosDxf is the reason of its failure and stops the run.
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY(tmp.isValid());
        const std::string fallo = escribeDibujosDxf(tmp.path().toStdString());
        QVERIFY2(fallo.empty(), fallo.c_str());
    }
    // Qt Test calls this before each test function and each data row, so each starts from one
    // empty construction; the expected sizes and names count from there. It does not run between
    // the blocks inside a test. Its own EntornoPrueba ends on return, before the test creates
    // another.
    void init() {
        EntornoPrueba e;
        FGMLEdif->BBLimpiarTodoClick();
    }

    // Saves and loads the columns as text, first with input that cannot be saved and then with a
    // good pair. At the end it checks that neither button stored the columns in the list or
    // changed the name.
    void guardarYCargarSoloTocanLasColumnas() {
        EntornoPrueba e;
        FGMLEdif->EArchivoDXF->setText("Patio");
        // Two problems at once: a decimal comma in X, and two X values against one Y. The second
        // click must mend the first and refuse because of the other.
        escribe(FGMLEdif->MX, {"447000,5", "447010"});
        escribe(FGMLEdif->MY, {"4078000"});
        // One entry for each dialog, used in order: nullopt cancels the first click's dialog and
        // the path answers the second's.
        e.prompts.archivos = {std::nullopt, ruta("c.txt")};
        pulsa(FGMLEdif->BBGuardar);  // cancelled: nothing changes
        // The comma is still there, so the replacement is made only after a file has been chosen.
        QCOMPARE(lineasDe(FGMLEdif->MX), QStringList({"447000,5", "447010"}));
        pulsa(FGMLEdif->BBGuardar);  // unequal columns
        // The commas stay replaced although the save is then refused; the two messages come in
        // that same order.
        QCOMPARE(lineasDe(FGMLEdif->MX), QStringList({"447000.5", "447010"}));
        QCOMPARE(e.prompts.mensajes(),
                 (V{"Se han sustituido las comas por puntos. (Formato de coordenada correcto)",
                    "Error. Debe haber el mismo número de coordenadas en X que en Y."}));
        QVERIFY(!QFile::exists(tmp.path() + "/c.txt"));

        // Empties the record, so that the later registro.at(0) is the dialog of the next save and
        // avisos() holds nothing from the first part.
        e.prompts.limpia();
        escribe(FGMLEdif->MY, {"4078000", "4078010.5"});
        e.prompts.archivos = {ruta("c.txt"), std::nullopt, ruta("c.txt")};
        pulsa(FGMLEdif->BBGuardar);
        // One vertex a line, X and Y separated by a space, and a CRLF after every line, the last
        // one included.
        QCOMPARE(gml::leeArchivo(ruta("c.txt")), std::string("447000.5 4078000\r\n447010 4078010.5\r\n"));
        pulsa(FGMLEdif->BBCargar);  // cancelled
        QCOMPARE(lineasDe(FGMLEdif->MX).size(), 2);
        pulsa(FGMLEdif->BBCargar);
        // The loaded vertices go after the two already there. Two are below the three that make
        // the button ask, so no question appears.
        QCOMPARE(lineasDe(FGMLEdif->MX), QStringList({"447000.5", "447010", "447000.5", "447010"}));
        QCOMPARE(lineasDe(FGMLEdif->MY), QStringList({"4078000", "4078010.5", "4078000", "4078010.5"}));
        QVERIFY(e.prompts.avisos().empty());
        QCOMPARE(e.prompts.registro.at(0).dialogo.filtro, std::string("Archivos de Texto|*.txt"));
        // the list is not touched
        QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(1));
        // The stored construction is still empty although the columns hold four vertices: loading
        // changes the screen only.
        QVERIFY(FGMLEdif->Edificaciones[0].coorx.empty());
        QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("Patio"));
    }

    // With three or more vertices in the columns the coordinate file asks
    // first: add after them, replace them, or cancel.
    void cargarPreguntaConTresVertices() {
        // Two vertices, (10, 20) and (11, 21). The X column alone then tells the three answers
        // apart.
        gml::guardaAtomico(ruta("dos.txt"), "10 20\r\n11 21\r\n");
        const QStringList x{"1", "2", "3"};
        // The answer is the position of the option: 0 adds, giving 1, 2, 3, 10, 11; 1 replaces,
        // giving 10, 11; 2 cancels and leaves 1, 2, 3.
        for (auto [eleccion, final] : {std::pair{std::optional<int>(0), QStringList{"1", "2", "3", "10", "11"}},
                                       {std::optional<int>(1), QStringList{"10", "11"}},
                                       {std::optional<int>(2), x}}) {
            EntornoPrueba e;
            escribe(FGMLEdif->MX, x);
            escribe(FGMLEdif->MY, {"4", "5", "6"});
            e.prompts.elecciones = {eleccion};
            // No file is queued for the cancelled case, because no dialog should open. If one did,
            // it would find no answer and show up in inesperados.
            if (eleccion != 2) e.prompts.archivos = {ruta("dos.txt")};
            pulsa(FGMLEdif->BBCargar);
            QCOMPARE(lineasDe(FGMLEdif->MX), final);
            QCOMPARE(e.prompts.preguntas(),
                     V{"Las columnas ya tienen 3 vértices. ¿Añadir las coordenadas importadas detrás?"});
            QVERIFY(e.prompts.inesperados.empty());
        }
    }

    // The list is not cleared between the blocks, so the sizes build up: 1 after the first, 2
    // after the second and 3 after the third. Changing the order of the blocks changes the
    // expected numbers.
    void dxfNuevaConstruccionAntesDelDialogo() {
        {  // one line on screen: no new construction; cancelled: nothing changes
            EntornoPrueba e;
            // A single line in one column is below what counts as an outline; the next block has
            // two lines and gets its new construction.
            escribe(FGMLEdif->MX, {"1"});
            e.prompts.archivos = {std::nullopt};
            pulsa(FGMLEdif->BBCargaDXF);
            QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(1));
            QCOMPARE(lineasDe(FGMLEdif->MX), QStringList({"1"}));
            QVERIFY(e.prompts.avisos().empty());
            QCOMPARE(e.prompts.registro.at(0).dialogo.filtro, std::string("Archivos DXF|*.dxf"));
        }
        {  // an outline on screen: stored, a new empty construction, which stays when the dialog is cancelled
            EntornoPrueba e;
            escribe(FGMLEdif->MX, {"1", "2"});
            e.prompts.archivos = {std::nullopt};
            pulsa(FGMLEdif->BBCargaDXF);
            QCOMPARE(textosDe(FGMLEdif->LBElementos), (QStringList{"Nueva Edificación 1", "Nueva Edificacion 2"}));
            QCOMPARE(filaSeleccionada(FGMLEdif->LBElementos), 1);
            // Positions count from 0, so 1 is the second construction. The list's selected row and
            // elemActual must agree.
            QCOMPARE(FGMLEdif->elemActual, 1);
            // The outline was stored before the columns were emptied; otherwise the cancelled
            // dialog would have lost it.
            QCOMPARE(FGMLEdif->Edificaciones[0].coorx, (V{"1", "2"}));
            QVERIFY(lineasDe(FGMLEdif->MX).isEmpty());
            QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("Nueva Edificacion 2"));
        }
        {  // a drawing that cannot be opened: the message; the new construction stays
            EntornoPrueba e;
            // Only Y is filled, X being empty since the block before: two lines in either column
            // are enough to start a new construction.
            escribe(FGMLEdif->MY, {"1", "2"});
            e.prompts.archivos = {ruta("no_existe.dxf")};
            pulsa(FGMLEdif->BBCargaDXF);
            QCOMPARE(e.prompts.mensajes(), V{gml::errorAbrirDxf});
            // The third construction was added before the file was opened, so the failure to open
            // it does not take it back.
            QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(3));
            QVERIFY(lineasDe(FGMLEdif->MY).isEmpty());
        }
    }

    // cierre says whether the imported rings repeat their first vertex at the end, and previa
    // whether an outline is typed before importing. The same three rings are expected in every
    // row, so only closing and position differ.
    void dxfTresPolilineasTresConstrucciones_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<bool>("cierre");
        QTest::addColumn<bool>("previa");
        QTest::newRow("ezdxf") << "ezdxf_polilineas.dxf" << false << false;
        QTest::newRow("gdal") << "gdal_polilineas.dxf" << true << false;
        QTest::newRow("ezdxf tras un contorno") << "ezdxf_polilineas.dxf" << false << true;
    }
    // Follows three polylines into the list. The first takes the empty construction on screen,
    // each later one needs a new construction, and the last stays in the columns. With a typed
    // outline everything moves one place down, because that outline keeps position 0.
    void dxfTresPolilineasTresConstrucciones() {
        QFETCH(QString, archivo);
        QFETCH(bool, cierre);
        QFETCH(bool, previa);
        EntornoPrueba e;
        if (previa) {
            FGMLEdif->EArchivoDXF->setText("A mano");
            escribe(FGMLEdif->MX, {"1", "2", "3"});
            escribe(FGMLEdif->MY, {"4", "5", "6"});
        }
        // The queue is filled after the columns are typed but before the click, which reads the
        // drawing and fills the list in one go.
        e.prompts.archivos = {ruta(archivo)};
        pulsa(FGMLEdif->BBCargaDXF);
        QVERIFY(e.prompts.avisos().empty());
        // Position of the first imported ring. Without a typed outline the rings take 0, 1 and 2
        // (3 constructions); with one they take 1, 2 and 3 (4 constructions).
        const int base = previa ? 1 : 0;
        QStringList nombres{"Nueva Edificación 1", "Nueva Edificacion 2", "Nueva Edificacion 3"};
        if (previa) nombres << "Nueva Edificacion 4";
        QCOMPARE(textosDe(FGMLEdif->LBElementos), nombres);
        QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(3 + base));
        if (previa) {  // the outline typed before is stored with its name
            QCOMPARE(q(FGMLEdif->Edificaciones[0].coorx), QStringList({"1", "2", "3"}));
            QCOMPARE(FGMLEdif->Edificaciones[0].nombre, std::string("A mano"));
        }
        // the first two polylines are stored in their constructions...
        for (int i = 0; i < 2; ++i) {
            // Only two rings are looked up in the list; the third is checked below in the columns,
            // where the shown construction is edited.
            QCOMPARE(q(FGMLEdif->Edificaciones[base + i].coorx), cerrado(anillosX[i], cierre));
            QCOMPARE(q(FGMLEdif->Edificaciones[base + i].coory), cerrado(anillosY[i], cierre));
            // Identifiers count from 1 and positions from 0: with base 1 and i 1, position 2 has
            // id 3.
            QCOMPARE(FGMLEdif->Edificaciones[base + i].id, base + i + 1);
        }
        // ...and the last one is the construction shown
        QCOMPARE(FGMLEdif->elemActual, base + 2);
        QCOMPARE(filaSeleccionada(FGMLEdif->LBElementos), base + 2);
        QCOMPARE(lineasDe(FGMLEdif->MX), cerrado(anillosX[2], cierre));
        QCOMPARE(lineasDe(FGMLEdif->MY), cerrado(anillosY[2], cierre));
        // Each override cursor set has to be restored, or the whole application would keep showing
        // the wait cursor after the import.
        QVERIFY(!QApplication::overrideCursor());
    }

    void dxfCursorDeEsperaDuranteLaLectura() {
        // A message from storing the shown construction, given while the
        // drawing is read, is given under the wait cursor.
        EntornoPrueba e;
        // These prompts take the place of the ones in e, so the file is queued here and the
        // messages are looked for here.
        PromptsCursor p;
        p.archivos = {ruta("ezdxf_polilineas.dxf")};
        gui::setPrompts(&p);
        // With one construction the only valid position is 0. Storing the shown one then fails
        // with a message that names position 1, which gives the test a message to catch during the
        // reading.
        FGMLEdif->elemActual = 1;  // a position that does not fit the single construction
        pulsa(FGMLEdif->BBCargaDXF);
        QCOMPARE(p.mensajes(), V{"Error. Sólo hay un elemento y estoy situado en 1. Reicicie el programa."});
        // One message was given, so there is one entry; -1 here would mean that it came before the
        // wait cursor was set or after it was restored.
        QCOMPARE(p.cursores, std::vector<int>{int(Qt::WaitCursor)});
        QVERIFY(!QApplication::overrideCursor());
    }

    // R12 polylines (2D and 3D) and a block's polylines make constructions; a
    // drawing with only a hatch changes nothing and says what it holds.
    void dxfR12BloquesYRechazo() {
        {
            EntornoPrueba e;
            e.prompts.archivos = {ruta("r12.dxf")};
            pulsa(FGMLEdif->BBCargaDXF);
            QVERIFY(e.prompts.avisos().empty());
            // Two polylines make two constructions: the first is checked in the list and the last
            // in the columns, as with the other drawings.
            QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(2));
            QCOMPARE(q(FGMLEdif->Edificaciones[0].coorx), QStringList({"447000", "447040", "447040", "447000"}));
            QCOMPARE(lineasDe(FGMLEdif->MX), QStringList({"447010", "447020", "447020", "447010"}));
            QCOMPARE(lineasDe(FGMLEdif->MY), QStringList({"4078010", "4078010", "4078020", "4078020"}));
        }
        {
            EntornoPrueba e;
            // init() does not run between blocks, so the constructions of the previous drawing are
            // cleared by hand; otherwise the size of 2 expected below would not hold.
            FGMLEdif->BBLimpiarTodoClick();
            e.prompts.archivos = {ruta("bloques.dxf")};
            pulsa(FGMLEdif->BBCargaDXF);
            QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(2));
            QCOMPARE(q(FGMLEdif->Edificaciones[0].coory), QStringList({"4078000", "4078040", "4078040", "4078000"}));
            QCOMPARE(lineasDe(FGMLEdif->MX), QStringList({"447105", "447125", "447125", "447105"}));
        }
        {
            EntornoPrueba e;
            FGMLEdif->BBLimpiarTodoClick();
            e.prompts.archivos = {ruta("ezdxf_hatch.dxf")};
            pulsa(FGMLEdif->BBCargaDXF);
            // The hatch is counted in the message, so the user learns why nothing came in. The
            // wait cursor must be gone on this path too.
            QCOMPARE(e.prompts.mensajes(),
                     V{"El dibujo no tiene polilíneas (LWPOLYLINE o POLYLINE); tiene 1 sombreado: cárguelo desde el "
                       "editor de parcelas o dibuje cada construcción como una polilínea cerrada."});
            QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(1));
            QVERIFY(lineasDe(FGMLEdif->MX).isEmpty());
            QVERIFY(!QApplication::overrideCursor());
        }
        {  // a bulge becomes vertices on its arc
            EntornoPrueba e;
            FGMLEdif->BBLimpiarTodoClick();
            e.prompts.archivos = {ruta("polilinea_bulto.dxf")};
            pulsa(FGMLEdif->BBCargaDXF);
            const QStringList x = lineasDe(FGMLEdif->MX), y = lineasDe(FGMLEdif->MY);
            // A polyline kept to its corners would give only a few vertices; more than 20 shows
            // that the arc was divided. It also ensures that the loop below has points to check.
            QVERIFY(x.size() > 20);
            // Starts at the fourth vertex and leaves out the last one, so just the points between
            // are measured. Each must lie 20 from the centre (447020, 4078030), within 0.0002.
            for (int i = 3; i + 1 < x.size(); ++i) {
                const double r = std::hypot(x[i].toDouble() - 447020, y[i].toDouble() - 4078030);
                QVERIFY2(std::fabs(r - 20) < 2e-4, qPrintable(x[i] + " " + y[i]));
            }
        }
    }

    // Checks the fixed texts and sizes of the LIST window, and that each button closes it with its
    // own result, which is what the editor acts on.
    void ventanaList() {
        QCOMPARE(FList->objectName(), QString("FList"));
        QCOMPARE(FList->windowTitle(), QString("Importar orden List Autocad"));
        QCOMPARE(hijo<QLabel>(FList, "Label1")->text(),
                 QString("Pegue aquí el texto resultante de ejecutar la orden LIST en AUTOCAD:"));
        QCOMPARE(hijo<QPlainTextEdit>(FList, "Memo1")->geometry(), QRect(24, 56, 697, 425));
        QCOMPARE(FList->size(), QSize(757, 575));
        for (auto [nombre, resultado] : {std::pair{"BBOk", int(QDialog::Accepted)}, {"BBCancel", int(QDialog::Rejected)}}) {
            // -1 is neither Accepted (1) nor Rejected (0), so a result left by an earlier closing
            // cannot pass for this one.
            FList->setResult(-1);
            // show() returns at once, so the test can click the button itself; exec() would wait
            // here until the window was closed.
            FList->show();
            pulsa(hijo<QPushButton>(FList, nombre));
            QCOMPARE(FList->result(), resultado);
            QVERIFY(!FList->isVisible());
        }
    }

    // The blocks share the columns and must run in this order: the refusal of two entities expects
    // the 1 and 3 left by the arcs block, and the last one empties the columns itself.
    void listPreguntaYSustituye() {
        const QString pegado =
            "                  LWPOLYLINE  Layer: \"0\"\n"
            "          at point  X=447123.4567  Y=4078123.1234  Z=   0.0000\n"
            "          at point  X=447223.1  Y=4078123.2  Z=   0.0000\n";
        // Prepares e to answer the LIST window as a user would: paste the text, then accept or
        // cancel with the given result. It has to be called before the click.
        auto responde = [&](EntornoPrueba& e, int resultado) {
            // resultado is copied because the parameter is gone by the time the window opens;
            // pegado can be taken by reference, since it lives as long as the test.
            e.alMostrar = [&, resultado](QDialog& d) {
                auto* memo = hijo<QPlainTextEdit>(&d, "Memo1");
                // -1 is no valid answer of the dialog, so old text left in the memo shows as a
                // failure instead of being overwritten unnoticed.
                if (!memo->toPlainText().isEmpty()) return -1;  // it is emptied before being shown
                memo->setPlainText(pegado);
                return resultado;
            };
        };
        FGMLEdif->EArchivoDXF->setText("Casa");
        FGMLEdif->CBIE->setCurrentText("Exterior");
        escribe(FGMLEdif->MX, {"1"});
        escribe(FGMLEdif->MY, {"2"});
        // Old text left on purpose, so that the check for an empty memo has something to find if
        // the editor did not clear it.
        FList->Memo1->setPlainText("lo de antes");
        {  // cancelled: nothing changes, no question
            EntornoPrueba e;
            responde(e, QDialog::Rejected);
            pulsa(FGMLEdif->BBList);
            QCOMPARE(e.mostradas, QStringList{"FList"});
            // The whole record is empty, not only the questions: cancelling gives no message
            // either.
            QVERIFY(e.prompts.registro.empty());
            QCOMPARE(lineasDe(FGMLEdif->MX), QStringList{"1"});
        }
        {  // answered No: nothing changes
            EntornoPrueba e;
            responde(e, QDialog::Accepted);
            e.prompts.respuestas = {false};
            pulsa(FGMLEdif->BBList);
            QCOMPARE(e.prompts.preguntas(), V{gml::preguntaSobrescribirList});
            QCOMPARE(lineasDe(FGMLEdif->MX), QStringList{"1"});
            QCOMPARE(lineasDe(FGMLEdif->MY), QStringList{"2"});
        }
        {  // answered Yes: the columns replaced, nothing else of the construction changes
            EntornoPrueba e;
            responde(e, QDialog::Accepted);
            e.prompts.respuestas = {true};
            pulsa(FGMLEdif->BBList);
            // Each "at point" line gives one vertex, with its digits as pasted. The header line
            // gives none and Z is dropped.
            QCOMPARE(lineasDe(FGMLEdif->MX), QStringList({"447123.4567", "447223.1"}));
            QCOMPARE(lineasDe(FGMLEdif->MY), QStringList({"4078123.1234", "4078123.2"}));
            QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("Casa"));
            QCOMPARE(FGMLEdif->CBIE->currentText(), QString("Exterior"));
            QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(1));
            QCOMPARE(e.prompts.avisos(), V{});
        }
        {  // arcs taken as straight segments are told; the centre is no vertex
            EntornoPrueba e;
            e.alMostrar = [](QDialog& d) {
                // Two "at point" lines with a bulge and a centre between them. Only the points
                // become vertices, so 5 must not appear in X, and the single bulge is told as one
                // arc.
                hijo<QPlainTextEdit>(&d, "Memo1")->setPlainText(
                    "LWPOLYLINE  Layer: \"0\"\n at point  X=1  Y=2\n   bulge  1.0000\n   center  X=5  Y=5\n"
                    " at point  X=3  Y=4\n");
                return int(QDialog::Accepted);
            };
            e.prompts.respuestas = {true};
            pulsa(FGMLEdif->BBList);
            QCOMPARE(lineasDe(FGMLEdif->MX), QStringList({"1", "3"}));
            QCOMPARE(e.prompts.mensajes(), V{gml::avisoArcosList(1)});
        }
        {  // two entities: refused before the question, nothing changes
            EntornoPrueba e;
            e.alMostrar = [](QDialog& d) {
                hijo<QPlainTextEdit>(&d, "Memo1")->setPlainText(
                    "LWPOLYLINE  Layer: \"0\"\n at point  X=7  Y=8\nLWPOLYLINE  Layer: \"0\"\n at point  X=3  Y=4\n");
                return int(QDialog::Accepted);
            };
            // No answer is queued because the two LWPOLYLINE headers must be enough to refuse the
            // text before any question.
            pulsa(FGMLEdif->BBList);
            QCOMPARE(e.prompts.mensajes(),
                     V{"El texto LIST tiene 2 entidades; debe ser el de una sola polilínea: copie solo el LIST de la "
                       "construcción que edita."});
            QVERIFY(e.prompts.preguntas().empty());
            QCOMPARE(lineasDe(FGMLEdif->MX), QStringList({"1", "3"}));
        }
        {  // empty columns: no question
            EntornoPrueba e;
            // With nothing to overwrite there is nothing to ask, so the accepted text goes
            // straight in and leaves its two vertices.
            escribe(FGMLEdif->MX, {});
            escribe(FGMLEdif->MY, {});
            responde(e, QDialog::Accepted);
            pulsa(FGMLEdif->BBList);
            QVERIFY(e.prompts.registro.empty());
            QCOMPARE(lineasDe(FGMLEdif->MX).size(), 2);
        }
    }
};

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestImportacionesEdificio)
#include "tst_fgmledif_importaciones.moc"
