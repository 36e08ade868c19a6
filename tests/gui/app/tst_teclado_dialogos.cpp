// The keyboard in the editors (Tab between fields, Enter presses nothing),
// Enter and Escape in the small dialogs, and the program's message boxes: in
// Spanish, with the icon their text calls for, Escape backing out of a
// question that can be cancelled.
#include <QComboBox>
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
};

QTEST_MAIN(TestTecladoDialogos)
#include "tst_teclado_dialogos.moc"
