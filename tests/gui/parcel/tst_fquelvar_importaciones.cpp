// The parcel editor's coordinate imports: "Guardar"/"Cargar" of the coordinate
// text file and the drawing's hatch.
#include <QApplication>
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
#include "coords/Dxf.h"
#include "parcel/FQuelvar.h"

using V = std::vector<std::string>;
using T = ScriptedPrompts::Tipo;

class TestImportacionesParcela : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    std::string ruta(const QString& nombre) const { return (tmp.path() + "/" + nombre).toStdString(); }

private slots:
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY(tmp.isValid());
        const std::string fallo = escribeDibujosDxf(tmp.path().toStdString());
        QVERIFY2(fallo.empty(), fallo.c_str());
    }
    void init() { FQuelvar->BBLimpiarTodoClick(); }

    void guardarYCargar() {
        {  // cancelling the save dialog changes nothing
            EntornoPrueba e;
            escribe(FQuelvar->MX, {"12,5", "2"});
            escribe(FQuelvar->MY, {"3"});
            e.prompts.archivos = {std::nullopt};
            QTest::mouseClick(FQuelvar->BBGuardar, Qt::LeftButton);
            QCOMPARE(lineasDe(FQuelvar->MX), QStringList({"12,5", "2"}));
            QVERIFY(e.prompts.avisos().empty());
            QCOMPARE(e.prompts.registro.at(0).dialogo.filtro, std::string("Archivos de Texto|*.txt"));
            QCOMPARE(e.prompts.registro.at(0).dialogo.extension, std::string("txt"));
        }
        {  // unequal columns: commas replaced on screen, the message, no file
            EntornoPrueba e;
            e.prompts.archivos = {ruta("c.txt")};
            QTest::mouseClick(FQuelvar->BBGuardar, Qt::LeftButton);
            QCOMPARE(lineasDe(FQuelvar->MX), QStringList({"12.5", "2"}));
            QCOMPARE(e.prompts.mensajes(),
                     (V{gml::textos::comasSustituidas, "Error. Debe haber el mismo número de coordenadas en X que en Y."}));
            QVERIFY(!QFile::exists(tmp.path() + "/c.txt"));
        }
        {  // saved, then loaded back after what the columns hold
            EntornoPrueba e;
            escribe(FQuelvar->MY, {"3", "4.5"});
            e.prompts.archivos = {ruta("c.txt"), ruta("c.txt")};
            QTest::mouseClick(FQuelvar->BBGuardar, Qt::LeftButton);
            QCOMPARE(gml::leeArchivo(ruta("c.txt")), std::string("12.5 3\r\n2 4.5\r\n"));
            QTest::mouseClick(FQuelvar->BBCargar, Qt::LeftButton);
            QCOMPARE(lineasDe(FQuelvar->MX), QStringList({"12.5", "2", "12.5", "2"}));
            QCOMPARE(lineasDe(FQuelvar->MY), QStringList({"3", "4.5", "3", "4.5"}));
            QVERIFY(e.prompts.avisos().empty());
        }
        {  // cancelling the open dialog changes nothing; a missing file is an error box
            EntornoPrueba e;
            e.prompts.archivos = {std::nullopt, ruta("no_existe.txt")};
            QTest::mouseClick(FQuelvar->BBCargar, Qt::LeftButton);
            QTest::mouseClick(FQuelvar->BBCargar, Qt::LeftButton);
            QCOMPARE(lineasDe(FQuelvar->MX).size(), 4);
            QCOMPARE(e.prompts.errores().size(), size_t(1));
            QCOMPARE(e.prompts.registro.at(0).dialogo.filtro, std::string("Archivos de Texto|*.txt"));
        }
    }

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
        escribe(FQuelvar->MX, {"1"});
        escribe(FQuelvar->MY, {"2"});
        e.prompts.archivos = {ruta(archivo)};
        QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
        QStringList x{"1", "447123.4568", "447223.1", "447223.15", "447123.4"};
        QStringList y{"2", "4078123.1234", "4078123.2", "4078223.9876", "4078223.5"};
        if (cierre) {
            x << x[1];
            y << y[1];
        }
        QCOMPARE(lineasDe(FQuelvar->MX), x);
        QCOMPARE(lineasDe(FQuelvar->MY), y);
        QCOMPARE(FQuelvar->EArchivoDXF->text(), QString::fromStdString(ruta(archivo)));
        QVERIFY(e.prompts.avisos().empty());
        QCOMPARE(e.prompts.registro.at(0).dialogo.filtro, std::string("Archivos DXF|*.dxf"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void dxfCancelarYErrores() {
        {  // cancelled: nothing changes
            EntornoPrueba e;
            FQuelvar->EArchivoDXF->setText("previo.dxf");
            e.prompts.archivos = {std::nullopt};
            QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
            QCOMPARE(FQuelvar->EArchivoDXF->text(), QString("previo.dxf"));
            QVERIFY(e.prompts.avisos().empty());
        }
        {  // cannot be opened: the path is shown, the message, nothing added
            EntornoPrueba e;
            e.prompts.archivos = {ruta("no_existe.dxf"), tmp.path().toStdString()};
            QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
            QCOMPARE(FQuelvar->EArchivoDXF->text(), QString::fromStdString(ruta("no_existe.dxf")));
            QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);  // a folder
            QCOMPARE(e.prompts.mensajes(), (V{gml::errorAbrirDxf, gml::errorAbrirDxf}));
            QVERIFY(lineasDe(FQuelvar->MX).isEmpty());
        }
        {  // a value that is not a number: an error box, what came before stays, the cursor restored
            EntornoPrueba e;
            QFile f(tmp.path() + "/malo.dxf");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("HATCH\r\n 10\r\n447000.5\r\n 20\r\n4078000.5\r\n 10\r\n447000.5678x\r\nENDSEC\r\n");
            f.close();
            e.prompts.archivos = {ruta("malo.dxf")};
            QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
            QCOMPARE(e.prompts.errores().size(), size_t(1));
            QVERIFY(e.prompts.errores()[0].find("447000.5678x") != std::string::npos);
            QCOMPARE(lineasDe(FQuelvar->MX), QStringList({"447000.5"}));
            QCOMPARE(lineasDe(FQuelvar->MY), QStringList({"4078000.5"}));
            QVERIFY(!QApplication::overrideCursor());
        }
    }
};

QTEST_MAIN(TestImportacionesParcela)
#include "tst_fquelvar_importaciones.moc"
