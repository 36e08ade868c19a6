// The progress of long work in the windows: nothing for a short while, then a
// modal dialog with "Cancelar" that answers while the work goes on; cancelling
// ends the work, and runAction says nothing about it.
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include <new>

#include "EntornoPrueba.h"
#include "app/Entorno.h"
#include "app/Errores.h"
#include "app/QtPrompts.h"

namespace {

QProgressDialog* dialogoProgreso() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->objectName() == "DProgreso" && d->isVisible())
            return d;
    return nullptr;
}

}  // namespace

class TestProgreso : public QObject {
    Q_OBJECT

private slots:
    void elDialogoApareceTrasMedioSegundoYSePuedeCancelar() {
        gui::QtPrompts p;
        QElapsedTimer reloj;
        reloj.start();
        qint64 aparecio = -1;
        int llamadas = 0;
        bool pulsado = false;
        // Work in small steps, as an import does, until the user cancels.
        while (p.progreso("Importando el dibujo…", std::min(1.0, reloj.elapsed() / 20000.0))) {
            ++llamadas;
            QThread::usleep(200);
            QProgressDialog* d = dialogoProgreso();
            if (!d) {
                QVERIFY2(reloj.elapsed() < 20000, "el diálogo no aparece");
                continue;
            }
            if (aparecio < 0) {
                aparecio = reloj.elapsed();
                QCOMPARE(d->labelText(), QString("Importando el dibujo…"));
                QCOMPARE(d->windowTitle(), QString("Generador de Ficheros GML"));
                QVERIFY(d->isModal());
                auto* cancelar = d->findChild<QPushButton*>();
                QVERIFY(cancelar);
                QCOMPARE(cancelar->text(), QString("Cancelar"));
                // The click comes through the event loop, which progreso turns.
                QMetaObject::invokeMethod(cancelar, "click", Qt::QueuedConnection);
                pulsado = true;
            }
            QVERIFY2(reloj.elapsed() < 20000, "cancelar no detiene el trabajo");
        }
        QVERIFY(pulsado);
        QVERIFY2(aparecio >= gui::QtPrompts::esperaProgreso, qPrintable(QString::number(aparecio)));
        QVERIFY(llamadas > 100);  // cheap enough to call at every step
        // once cancelled it stays so until the work is over
        QVERIFY(!p.progreso("Importando el dibujo…", 0.5));
        p.finProgreso();
        QTRY_VERIFY(!dialogoProgreso());
        // the next work starts afresh: nothing shown at once, not cancelled
        QVERIFY(p.progreso("Comprobando…", -1));
        QVERIFY(!dialogoProgreso());
        p.finProgreso();
    }

    void trabajoCortoSinDialogoYSinMedidaSeMueve() {
        gui::QtPrompts p;
        for (int i = 0; i < 100; ++i) QVERIFY(p.progreso("Agrupando…", i / 100.0));
        QVERIFY(!dialogoProgreso());
        p.finProgreso();
        // a long step without measure: the dialog moves without a value
        QElapsedTimer reloj;
        reloj.start();
        while (!dialogoProgreso() && reloj.elapsed() < 20000) {
            QVERIFY(p.progreso("Agrupando…", -1));
            QThread::usleep(500);
        }
        QProgressDialog* d = dialogoProgreso();
        QVERIFY(d);
        QCOMPARE(d->maximum(), 0);
        p.finProgreso();
        QTRY_VERIFY(!dialogoProgreso());
    }

    void runActionCallaAlCancelarYAvisaSinMemoria() {
        EntornoPrueba entorno;
        bool despues = false;
        gui::runAction([&] {
            if (!gui::prompts().progreso("Importando…", 0.1)) return;
            throw gml::Cancelado();
            despues = true;
        });
        QVERIFY(!despues);
        QCOMPARE(entorno.prompts.finesProgreso, 1);
        QVERIFY(entorno.prompts.registro.empty());

        gui::runAction([] { throw std::bad_alloc(); }, "cargar el dibujo");
        QCOMPARE(entorno.prompts.finesProgreso, 2);
        QCOMPARE(entorno.prompts.registro.size(), std::size_t(1));
        QVERIFY(entorno.prompts.registro.back().tipo == ScriptedPrompts::Tipo::Error);
        QCOMPARE(QString::fromStdString(entorno.prompts.registro.back().texto),
                 QString("No hay memoria suficiente para cargar el dibujo: no se ha guardado nada. Cierre otros "
                         "programas o pruebe con archivos más pequeños."));
    }
};

QTEST_MAIN(TestProgreso)
#include "tst_progreso.moc"
