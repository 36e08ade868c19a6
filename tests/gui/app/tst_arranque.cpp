// Start-up: the ten windows in order, missing templates, the launcher, About and help.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/FMenu.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"

// Runs the start-up of the windows and then clicks through the launcher and the parcel editor,
// reading from an EntornoPrueba which dialogs were shown, which files were opened and which
// messages came out. Qt Test runs the slots in the order they are declared, and that order matters
// here. The first test creates the windows from an empty folder and destroys them; the second
// creates them again with the templates and leaves them alive. The tests after it use those same
// global windows and create none.
class TestArranque : public QObject {
    Q_OBJECT
private slots:
    void sinPlantillasSeAvisaYSeSigue() {
        QTemporaryDir vacia;
        EntornoPrueba e;
        EntornoPrueba::creaVentanas(vacia.path());
        QCOMPARE(gui::ordenCreacion().size(), 10);  // start-up went on
        const auto errores = e.prompts.errores();
        // One error for each template, and in this order, since the checks below go by index.
        QCOMPARE(errores.size(), size_t(3));
        QVERIFY(QString::fromStdString(errores[0]).contains("BASE_PARCELAS.XML"));
        QVERIFY(QString::fromStdString(errores[1]).contains("BASE_MULTIPLE.XML"));
        QVERIFY(QString::fromStdString(errores[2]).contains("BASE_EDIFICIOS.XML"));
        // each names where it looked: the working directory, the program's folder, the installed data
        for (const auto& error : errores)
            for (const QString& lugar : {vacia.path(), QCoreApplication::applicationDirPath(),
                                         QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/generador-gml")})
                QVERIFY2(QString::fromStdString(error).contains("\"" + lugar + "\""), error.c_str());
        // The window exists but its XML document has no root element, because there was no
        // template to fill it.
        QVERIFY(FQuelvar->XMLDocument1.document_element().empty());
        // The next test creates the windows again, so this set has to go first.
        gui::destruyeVentanas();
    }

    void diezVentanasEnOrden() {
        EntornoPrueba e;
        EntornoPrueba::creaVentanas();
        QVERIFY2(e.prompts.registro.empty(), "con las plantillas no hay avisos");
        const QStringList orden = {"FMenu", "FQuelvar", "FAcercade", "FVPrev", "FVPrevMulti",
                                   "FRef",  "FGMLEdif", "FVPrevWeb", "FVPrevTotal", "FList"};
        QCOMPARE(gui::ordenCreacion(), orden);
        // Runs parallel to orden: index 5, for example, pairs FRef with "Introduzca Nombre /
        // Referencia".
        const QStringList titulos = {"Generador de archivos GML",
                                     "Generador GML PARCELAS",
                                     "Acerca de",
                                     "Vista Previa",
                                     "Vista Previa",
                                     "Introduzca Nombre / Referencia",
                                     "Generador de GML de Edificio",
                                     "Vista Previa",
                                     "Vista Previa de la Edificación",
                                     "Importar orden List Autocad"};
        for (int i = 0; i < orden.size(); ++i) {
            // Stays null when no top-level window has that object name, and the check after the
            // loop then reports the name that is missing.
            QWidget* w = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == orden[i]) w = top;
            QVERIFY2(w, qPrintable(orden[i]));
            QCOMPARE(w->windowTitle(), titulos[i]);
            QCOMPARE(QString(w->metaObject()->className()), "T" + orden[i]);
            QVERIFY(!w->isVisible());  // only the launcher is shown, by the program's main
        }
    }

    void lanzadorAbreLosEditores() {
        EntornoPrueba e;
        QCOMPARE(hijo<QPushButton>(FMenu, "BBParcela")->text(), QString("GML Parcela"));
        QCOMPARE(hijo<QPushButton>(FMenu, "BBEdif")->text(), QString("GML Edificio"));
        QCOMPARE(hijo<QLabel>(FMenu, "Label9")->text(), QString("Generador de Ficheros GML"));
        QTest::mouseClick(hijo<QPushButton>(FMenu, "BBParcela"), Qt::LeftButton);
        QTest::mouseClick(hijo<QPushButton>(FMenu, "BBEdif"), Qt::LeftButton);
        QCOMPARE(e.mostradas, QStringList({"FQuelvar", "FGMLEdif"}));
    }

    void elEditorGuardaLoEscritoEntreAperturas() {
        EntornoPrueba e;
        // Stands in for running the dialog: it really shows and closes the window, so whatever
        // showing or closing does to the fields happens, and then answers Rejected.
        e.alMostrar = [](QDialog& d) {
            d.show();
            d.close();
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(hijo<QPushButton>(FMenu, "BBParcela"), Qt::LeftButton);
        hijo<QLineEdit>(FQuelvar, "ERefCatas")->setText("REF-1");
        escribe(hijo<QPlainTextEdit>(FQuelvar, "MX"), {"1", "2", "3"});
        // This second opening is the one under test: an editor that reset itself on being shown
        // would lose the reference and the three lines.
        QTest::mouseClick(hijo<QPushButton>(FMenu, "BBParcela"), Qt::LeftButton);
        QCOMPARE(hijo<QLineEdit>(FQuelvar, "ERefCatas")->text(), QString("REF-1"));
        QCOMPARE(lineasDe(FQuelvar->MX), QStringList({"1", "2", "3"}));
    }

    void acercaDeYAyuda() {
        EntornoPrueba e;
        const QString inicio = QDir::currentPath();
        // About has two ways in, the button and a double click on the image, hence the same name
        // twice in mostradas.
        QTest::mouseClick(hijo<QPushButton>(FQuelvar, "BBAcercade"), Qt::LeftButton);
        QTest::mouseDClick(hijo<QLabel>(FQuelvar, "Image1"), Qt::LeftButton);
        QCOMPARE(e.mostradas, QStringList({"FAcercade", "FAcercade"}));
        // help: from the start directory, even after a dialog moved the current one
        QTemporaryDir otra;
        QDir::setCurrent(otra.path());
        QTest::mouseClick(hijo<QPushButton>(FQuelvar, "BBAyuda"), Qt::LeftButton);
        // Put back before the checks: a failed QCOMPARE leaves the function at once, and the
        // process would stay in a temporary folder that is about to be deleted.
        QDir::setCurrent(inicio);
        QCOMPARE(e.abiertos, QStringList({inicio + "/ayuda.pdf"}));
        QVERIFY(QFile::exists(e.abiertos[0]));
        QVERIFY(QFile(e.abiertos[0]).size() > 5000);  // a real document
        QVERIFY(e.prompts.registro.empty());
    }
};

QTEST_MAIN(TestArranque)
#include "tst_arranque.moc"
