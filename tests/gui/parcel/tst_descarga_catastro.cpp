// "Descargar de Catastro" of both editors and "Descargar vecinas" of the
// grouping tab, driven through the windows against a local server that plays
// the cadastre: what they fill, how many requests they make, and that a
// failure or a cancel leaves the screen as it was.
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <cstdlib>

#include "Ejecuta.h"
#include "EntornoPrueba.h"
#include "ServidorCatastro.h"
#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "parcel/FQuelvar.h"

using V = std::vector<std::string>;

namespace {

// A failure as each action meets it: the reference typed, where the services
// are, and the requests each action makes before it fails.
struct Fallo {
    // Passed to QVERIFY2 as the failure text: the cases run in a plain loop, so Qt Test would not
    // say which one failed.
    const char* nombre;
    const char* ref;
    const char* servidor;  // "http", "https" (TLS to the plain server), "cerrado" (a closed port)
    const char* espera;    // GML_CATASTRO_ESPERA, or null
    const char* mensaje;   // part of the error shown
    // Exact counts of requests, so a silent retry fails the test as surely as a missing request.
    // Zero means that none reached the server, either because the reference was refused beforehand
    // or because no connection was made.
    std::size_t parcela, edificio, vecinas;
};
// The reference selects the failure the local server plays, except in the last four rows. Two of
// those use a good reference with a connection that cannot work, and two a reference refused
// before anything is sent. "redireccion a 404" counts 2 because following the redirect is a second
// request. "lenta" sets a wait of 2 seconds, below the server's own delay of 4, so the program
// gives up first.
const Fallo kFallos[] = {
    {"excepcion", "1111111AA1111A", "http", nullptr, "No se ha encontrado la parcela 1111111AA1111A", 1, 1, 1},
    {"redireccion a 404", "2222222AA2222A", "http", nullptr, "la parcela no existe", 2, 2, 2},
    {"coleccion vacia", "3333333AA3333A", "http", nullptr, "3333333AA3333A", 1, 1, 2},
    {"lenta", "4444444AA4444A", "http", "2", "no ha respondido en 2 segundos", 1, 1, 1},
    {"cortada", "5555555AA5555A", "http", nullptr, "ha llegado cortada", 1, 1, 1},
    {"mas de 50 MB", "6666666AA6666A", "http", nullptr, "pasa de 50 MB", 1, 1, 1},
    {"no XML", "7777777AA7777A", "http", nullptr, "no es un documento XML", 1, 1, 1},
    {"conexion rechazada", "8429105VK1882N", "cerrado", nullptr, "la conexión ha sido rechazada", 0, 0, 0},
    {"TLS", "8429105VK1882N", "https", nullptr, "conexión segura (TLS)", 0, 0, 0},
    {"Navarra", "31001A00100001", "http", nullptr, "es de Navarra", 0, 0, 0},
    {"mal formada", "8429105VK18", "http", nullptr, "no es una referencia catastral", 0, 0, 0},
};

// Returns once the button's slot has finished, download included, so the checks can follow
// directly.
void pulsa(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// What the parcel editor shows.
QStringList pantallaParcela() {
    // A flat list of texts, so the state before and after an action can be compared with one
    // QCOMPARE. The right-hand list is included because "Descargar vecinas" adds to it.
    return {FQuelvar->ERefCatas->text(), FQuelvar->ESup->text(), FQuelvar->CBHuso->currentText(),
            FQuelvar->MX->toPlainText(), FQuelvar->MY->toPlainText(),
            FQuelvar->RBRefCatas->isChecked() ? "catastral" : "otra", textosDe(FQuelvar->LBDestino).join('|')};
}
// What the building editor shows.
QStringList pantallaEdificio() {
    TFGMLEdif* v = FGMLEdif;
    // Besides the visible fields it counts the stored elements, so a failure that altered their
    // number without refreshing the list would still show.
    return {v->ERefCatas->text(),     v->CBHuso->currentText(), v->CBEstado->currentText(), v->CBUso->currentText(),
            v->EFechaConstruc->text(), v->ENInmueble->text(),   v->ENViv->text(),           v->ENSobreRas->text(),
            v->ESuptot->text(),        v->EArchivoDXF->text(),  v->MX->toPlainText(),       v->MY->toPlainText(),
            textosDe(v->LBElementos).join('|'), QString::number(v->Edificaciones.size())};
}

bool contiene(const std::vector<std::string>& textos, const std::string& parte) {
    for (const auto& t : textos)
        if (t.find(parte) != std::string::npos) return true;
    return false;
}

// The vertices of a position list's text, as written.
QStringList vertices(const QString& posList) { return posList.split(' ', Qt::SkipEmptyParts); }

}  // namespace

// Each test fills the fields, queues the answers, presses the button and then checks three things:
// the messages, the requests the server logged, and the screen. "Nothing changed" is checked by
// taking a pantalla…() list before and after the press. init() puts windows and server back to a
// known state before each test, while the loops over several cases empty the request log
// themselves on every turn.
class TestDescargaCatastro : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // A pointer because it is created in initTestCase() and shared by all the tests;
    // cleanupTestCase() deletes it.
    prueba::ServidorCatastro* servidor = nullptr;

    // Points the program at the server as the case asks.
    void apunta(const Fallo& f) {
        // The server speaks plain HTTP whatever the scheme, so giving an "https" address is enough
        // to make the TLS negotiation fail.
        servidor->apunta(std::string(f.servidor) == "https" ? "https" : "http");
        // Has to come after servidor->apunta(), since it replaces the address set there with a
        // port where nobody listens.
        if (std::string(f.servidor) == "cerrado")
            ::setenv("GML_CATASTRO",
                     ("http://127.0.0.1:" + std::to_string(prueba::ServidorCatastro::puertoCerrado())).c_str(), 1);
        // Stays in the process environment, so the callers unset it right after the press;
        // otherwise the next cases would inherit the 2 second wait.
        if (f.espera) ::setenv("GML_CATASTRO_ESPERA", f.espera, 1);
        servidor->olvida();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        EntornoPrueba::creaVentanas();
        servidor = new prueba::ServidorCatastro;
    }
    void cleanupTestCase() {
        delete servidor;
        ::unsetenv("GML_CATASTRO");
    }
    // Qt Test runs this before every test. It also undoes what a failure case did to the server
    // address, by pointing at the local server again.
    void init() {
        servidor->apunta();
        servidor->olvida();
        // Must be alive while the windows are cleared, so that anything they ask goes to the
        // scripted prompts and not to a real dialog that would wait for a user.
        EntornoPrueba e;
        FQuelvar->BBLimpiarTodoClick();
        FQuelvar->LBOrigen->clear();
        FQuelvar->LBDestino->clear();
        FQuelvar->RBRefCatas->setChecked(true);
        FGMLEdif->BBLimpiarTodoClick();
    }

    // The parcel as the cadastre has it, written back with "Crear GML": valid,
    // and the same ring from the same first vertex, clockwise and closed.
    void parcelaDescargadaYEscrita() {
        EntornoPrueba e;
        // The long form with 20 characters; its first 14 name the parcel. The request and the
        // field afterwards must both carry the short 8429105VK1882N.
        FQuelvar->ERefCatas->setText("8429105VK1882N0001WX");
        // Set to the opposite of what is expected, so that the later check on RBRefCatas proves
        // the download changed it.
        FQuelvar->RBRefOtra->setChecked(true);
        FQuelvar->CBHuso->setCurrentText("30");
        pulsa(FQuelvar->BBDescargar);
        QCOMPARE(e.prompts.avisos(), V{});
        QCOMPARE(e.prompts.inesperados, V{});
        QCOMPARE(servidor->peticiones(),
                 V{"/INSPIRE/wfsCP.aspx?service=wfs&version=2.0.0&request=GetFeature&STOREDQUERIE_ID=GetParcel&"
                   "refcat=8429105VK1882N&srsname=EPSG::25830"});
        QCOMPARE(FQuelvar->ERefCatas->text(), QString("8429105VK1882N"));
        QVERIFY(FQuelvar->RBRefCatas->isChecked());
        QCOMPARE(FQuelvar->ESup->text(), QString("572"));
        QCOMPARE(FQuelvar->CBHuso->currentText(), QString("30"));
        QCOMPARE(lineasDe(FQuelvar->MX).size(), 24);
        QVERIFY(!FQuelvar->hayCambios());  // as a file loaded: nothing to lose on leaving

        const QString salida = dir.filePath("descargada.gml");
        // Assigned after the download, which needs no file; this is the path "Crear GML" will be
        // given.
        e.prompts.archivos = {salida.toStdString()};
        e.prompts.siempreGuardarConErrores = true;
        pulsa(FQuelvar->BBgml);
        QCOMPARE(e.prompts.inesperados, V{});
        QVERIFY(QFile::exists(salida));
        QCOMPARE(prueba::quejasEsquema("cp4-wfs.xsd", {salida.toStdString()}), V{});

        pugi::xml_document escrita, original;
        QVERIFY(escrita.load_file(salida.toStdString().c_str()));
        QVERIFY(original.load_file((std::string(GML_SHARED_DIR) +
                                    "/samples/parcel/wfs_cp4_single_8429105VK1882N_25830.gml").c_str()));
        // local-name() matches the element whatever namespace prefix each document uses.
        // select_node() then takes the first match.
        const char* xpath = "//*[local-name()='posList']";
        const QStringList a = vertices(escrita.select_node(xpath).node().child_value());
        const QStringList b = vertices(original.select_node(xpath).node().child_value());
        // Compared as text, so the number of decimals has to agree as well as the values, the
        // order and the starting vertex.
        QCOMPARE(a, b);
        // The list alternates x and y, so two items make a vertex: the first pair must equal the
        // last.
        QCOMPARE(a.mid(0, 2), a.mid(a.size() - 2));  // closed
        double doble = 0;                             // twice the signed area: negative when clockwise
        // Advances one vertex at a time, and i + 3 keeps the next one inside the list. As the ring
        // is closed, the last step covers the final side. The unit square (0,0) (0,1) (1,1) (1,0)
        // (0,0), which is clockwise, adds 0 - 1 - 1 + 0 = -2.
        for (int i = 0; i + 3 < a.size(); i += 2)
            doble += a[i].toDouble() * a[i + 3].toDouble() - a[i + 2].toDouble() * a[i + 1].toDouble();
        QVERIFY(doble < 0);
    }

    // Reference empty and one point in the columns: the parcel at that point.
    void parcelaEnUnPunto() {
        EntornoPrueba e;
        escribe(FQuelvar->MX, {"418270"});
        escribe(FQuelvar->MY, {"4482670"});
        pulsa(FQuelvar->BBDescargar);
        QCOMPARE(e.prompts.avisos(), V{});
        // Two requests: one to learn which parcel lies at the point and one for the parcel itself.
        // The refused point below stops after the first.
        QCOMPARE(servidor->peticiones().size(), std::size_t(2));
        QCOMPARE(FQuelvar->ERefCatas->text(), QString("8429105VK1882N"));
        QCOMPARE(lineasDe(FQuelvar->MX).size(), 24);
        // A point without parcel: the cadastre's refusal, quoted.
        EntornoPrueba e2;
        FQuelvar->BBLimpiarTodoClick();
        escribe(FQuelvar->MX, {"500000"});
        escribe(FQuelvar->MY, {"4000000"});
        servidor->olvida();
        // Taken after typing the point and before the press, so the typed coordinates must survive
        // the refusal too.
        const QStringList antes = pantallaParcela();
        pulsa(FQuelvar->BBDescargar);
        QCOMPARE(e2.prompts.errores(),
                 V{"Error. El catastro responde: NO HAY REFERENCIA CATASTRAL EN ESAS COORDENADAS (código 16)."});
        QCOMPARE(servidor->peticiones().size(), std::size_t(1));
        QCOMPARE(pantallaParcela(), antes);
    }

    // With an outline on screen the user is asked first; No asks nothing.
    void parcelaPreguntaAntesDeSobreescribir() {
        EntornoPrueba e;
        FQuelvar->ERefCatas->setText("8429105VK1882N");
        escribe(FQuelvar->MX, {"1", "2", "3"});
        escribe(FQuelvar->MY, {"4", "5", "6"});
        const QStringList antes = pantallaParcela();
        // The single answer is No; the empty request log below then proves that the question comes
        // before any contact with the server.
        e.prompts.respuestas = {false};
        pulsa(FQuelvar->BBDescargar);
        QCOMPARE(e.prompts.preguntas(), V{"Al descargar la parcela del catastro se van a sobreescribir las coordenadas "
                                          "que se muestran actualmente. ¿Desea continuar?"});
        QVERIFY(servidor->peticiones().empty());
        QCOMPARE(pantallaParcela(), antes);
    }

    // The building editor's version of the previous test, with its own wording, since what is
    // overwritten here are constructions.
    void edificioPreguntaAntesDeSobreescribir() {
        EntornoPrueba e;
        FGMLEdif->ERefCatas->setText("9620123VK0192B");
        escribe(FGMLEdif->MX, {"1", "2", "3"});
        escribe(FGMLEdif->MY, {"4", "5", "6"});
        const QStringList antes = pantallaEdificio();
        e.prompts.respuestas = {false};
        pulsa(FGMLEdif->BBDescargar);
        QCOMPARE(e.prompts.preguntas(), V{"Al descargar los edificios del catastro se van a sobreescribir las "
                                          "construcciones que se muestran actualmente. ¿Desea continuar?"});
        QVERIFY(servidor->peticiones().empty());
        QCOMPARE(pantallaEdificio(), antes);
    }

    void fallosEnLaParcela() {
        for (const Fallo& f : kFallos) {
            EntornoPrueba e;
            apunta(f);
            FQuelvar->ERefCatas->setText(f.ref);
            // An outline already on screen makes a premature overwrite visible. It also brings up
            // the question about overwriting, which is answered Yes below.
            escribe(FQuelvar->MX, {"1", "2", "3"});
            escribe(FQuelvar->MY, {"4", "5", "6"});
            // An area that the three points do not give, so a field cleared or recalculated along
            // the way would be noticed.
            FQuelvar->ESup->setText("9");
            const QStringList antes = pantallaParcela();
            e.prompts.respuestas = {true};
            pulsa(FQuelvar->BBDescargar);
            ::unsetenv("GML_CATASTRO_ESPERA");
            QVERIFY2(contiene(e.prompts.errores(), f.mensaje), f.nombre);
            // One message per failure: the cause must not be followed by a second, more general
            // error.
            QCOMPARE(e.prompts.errores().size(), std::size_t(1));
            QVERIFY2(servidor->peticiones().size() == f.parcela, f.nombre);
            QCOMPARE(pantallaParcela(), antes);
        }
    }

    void fallosEnElEdificio() {
        for (const Fallo& f : kFallos) {
            EntornoPrueba e;
            apunta(f);
            FGMLEdif->ERefCatas->setText(f.ref);
            escribe(FGMLEdif->MX, {"1", "2", "3"});
            escribe(FGMLEdif->MY, {"4", "5", "6"});
            const QStringList antes = pantallaEdificio();
            e.prompts.respuestas = {true};
            pulsa(FGMLEdif->BBDescargar);
            ::unsetenv("GML_CATASTRO_ESPERA");
            // An empty collection is worded differently here: the parcel simply has no buildings,
            // so either text is accepted for that reference.
            QVERIFY2(contiene(e.prompts.errores(), f.mensaje) ||
                         (std::string(f.ref) == "3333333AA3333A" && contiene(e.prompts.errores(), "no tiene edificios")),
                     f.nombre);
            QCOMPARE(e.prompts.errores().size(), std::size_t(1));
            QVERIFY2(servidor->peticiones().size() == f.edificio, f.nombre);
            QCOMPARE(pantallaEdificio(), antes);
        }
    }

    void fallosEnLasVecinas() {
        for (const Fallo& f : kFallos) {
            EntornoPrueba e;
            apunta(f);
            const QStringList antes = pantallaParcela();
            // This action asks for the reference in a prompt instead of reading it from the field,
            // and no overwrite question is expected, so no Yes is queued.
            e.prompts.textosPedidos = {std::string(f.ref)};
            pulsa(FQuelvar->BBDescargarVecinas);
            ::unsetenv("GML_CATASTRO_ESPERA");
            // As with the buildings, the empty collection has its own wording; here it comes after
            // two requests instead of one.
            QVERIFY2(contiene(e.prompts.errores(), f.mensaje) ||
                         (std::string(f.ref) == "3333333AA3333A" &&
                          contiene(e.prompts.errores(), "no tiene ninguna parcela")),
                     f.nombre);
            QCOMPARE(e.prompts.inesperados, V{});  // no file asked for
            QVERIFY2(servidor->peticiones().size() == f.vecinas, f.nombre);
            QCOMPARE(pantallaParcela(), antes);
        }
    }

    // Cancel against an answer that does not come: back at once, because of
    // the cancel, nothing said and nothing changed.
    void cancelarEnCadaVentana() {
        // Pairs each button with the snapshot of the window it could change, so one loop covers
        // the three actions.
        struct {
            QAbstractButton* boton;
            std::function<QStringList()> pantalla;
        } casos[] = {{FQuelvar->BBDescargar, pantallaParcela},
                     {FGMLEdif->BBDescargar, pantallaEdificio},
                     {FQuelvar->BBDescargarVecinas, pantallaParcela}};
        for (auto& c : casos) {
            EntornoPrueba e;
            servidor->olvida();
            // The reference goes into both fields and into the prompt's answer, so it is in place
            // wherever the action of this turn looks for it.
            FQuelvar->ERefCatas->setText("4444444AA4444A");
            FGMLEdif->ERefCatas->setText("4444444AA4444A");
            e.prompts.textosPedidos = {std::string("4444444AA4444A")};
            // Cancels at the fourth progress step, once the wait is under way; `progresos` must
            // then be exactly 4, which shows that the action stopped at that step.
            e.prompts.cancelarEn = 4;
            const QStringList antes = c.pantalla();
            const auto inicio = std::chrono::steady_clock::now();
            pulsa(c.boton);
            QVERIFY(std::chrono::steady_clock::now() - inicio < std::chrono::seconds(3));  // the server waits 4
            QCOMPARE(e.prompts.progresos, 4);
            QCOMPARE(e.prompts.avisos(), V{});
            QCOMPARE(e.prompts.inesperados, V{});
            // The request did reach the server, so what was cancelled is the wait for its answer
            // and not an action that had yet to start.
            QCOMPARE(servidor->peticionesLlegadas(1).size(), std::size_t(1));
            QCOMPARE(c.pantalla(), antes);
        }
    }

    // The same with the program's own prompts: the progress dialog shows
    // "Descargando del catastro…", its "Cancelar" ends the wait at once, and
    // nothing is said.
    void cancelarConLaVentanaDeProgreso() {
        // Removes the scripted prompts so that the real dialogs appear. No EntornoPrueba is
        // created in this test, as it would put the scripted ones back.
        gui::setPrompts(nullptr);
        FQuelvar->ERefCatas->setText("4444444AA4444A");
        const QStringList antes = pantallaParcela();
        QStringList cajas, etiquetas;
        QElapsedTimer reloj;
        // Negative means that the progress dialog has not been seen yet; it also keeps the watcher
        // from pressing "Cancelar" twice.
        qint64 cancelado = -1;
        // The press below does not return until the download ends, so the dialog has to be handled
        // from a timer, which fires in the event loop that runs during the wait.
        QTimer vigia;
        vigia.setInterval(20);
        connect(&vigia, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible() && cancelado < 0) {
                    etiquetas << d->labelText();
                    // Noted before the click, so the time measured afterwards includes all the
                    // work of cancelling.
                    cancelado = reloj.elapsed();
                    for (QPushButton* b : d->findChildren<QPushButton*>())
                        if (b->text() == "Cancelar") b->click();
                } else if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                    cajas << m->text();  // unexpected: closed so that the test goes on
                    m->reject();
                }
            }
        });
        vigia.start();
        reloj.start();
        pulsa(FQuelvar->BBDescargar);
        const qint64 vuelta = reloj.elapsed();
        vigia.stop();
        qInfo("diálogo a los %lld ms, vuelta %lld ms después de Cancelar", cancelado, vuelta - cancelado);
        QCOMPARE(cajas, QStringList{});
        // Also guards the timing below: had the dialog never appeared, this list would be empty
        // and the test would stop here, before using a `cancelado` of -1.
        QCOMPARE(etiquetas, QStringList{"Descargando del catastro…"});
        QVERIFY2(vuelta - cancelado < 1000, qPrintable(QString::number(vuelta - cancelado)));
        QVERIFY(vuelta < 3000);  // the server waits 4 s
        QCOMPARE(servidor->peticionesLlegadas(1).size(), std::size_t(1));
        QCOMPARE(pantallaParcela(), antes);
    }

    void edificiosDeLaParcela() {
        EntornoPrueba e;
        // Typed in lower case to check that the field ends up with the reference in capitals.
        FGMLEdif->ERefCatas->setText("9620123vk0192b");
        // A value other than the downloaded one, so that "Funcional" below can only come from the
        // download.
        FGMLEdif->CBEstado->setCurrentText("Ruinoso");
        pulsa(FGMLEdif->BBDescargar);
        QCOMPARE(e.prompts.inesperados, V{});
        QCOMPARE(e.prompts.avisos(), V{"Se han descargado del catastro 3 edificios con 7 recintos y 1 piscina. El "
                                        "catastro no da plantas sobre rasante: revise ese campo."});
        QCOMPARE(servidor->peticiones().size(), std::size_t(2));
        QCOMPARE(FGMLEdif->ERefCatas->text(), QString("9620123VK0192B"));
        // The 7 outlines and the pool of the message make 8 elements; the 3 buildings are not
        // entries of their own.
        QCOMPARE(FGMLEdif->LBElementos->count(), 8);
        QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(8));
        // The pool goes after the building outlines.
        QCOMPARE(QString::fromStdString(FGMLEdif->Edificaciones.back().tipo), QString("Piscina"));
        QCOMPARE(FGMLEdif->CBEstado->currentText(), QString("Funcional"));
        QCOMPARE(FGMLEdif->CBUso->currentText(), QString("Industrial"));
        QCOMPARE(FGMLEdif->ESuptot->text(), QString("5977"));
        QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("Nueva Edificacion 1"));
        // The columns must show the first element, the same one that `elemActual` points to, so an
        // edit made now falls on the element in view.
        QCOMPARE(lineasDe(FGMLEdif->MX).size(), int(FGMLEdif->Edificaciones[0].coorx.size()));
        QCOMPARE(FGMLEdif->elemActual, 0);
        QVERIFY(!FGMLEdif->hayCambios());
    }

    void vecinasEnLaColumnaDerecha() {
        EntornoPrueba e;
        // Typed in the editor so that the check on `propuestas` can show it being offered as the
        // default of the question.
        FQuelvar->ERefCatas->setText("8429105VK1882N");
        const QString salida = dir.filePath("vecinas.gml");
        e.prompts.textosPedidos = {std::string("8429105VK1882N")};
        e.prompts.archivos = {salida.toStdString()};
        pulsa(FQuelvar->BBDescargarVecinas);
        QCOMPARE(e.prompts.inesperados, V{});
        QCOMPARE(e.prompts.avisos(), V{});
        QCOMPARE(e.prompts.propuestas, V{"8429105VK1882N"});
        // The name suggested for the file comes from the reference, while the answer queued above
        // saves it under another one, vecinas.gml.
        QCOMPARE(e.prompts.registro.back().dialogo.nombre, std::string("8429105VK1882N_vecinas.gml"));
        QCOMPARE(servidor->peticiones().size(), std::size_t(2));
        QCOMPARE(prueba::quejasEsquema("cp4-wfs.xsd", {salida.toStdString()}), V{});
        QCOMPARE(textosDe(FQuelvar->LBDestino), QStringList{"vecinas.gml"});
        // The list shows the bare file name and keeps the full path in the item's user data.
        QCOMPARE(FQuelvar->LBDestino->item(0)->data(Qt::UserRole).toString(), salida);
        // Backing out of the reference asks nothing.
        EntornoPrueba e2;
        servidor->olvida();
        // An empty optional stands for a user who closes the question without answering, as
        // opposed to one who accepts an empty text.
        e2.prompts.textosPedidos = {std::nullopt};
        pulsa(FQuelvar->BBDescargarVecinas);
        QVERIFY(servidor->peticiones().empty());
        QCOMPARE(e2.prompts.avisos(), V{});
    }
};

// Supplies main() and the QApplication; the .moc include below is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TestDescargaCatastro)
#include "tst_descarga_catastro.moc"
