// The keyboard in the editors (Tab between fields, Enter presses nothing),
// Enter and Escape in the small dialogs, and the program's message boxes: in
// Spanish, with the icon their text calls for, Escape backing out of a
// question that can be cancelled.
#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Entorno.h"
#include "app/QtPrompts.h"
#include "app/Traducciones.h"
#include "app/Ventanas.h"
#include "app/FMenu.h"
#include "building/FGMLEdif.h"
#include "building/FList.h"
#include "parcel/FQuelvar.h"
#include "parcel/FRef.h"

namespace {

// Shows a window as the user sees it, with the keyboard focus in it.
void muestra(QWidget* w) {
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void enfoca(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    // (the text field of a combo box gives its focus to the combo box)
    QTRY_VERIFY(QApplication::focusWidget() == w || QApplication::focusWidget() == w->parentWidget());
}

// Keys typed wherever the focus is, as a user types them.
void teclea(const QString& texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
void pulsa(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), tecla, mod);
}

// Runs `accion` on the next modal window that shows up (a message box).
void alAparecer(std::function<void(QWidget*)> accion) {
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, accion] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            t->stop();
            t->deleteLater();
            accion(w);
        }
    });
    t->start();
}

// Runs `accion` on the next modal window of kind T that shows up.
template <typename T>
void alAparecerUn(std::function<void(T*)> accion) {
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, accion] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            accion(w);
        }
    });
    t->start();
}

}  // namespace

class TestTecladoDialogos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY2(gui::instalaTraducciones(), "falta qtbase_es (paquete qt6-translations-l10n)");
    }

    void tabPasaDeColumnaEnLosDosEditores() {
        for (QDialog* editor : {static_cast<QDialog*>(FQuelvar), static_cast<QDialog*>(FGMLEdif)}) {
            EntornoPrueba e;
            auto* MX = hijo<QPlainTextEdit>(editor, "MX");
            auto* MY = hijo<QPlainTextEdit>(editor, "MY");
            MX->clear();
            MY->clear();
            muestra(editor);
            enfoca(MX);
            teclea("447000.5");
            pulsa(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), MY);
            teclea("4078000.5");
            pulsa(Qt::Key_Return);  // a new line in a column
            teclea("4078010");
            pulsa(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), MX);
            QCOMPARE(lineasDe(MX), QStringList{"447000.5"});
            QCOMPARE(lineasDe(MY), (QStringList{"4078000.5", "4078010"}));
            // every memo of the editor hands Tab on
            for (QPlainTextEdit* m : editor->findChildren<QPlainTextEdit*>())
                QVERIFY2(m->tabChangesFocus(), qPrintable(m->objectName()));
            editor->hide();
            QVERIFY(e.prompts.registro.empty());
        }
    }

    void enterNoPulsaNingunBoton() {
        for (QDialog* editor : {static_cast<QDialog*>(FQuelvar), static_cast<QDialog*>(FGMLEdif)}) {
            EntornoPrueba e;
            hijo<QLineEdit>(editor, "ERefCatas")->setText("12345678901234");
            escribe(hijo<QPlainTextEdit>(editor, "MX"), {"1", "2", "2"});
            escribe(hijo<QPlainTextEdit>(editor, "MY"), {"1", "1", "2"});
            muestra(editor);
            for (QPushButton* b : editor->findChildren<QPushButton*>())
                QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));
            for (QLineEdit* campo : editor->findChildren<QLineEdit*>()) {
                if (!campo->isVisible() || !campo->isEnabled()) continue;
                enfoca(campo);
                pulsa(Qt::Key_Return);
                pulsa(Qt::Key_Enter);
            }
            // Enter on a focused button does not press it either
            enfoca(hijo<QPushButton>(editor, "BBgml"));
            pulsa(Qt::Key_Return);
            QVERIFY(editor->isVisible());
            QVERIFY2(e.prompts.registro.empty(), "Enter no escribe ningún archivo ni muestra nada");
            QCOMPARE(lineasDe(hijo<QPlainTextEdit>(editor, "MX")), (QStringList{"1", "2", "2"}));
            editor->hide();
        }
    }

    void enterAceptaYEscapeCancelaEnLosDialogos() {
        struct Caso { QDialog* dialogo; QWidget* foco; Qt::Key tecla; int resultado; };
        const Caso casos[] = {
            {FRef, FRef->ERef, Qt::Key_Return, QDialog::Accepted},
            {FRef, FRef->ERef, Qt::Key_Escape, QDialog::Rejected},
            {FList, FList->BBOk, Qt::Key_Return, QDialog::Accepted},
            {FList, FList->Memo1, Qt::Key_Escape, QDialog::Rejected},
        };
        for (const Caso& c : casos) {
            c.dialogo->setResult(-1);
            c.dialogo->open();
            QVERIFY(QTest::qWaitForWindowActive(c.dialogo));
            enfoca(c.foco);
            pulsa(c.tecla);
            QTRY_VERIFY(!c.dialogo->isVisible());
            QCOMPARE(c.dialogo->result(), c.resultado);
        }
        // In the LIST paste area Enter makes a new line and the window stays.
        FList->Memo1->clear();
        FList->open();
        QVERIFY(QTest::qWaitForWindowActive(FList));
        enfoca(FList->Memo1);
        teclea("a");
        pulsa(Qt::Key_Return);
        teclea("b");
        QVERIFY(FList->isVisible());
        QCOMPARE(FList->Memo1->toPlainText(), QString("a\nb"));
        FList->reject();
        QVERIFY(FList->Memo1->font().fixedPitch() || QFontInfo(FList->Memo1->font()).fixedPitch());
    }

    void cajasEnEspanolConSuIcono() {
        gui::QtPrompts qt;
        struct Caso { std::string texto; QMessageBox::Icon icono; };
        const Caso casos[] = {
            {"Error. Debe haber al menos tres coordenadas X e Y.", QMessageBox::Critical},
            {"¡Atención! Hay coordenadas repetidas.", QMessageBox::Warning},
            {"Se ha cerrado el polígono añadiendo la primera coordenada.", QMessageBox::Information},
        };
        for (const Caso& c : casos) {
            QMessageBox::Icon visto = QMessageBox::NoIcon;
            QString boton;
            alAparecer([&](QWidget* w) {
                auto* caja = qobject_cast<QMessageBox*>(w);
                QVERIFY(caja);
                visto = caja->icon();
                boton = caja->button(QMessageBox::Ok)->text().remove('&');
                QTest::keyClick(caja, Qt::Key_Return);
            });
            qt.message(c.texto);
            QCOMPARE(visto, c.icono);
            QCOMPARE(boton, QString("Aceptar"));
        }
    }

    void preguntaConEscape() {
        gui::QtPrompts qt;
        // Escape, or a click on Yes / on No.
        struct Caso { QMessageBox::StandardButton boton; std::optional<bool> respuesta; };
        for (const Caso& c : {Caso{QMessageBox::NoButton, std::nullopt}, Caso{QMessageBox::Yes, true},
                              Caso{QMessageBox::No, false}}) {
            QStringList botones;
            alAparecer([&](QWidget* w) {
                auto* caja = qobject_cast<QMessageBox*>(w);
                QVERIFY(caja);
                for (QAbstractButton* b : caja->buttons())
                    if (b->isVisible()) botones << b->text().remove('&');
                if (c.boton == QMessageBox::NoButton)
                    QTest::keyClick(caja, Qt::Key_Escape);
                else
                    caja->button(c.boton)->click();
            });
            QCOMPARE(qt.confirmOrCancel("¿Los GML que va a agrupar forman UNA ÚNICA PARCELA?"), c.respuesta);
            botones.sort();
            QCOMPARE(botones, (QStringList{"No", "Sí"}));
        }
        // A plain question: Escape is No.
        alAparecer([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(qt.confirm("¿Desea continuar?"), false);
    }

    // A question with buttons of its own: the one pressed, the default with
    // Enter, none with Escape.
    void preguntaConBotonesPropios() {
        gui::QtPrompts qt;
        const std::vector<std::string> botones{"Añadir", "Reemplazar", "Cancelar"};
        struct Caso { int pulsar; Qt::Key tecla; std::optional<int> respuesta; };
        for (const Caso& c : {Caso{1, Qt::Key_unknown, 1}, Caso{-1, Qt::Key_Return, 0}, Caso{-1, Qt::Key_Escape, std::nullopt}}) {
            QStringList vistos;
            alAparecerUn<QMessageBox>([&](QMessageBox* caja) {
                for (QAbstractButton* b : caja->buttons())
                    if (b->isVisible()) vistos << b->text();
                if (c.pulsar >= 0) {
                    for (QAbstractButton* b : caja->buttons())
                        if (b->text() == QString::fromStdString(botones[static_cast<std::size_t>(c.pulsar)])) b->click();
                }
                else QTest::keyClick(caja, c.tecla);
            });
            QCOMPARE(qt.elige("¿Añadir?", botones, 0), c.respuesta);
            vistos.sort();
            QCOMPARE(vistos, (QStringList{"Añadir", "Cancelar", "Reemplazar"}));
        }
    }

    // Saving onto a file that is there asks (Qt's question, in Spanish): No
    // goes back to the dialog and changes nothing; Yes chooses it.
    void guardarEncimaDeUnArchivoPregunta() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("8429105VK1882N.gml");
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("previo");
        f.close();
        gui::QtPrompts qt;
        gml::Dialogo d{"Archivos GML|*.gml", "gml", "", "8429105VK1882N.gml", gui::texto(dir.path())};
        for (bool reemplazar : {false, true}) {
            QString pregunta;
            bool volvioAlDialogo = false;
            alAparecerUn<QFileDialog>([&](QFileDialog* dialogo) {
                alAparecerUn<QMessageBox>([&](QMessageBox* caja) {
                    pregunta = caja->text();
                    if (!reemplazar) alAparecerUn<QFileDialog>([&](QFileDialog* otra) {
                        volvioAlDialogo = true;
                        otra->reject();
                    });
                    caja->button(reemplazar ? QMessageBox::Yes : QMessageBox::No)->click();
                });
                static_cast<QDialog*>(dialogo)->accept();  // as its "Guardar" button does
            });
            const auto elegido = qt.chooseSaveFile(d);
            QVERIFY2(pregunta.contains("ya existe"), qPrintable(pregunta));
            QCOMPARE(elegido.has_value(), reemplazar);
            QCOMPARE(volvioAlDialogo, !reemplazar);
            if (reemplazar) QCOMPARE(QString::fromStdString(*elegido), ruta);
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("previo"));
    }

    // The kind of a folder in the file dialogs' "Tipo" column, in Spanish.
    void tipoDeCarpetaEnEspanol() {
        QAbstractFileIconProvider proveedor;
        QCOMPARE(proveedor.type(QFileInfo(QDir::tempPath())), QString("Carpeta"));
    }

    // The launcher starts with the focus shown on its first button; Enter
    // presses the button that has the focus. "Validar GML…" says what it opens.
    void lanzadorConElTeclado() {
        EntornoPrueba e;
        FMenu->show();
        FMenu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FMenu));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FMenu->BBParcela));
        QVERIFY(FMenu->testAttribute(Qt::WA_KeyboardFocusChange));  // the focus is drawn
        QTest::keyClick(FMenu, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FMenu->BBEdif));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(e.mostradas, (QStringList{"FQuelvar", "FGMLEdif"}));
        e.prompts.variosArchivos = {{}};
        hijo<QPushButton>(FMenu, "BBValidarGML")->click();
        QCOMPARE(e.prompts.registro.at(0).dialogo.titulo,
                 std::string("Validar GML: elija los archivos GML que desea comprobar"));
        FMenu->hide();
    }
};

QTEST_MAIN(TestTecladoDialogos)
#include "tst_teclado_dialogos.moc"
