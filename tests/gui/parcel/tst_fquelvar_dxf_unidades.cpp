// The parcel editor's drawing import with units and curves: a drawing in
// millimetres comes in metres and says so, GDAL's drawings ("inches") and
// metres under a millimetre header come as they are, and a spline edge comes
// as the vertices of its curve.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "EntornoPrueba.h"
#include "Ejecuta.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"

using V = std::vector<std::string>;

// Imports DXF drawings through the editor's button and checks the coordinates and notices that
// come out. The drawings are made once, before the tests, by two Python scripts and ogr2ogr in a
// temporary folder. Each test then queues one path as the answer to the file dialog, clicks the
// button and reads the X and Y lists, which are cleared before every test.
class TestDxfUnidadesParcela : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    std::string ruta(const char* nombre) const { return (tmp.path() + "/" + nombre).toStdString(); }

private slots:
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY(tmp.isValid());
        const std::string datos = std::string(GML_SOURCE_DIR) + "/tests/core/data/import/";
        const std::string carpeta = prueba::comillas(tmp.path().toStdString());
        // Needs python3 at that path and ogr2ogr on the search path. The scripts receive the
        // folder to write to, and the names used by the tests below must match what these commands
        // leave there.
        for (const std::string& orden :
             {"/usr/bin/python3 " + prueba::comillas(datos + "unidades_dxf.py") + " " + carpeta,
              "/usr/bin/python3 " + prueba::comillas(datos + "splines_dxf.py") + " " + carpeta,
              "ogr2ogr -f DXF " + prueba::comillas(ruta("gdal.dxf")) + " " + prueba::comillas(datos + "poligono.geojson")}) {
            const prueba::Resultado r = prueba::ejecutaJuntos(orden);
            // Shows the command with its output. A failure here makes QtTest skip the tests, which
            // would have no drawings to open.
            QVERIFY2(r.codigo == 0, (orden + "\n" + r.salida).c_str());
        }
    }
    void init() { FQuelvar->BBLimpiarTodoClick(); }

    void unidades_data() {
        // An empty notice means that none may be shown. Two rows carry the same millimetre header
        // with different outcomes: real millimetres are converted with a notice, and coordinates
        // already in metres stay as they are.
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("primeraX");
        QTest::newRow("milímetros") << "unidades_4.dxf"
                                    << "El dibujo está en milímetros: se han pasado las coordenadas a metros."
                                    << "447123.4567";
        QTest::newRow("pies") << "unidades_2.dxf" << "El dibujo está en pies: se han pasado las coordenadas a metros."
                              << "447123.4567";
        QTest::newRow("metros bajo milímetros") << "metros_con_4.dxf" << "" << "447123.4567";
        QTest::newRow("GDAL en metros, dice pulgadas") << "gdal.dxf" << "" << "447123.4568";
    }
    void unidades() {
        QFETCH(QString, archivo);
        QFETCH(QString, aviso);
        QFETCH(QString, primeraX);
        EntornoPrueba e;
        e.prompts.archivos = {ruta(archivo.toUtf8().constData())};
        QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
        // The whole list is compared, so an extra notice fails as much as a missing one.
        QCOMPARE(e.prompts.avisos(), aviso.isEmpty() ? V{} : V{aviso.toStdString()});
        // value(0) gives an empty string if nothing was loaded, so a failed import shows as a
        // mismatch instead of an index out of range.
        QCOMPARE(lineasDe(FQuelvar->MX).value(0), primeraX);
        QVERIFY(lineasDe(FQuelvar->MY).value(0).startsWith("40781"));
    }

    void unidadesQueNoDanMetros() {
        EntornoPrueba e;
        e.prompts.archivos = {ruta("local_4.dxf")};
        QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
        QCOMPARE(e.prompts.avisos().size(), std::size_t(1));
        // rfind with position 0 only tests the beginning, leaving the rest of the message free.
        QVERIFY(e.prompts.avisos()[0].rfind("El dibujo dice estar en milímetros ($INSUNITS 4)", 0) == 0);
        // When the units can't be settled nothing is loaded, not even the unconverted numbers.
        QVERIFY(lineasDe(FQuelvar->MX).isEmpty());
    }

    void bordeSplineSigueLaCurva() {
        EntornoPrueba e;
        e.prompts.archivos = {ruta("spline_pesos.dxf")};
        QTest::mouseClick(FQuelvar->SBCargarDXF, Qt::LeftButton);
        QVERIFY(e.prompts.avisos().empty());
        // the four corners and the vertices of the curve between two of them
        QVERIFY(lineasDe(FQuelvar->MX).size() > 20);
        QCOMPARE(lineasDe(FQuelvar->MX).size(), lineasDe(FQuelvar->MY).size());
    }
};

QTEST_MAIN(TestDxfUnidadesParcela)
#include "tst_fquelvar_dxf_unidades.moc"
