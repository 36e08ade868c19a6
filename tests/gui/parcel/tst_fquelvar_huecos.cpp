// The holes of the parcel editor: the ring box above the columns, the
// moments the columns reach the list of rings, and every action that reads
// them (Crear GML, Cargar GML, Cal. Área, Vista Prev., Guardar, the hatch,
// both Limpiar), driven through the window.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "DibujosDxf.h"
#include "EntornoPrueba.h"
#include "app/Textos.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"
#include "parcel/LectorParcela.h"
#include "preview/FVPrev.h"
#include "xml/Documento.h"

using V = std::vector<std::string>;

namespace {

const QStringList kX{"447000", "447100", "447100", "447000", "447000"};
const QStringList kY{"4078000", "4078000", "4078100", "4078100", "4078000"};
const QStringList kHx{"447040", "447060", "447060", "447040", "447040"};
const QStringList kHy{"4078040", "4078040", "4078060", "4078060", "4078040"};
const QString kReal = QString::fromUtf8(GML_SHARED_DIR) + "/realdata/interop2/";

QStringList anillos() {
    QStringList r;
    for (int i = 0; i < FQuelvar->CBAnillo->count(); ++i) r << FQuelvar->CBAnillo->itemText(i);
    return r;
}

void sale(QWidget* w) {
    QFocusEvent fuera(QEvent::FocusOut);
    QCoreApplication::sendEvent(w, &fuera);
}

}  // namespace

class TestFQuelvarHuecos : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::string ruta(const char* nombre) const { return dir.filePath(nombre).toStdString(); }

    // The exterior, then a new hole typed in.
    void parcelaConHueco() {
        escribe(FQuelvar->MX, kX);
        escribe(FQuelvar->MY, kY);
        FQuelvar->SBNuevoHueco->click();
        escribe(FQuelvar->MX, kHx);
        escribe(FQuelvar->MY, kHy);
    }

private slots:
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY(dir.isValid());
        const std::string fallo = escribeDibujosDxf(dir.path().toStdString());
        QVERIFY2(fallo.empty(), fallo.c_str());
    }
    void init() { FQuelvar->BBLimpiarTodoClick(); }

    void controles() {
        QCOMPARE(anillos(), QStringList{"Contorno exterior"});
        QCOMPARE(hijo<QToolButton>(FQuelvar, "SBNuevoHueco")->text(), QString("Nuevo hueco"));
        QCOMPARE(hijo<QToolButton>(FQuelvar, "SBQuitarHueco")->text(), QString("Quitar hueco"));
        QVERIFY(!FQuelvar->SBQuitarHueco->isEnabled());
        QVERIFY(hijo<QComboBox>(FQuelvar, "CBAnillo"));
    }

    // A new hole is shown empty; changing ring stores the columns and shows
    // the other ring; leaving a column stores it too.
    void cambiarDeAnillo() {
        EntornoPrueba e;
        parcelaConHueco();
        QCOMPARE(anillos(), (QStringList{"Contorno exterior", "Hueco 1"}));
        QCOMPARE(FQuelvar->CBAnillo->currentIndex(), 1);
        QVERIFY(FQuelvar->SBQuitarHueco->isEnabled());
        FQuelvar->CBAnillo->setCurrentIndex(0);
        QCOMPARE(lineasDe(FQuelvar->MX), kX);
        QVERIFY(!FQuelvar->SBQuitarHueco->isEnabled());
        FQuelvar->CBAnillo->setCurrentIndex(1);
        QCOMPARE(lineasDe(FQuelvar->MY), kHy);

        escribe(FQuelvar->MX, kHx.mid(0, 3));
        sale(FQuelvar->MX);
        QCOMPARE(FQuelvar->Anillos.at(1).MX.size(), std::size_t(3));
        const gml::FormParcela f = FQuelvar->leeForm();
        QCOMPARE(f.MX.size(), std::size_t(5));
        QCOMPARE(f.huecos.size(), std::size_t(1));
        QVERIFY(e.prompts.registro.empty());
    }

    // "Crear GML" writes the hole as a gml:interior, counter-clockwise; the
    // hole's closing vertex is told under its name. "Cargar GML" brings the
    // holes back, shown on the exterior.
    void crearYCargar() {
        EntornoPrueba e;
        parcelaConHueco();
        escribe(FQuelvar->MX, kHx.mid(0, 4));  // open: closed on writing
        escribe(FQuelvar->MY, kHy.mid(0, 4));
        FQuelvar->ERefCatas->setText("HUECO-1");
        FQuelvar->RBRefOtra->setChecked(true);
        FQuelvar->ESup->setText("9600");
        e.prompts.archivos = {ruta("h.gml")};
        FQuelvar->BBgml->click();
        QCOMPARE(e.prompts.avisos(), V{"Hueco 1: " + std::string(gml::textos::poligonoCerrado)});
        QCOMPARE(lineasDe(FQuelvar->MX), kHx);  // the ring shown, closed
        pugi::xml_document d;
        gml::cargaDocumento(d, ruta("h.gml"));
        const auto ps = gml::leeParcelas(d);
        QCOMPARE(ps.size(), std::size_t(1));
        QCOMPARE(ps[0].huecos.size(), std::size_t(1));
        QCOMPARE(ps[0].huecos[0].MX, (gml::Lineas{"447040", "447060", "447060", "447040", "447040"}));

        FQuelvar->BBLimpiarTodoClick();
        QCOMPARE(anillos(), QStringList{"Contorno exterior"});
        EntornoPrueba c;
        c.prompts.archivos = {(kReal + "gml/atom_cp4_hole3_40146A00505002_25830.gml").toStdString()};
        FQuelvar->BBCargarXML->click();
        QVERIFY(c.prompts.avisos().empty());
        QCOMPARE(anillos(), (QStringList{"Contorno exterior", "Hueco 1", "Hueco 2", "Hueco 3"}));
        QCOMPARE(FQuelvar->CBAnillo->currentIndex(), 0);
        QCOMPARE(FQuelvar->ESup->text(), QString("4590"));
        FQuelvar->CBAnillo->setCurrentIndex(2);
        QCOMPARE(lineasDe(FQuelvar->MX).size(), 7);
        // a file without holes leaves none, and shows its exterior
        EntornoPrueba s;
        FQuelvar->CBAnillo->setCurrentIndex(1);
        s.prompts.archivos = {ruta("h.gml")};
        FQuelvar->BBCargarXML->click();
        QCOMPARE(anillos(), (QStringList{"Contorno exterior", "Hueco 1"}));
        QCOMPARE(FQuelvar->CBAnillo->currentIndex(), 0);  // shown from the exterior, whatever ring was shown
        QVERIFY(s.prompts.preguntas().empty());
        s.prompts.archivos = {QString::fromUtf8(GML_SHARED_DIR).toStdString() +
                              "/samples/parcel/wfs_cp4_single_8429105VK1882N_25830.gml"};
        FQuelvar->BBCargarXML->click();
        QCOMPARE(anillos(), QStringList{"Contorno exterior"});
        QCOMPARE(FQuelvar->CBAnillo->currentIndex(), 0);
        QCOMPARE(lineasDe(FQuelvar->MX).size(), 24);
    }

    // "Cal. Área": the exterior less the hole, whichever ring is shown.
    void calcularArea() {
        EntornoPrueba e;
        parcelaConHueco();
        FQuelvar->BBCalcular->click();
        QCOMPARE(FQuelvar->ESup->text(), QString("9600"));
        QVERIFY(e.prompts.registro.empty());
        escribe(FQuelvar->MX, kHx.mid(0, 2));
        escribe(FQuelvar->MY, kHy.mid(0, 2));
        FQuelvar->BBCalcular->click();
        QCOMPARE(e.prompts.avisos(), V{"Hueco 1: " + std::string(gml::textos::minimoTresCoordenadas)});
    }

    // "Vista Prev." draws the exterior and the hole: two strokes.
    void vistaPrevia() {
        EntornoPrueba e;
        e.alMostrar = [](QDialog&) { return int(QDialog::Rejected); };
        parcelaConHueco();
        FQuelvar->BBVista->click();
        QCOMPARE(e.mostradas, QStringList{"FVPrev"});
        int trazos = 0;
        for (const auto& op : FVPrev->dibujo().ops) trazos += op.tipo == gml::OpDibujo::Tipo::Mueve;
        QCOMPARE(trazos, 2);
        QCOMPARE(FVPrev->SGAux->rowCount(), 5);  // the exterior's vertices
        // "Puntos": each ring's vertices from 1, its closing one without a number
        FVPrev->CBPuntos->setChecked(true);
        QStringList numeros;
        for (const auto& op : FVPrev->dibujo().ops)
            if (op.tipo == gml::OpDibujo::Tipo::Texto) numeros << QString::fromStdString(op.texto);
        QCOMPARE(numeros, (QStringList{"1", "2", "3", "4", "1", "2", "3", "4"}));
        FVPrev->CBPuntos->setChecked(false);
        // the 20 m hole in the middle of the 100 m square: 70 pixels wide around the centre
        QCOMPARE(QColor(FVPrev->imagen().pixel(160, 195)), QColor(Qt::black));
        QCOMPARE(QColor(FVPrev->imagen().pixel(195, 195)), QColor(Qt::white));
    }

    // "Guardar" and the coordinate import work on the ring shown; "Quitar
    // hueco" asks before a hole with coordinates goes; "Limpiar" clears
    // every ring.
    void guardarQuitarYLimpiar() {
        EntornoPrueba e;
        parcelaConHueco();
        e.prompts.archivos = {ruta("hueco.txt")};
        FQuelvar->BBGuardar->click();
        QFile f(dir.filePath("hueco.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readLine().trimmed(), QByteArray("447040 4078040"));
        FQuelvar->SBNuevoHueco->click();
        e.prompts.archivos = {ruta("hueco.txt")};
        FQuelvar->BBCargar->click();
        QCOMPARE(lineasDe(FQuelvar->MX), kHx);
        QCOMPARE(anillos().size(), 3);

        e.prompts.respuestas = {false};
        FQuelvar->CBAnillo->setCurrentIndex(1);
        FQuelvar->SBQuitarHueco->click();
        QCOMPARE(e.prompts.preguntas(),
                 V{"Se va a quitar el Hueco 1 con sus coordenadas; los huecos que le siguen cambian de número. "
                   "¿Desea continuar?"});
        QCOMPARE(anillos().size(), 3);
        e.prompts.respuestas = {true};
        FQuelvar->SBQuitarHueco->click();
        QCOMPARE(anillos(), (QStringList{"Contorno exterior", "Hueco 1"}));
        QCOMPARE(FQuelvar->CBAnillo->currentIndex(), 0);
        QCOMPARE(lineasDe(FQuelvar->MX), kX);
        FQuelvar->SBNuevoHueco->click();
        FQuelvar->SBQuitarHueco->click();  // an empty hole goes without a question
        QCOMPARE(e.prompts.preguntas().size(), std::size_t(2));
        QCOMPARE(FQuelvar->CBAnillo->currentIndex(), 1);

        FQuelvar->ERefCatas->setText("R");
        FQuelvar->BBLimpiar->click();
        QCOMPARE(anillos(), QStringList{"Contorno exterior"});
        QVERIFY(lineasDe(FQuelvar->MX).isEmpty());
        QCOMPARE(FQuelvar->ERefCatas->text(), QString("R"));
        QVERIFY(FQuelvar->leeForm().huecos.empty());
    }

    // The hatch of GDAL's drawing of a parcel with 3 holes: the outer path
    // into the ring shown, the 3 islands as new holes, with one message.
    void sombreadoConHuecos() {
        EntornoPrueba e;
        e.prompts.archivos = {(kReal + "dxf/gdal_hatch_3holes_40146A00505002.dxf").toStdString()};
        FQuelvar->SBCargarDXF->click();
        QCOMPARE(e.prompts.avisos(), V{"El sombreado tiene 3 huecos: se han cargado como Hueco 1 a Hueco 3."});
        QCOMPARE(anillos(), (QStringList{"Contorno exterior", "Hueco 1", "Hueco 2", "Hueco 3"}));
        QCOMPARE(FQuelvar->CBAnillo->currentIndex(), 0);
        QVERIFY(lineasDe(FQuelvar->MX).size() > 10);
        FQuelvar->BBCalcular->click();
        QCOMPARE(FQuelvar->ESup->text(), QString("4590.4367"));
    }
};

QTEST_MAIN(TestFQuelvarHuecos)
#include "tst_fquelvar_huecos.moc"
