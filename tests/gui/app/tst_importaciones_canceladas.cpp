// A long import cancelled from its progress: the drawing in the parcel editor
// and in the building editor, the coordinate file in both, each leaving the
// columns (and the building's list) exactly as they were, with no message.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Archivos.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "coords/ArchivoCoordenadas.h"
#include "dxf/Dibujo.h"
#include "parcel/FQuelvar.h"

namespace {
void pulsa(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// A drawing of about 6 MB, many blocks of reading: a hatch and a polyline of
// 100,000 vertices each.
std::string dibujoLargo() {
    std::string vertices;
    for (int i = 0; i < 100000; ++i)
        vertices += " 10\n" + std::to_string(447000 + i % 1000) + ".25\n 20\n" + std::to_string(4078000 + i / 1000) + ".5\n";
    return "  0\nSECTION\n  2\nENTITIES\n  0\nHATCH\n 91\n1\n 92\n2\n 72\n0\n 73\n1\n 93\n100000\n" + vertices +
           "  0\nLWPOLYLINE\n 90\n100000\n 70\n1\n" + vertices + "  0\nENDSEC\n  0\nEOF\n";
}
}  // namespace

class TestImportacionesCanceladas : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    std::string dxf, txt;

private slots:
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY(tmp.isValid());
        dxf = (tmp.path() + "/largo.dxf").toStdString();
        txt = (tmp.path() + "/largo.txt").toStdString();
        gml::guardaAtomico(dxf, dibujoLargo());
        std::string coordenadas;
        for (int i = 0; i < 100000; ++i) coordenadas += "447000." + std::to_string(i) + " 4078000.5\r\n";
        gml::guardaAtomico(txt, coordenadas);
    }

    void parcelaDibujoYCoordenadas() {
        FQuelvar->BBLimpiarTodoClick();
        escribe(FQuelvar->MX, {"447001", "447002"});
        escribe(FQuelvar->MY, {"4078001", "4078002"});
        FQuelvar->EArchivoDXF->setText("antes.dxf");
        for (QAbstractButton* boton : {static_cast<QAbstractButton*>(FQuelvar->SBCargarDXF),
                                       static_cast<QAbstractButton*>(FQuelvar->BBCargar)}) {
            EntornoPrueba e;
            e.prompts.archivos = {boton == FQuelvar->BBCargar ? txt : dxf};
            e.prompts.cancelarEn = 3;
            pulsa(boton);
            QCOMPARE(e.prompts.progresos, 3);  // the reading stopped when asked
            QVERIFY(e.prompts.finesProgreso >= 1);  // the progress is closed (runAction closes it again)
            QVERIFY(e.prompts.avisos().empty());
            QCOMPARE(lineasDe(FQuelvar->MX), QStringList({"447001", "447002"}));
            QCOMPARE(lineasDe(FQuelvar->MY), QStringList({"4078001", "4078002"}));
            QCOMPARE(FQuelvar->EArchivoDXF->text(), QString("antes.dxf"));
        }
        {  // not cancelled, the whole drawing comes
            EntornoPrueba e;
            e.prompts.archivos = {dxf};
            pulsa(FQuelvar->SBCargarDXF);
            QVERIFY(e.prompts.progresos > 3);
            QCOMPARE(lineasDe(FQuelvar->MX).size(), 100002);
        }
    }

    void edificioDibujoYCoordenadas() {
        FGMLEdif->BBLimpiarTodoClick();
        escribe(FGMLEdif->MX, {"447001", "447002", "447003"});
        escribe(FGMLEdif->MY, {"4078001", "4078002", "4078003"});
        FGMLEdif->EArchivoDXF->setText("Casa");
        const QStringList entradas = textosDe(FGMLEdif->LBElementos);
        for (QAbstractButton* boton : {static_cast<QAbstractButton*>(FGMLEdif->BBCargaDXF),
                                       static_cast<QAbstractButton*>(FGMLEdif->BBCargar)}) {
            EntornoPrueba e;
            e.prompts.archivos = {boton == FGMLEdif->BBCargar ? txt : dxf};
            if (boton == FGMLEdif->BBCargar) e.prompts.elecciones = {1};  // replace the columns' vertices
            e.prompts.cancelarEn = 3;
            pulsa(boton);
            QCOMPARE(e.prompts.progresos, 3);
            QVERIFY(e.prompts.finesProgreso >= 1);  // the progress is closed (runAction closes it again)
            QVERIFY(e.prompts.avisos().empty());
            // Not even the new construction the drawing was going into stays.
            QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(1));
            QCOMPARE(FGMLEdif->elemActual, 0);
            QCOMPARE(textosDe(FGMLEdif->LBElementos), entradas);
            QCOMPARE(lineasDe(FGMLEdif->MX), QStringList({"447001", "447002", "447003"}));
            QCOMPARE(lineasDe(FGMLEdif->MY), QStringList({"4078001", "4078002", "4078003"}));
            QCOMPARE(FGMLEdif->EArchivoDXF->text(), QString("Casa"));
        }
        {  // not cancelled, the polyline goes into a new construction
            EntornoPrueba e;
            e.prompts.archivos = {dxf};
            pulsa(FGMLEdif->BBCargaDXF);
            QCOMPARE(FGMLEdif->Edificaciones.size(), std::size_t(2));
            QCOMPARE(lineasDe(FGMLEdif->MX).size(), 100000);
        }
    }
};

QTEST_MAIN(TestImportacionesCanceladas)
#include "tst_importaciones_canceladas.moc"
