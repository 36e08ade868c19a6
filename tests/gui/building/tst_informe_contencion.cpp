// "Imprimir" of the building editor: which constructions lie inside which.
#include <QPushButton>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"

using V = std::vector<std::string>;

// Each test puts constructions straight into the shared window's list, clicks the button and reads
// what was shown. A report arrives as a message and unreadable text as an error.
class TestInformeContencion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { EntornoPrueba::creaVentanas(); }

    void informaDeLasInterioresDesdeLaLista() {
        EntornoPrueba e;
        // With the comma as separator, "2,5" is read as 2.5; the point is put back at the end.
        FGMLEdif->separador = ',';
        // The triangle (2.5, 2), (4, 2), (4, 4.5) lies within the square from 0 to 10. The third
        // has no vertices and gets no line.
        FGMLEdif->Edificaciones = {
            {1, "a", "Edificación", "Exterior", {"0", "10", "10", "0"}, {"0", "0", "10", "10"}},
            {2, "b", "Edificación", "Interior", {"2,5", "4", "4"}, {"2", "2", "4,5"}},
            {3, "c", "Edificación", "Interior", {}, {}}};
        // the memos play no part
        escribe(FGMLEdif->MX, {"100"});
        escribe(FGMLEdif->MY, {"100"});
        QTest::mouseClick(FGMLEdif->BBImprimir, Qt::LeftButton);
        QCOMPARE(e.prompts.avisos(), V{"La edificación 2 está dentro de la edificación 1"});
        FGMLEdif->separador = '.';
    }

    void unTextoQueNoEsNumeroSeMuestraComoError() {
        EntornoPrueba e;
        FGMLEdif->Edificaciones = {
            {1, "a", "Edificación", "Exterior", {"0", "10", "10", "0"}, {"0", "0", "10", "10"}},
            {2, "b", "Edificación", "Interior", {"2", "4", "4"}, {"2", "2", "x4"}}};
        QTest::mouseClick(FGMLEdif->BBImprimir, Qt::LeftButton);
        // One bad coordinate gives one error that quotes it, and no report.
        QCOMPARE(e.prompts.errores().size(), size_t(1));
        QVERIFY(e.prompts.errores()[0].find("'x4'") != std::string::npos);
        QVERIFY(e.prompts.mensajes().empty());
    }
};

QTEST_MAIN(TestInformeContencion)
#include "tst_informe_contencion.moc"
