// Files handed to the program as on a desktop: dropped on the windows, given
// on the command line; folders remembered per kind of file, the reference as
// the proposed name, the saved file's path in the status line; help and map
// that say when they cannot be opened; and the small points of the windows.
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "DibujosDxf.h"
#include "app/Archivos.h"
#include "EntornoPrueba.h"
#include "app/AbreArchivos.h"
#include "app/Entorno.h"
#include "app/FMenu.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "parcel/FQuelvar.h"
#include "preview/FVPrevWeb.h"

using V = std::vector<std::string>;
using Tipo = ScriptedPrompts::Tipo;

namespace {

// Drives the program's own windows with synthetic drops, clicks and close events, then checks
// fields, lists, status lines and messages. Each scope makes an EntornoPrueba, queues in its
// prompts the answers that dialogs and questions will take, acts, and reads back what was
// recorded. The windows are globals created once and shared by the tests, so they are emptied
// before each one. Inside a test, later blocks often build on what earlier ones left in the
// windows or the settings, so their order matters. One test starts the real executable instead and
// reads its output.
const QString kMuestras = QString::fromUtf8(GML_SHARED_DIR) + "/samples/";
const QString kParcela = kMuestras + "parcel/wfs_cp4_single_8429105VK1882N_25830.gml";
const QString kParcela2 = kMuestras + "parcel/userv3_single_local_25830.gml";
const QString kEdificio = kMuestras + "building/bu2_single_9531109VK0193B_25830.gml";

// Drags files over `destino` and drops them there, as the desktop does; then
// lets the program open them.
void suelta(QWidget* destino, const QStringList& rutas) {
    // The drag events keep only a pointer to this data, so it has to outlive both of them; here it
    // also lasts through the final wait.
    QMimeData datos;
    QList<QUrl> urls;
    for (const QString& r : rutas) urls << QUrl::fromLocalFile(r);
    datos.setUrls(urls);
    const QPoint p = destino->rect().center();
    // The enter event has to come first: Qt gives a drop only to a target that accepted the drag
    // entering it. A failed QVERIFY in this helper returns from the helper alone, so the calling
    // test is marked failed but goes on to its next statement.
    QDragEnterEvent entra(p, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &entra);
    QVERIFY2(entra.isAccepted(), qPrintable(destino->objectName()));
    QDropEvent suelta(QPointF(p), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &suelta);
    QVERIFY(suelta.isAccepted());
    QTest::qWait(20);  // the files are opened once the drop is over
}

// Writes the bytes as given, without text translation, so "\r\n" reaches the program as it stands
// on any platform. An existing file of that name is truncated. The QFile closes on return, so the
// path handed back can be read at once.
QString escribeArchivo(const QTemporaryDir& dir, const QString& nombre, const QByteArray& contenido) {
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(contenido);
    return ruta;
}

}  // namespace

// QtTest runs the private slots in the order they are declared, with initTestCase once at the
// start and init before each test. Everything written under tmp goes away with the object.
class TestArchivosEscritorio : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Path of a three-point coordinate file, written once in initTestCase and afterwards only read
    // by the tests.
    QString coordenadas;

private slots:
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY(tmp.isValid());
        // Each line is one point, X before Y, so a load must give 447000, 447010, 447010 in MX and
        // 4078000, 4078000, 4078010 in MY.
        coordenadas = escribeArchivo(tmp, "puntos.txt", "447000 4078000\r\n447010 4078000\r\n447010 4078010\r\n");
        // An empty result means that the drawings were written; otherwise the text becomes the
        // failure message. The tests later take ezdxf_hatch.dxf and ezdxf_polilineas.dxf from this
        // folder.
        const std::string fallo = escribeDibujosDxf(tmp.path().toStdString());
        QVERIFY2(fallo.empty(), fallo.c_str());
    }
    // Also called by hand from soltarEnElLanzador between its cases. The tab must go back to TSGML
    // and both lists must be emptied, because the grouping test leaves TSAgrupar in front with two
    // names in LBOrigen, and what a drop does depends on the tab shown.
    void init() {
        FQuelvar->BBLimpiarTodoClick();
        FQuelvar->PageControl1->setCurrentWidget(FQuelvar->TSGML);
        FQuelvar->LBOrigen->clear();
        FQuelvar->LBDestino->clear();
        FGMLEdif->BBLimpiarTodoClick();
        FGMLEdif->MX->clear();
        FGMLEdif->MY->clear();
    }

    void soltarEnLasColumnasDelEditorDeParcelas() {
        EntornoPrueba e;
        // a coordinate file on the X column: its coordinates, not its address
        suelta(FQuelvar->MX->viewport(), {coordenadas});
        // The column widgets are scroll areas, which take their drops on the viewport; that is why
        // the drops on columns and lists name viewport() and those on line edits do not.
        QCOMPARE(lineasDe(FQuelvar->MX), (QStringList{"447000", "447010", "447010"}));
        QCOMPARE(lineasDe(FQuelvar->MY), (QStringList{"4078000", "4078000", "4078010"}));
        // a parcel GML on the reference field: as "Cargar GML"
        suelta(FQuelvar->ERefCatas, {kParcela});
        QCOMPARE(FQuelvar->ERefCatas->text(), QString("8429105VK1882N"));
        QVERIFY(lineasDe(FQuelvar->MX).size() > 3);
        // a drawing on the window: as the DXF import
        FQuelvar->BBLimpiarClick();
        suelta(FQuelvar, {tmp.filePath("ezdxf_hatch.dxf")});
        QCOMPARE(FQuelvar->EArchivoDXF->text(), tmp.filePath("ezdxf_hatch.dxf"));
        QVERIFY(lineasDe(FQuelvar->MX).size() >= 3);
        QVERIFY(e.prompts.inesperados.empty());
        for (const auto& r : e.prompts.registro) QVERIFY(r.tipo != Tipo::Abrir);  // no dialog shown
        // a file of no kind the program opens
        e.prompts.limpia();
        suelta(FQuelvar->MY->viewport(), {tmp.filePath("ayuda.pdf")});
        QCOMPARE(e.prompts.avisos().size(), size_t(1));
        QVERIFY(QString::fromStdString(e.prompts.avisos()[0]).startsWith("Error. No se puede abrir el archivo"));
        // A plain text edit takes a dropped URL as text by default, so a refused file must not
        // fall through to that handling. The column still holds the drawing's coordinates from the
        // step before, hence the search for "file:" and not a comparison with an empty column.
        QVERIFY(!lineasDe(FQuelvar->MY).join("").contains("file:"));
    }

    void soltarEnLaPestanaDeAgrupar() {
        EntornoPrueba e;
        FQuelvar->PageControl1->setCurrentWidget(FQuelvar->TSAgrupar);
        // The drop is made on LBDestino, yet both names must appear in LBOrigen. The wfs file is
        // dropped first and listed second, so the list does not keep the order of the drop.
        suelta(FQuelvar->LBDestino->viewport(), {kParcela, kParcela2});
        QCOMPARE(textosDe(FQuelvar->LBOrigen),
                 (QStringList{"userv3_single_local_25830.gml", "wfs_cp4_single_8429105VK1882N_25830.gml"}));
        QVERIFY(FQuelvar->ERefCatas->text().isEmpty());  // nothing loaded into the tab "GML"
        // a double click moves a name to the other list, and back
        QListWidgetItem* item = FQuelvar->LBOrigen->item(1);
        // The signal is emitted directly, so no mouse position or visible row is needed. Row 1 is
        // the wfs file; after the move LBOrigen keeps one name, and the second signal brings it
        // back to two.
        emit FQuelvar->LBOrigen->itemDoubleClicked(item);
        QCOMPARE(textosDe(FQuelvar->LBDestino), QStringList{"wfs_cp4_single_8429105VK1882N_25830.gml"});
        QCOMPARE(FQuelvar->LBOrigen->count(), 1);
        emit FQuelvar->LBDestino->itemDoubleClicked(FQuelvar->LBDestino->item(0));
        QCOMPARE(FQuelvar->LBOrigen->count(), 2);
        QVERIFY(e.prompts.registro.empty());
    }

    void soltarEnElEditorDeEdificios() {
        EntornoPrueba e;
        suelta(FGMLEdif->ERefCatas, {kEdificio});
        QCOMPARE(FGMLEdif->ERefCatas->text(), QString("9531109VK0193B"));
        QVERIFY(lineasDe(FGMLEdif->MX).size() >= 4);
        // three polylines: the shown construction and two new ones
        FGMLEdif->BBLimpiarTodoClick();
        // The columns are emptied explicitly after the general clearing, as init does, so the
        // drawing arrives in an editor with no coordinates.
        FGMLEdif->MX->clear();
        FGMLEdif->MY->clear();
        suelta(FGMLEdif->MY->viewport(), {tmp.filePath("ezdxf_polilineas.dxf")});
        QCOMPARE(FGMLEdif->Edificaciones.size(), size_t(3));
        // coordinates into the shown construction
        FGMLEdif->MX->clear();
        FGMLEdif->MY->clear();
        suelta(FGMLEdif->MX->viewport(), {coordenadas});
        QCOMPARE(lineasDe(FGMLEdif->MX), (QStringList{"447000", "447010", "447010"}));
        QVERIFY(e.prompts.inesperados.empty());
    }

    void soltarEnElLanzador() {
        // What is dropped on the launcher, and the object names of the windows that must be shown
        // for it, in order. Two parcels open one window, a parcel with a building opens both, and
        // an unknown kind opens none.
        struct Caso { QStringList archivos; QStringList mostradas; };
        const Caso casos[] = {
            {{kEdificio}, {"FGMLEdif"}},
            {{kParcela}, {"FQuelvar"}},
            {{coordenadas}, {"FQuelvar"}},
            {{kParcela, kParcela2}, {"FQuelvar"}},
            {{kParcela, kEdificio}, {"FQuelvar", "FGMLEdif"}},
            {{tmp.filePath("nada.pdf")}, {}},
        };
        for (const Caso& c : casos) {
            // QtTest calls init once for the whole slot, so each row has to empty the windows
            // itself; otherwise the reference or the list of one row could satisfy the checks of
            // the next.
            init();
            EntornoPrueba e;
            QString ref;
            QWidget* pestana = nullptr;
            // No list can hold -1 names, so this value remains only if the parcel editor was never
            // shown, and differs from an editor shown with an empty list.
            int origen = -1;
            // Runs when the program shows a dialog and records the parcel editor's state at that
            // moment, which is what the user would first see. The value returned serves as the
            // dialog's result, so the launcher goes on as if the window had been closed without
            // accepting.
            e.alMostrar = [&](QDialog& d) {
                if (&d == FQuelvar) {
                    ref = FQuelvar->ERefCatas->text();
                    pestana = FQuelvar->PageControl1->currentWidget();
                    origen = FQuelvar->LBOrigen->count();
                }
                return int(QDialog::Rejected);
            };
            suelta(FMenu, c.archivos);
            QCOMPARE(e.mostradas, c.mostradas);
            if (c.archivos == QStringList{kParcela}) QCOMPARE(ref, QString("8429105VK1882N"));
            // Only the row with two parcels meets this condition; in the row with a parcel and a
            // building the second file is kEdificio. Grouping must then be the tab in front, with
            // both names waiting in LBOrigen.
            if (c.archivos.size() == 2 && c.archivos[1] == kParcela2) {
                QCOMPARE(pestana, FQuelvar->TSAgrupar);
                QCOMPARE(origen, 2);
            }
            if (c.archivos.contains(kEdificio)) QCOMPARE(FGMLEdif->ERefCatas->text(), QString("9531109VK0193B"));
            if (c.mostradas.isEmpty())
                QCOMPARE(e.prompts.avisos(), V{"Error. No se puede abrir el archivo " + tmp.filePath("nada.pdf").toStdString() +
                                               ": el programa abre archivos GML de parcela o de edificio, dibujos DXF y "
                                               "archivos de coordenadas (.txt)."});
        }
    }

    void argumentosDelProgramaReal() {
        // The program itself, started as the desktop starts it with files.
        struct Caso { QStringList archivos; QStringList lineas; bool aviso; };
        const Caso casos[] = {
            {{kParcela}, {"FQuelvar\t8429105VK1882N\t"}, false},
            {{kEdificio}, {"FGMLEdif\t9531109VK0193B\t"}, false},
            {{kParcela, kParcela2}, {"FQuelvar\t\t0"}, false},
            {{tmp.filePath("nada.pdf")}, {}, true},
        };
        for (const Caso& c : casos) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // With this variable set the program must print one line per window opened and end by
            // itself; nothing here closes it, so a run that stayed open would fail at the 60
            // second wait.
            env.insert("GML_VOLCADO_APERTURA", "1");
            env.insert("QT_QPA_PLATFORM", "offscreen");
            // On Unix, QSettings keeps its files under this folder, so the folders remembered by
            // the child process stay apart from the user's own settings.
            env.insert("XDG_CONFIG_HOME", tmp.filePath("config"));
            p.setProcessEnvironment(env);
            p.setWorkingDirectory(QString::fromUtf8(GML_RUNTIME_DIR));
            p.start(QString::fromUtf8(GML_RUNTIME_DIR) + "/generador-gml", c.archivos);
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
            // Skipping empty parts drops the piece after the last newline, so the sizes compare
            // exactly and a refused file gives 0 lines. The sizes are compared first because the
            // loop below indexes both lists with the same number.
            const QStringList salida = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            QCOMPARE(salida.size(), c.lineas.size());
            for (int i = 0; i < salida.size(); ++i) QVERIFY2(salida[i].startsWith(c.lineas[i]), qPrintable(salida[i]));
            // A single file that opens must give a third field that reads as a number of at least
            // 4. The refused file has no line at all, so it is left out before salida[0] is
            // touched.
            if (c.archivos.size() == 1 && !c.aviso) QVERIFY(salida[0].section('\t', 2).toInt() >= 4);
            QCOMPARE(QString::fromUtf8(p.readAllStandardError()).contains("Error. No se puede abrir el archivo"), c.aviso);
        }
    }

    void carpetasRecordadasYNombrePropuesto() {
        QTemporaryDir a, b;
        const QString puntos = escribeArchivo(a, "puntos.txt", "1 1\r\n");
        {
            EntornoPrueba e;
            // The queued path is what the file dialog will answer, so it has to be in place before
            // the click that opens the dialog.
            e.prompts.archivos.push_back(puntos.toStdString());
            QTest::mouseClick(FQuelvar->BBCargar, Qt::LeftButton);
            QCOMPARE(e.prompts.registro.at(0).dialogo.clase, std::string("coordenadas"));
        }
        // same kind of file, either editor: the folder of the last one
        {
            EntornoPrueba e;
            escribe(FGMLEdif->MX, {"1", "2", "2"});
            escribe(FGMLEdif->MY, {"1", "1", "2"});
            e.prompts.archivos.push_back((b.path() + "/guardadas.txt").toStdString());
            QTest::mouseClick(FGMLEdif->BBGuardar, Qt::LeftButton);
            QCOMPARE(e.prompts.registro.at(0).tipo, Tipo::Guardar);
            // The parcel editor loaded from a, and the building editor's save dialog must start
            // there: the folder belongs to the kind of file and not to the editor. Saving into b
            // then makes b the folder remembered for coordinates.
            QCOMPARE(QString::fromStdString(e.prompts.registro.at(0).dialogo.carpeta), a.path());
            QCOMPARE(FGMLEdif->LEstado->text(), "Guardado: " + QDir::toNativeSeparators(b.path() + "/guardadas.txt"));
        }
        // kept between runs, per kind
        QCOMPARE(QSettings().value("carpetas/coordenadas").toString(), b.path());
        // "Crear GML": the reference as the proposed name, the path shown when saved
        {
            EntornoPrueba e;
            FQuelvar->ERefCatas->setText("8429105VK1882N");
            FQuelvar->ESup->setText("100");
            escribe(FQuelvar->MX, {"447000", "447010", "447010", "447000"});
            escribe(FQuelvar->MY, {"4078000", "4078000", "4078010", "4078000"});
            e.prompts.archivos.push_back((a.path() + "/parcela.gml").toStdString());
            QTest::mouseClick(FQuelvar->BBgml, Qt::LeftButton);
            // The last recorded entry is taken, so the check holds even if something else was
            // recorded before the save dialog.
            const auto& guardar = e.prompts.registro.back();
            QCOMPARE(guardar.tipo, Tipo::Guardar);
            QCOMPARE(guardar.dialogo.nombre, std::string("8429105VK1882N.gml"));
            QCOMPARE(guardar.dialogo.clase, std::string("gml"));
            QVERIFY(QFile::exists(a.path() + "/parcela.gml"));
            QCOMPARE(FQuelvar->LEstado->text(), "Guardado: " + QDir::toNativeSeparators(a.path() + "/parcela.gml"));
        }
        // the next GML dialog opens there; a cancelled one changes nothing
        {
            EntornoPrueba e;
            FGMLEdif->MX->clear();
            // An empty optional is a cancelled dialog. It must open in a, where the GML was saved,
            // although coordinates now point to b, and afterwards the setting must still say a.
            e.prompts.archivos.push_back(std::nullopt);
            QTest::mouseClick(FGMLEdif->BBCargarXML, Qt::LeftButton);
            QCOMPARE(QString::fromStdString(e.prompts.registro.at(0).dialogo.carpeta), a.path());
        }
        QCOMPARE(QSettings().value("carpetas/gml").toString(), a.path());
    }

    void ayudaYMapaQueNoSeAbren() {
        {
            EntornoPrueba e;
            // Makes the opening of files fail, so that the message can be checked without starting
            // any program on the machine.
            e.abre = false;
            FQuelvar->BBAyuda->click();
            const QString ayuda = QDir::toNativeSeparators(QString::fromStdString(FQuelvar->directorioInicio) + "/ayuda.pdf");
            const QString carpeta = QDir::toNativeSeparators(QString::fromStdString(FQuelvar->directorioInicio));
            QCOMPARE(e.prompts.errores(), V{"Error. No se ha podido abrir el archivo " + ayuda.toStdString() +
                                            ": no hay ningún programa en el equipo que lo abra. Ábralo usted desde su "
                                            "carpeta, " + carpeta.toStdString() + "."});
        }
        {
            EntornoPrueba e;
            e.abre = false;
            escribe(FGMLEdif->MX, {"447000", "447010", "447010"});
            escribe(FGMLEdif->MY, {"4078000", "4078000", "4078010"});
            // The option is set and the handler called directly, so the preview window itself is
            // never shown.
            FVPrevWeb->opcion = 0;
            FVPrevWeb->BBSiClick();
            QCOMPARE(e.prompts.errores().size(), size_t(1));
            // The page is written to the current folder under a fixed name and the message must
            // give its absolute path; the file is removed afterwards so that the run leaves
            // nothing behind.
            QVERIFY(QString::fromStdString(e.prompts.errores()[0]).contains(QDir::current().absoluteFilePath("ejemplo_catastro_montado.html")));
            QFile::remove("ejemplo_catastro_montado.html");
        }
        {
            // a help document the desktop cannot open: the message names the file
            // (one found nowhere is refused naming every folder searched, see the
            // resource lookup's own tests)
            EntornoPrueba e;
            e.abre = false;
            FQuelvar->BBAyuda->click();
            QCOMPARE(e.prompts.errores().size(), size_t(1));
            QVERIFY(QString::fromStdString(e.prompts.errores()[0]).contains("ayuda.pdf"));
        }
    }

    // A desktop whose opener is there but cannot open the file (no browser or
    // viewer, or one that refuses to start): the message comes when the opener
    // gives up, naming the file and its folder.
    void abridorDelEscritorioQueFalla() {
        QTemporaryDir bin;
        // A small script that takes the place of the desktop's opener: it writes its first
        // argument to "pedido" beside itself and ends with code 4, a failure. It needs the execute
        // permission set below to be started at all.
        const QString abridor = escribeArchivo(bin, "xdg-open", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/pedido\"\nexit 4\n");
        QFile::setPermissions(abridor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // Put in front of the old value, so the lookup finds this script before any installed
        // opener; the rest of PATH stays because the script itself needs commands such as dirname.
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
        EntornoPrueba e;
        gui::setAbridor({});  // the real desktop
        FQuelvar->BBAyuda->click();
        // The failure is known only when the script ends, after click() has returned, so the check
        // is repeated while events are processed. PATH is put back only after that, when the
        // script has already run.
        QTRY_COMPARE(e.prompts.errores().size(), size_t(1));
        qputenv("PATH", path);
        const QString ayuda = QString::fromStdString(FQuelvar->directorioInicio) + "/ayuda.pdf";
        // The script's echo adds a newline, hence the trimming. The opener receives the path with
        // plain slashes, while the message shows it with the platform's separators.
        QCOMPARE(QString::fromUtf8(gml::leeArchivo((bin.path() + "/pedido").toStdString())).trimmed(), ayuda);
        QVERIFY(QString::fromStdString(e.prompts.errores()[0]).contains(QDir::toNativeSeparators(ayuda)));
        QVERIFY(QString::fromStdString(e.prompts.errores()[0])
                    .endsWith(QDir::toNativeSeparators(QString::fromStdString(FQuelvar->directorioInicio)) + "."));
    }

    // "Guardado: …" stays only while it holds: cleared by "Limpiar", by a
    // load or an import, and by a save that fails.
    void lineaDeEstadoMientrasVale() {
        QTemporaryDir a;
        const QString guardadas = a.path() + "/guardadas.txt";
        const std::string esperado = "Guardado: " + QDir::toNativeSeparators(guardadas).toStdString();
        // Refills both columns before every save, since a clearing or an import may have changed
        // them in between, and queues the dialog's answer: a path to save to, or an empty optional
        // to cancel.
        auto guarda = [&](EntornoPrueba& e, const std::optional<std::string>& ruta) {
            escribe(FQuelvar->MX, {"447000", "447010", "447010"});
            escribe(FQuelvar->MY, {"4078000", "4078000", "4078010"});
            e.prompts.archivos.push_back(ruta);
            QTest::mouseClick(FQuelvar->BBGuardar, Qt::LeftButton);
        };
        EntornoPrueba e;
        guarda(e, guardadas.toStdString());
        QCOMPARE(FQuelvar->LEstado->text().toStdString(), esperado);
        guarda(e, std::nullopt);  // a cancelled dialog: still true
        QCOMPARE(FQuelvar->LEstado->text().toStdString(), esperado);
        QTest::mouseClick(FQuelvar->BBLimpiar, Qt::LeftButton);
        QVERIFY(FQuelvar->LEstado->text().isEmpty());
        guarda(e, guardadas.toStdString());
        // The folder "no" does not exist, so the file cannot be created. The line must go even
        // though an earlier save did succeed. One environment serves the whole test, so the count
        // of 1 below also shows that no other save gave an error.
        guarda(e, (a.path() + "/no/existe.txt").toStdString());  // fails
        QVERIFY(FQuelvar->LEstado->text().isEmpty());
        QCOMPARE(e.prompts.errores().size(), size_t(1));
        guarda(e, guardadas.toStdString());
        // guarda has just filled the columns, so an answer is queued for the choice that the
        // import puts before touching them.
        e.prompts.elecciones = {1};
        e.prompts.archivos.push_back(coordenadas.toStdString());
        QTest::mouseClick(FQuelvar->BBCargar, Qt::LeftButton);  // an import
        QVERIFY(FQuelvar->LEstado->text().isEmpty());
        // the building editor likewise
        escribe(FGMLEdif->MX, {"1", "2", "2"});
        escribe(FGMLEdif->MY, {"1", "1", "2"});
        e.prompts.archivos.push_back(guardadas.toStdString());
        QTest::mouseClick(FGMLEdif->BBGuardar, Qt::LeftButton);
        QCOMPARE(FGMLEdif->LEstado->text().toStdString(), esperado);
        QTest::mouseClick(FGMLEdif->BBLimpiarTodo, Qt::LeftButton);
        QVERIFY(FGMLEdif->LEstado->text().isEmpty());
    }

    // Unsaved work: "Cargar GML" of the parcel editor asks before replacing it,
    // and closing the launcher asks before quitting (No by default); nothing
    // is asked once the work is saved, loaded or cleared.
    void trabajoSinGuardar() {
        // Sends the close event without closing the window, so the launcher can be tried again and
        // again. Events start out accepted, so false means that the launcher refused to close.
        auto cierraLanzador = [] {
            QCloseEvent cierre;
            QApplication::sendEvent(FMenu, &cierre);
            return cierre.isAccepted();
        };
        const std::string pregunta = "Al cargar un nuevo GML se van a sobreescribir los datos que se muestran "
                                     "actualmente. ¿Desea continuar?";
        {
            // The blocks form one sequence: each has a new set of prompts, but the editors keep
            // what the previous block left in them. Nothing loaded, then loaded, then edited, then
            // both edited, then cleared.
            EntornoPrueba e;
            QVERIFY(cierraLanzador());
            QVERIFY(e.prompts.preguntas().empty());
            // loaded: nothing to ask, neither before loading another
            e.prompts.archivos = {kParcela.toStdString(), kParcela2.toStdString()};
            QTest::mouseClick(FQuelvar->BBCargarXML, Qt::LeftButton);
            QTest::mouseClick(FQuelvar->BBCargarXML, Qt::LeftButton);
            QVERIFY(e.prompts.preguntas().empty());
            QVERIFY(cierraLanzador());
        }
        {  // typed after the load: "Cargar GML" asks; No keeps everything
            EntornoPrueba e;
            FQuelvar->ESup->setText("123");
            // The question is answered with No and no file is queued, so the load has to stop
            // before its file dialog. The typed 123 must survive.
            e.prompts.respuestas = {false};
            QTest::mouseClick(FQuelvar->BBCargarXML, Qt::LeftButton);
            QCOMPARE(e.prompts.preguntas(), V{pregunta});
            QCOMPARE(FQuelvar->ESup->text(), QString("123"));
            QVERIFY(e.prompts.inesperados.empty());
        }
        {  // the launcher: Escape and No stay, Yes quits
            EntornoPrueba e;
            // One answer for each of the three closings: an empty optional is Escape, 1 is No and
            // 0 is Yes. The same question must therefore be recorded three times, and only the
            // last closing is accepted.
            e.prompts.elecciones = {std::nullopt, 1, 0};
            QVERIFY(!cierraLanzador());
            QVERIFY(!cierraLanzador());
            QVERIFY(cierraLanzador());
            QCOMPARE(e.prompts.preguntas(),
                     V(3, "Hay cambios sin guardar en el editor de parcelas. ¿Desea salir sin guardarlos?"));
        }
        {  // both editors
            EntornoPrueba e;
            // One value is enough to count as unsaved work. The parcel editor still holds the 123
            // typed two blocks earlier, so the question has to name both editors.
            escribe(FGMLEdif->MX, {"1"});
            e.prompts.elecciones = {1};
            QVERIFY(!cierraLanzador());
            QCOMPARE(e.prompts.preguntas(), V{"Hay cambios sin guardar en el editor de parcelas y en el editor de "
                                              "edificios. ¿Desea salir sin guardarlos?"});
        }
        {  // cleared: nothing left to lose
            EntornoPrueba e;
            QTest::mouseClick(FQuelvar->BBLimpiarTodo, Qt::LeftButton);
            QTest::mouseClick(FGMLEdif->BBLimpiarTodo, Qt::LeftButton);
            QVERIFY(cierraLanzador());
            QVERIFY(e.prompts.preguntas().empty());
        }
    }

    void errorDeNumeroAntesDeReescribir() {
        // The casts give both elements the same type, without which the list in the loop would not
        // compile. Both editors name their widgets alike, so the same lookups serve for each.
        for (QDialog* editor : {static_cast<QDialog*>(FQuelvar), static_cast<QDialog*>(FGMLEdif)}) {
            EntornoPrueba e;
            auto* MX = hijo<QPlainTextEdit>(editor, "MX");
            auto* MY = hijo<QPlainTextEdit>(editor, "MY");
            escribe(MX, {"447180,10", "", "44718O,10", "447190"});
            escribe(MY, {"4078000,5", "", "4078001", "4078002"});
            for (const char* boton : {"BBgml", "BBVista"}) {
                hijo<QPushButton>(editor, boton)->click();
                QCOMPARE(e.prompts.avisos(), V{"Coord. X, línea 3: '44718O,10' no es un valor numérico válido."});
                QCOMPARE(lineasDe(MX), (QStringList{"447180,10", "", "44718O,10", "447190"}));  // untouched
                QCOMPARE(lineasDe(MY), (QStringList{"4078000,5", "", "4078001", "4078002"}));
                // The records are emptied so that the second button is compared with its own
                // single message and not with two.
                e.prompts.limpia();
            }
        }
    }

    void nombreDeLaConstruccionAlEscribirlo() {
        EntornoPrueba e;
        FGMLEdif->SBNuevoClick();
        FGMLEdif->show();
        FGMLEdif->EArchivoDXF->setFocus();
        FGMLEdif->EArchivoDXF->selectAll();
        // In the building editor this field holds the construction's name, while in the parcel
        // editor the field of the same name holds the drawing's path. The typed text replaces the
        // selected name, and the list must follow without Enter or a change of focus.
        QTest::keyClicks(FGMLEdif->EArchivoDXF, "Garaje");
        QCOMPARE(textosDe(FGMLEdif->LBElementos), (QStringList{"Nueva Edificación 1", "Garaje"}));
        FGMLEdif->hide();
    }

    void pistasDeLosBotonesConDibujo() {
        for (const char* b : {"SpeedButton1", "SpeedButton2", "SpeedButton3"})
            QVERIFY2(!hijo<QToolButton>(FQuelvar, b)->toolTip().isEmpty(), b);
        // The building editor shows no hints but those of its picture-only buttons.
        FGMLEdif->show();
        QVERIFY(QTest::qWaitForWindowExposed(FGMLEdif));
        // Asks a widget for its hint as a resting mouse would, and returns the text really shown,
        // or an empty string if none appears. Any earlier hint is hidden first so that its text is
        // not taken for this widget's.
        auto pista = [](QWidget* w) {
            QToolTip::hideText();
            QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(w, &e);
            QTest::qWait(50);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        for (const char* b : {"SBNuevo", "SBBorrar", "SBSubir", "SBBajar"}) {
            auto* boton = hijo<QToolButton>(FGMLEdif, b);
            QVERIFY2(!boton->toolTip().isEmpty(), b);
            QCOMPARE(pista(boton), boton->toolTip());
        }
        // This button has a hint text set but must not show it. If the text were empty, it would
        // equal the empty result of an unshown hint and the check would fail.
        QVERIFY(pista(FGMLEdif->BBCargarXML) != FGMLEdif->BBCargarXML->toolTip());
        QToolTip::hideText();
        FGMLEdif->hide();
    }
};

// Creates the QApplication before the test object and then runs its slots. Widgets cannot exist
// without it, which is why the windows are made in initTestCase and not as static objects.
QTEST_MAIN(TestArchivosEscritorio)
#include "tst_archivos_escritorio.moc"
