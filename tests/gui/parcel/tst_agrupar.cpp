// Tab "Agrupar GMLs" of the parcel editor and the reference prompt.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "EntornoPrueba.h"
#include "Ejecuta.h"
#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"
#include "parcel/FRef.h"
#include "xml/Documento.h"

using V = std::vector<std::string>;
using Tipo = ScriptedPrompts::Tipo;

namespace {
// Ends in a slash, so that a bare file name can be appended.
const std::string kDatos = GML_SOURCE_DIR "/tests/core/data/agrupar/";
// Compared as a whole with the text asked, so a change of wording in the window has to be repeated
// here.
const std::string kPregunta = "¿Los GML que va a agrupar forman UNA ÚNICA PARCELA?";

// The names in the order of the rows, which is what the ordering checks compare.
QStringList textos(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

// Starts from an empty selection, so rows left selected earlier don't move along. Rows are matched
// by their text: a name that is not listed is passed over, and two rows with the same name would
// both be selected.
void selecciona(QListWidget* l, const QStringList& nombres) {
    l->clearSelection();
    for (int i = 0; i < l->count(); ++i)
        if (nombres.contains(l->item(i)->text())) l->item(i)->setSelected(true);
}

// FRef answered with OK and `ref` typed, or cancelled.
std::function<int(QDialog&)> responde(const QString& ref, bool ok = true) {
    // ref and ok are captured by value, because the function is called later, when the window is
    // shown, and the arguments of responde are gone by then.
    return [ref, ok](QDialog& d) {
        // The text goes in before the answer, also when the window is then cancelled. A dialog of
        // another type is answered without being touched.
        if (auto* r = qobject_cast<TFRef*>(&d)) r->ERef->setText(ref);
        return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

// Reduces the record to the kinds of prompt in the order they came, so one comparison checks both
// that nothing extra was asked and that the order holds.
std::vector<Tipo> tipos(const ScriptedPrompts& p) {
    std::vector<Tipo> r;
    for (const auto& x : p.registro) r.push_back(x.tipo);
    return r;
}
}  // namespace

// The tests share the one parcel editor. A grouping works on its XMLMultiple document, which has
// to be back at the template afterwards whether the grouping was saved, refused or cancelled;
// otherwise the next one would start from leftovers.
class TestAgrupar : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Text of XMLMultiple taken before the first grouping; esperaPlantillaRecargada compares the
    // document with it.
    std::string plantilla;

    std::string enTmp(const QString& nombre) { return gui::texto(tmp.filePath(nombre)); }

    // Lists `rutas` on the right through the window's own buttons.
    void aLaDerecha(const V& rutas) {
        // This environment ends with the helper, and the tests create theirs after calling it, so
        // prompts raised while the lists are filled don't mix with the ones they check.
        EntornoPrueba e;
        e.prompts.siempreGuardarConErrores = true;  // the fixtures lie outside Spain
        // Empties both lists, which still hold the files of the test before.
        FQuelvar->SpeedButton3Click();
        e.prompts.variosArchivos.push_back(rutas);
        QTest::mouseClick(FQuelvar->BitBtn1, Qt::LeftButton);
        for (const auto& ruta : rutas) {
            // one at a time, so the right-hand list keeps the order given
            selecciona(FQuelvar->LBOrigen, {QFileInfo(gui::qtexto(ruta)).fileName()});
            QTest::mouseClick(FQuelvar->SpeedButton1, Qt::LeftButton);
        }
        // Checks full paths, not just the names on show, so a file that lost its folder on the way
        // across is noticed before the test proper begins.
        QCOMPARE(FQuelvar->archivosDestino(), rutas);
    }
    void esperaPlantillaRecargada() { QCOMPARE(gml::textoDocumento(FQuelvar->XMLMultiple), plantilla); }

private slots:
    // The template is read first, before a grouping can change it. The search for
    // FeatureCollection makes sure it holds a real document, since two empty texts would also
    // compare equal later.
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY(tmp.isValid());
        plantilla = gml::textoDocumento(FQuelvar->XMLMultiple);
        QVERIFY(gml::buscaNodo("FeatureCollection", FQuelvar->XMLMultiple));
    }

    void ventanaDeReferencia() {
        QCOMPARE(FRef->objectName(), QString("FRef"));
        QCOMPARE(FRef->windowTitle(), QString("Introduzca Nombre / Referencia"));
        QCOMPARE(hijo<QLabel>(FRef, "Label1")->text(),
                 QString::fromUtf8("Por favor, introduzca un nombre / referencia para la agrupación "));
        hijo<QLineEdit>(FRef, "ERef");
        // OK accepts, Cancel rejects
        for (auto [boton, resultado] : {std::pair{"BBOK", int(QDialog::Accepted)}, {"BBCancel", int(QDialog::Rejected)}}) {
            // −1 is neither Accepted (1) nor Rejected (0), so a result left from the round before
            // cannot pass for the one expected now.
            FRef->setResult(-1);
            // show() returns at once, unlike exec(), which would wait here for the click that the
            // next line makes.
            FRef->show();
            QTest::mouseClick(hijo<QPushButton>(FRef, boton), Qt::LeftButton);
            QCOMPARE(FRef->result(), resultado);
            QVERIFY(!FRef->isVisible());
        }
    }

    // Follows four files through both lists: added in three calls of the dialog, the first one
    // cancelled, then moved right, back and right again, and finally cleared.
    void listas() {
        EntornoPrueba e;
        e.prompts.siempreGuardarConErrores = true;  // the fixtures lie outside Spain
        FQuelvar->SpeedButton3Click();
        auto* origen = FQuelvar->LBOrigen;
        auto* destino = FQuelvar->LBDestino;
        // Cancelling the dialog adds nothing.
        e.prompts.variosArchivos.push_back({});
        QTest::mouseClick(FQuelvar->BitBtn1, Qt::LeftButton);
        QCOMPARE(origen->count(), 0);
        QCOMPARE(e.prompts.registro.at(0).dialogo.filtro, FQuelvar->ODAbrir.filtro);
        // Bare names in alphabetical order; each keeps its folder.
        e.prompts.variosArchivos.push_back({"/uno/b.gml", "/dos/A.gml", "/uno/c.gml"});
        QTest::mouseClick(FQuelvar->BitBtn1, Qt::LeftButton);
        e.prompts.variosArchivos.push_back({"/tres/B2.gml"});
        QTest::mouseClick(FQuelvar->BitBtn1, Qt::LeftButton);
        // Case is ignored in the sorting: b.gml stands before B2.gml because the point comes
        // before the 2. Plain byte order would give A, B2, b, c.
        QCOMPARE(textos(origen), (QStringList{"A.gml", "b.gml", "B2.gml", "c.gml"}));
        // Moving right keeps the left list's order and goes to the end.
        selecciona(origen, {"c.gml"});
        QTest::mouseClick(FQuelvar->SpeedButton1, Qt::LeftButton);
        // Named here as B2, A but moved as A, B2: the order of the rows on the left counts, not
        // the order of selecting. Both go after c.gml, which was there already.
        selecciona(origen, {"B2.gml", "A.gml"});
        QTest::mouseClick(FQuelvar->SpeedButton1, Qt::LeftButton);
        QCOMPARE(textos(destino), (QStringList{"c.gml", "A.gml", "B2.gml"}));
        QCOMPARE(textos(origen), QStringList{"b.gml"});
        QCOMPARE(FQuelvar->archivosDestino(), (V{"/uno/c.gml", "/dos/A.gml", "/tres/B2.gml"}));
        // Moving back falls into alphabetical order, with the folder kept.
        selecciona(destino, {"c.gml", "A.gml"});
        QTest::mouseClick(FQuelvar->SpeedButton2, Qt::LeftButton);
        QCOMPARE(textos(origen), (QStringList{"A.gml", "b.gml", "c.gml"}));
        QCOMPARE(textos(destino), QStringList{"B2.gml"});
        selecciona(origen, {"A.gml"});
        QTest::mouseClick(FQuelvar->SpeedButton1, Qt::LeftButton);
        // A.gml has gone right, left and right again and still belongs to /dos.
        QCOMPARE(FQuelvar->archivosDestino(), (V{"/tres/B2.gml", "/dos/A.gml"}));
        // Clearing empties both.
        QTest::mouseClick(FQuelvar->SpeedButton3, Qt::LeftButton);
        QCOMPARE(origen->count() + destino->count(), 0);
        QVERIFY(e.prompts.inesperados.empty());
    }

    // The whole way of a grouping into one parcel: the question answered with yes, the reference
    // typed in FRef, the save dialog, and then the file read back.
    void unaParcelaDesdeDosCarpetas() {
        // B.gml is taken from the temporary folder and its neighbours from the data folder, so the
        // grouping has to open each file where it really lies.
        QVERIFY(QFile::copy(QString::fromStdString(kDatos + "B.gml"), tmp.filePath("B.gml")));
        aLaDerecha({kDatos + "A.gml", enTmp("B.gml"), kDatos + "C.gml"});
        EntornoPrueba e;
        e.prompts.siempreGuardarConErrores = true;  // the fixtures lie outside Spain
        // true answers yes to the question about one single parcel, which is what leads to FRef;
        // the tests that answer false see no such window.
        e.prompts.respuestas.push_back(true);
        e.prompts.archivos.push_back(enTmp("una.gml"));
        e.alMostrar = responde("X-1");
        QTest::mouseClick(FQuelvar->BitBtn2, Qt::LeftButton);
        // FRef is a window shown, not a prompt, so it is recorded in mostradas and does not appear
        // among the kinds checked next.
        QCOMPARE(e.mostradas, QStringList{"FRef"});
        QCOMPARE(tipos(e.prompts), (std::vector<Tipo>{Tipo::Pregunta, Tipo::Guardar}));
        QCOMPARE(e.prompts.preguntas(), V{kPregunta});
        QCOMPARE(e.prompts.registro.back().dialogo.filtro, std::string("Archivos GML|*.gml"));
        QCOMPARE(e.prompts.registro.back().dialogo.nombre, std::string("X-1.gml"));  // the reference typed
        pugi::xml_document d;
        gml::cargaDocumento(d, enTmp("una.gml"));
        // Three input parcels end up in a single member with one area for the whole.
        QCOMPARE(gml::CuentaOcurrencias("member", d), 1);
        QCOMPARE(gml::textoNodo(gml::buscaNodo("cp:areaValue", d)), std::string("250"));
        QCOMPARE(gml::buscaOcurrencia("gml:Surface", d, 2).attribute("gml:id").value(), "Surface_ES.LOCAL.CP.2B");
        esperaPlantillaRecargada();
        QCOMPARE(FQuelvar->LBDestino->count(), 3);  // the lists keep their contents
        QCOMPARE(FRef->ERef->text(), QString("X-1"));
    }

    // Four answers to FRef that must stop the grouping: the question has been answered, the window
    // shown, and a single message follows in place of the save dialog.
    void referenciaRechazada() {
        aLaDerecha({kDatos + "A.gml", kDatos + "B.gml"});
        // Listed beforehand and compared at the end, to show that none of the cases wrote a file.
        const QStringList antes = QDir(tmp.path()).entryList(QDir::Files);
        struct Caso {
            QString ref;
            bool ok;
            std::string mensaje;
        };
        // X-1 is a reference accepted in the test above, so in the first case it is the cancelling
        // alone that stops the grouping. The last case shows that an accented letter counts as a
        // special character.
        const Caso casos[] = {
            {"X-1", false, "Se ha cancelado la agrupación. No se ha realizado ninguna acción."},
            {"", true, "Error. No ha rellenado ningún nombre/referencia"},
            {"X 1", true, "Error. No puede haber espacios o caracteres especiales en la referencia."},
            {QString::fromUtf8("Parcela-Á"), true,
             "Error. No puede haber espacios o caracteres especiales en la referencia."},
        };
        for (const Caso& c : casos) {
            // A new environment per case, so that the record starts empty and must hold exactly
            // one question and one message.
            EntornoPrueba e;
            e.prompts.siempreGuardarConErrores = true;  // the fixtures lie outside Spain
            e.prompts.respuestas.push_back(true);
            e.alMostrar = responde(c.ref, c.ok);
            QTest::mouseClick(FQuelvar->BitBtn2, Qt::LeftButton);
            QCOMPARE(e.mostradas, QStringList{"FRef"});
            QCOMPARE(tipos(e.prompts), (std::vector<Tipo>{Tipo::Pregunta, Tipo::Mensaje}));
            QCOMPARE(e.prompts.mensajes(), V{c.mensaje});
            QCOMPARE(FRef->ERef->text(), c.ref);  // the edit keeps what was typed
            esperaPlantillaRecargada();
        }
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), antes);
    }

    // Three refusals at different depths: too few files stops before the question, while a
    // repeated reference and a file that can't be read come up after it.
    void mensajesEnOrden() {
        // One name on the right: the first message, nothing asked.
        aLaDerecha({kDatos + "A.gml"});
        {
            // The block ends this environment before aLaDerecha, further down, creates its own.
            EntornoPrueba e;
            e.prompts.siempreGuardarConErrores = true;  // the fixtures lie outside Spain
            QTest::mouseClick(FQuelvar->BitBtn2, Qt::LeftButton);
            QCOMPARE(tipos(e.prompts), std::vector<Tipo>{Tipo::Mensaje});
            QCOMPARE(e.prompts.mensajes(),
                     V{"Error. Debe haber más de un archivo GML en la columna de la derecha para poder agruparlos."});
            QVERIFY(e.mostradas.isEmpty());
        }
        // A collection with a repeated reference: the question, then the refusal; no save.
        aLaDerecha({kDatos + "A.gml", kDatos + "B.gml", kDatos + "A_base.gml"});
        {
            EntornoPrueba e;
            e.prompts.siempreGuardarConErrores = true;  // the fixtures lie outside Spain
            // false means a collection of separate parcels. No common reference is needed then, so
            // FRef must stay unseen, but each parcel's own reference has to be unique; A_base.gml
            // brings A a second time.
            e.prompts.respuestas.push_back(false);
            QTest::mouseClick(FQuelvar->BitBtn2, Qt::LeftButton);
            QCOMPARE(tipos(e.prompts), (std::vector<Tipo>{Tipo::Pregunta, Tipo::Mensaje}));
            QCOMPARE(e.prompts.mensajes(), V{"Error. Referencia catastral A repetida. No puede estar la misma "
                                             "referencia varias veces en el mismo GML."});
            QVERIFY(e.mostradas.isEmpty());
            esperaPlantillaRecargada();
        }
        // A file that is not well-formed: its message, nothing saved.
        aLaDerecha({kDatos + "A.gml", kDatos + "mal_formado.gml"});
        {
            EntornoPrueba e;
            e.prompts.siempreGuardarConErrores = true;  // the fixtures lie outside Spain
            e.prompts.respuestas.push_back(false);
            QTest::mouseClick(FQuelvar->BitBtn2, Qt::LeftButton);
            QCOMPARE(tipos(e.prompts), (std::vector<Tipo>{Tipo::Pregunta, Tipo::Mensaje}));
            // Just the fixed part of the message is looked for; whatever else it says may vary.
            QVERIFY(QString::fromStdString(e.prompts.mensajes().at(0)).contains("no es un XML válido"));
            esperaPlantillaRecargada();
        }
    }

    // Backing out at the last step: the grouping is ready and a name has been proposed, yet no
    // file appears and the template is back in place.
    void guardadoCancelado() {
        aLaDerecha({kDatos + "A.gml", kDatos + "B.gml"});
        const QStringList antes = QDir(tmp.path()).entryList(QDir::Files);
        EntornoPrueba e;
        e.prompts.siempreGuardarConErrores = true;  // the fixtures lie outside Spain
        e.prompts.respuestas.push_back(false);
        // std::nullopt is the save dialog cancelled.
        e.prompts.archivos.push_back(std::nullopt);
        QTest::mouseClick(FQuelvar->BitBtn2, Qt::LeftButton);
        QCOMPARE(tipos(e.prompts), (std::vector<Tipo>{Tipo::Pregunta, Tipo::Guardar}));
        // A collection has no reference typed by the user to name it after, so the proposal is a
        // fixed name.
        QCOMPARE(e.prompts.registro.back().dialogo.nombre, std::string("agrupacion.gml"));  // a collection
        QVERIFY(e.prompts.inesperados.empty());
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), antes);
        esperaPlantillaRecargada();
    }

    void escapeEnLaPreguntaCancela() {
        // Escape on "¿... UNA ÚNICA PARCELA?": no grouping, no name asked, nothing saved.
        aLaDerecha({kDatos + "A.gml", kDatos + "B.gml"});
        const QStringList antes = QDir(tmp.path()).entryList(QDir::Files);
        EntornoPrueba e;
        // std::nullopt is a third answer besides yes and no. If it were taken for no, a collection
        // would be built and the save dialog would appear in the record.
        e.prompts.respuestas.push_back(std::nullopt);
        QTest::mouseClick(FQuelvar->BitBtn2, Qt::LeftButton);
        QCOMPARE(tipos(e.prompts), std::vector<Tipo>{Tipo::Pregunta});
        QCOMPARE(e.prompts.preguntas(), V{kPregunta});
        QVERIFY(e.mostradas.isEmpty());
        QVERIFY(e.prompts.inesperados.empty());
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), antes);
        esperaPlantillaRecargada();
    }

    // Two neighbours of the cadastre's ATOM download that share a side are
    // saved as one surface; two parcels touching at a corner stay two, and the
    // cadastre's refusal reaches the user once, in the report before the file
    // name, where saving anyway stays possible.
    void vecinasUnidasYRecintosEnElInforme() {
        // Common start of both file names; the cadastral reference and the coordinate system
        // complete them.
        const std::string atom = GML_SHARED_DIR "/realdata/interop2/gml/atom_cp4_adjacent_";
        aLaDerecha({atom + "6555501UL7465N_25830.gml", atom + "6555502UL7465N_25830.gml"});
        {
            // siempreGuardarConErrores is left unset here, unlike in the case of the corner
            // further down, and no unexpected prompt may turn up.
            EntornoPrueba e;
            e.prompts.respuestas.push_back(true);
            e.prompts.archivos.push_back(enTmp("vecinas.gml"));
            e.alMostrar = responde("FINCA-1");
            QTest::mouseClick(FQuelvar->BitBtn2, Qt::LeftButton);
            QVERIFY(e.prompts.inesperados.empty());
            pugi::xml_document d;
            gml::cargaDocumento(d, enTmp("vecinas.gml"));
            QCOMPARE(gml::CuentaOcurrencias("gml:surfaceMember", d), 1);
        }
        // Makes the second parcel out of A.gml by editing its text. A covers x 100 to 110 and y
        // 200 to 212; the new ring covers x 110 to 120 and y 212 to 220, so the two share the
        // point 110 212 and no side.
        std::string b = prueba::leeTodo(kDatos + "A.gml");
        const std::string anillo = " 100 200 100 212 110 212 110 200 100 200";
        // If the fixture's ring were written differently, find would give npos and replace would
        // throw, so an unchanged copy of A cannot slip through.
        b.replace(b.find(anillo), anillo.size(), " 110 212 110 220 120 220 120 212 110 212");
        // Turns the reference A into E in the identifiers and in localId, so the two files are
        // different parcels. The quote and the angle brackets keep the search from hitting longer
        // names that merely begin with A.
        for (const char* de : {"CP.A\"", "<localId>A<"}) {
            const std::string a = de, por = std::string(de).replace(std::string(de).find('A'), 1, "E");
            // The search goes on behind the text just put in, so that each occurrence is replaced
            // once.
            for (auto p = b.find(a); p != std::string::npos; p = b.find(a, p + por.size())) b.replace(p, a.size(), por);
        }
        prueba::escribe(tmp.filePath("esquina.gml").toStdString(), b);
        aLaDerecha({kDatos + "A.gml", enTmp("esquina.gml")});
        EntornoPrueba e;
        e.prompts.siempreGuardarConErrores = true;  // "Guardar de todos modos"
        e.prompts.respuestas.push_back(true);
        e.prompts.archivos.push_back(enTmp("esquina_agrupada.gml"));
        e.alMostrar = responde("FINCA-2");
        QTest::mouseClick(FQuelvar->BitBtn2, Qt::LeftButton);
        QCOMPARE(e.prompts.informes.size(), std::size_t(1));
        int veces = 0;
        // starts_with gives a bool, so each matching finding adds one. Exactly one is wanted: zero
        // would hide the refusal, two would repeat it.
        for (const gml::Hallazgo& h : e.prompts.informes.front().hallazgos)
            veces += h.mensaje.starts_with("Existe una parcela con varios recintos");
        QCOMPARE(veces, 1);
        // The same refusal must not come a second time as a message box after the report.
        for (const std::string& m : e.prompts.mensajes()) QVERIFY(m.find("recintos") == std::string::npos);
        pugi::xml_document d;
        gml::cargaDocumento(d, enTmp("esquina_agrupada.gml"));
        // Touching at a point is not enough to join them, so the saved file keeps two surfaces.
        QCOMPARE(gml::CuentaOcurrencias("gml:surfaceMember", d), 2);
        esperaPlantillaRecargada();
    }
};

QTEST_MAIN(TestAgrupar)
#include "tst_agrupar.moc"
