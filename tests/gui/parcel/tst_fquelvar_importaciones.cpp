// The parcel editor's coordinate imports: "Guardar"/"Cargar" of the coordinate
// text file and the drawing's hatch.
#include <QApplication>
#include <QClipboard>
#include <QTextCursor>
#include "building/FList.h"
#include <cmath>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "DibujosDxf.h"
#include "EntornoPrueba.h"
#include "app/Archivos.h"
#include "app/Textos.h"
#include "app/Ventanas.h"
#include "dxf/ImportaDxf.h"
#include "parcel/FQuelvar.h"

using V = std::vector<std::string>;
using T = ScriptedPrompts::Tipo;

// Drives the coordinate save, the file and hatch imports, the LIST window and pasting in the
// parcel window, then compares the two coordinate columns and the prompts that were recorded. The
// window is one global object shared by the tests, so init empties it before each test function
// and each data row. File dialogs, questions and messages go through the prompts of a local
// EntornoPrueba, which must be scripted before the click that needs them. The drawings that the
// hatch tests load are written once, into the temporary folder, by initTestCase.
class TestImportacionesParcela : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Only joins the folder and the name, without looking at the disk, so it also serves for files
    // that must not exist. The result is a std::string because the scripted dialog answers take
    // that type.
    std::string ruta(const QString& nombre) const { return (tmp.path() + "/" + nombre).toStdString(); }

private slots:
    // Runs once before the tests. The windows have to exist before init touches FQuelvar, and a
    // failed check here makes QtTest skip the test functions. The helper that writes the drawings
    // returns an empty string on success, otherwise the text shown with the failure.
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY(tmp.isValid());
        const std::string fallo = escribeDibujosDxf(tmp.path().toStdString());
        QVERIFY2(fallo.empty(), fallo.c_str());
    }
    void init() { FQuelvar->BBLimpiarTodoClick(); }

    // The blocks form one sequence and cannot be reordered: each starts from the columns the one
    // before left. X goes from "12,5", "2" to "12.5", "2" in the second block, and to four lines
    // after the load in the third. A new EntornoPrueba in each block starts its own script and
    // record.
    void guardarYCargar() {
        {  // cancelling the save dialog changes nothing
            EntornoPrueba e;
            escribe(FQuelvar->MX, {"12,5", "2"});
            escribe(FQuelvar->MY, {"3"});
            // An empty optional is the scripted form of a cancelled file dialog.
            e.prompts.archivos = {std::nullopt};
            QTest::mouseClick(FQuelvar->BBGuardar, Qt::LeftButton);
            // The comma is still there: the columns are not rewritten until a file has been
            // chosen.
            QCOMPARE(lineasDe(FQuelvar->MX), QStringList({"12,5", "2"}));
            QVERIFY(e.prompts.avisos().empty());
            QCOMPARE(e.prompts.registro.at(0).dialogo.filtro, std::string("Archivos de Texto|*.txt"));
            QCOMPARE(e.prompts.registro.at(0).dialogo.extension, std::string("txt"));
        }
        {  // unequal columns: commas replaced on screen, the message, no file
            // Nothing is typed here: the previous block left two X lines and one Y line, which is
            // the mismatch under test.
            EntornoPrueba e;
            e.prompts.archivos = {ruta("c.txt")};
            QTest::mouseClick(FQuelvar->BBGuardar, Qt::LeftButton);
            QCOMPARE(lineasDe(FQuelvar->MX), QStringList({"12.5", "2"}));
            // The order matters: the commas are replaced first and the count is checked
            // afterwards, so the replacement stays on screen although the save is refused.
            QCOMPARE(e.prompts.mensajes(),
                     (V{gml::textos::comasSustituidas, "Error. Debe haber el mismo número de coordenadas en X que en Y."}));
            QVERIFY(!QFile::exists(tmp.path() + "/c.txt"));
        }
        {  // saved, then loaded back after what the columns hold
            EntornoPrueba e;
            // Only Y is typed; X already holds "12.5" and "2", so the columns now match.
            escribe(FQuelvar->MY, {"3", "4.5"});
            // The answers are used in order, the first by the save and the second by the load.
            e.prompts.archivos = {ruta("c.txt"), ruta("c.txt")};
            QTest::mouseClick(FQuelvar->BBGuardar, Qt::LeftButton);
            // One vertex per line, X and Y parted by a space, with CRLF after the last line too.
            QCOMPARE(gml::leeArchivo(ruta("c.txt")), std::string("12.5 3\r\n2 4.5\r\n"));
            // The columns hold two vertices, below the three that bring up the question, so the
            // load adds straight after them: 2 + 2 = 4 lines.
            QTest::mouseClick(FQuelvar->BBCargar, Qt::LeftButton);
            QCOMPARE(lineasDe(FQuelvar->MX), QStringList({"12.5", "2", "12.5", "2"}));
            QCOMPARE(lineasDe(FQuelvar->MY), QStringList({"3", "4.5", "3", "4.5"}));
            QVERIFY(e.prompts.avisos().empty());
        }
        {  // cancelling the open dialog changes nothing; a missing file is an error box
            EntornoPrueba e;
            e.prompts.elecciones = {0, 0};  // four vertices already: add after them
            e.prompts.archivos = {std::nullopt, ruta("no_existe.txt")};
            QTest::mouseClick(FQuelvar->BBCargar, Qt::LeftButton);
            QTest::mouseClick(FQuelvar->BBCargar, Qt::LeftButton);
            QCOMPARE(lineasDe(FQuelvar->MX).size(), 4);
            QCOMPARE(e.prompts.errores().size(), size_t(1));
            // Entry 0 of the record is the question about the existing vertices; the file dialog
            // comes after it, as entry 1.
            QCOMPARE(e.prompts.registro.at(1).dialogo.filtro, std::string("Archivos de Texto|*.txt"));
        }
    }

    // The column "cierre" says whether the imported path ends by repeating its first vertex; the
    // import keeps that vertex or its absence as the drawing gives it.
    void dxfDeEscritoresReales_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<bool>("cierre");
        QTest::newRow("ezdxf") << "ezdxf_hatch.dxf" << false;
        QTest::newRow("gdal") << "gdal_hatch.dxf" << true;
    }
    void dxfDeEscritoresReales() {
        QFETCH(QString, archivo);
        QFETCH(bool, cierre);
        EntornoPrueba e;
        // One vertex typed beforehand shows that the import adds after it, and is too few to bring
        // up the question.
        escribe(FQuelvar->MX, {"1"});
        escribe(FQuelvar->MY, {"2"});
        e.prompts.archivos = {ruta(archivo)};
        QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
        QStringList x{"1", "447123.4568", "447223.1", "447223.15", "447123.4"};
        QStringList y{"2", "4078123.1234", "4078123.2", "4078223.9877", "4078223.5"};
        // Index 1 is the first imported vertex, since index 0 is the typed one. The closed path
        // therefore ends in 447123.4568 again, giving six lines instead of five.
        if (cierre) {
            x << x[1];
            y << y[1];
        }
        QCOMPARE(lineasDe(FQuelvar->MX), x);
        QCOMPARE(lineasDe(FQuelvar->MY), y);
        QCOMPARE(FQuelvar->EArchivoDXF->text(), QString::fromStdString(ruta(archivo)));
        QVERIFY(e.prompts.avisos().empty());
        QCOMPARE(e.prompts.registro.at(0).dialogo.filtro, std::string("Archivos DXF|*.dxf"));
        // Qt returns null here only when no override cursor is left, so a busy cursor not taken
        // off after the import would fail the test.
        QVERIFY(!QApplication::overrideCursor());
    }

    void dxfCancelarYErrores() {
        {  // cancelled: nothing changes
            EntornoPrueba e;
            // A text set beforehand makes it visible if a cancelled dialog overwrites the path
            // box.
            FQuelvar->EArchivoDXF->setText("previo.dxf");
            e.prompts.archivos = {std::nullopt};
            QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
            QCOMPARE(FQuelvar->EArchivoDXF->text(), QString("previo.dxf"));
            QVERIFY(e.prompts.avisos().empty());
        }
        {  // cannot be opened: the path is shown, the message, nothing added
            EntornoPrueba e;
            // Two clicks, two answers: a file that does not exist and then the folder itself. Both
            // must end in the same message.
            e.prompts.archivos = {ruta("no_existe.dxf"), tmp.path().toStdString()};
            QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
            QCOMPARE(FQuelvar->EArchivoDXF->text(), QString::fromStdString(ruta("no_existe.dxf")));
            QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);  // a folder
            QCOMPARE(e.prompts.mensajes(), (V{gml::errorAbrirDxf, gml::errorAbrirDxf}));
            QVERIFY(lineasDe(FQuelvar->MX).isEmpty());
        }
        {  // a value that is not a number: one message, nothing added, the cursor restored
            EntornoPrueba e;
            QFile f(tmp.path() + "/malo.dxf");
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A DXF text alternates a line with a group code and a line with its value. The first
            // vertex is complete; the second one's X is the 18th line, the number the message must
            // give. The good vertex must not reach the columns either: a drawing is taken whole or
            // not at all.
            f.write("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nHATCH\r\n 91\r\n1\r\n 92\r\n2\r\n 93\r\n2\r\n"
                    " 10\r\n447000.5\r\n 20\r\n4078000.5\r\n 10\r\n447000.5678x\r\n  0\r\nENDSEC\r\n");
            // Closing flushes the buffered text to disk before the window opens the same file.
            f.close();
            escribe(FQuelvar->MX, {"1"});
            e.prompts.archivos = {ruta("malo.dxf")};
            QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
            QCOMPARE(e.prompts.mensajes(),
                     V{"El dibujo no se puede leer: en la línea 18 debía haber un número y hay '447000.5678x'."});
            QVERIFY(e.prompts.errores().empty());
            QCOMPARE(lineasDe(FQuelvar->MX), QStringList({"1"}));
            QVERIFY(lineasDe(FQuelvar->MY).isEmpty());
            QVERIFY(!QApplication::overrideCursor());
        }
    }

    // What the drawing holds decides: the outer path of the first hatch, with
    // one message for what was left out; a drawing without hatch changes
    // nothing and says what it has.
    void dxfSombreadosYRechazos_data() {
        // An empty "x" means that nothing is loaded, and an empty "mensaje" that no message may
        // appear.
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QStringList>("x");
        QTest::addColumn<QString>("mensaje");
        const QStringList cuadrado{"447000", "447040", "447040", "447000"};
        QTest::newRow("semilla") << "semilla.dxf" << cuadrado << "";
        QTest::newRow("isla") << "isla.dxf" << cuadrado
                              << "El sombreado cargado tiene 1 hueco que el editor de parcelas no puede representar; "
                                 "no se ha cargado.";
        // The count decides the wording: three hatches give the plural "los otros 2", while two,
        // as in the next row, give the singular "el otro".
        QTest::newRow("tres sombreados")
            << "tres_hatches.dxf" << cuadrado
            << "El dibujo tiene 3 sombreados: se ha cargado el primero; los otros 2 no se han cargado.";
        QTest::newRow("bloque") << "bloques.dxf" << QStringList{"447000", "447000", "446970", "446970"}
                                << "El dibujo tiene 2 sombreados: se ha cargado el primero; el otro no se ha cargado.";
        QTest::newRow("R12 sin sombreado")
            << "r12.dxf" << QStringList{}
            << "El dibujo no tiene sombreados (HATCH); tiene 2 polilíneas: cárguelo desde el editor de edificios o "
               "sombréelo.";
        QTest::newRow("binario") << "binario.dxf" << QStringList{}
                                 << "El dibujo está guardado como DXF binario, que no se puede leer. Guárdelo como DXF "
                                    "de texto (ASCII) desde el programa de dibujo y vuelva a cargarlo.";
    }
    void dxfSombreadosYRechazos() {
        QFETCH(QString, archivo);
        QFETCH(QStringList, x);
        QFETCH(QString, mensaje);
        EntornoPrueba e;
        e.prompts.archivos = {ruta(archivo)};
        QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
        QCOMPARE(lineasDe(FQuelvar->MX), x);
        // The rows carry only X values, so Y is checked by its number of lines, which must match
        // X.
        QCOMPARE(lineasDe(FQuelvar->MY).size(), x.size());
        // The whole list is compared, so a second message would fail as well as a missing one.
        QCOMPARE(e.prompts.mensajes(), mensaje.isEmpty() ? V{} : V{mensaje.toStdString()});
        QVERIFY(e.prompts.errores().empty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The arc lies on a circle with centre (447020, 4078030) and radius 20. It must arrive as many
    // short segments, hence more than 20 vertices, and end exactly at (447000, 4078030).
    void dxfArcoEnVertices() {
        EntornoPrueba e;
        e.prompts.archivos = {ruta("bordes_arco.dxf")};
        QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
        const QStringList x = lineasDe(FQuelvar->MX), y = lineasDe(FQuelvar->MY);
        QCOMPARE(x.mid(0, 3), QStringList({"447000", "447040", "447040"}));
        QCOMPARE(x.last(), QString("447000"));
        QCOMPARE(y.last(), QString("4078030"));
        QVERIFY(x.size() > 20);
        // The first two vertices are corners, and the third and the last have their own checks, so
        // the loop takes those between. For a point such as (447040, 4078030) the distance is
        // hypot(20, 0) = 20; coordinates rounded to four decimals move it by less than 0.0001,
        // inside the tolerance.
        for (int i = 3; i + 1 < x.size(); ++i) {  // every vertex of the arc on its circle
            const double r = std::hypot(x[i].toDouble() - 447020, y[i].toDouble() - 4078030);
            QVERIFY2(std::fabs(r - 20) < 2e-4, qPrintable(x[i] + " " + y[i]));
        }
        for (int i = 0; i < x.size(); ++i)  // the centre is no vertex
            QVERIFY(!(x[i] == "447020" && y[i] == "4078030"));
    }

    // Columns that already hold three or more vertices: the coordinate-file
    // and drawing imports ask first. "Añadir" adds after them, "Reemplazar"
    // takes their place, "Cancelar" and Escape change nothing and open no file;
    // a replace whose file dialog is cancelled keeps the columns.
    void preguntaAntesDeImportar() {
        gml::guardaAtomico(ruta("tres.txt"), "10 20\r\n11 21\r\n12 22\r\n");
        const QStringList x{"1", "2", "3"}, y{"4", "5", "6"};
        const std::string pregunta = "Las columnas ya tienen 3 vértices. ¿Añadir las coordenadas importadas detrás?";
        // One way through the dialogs: the button chosen (0 add, 1 replace, 2 cancel, none for
        // Escape), whether the file dialog follows, its answer (none for cancelled) and the X
        // column expected at the end.
        struct Caso {
            std::optional<int> eleccion;
            bool abre;
            std::optional<std::string> archivo;
            QStringList xFinal;
        };
        // The third case fixes an order: after "replace" the columns may be emptied only once a
        // file has been chosen, or cancelling would lose them.
        const Caso casos[] = {
            {0, true, ruta("tres.txt"), {"1", "2", "3", "10", "11", "12"}},
            {1, true, ruta("tres.txt"), {"10", "11", "12"}},
            {1, true, std::nullopt, x},
            {2, false, std::nullopt, x},
            {std::nullopt, false, std::nullopt, x},
        };
        for (const Caso& c : casos) {
            EntornoPrueba e;
            // init does not run between the turns of a loop, so each case empties the window
            // itself.
            FQuelvar->BBLimpiarTodoClick();
            escribe(FQuelvar->MX, x);
            escribe(FQuelvar->MY, y);
            e.prompts.elecciones = {c.eleccion};
            if (c.abre) e.prompts.archivos = {c.archivo};
            QTest::mouseClick(FQuelvar->BBCargar, Qt::LeftButton);
            QCOMPARE(lineasDe(FQuelvar->MX), c.xFinal);
            QCOMPARE(e.prompts.preguntas(), V{pregunta});
            // The record holds the question alone, or the question and the file dialog when the
            // choice leads to one.
            QCOMPARE(e.prompts.registro.size(), c.abre ? size_t(2) : size_t(1));
            QVERIFY(e.prompts.inesperados.empty());
        }
        {  // the drawing's hatch: replaced
            EntornoPrueba e;
            FQuelvar->BBLimpiarTodoClick();
            escribe(FQuelvar->MX, x);
            escribe(FQuelvar->MY, y);
            e.prompts.elecciones = {1};
            e.prompts.archivos = {ruta("ezdxf_hatch.dxf")};
            QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
            QCOMPARE(lineasDe(FQuelvar->MX), (QStringList{"447123.4568", "447223.1", "447223.15", "447123.4"}));
            QCOMPARE(e.prompts.preguntas(), V{pregunta});
        }
        {  // fewer than three vertices: no question, the import adds after them
            // Two vertices are the largest number that brings no question: 2 + 3 imported = 5
            // lines.
            EntornoPrueba e;
            FQuelvar->BBLimpiarTodoClick();
            escribe(FQuelvar->MX, {"1", "2"});
            escribe(FQuelvar->MY, {"4", "5"});
            e.prompts.archivos = {ruta("tres.txt")};
            QTest::mouseClick(FQuelvar->BBCargar, Qt::LeftButton);
            QCOMPARE(lineasDe(FQuelvar->MX), (QStringList{"1", "2", "10", "11", "12"}));
            QVERIFY(e.prompts.preguntas().empty());
        }
    }

    // The building editor's LIST paste window in the parcel editor, and two
    // columns pasted from a spreadsheet into either coordinate column.
    void listYDosColumnasPegadas() {
        {
            EntornoPrueba e;
            // This callback stands in for the user while a dialog is shown: it fills in the list
            // and returns the dialog's result. The first line has no coordinates and gives no
            // vertex, Z is dropped, and the numbers keep their text, as in "447000.10".
            e.alMostrar = [](QDialog& d) {
                escribe(FList->Memo1, {"LWPOLYLINE  Capa: 0", "en el punto  X=447000.10  Y=4078000.20  Z=0.00",
                                       "en el punto  X=447010.30  Y=4078000.40  Z=0.00",
                                       "en el punto  X=447010.50  Y=4078010.60  Z=0.00"});
                return d.objectName() == "FList" ? int(QDialog::Accepted) : int(QDialog::Rejected);
            };
            QTest::mouseClick(FQuelvar->BBList, Qt::LeftButton);
            QCOMPARE(e.mostradas, QStringList{"FList"});
            QCOMPARE(lineasDe(FQuelvar->MX), (QStringList{"447000.10", "447010.30", "447010.50"}));
            QCOMPARE(lineasDe(FQuelvar->MY), (QStringList{"4078000.20", "4078000.40", "4078010.60"}));
        }
        FQuelvar->BBLimpiarTodoClick();
        escribe(FQuelvar->MX, {"1"});
        escribe(FQuelvar->MY, {"2"});
        // A paste into either column must fill both, X on the left and Y on the right, so the two
        // turns take one vertex to 1 + 2 + 2 = 5.
        for (QPlainTextEdit* destino : {FQuelvar->MY, FQuelvar->MX}) {
            QTextCursor c = destino->textCursor();
            c.movePosition(QTextCursor::End);
            // textCursor() returns a copy, so the moved cursor has to be set back for the paste to
            // land at the end.
            destino->setTextCursor(c);
            // One row is split by a tab and the other by spaces, and the blank end adds no vertex.
            // Decimal commas stay as pasted.
            QApplication::clipboard()->setText("447000,5\t4078000,25\n447001  4078001\r\n\n");
            destino->paste();
        }
        QCOMPARE(lineasDe(FQuelvar->MX), (QStringList{"1", "447000,5", "447001", "447000,5", "447001"}));
        QCOMPARE(lineasDe(FQuelvar->MY), (QStringList{"2", "4078000,25", "4078001", "4078000,25", "4078001"}));
        // anything else pastes as text
        QApplication::clipboard()->setText("447002 4078002 7");
        // Three numbers in a row are not an X and Y pair, so the text goes into this column alone
        // and Y keeps its five lines.
        FQuelvar->MX->paste();
        QVERIFY(FQuelvar->MX->toPlainText().contains("447002 4078002 7"));
        QCOMPARE(lineasDe(FQuelvar->MY).size(), 5);
    }
};

QTEST_MAIN(TestImportacionesParcela)
#include "tst_fquelvar_importaciones.moc"
