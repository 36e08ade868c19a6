// The report from the windows: "Imprimir informe…" through QPrinter to a PDF
// file holds the same words on the same pages as the batch tool's PDF of the
// same file; "Informe PDF…" and "Guardar listado…" of the editors write what
// the editor shows; the signer's lines are remembered.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "EntornoPrueba.h"
#include "InformePrueba.h"
#include "app/Entorno.h"
#include "app/Impresion.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "informe/Pdf.h"
#include "informe/PintorInforme.h"
#include "parcel/FQuelvar.h"

namespace {

// Answers the window "Datos del informe" with these lines, and remembers what it showed.
struct Firma {
    QString tecnico, encargo, municipio;
    // Filled before the edits are overwritten, so it keeps what the window itself proposed.
    QStringList vistos;  // the lines the window came with
    int veces = 0;
    bool acepta = true;
    // Passed with std::ref, so the count and the lines seen land in the test's own object and can
    // be read after the click. A dialog other than FDatosInforme is rejected without being
    // counted.
    int operator()(QDialog& d) {
        if (d.objectName() != "FDatosInforme") return QDialog::Rejected;
        ++veces;
        auto* t = hijo<QLineEdit>(&d, "ETecnico");
        auto* c = hijo<QLineEdit>(&d, "EEncargo");
        auto* m = hijo<QLineEdit>(&d, "EMunicipio");
        vistos = {t->text(), c->text(), m->text()};
        t->setText(tecnico);
        c->setText(encargo);
        m->setText(municipio);
        return acepta ? QDialog::Accepted : QDialog::Rejected;
    }
};

// Gives each page's words in sorted order. std::set_symmetric_difference needs sorted ranges, and
// sorting also takes out differences in the order in which the two PDFs hold the same words.
std::vector<std::vector<std::string>> palabrasOrdenadas(const std::filesystem::path& pdf) {
    auto r = prueba::palabrasPorPagina(prueba::paginasPdf(pdf));
    for (auto& p : r) std::sort(p.begin(), p.end());
    return r;
}

}  // namespace

// The tests share the global windows built once in initTestCase, so what one leaves in a field or
// list is still there for the next. Files go to one temporary folder under distinct names and
// vanish with the test object.
class TestInforme : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta;
    QString ruta(const QString& nombre) const { return carpeta.filePath(nombre); }
    std::filesystem::path camino(const QString& nombre) const { return gui::texto(ruta(nombre)); }

private slots:
    // A QSKIP here skips the whole class, because the checks read PDF text back through pdftotext.
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        if (!prueba::hayPrograma("pdftotext")) QSKIP("falta pdftotext (poppler-utils)");
    }
    // Runs after each test, also one that stopped at a failed check. The function set as print
    // dialog captures locals of its test by reference, so it must not outlive that test.
    void cleanup() { gui::setDialogoImpresion({}); }

    // Prints one parcel from the window, writes the same file with the command-line tool, and
    // compares the two PDFs page by page as bags of words.
    void imprimirInformeDaLasMismasPaginasQueLaHerramienta() {
        EntornoPrueba e;
        Firma firma{"Ana Pérez Ruiz", "Deslinde 12/2026", "Lorca"};
        e.alMostrar = std::ref(firma);
        const prueba::Anillo a = prueba::anilloIrregular(24, 447000, 4100000, 60);
        prueba::escribe(camino("veinticuatro.gml"), prueba::gmlParcelas({{"1234567VK1234S", a, {}}}));
        FQuelvar->LBDestino->clear();
        // The list given as parent takes the item in and owns it. Its text is the bare file name,
        // so the full path goes along in Qt::UserRole.
        auto* item = new QListWidgetItem("veinticuatro.gml", FQuelvar->LBDestino);
        item->setData(Qt::UserRole, ruta("veinticuatro.gml"));
        int dialogos = 0;
        // Stands in for the printer dialog: true means accepted. Switching the QPrinter to
        // PdfFormat sends the ordinary printing path into a file. A call with a parent other than
        // FQuelvar is refused.
        gui::setDialogoImpresion([&](QPrinter& p, QWidget* padre) {
            ++dialogos;
            if (padre != FQuelvar) return false;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(ruta("impreso.pdf"));
            return true;
        });
        QTest::mouseClick(hijo<QPushButton>(FQuelvar, "BBImprimirInformeMulti"), Qt::LeftButton);
        QCOMPARE(dialogos, 1);
        QCOMPARE(firma.veces, 1);
        QVERIFY2(e.prompts.registro.empty(), e.prompts.registro.empty() ? "" : e.prompts.registro[0].texto.c_str());

        // The signer's lines must match those in Firma letter for letter, since they are words on
        // the page and would show up as differences. The quotes keep each one a single argument
        // for the shell.
        const prueba::Resultado r = prueba::ejecuta(
            prueba::comillas(GML_RUNTIME_DIR "/generador-gml-cli") + " informe " +
            prueba::comillas(camino("veinticuatro.gml").string()) + " -o " + prueba::comillas(camino("lotes.pdf").string()) +
            " --tecnico 'Ana Pérez Ruiz' --encargo 'Deslinde 12/2026' --municipio Lorca");
        QCOMPARE(r.codigo, 0);
        const auto impreso = palabrasOrdenadas(camino("impreso.pdf"));
        const auto lotes = palabrasOrdenadas(camino("lotes.pdf"));
        QCOMPARE(impreso.size(), lotes.size());
        for (std::size_t i = 0; i < lotes.size(); ++i) {
            std::vector<std::string> solo;
            // Counts repeats too: a word found three times on one page and twice on the other
            // leaves one copy in solo. An empty solo means the same words, each the same number of
            // times.
            std::set_symmetric_difference(impreso[i].begin(), impreso[i].end(), lotes[i].begin(), lotes[i].end(),
                                          std::back_inserter(solo));
            std::string dif;
            for (const auto& w : solo) dif += " [" + w + "]";
            QVERIFY2(solo.empty(), qPrintable(QString("página %1:").arg(i + 1) + QString::fromStdString(dif)));
        }
        // Both hold every vertex row.
        QCOMPARE(prueba::filasPdf(prueba::paginasPdf(camino("impreso.pdf"))), prueba::filasEsperadas(a));
    }

    void laImpresoraYElPdfMidenIgualElTexto() {
        // Long lines are cut and wrapped by these measures: printed and PDF
        // pages break them alike only if both measure alike.
        const auto qt = gui::mideQt();
        const auto pdf = gml::informe::midePdf();
        for (const char* t : {"Informe de coordenadas y superficies", "071267dc99ff078e04062d6d652dce661327dd8e6c7ef458",
                              "Técnico: Ana Pérez Ruiz, ingeniera técnica en topografía", "123° 45′ 06″ 4100034,90"})
            for (double tamano : {5.5, 8.5, 13.0})
                for (bool negrita : {false, true}) {
                    const double a = qt->ancho(t, tamano, negrita), b = pdf->ancho(t, tamano, negrita);
                    // b > 0 comes first and keeps the division from running on zero. For a b of
                    // 100 mm, a must lie between 99 and 101.
                    QVERIFY2(b > 0 && std::abs(a - b) / b < 0.01,
                             qPrintable(QString("%1 %2 %3: %4 / %5 mm").arg(t).arg(tamano).arg(negrita).arg(a).arg(b)));
                }
    }

    void informePdfDelEditorDeParcelasYLineasRecordadas() {
        EntornoPrueba e;
        Firma firma{"Luis Gómez", "", "Murcia"};
        e.alMostrar = std::ref(firma);
        FQuelvar->ERefCatas->setText("30030A00100001");
        FQuelvar->CBHuso->setCurrentText("30");
        // Comma and point both serve as decimal mark: 447000,25 stays as typed, and 447040.5 comes
        // out as 447040,5 in the rows below.
        escribe(FQuelvar->MX, {"447000,25", "447040.5", "447040.5", "447000,25"});
        escribe(FQuelvar->MY, {"4100000", "4100000", "4100030", "4100030"});
        e.prompts.archivos.push_back(gui::texto(ruta("editor.pdf")));
        QTest::mouseClick(hijo<QPushButton>(FQuelvar, "BBInformePDF"), Qt::LeftButton);
        QVERIFY(QFile::exists(ruta("editor.pdf")));
        QCOMPARE(e.prompts.registro.size(), std::size_t(1));  // the save dialog only
        QCOMPARE(e.prompts.registro[0].dialogo.extension, std::string("pdf"));
        QCOMPARE(e.prompts.registro[0].dialogo.nombre, std::string("30030A00100001.pdf"));
        const auto paginas = prueba::paginasPdf(camino("editor.pdf"));
        const auto filas = prueba::filasPdf(paginas);
        QCOMPARE(filas.size(), std::size_t(4));
        QCOMPARE(filas[0].x, std::string("447000,25"));
        QCOMPARE(filas[1].x, std::string("447040,5"));
        // Side from the first vertex to the second: 447040.5 − 447000.25 = 40.25.
        QCOMPARE(filas[0].distancia, std::string("40,25"));
        QVERIFY(paginas[0].find("1207,50") != std::string::npos);  // 40.25 × 30
        QVERIFY(paginas[0].find("Luis Gómez") != std::string::npos);
        QVERIFY(paginas[0].find("sin guardar todavía") != std::string::npos);

        // The next report starts with the lines typed last time; backing out writes nothing.
        firma.acepta = false;
        // No file name is queued this time: a rejected FDatosInforme has to end the report before
        // the save dialog, so the record stays at one entry.
        QTest::mouseClick(hijo<QPushButton>(FQuelvar, "BBInformePDF"), Qt::LeftButton);
        QCOMPARE(firma.vistos, (QStringList{"Luis Gómez", "", "Murcia"}));
        QCOMPARE(e.prompts.registro.size(), std::size_t(1));
    }

    // The report names a saved GML and its SHA-256 as long as the outline in that file equals the
    // one in the edits. The label's text tells the window which file that is; no save is run here.
    void nombraElGmlGuardadoSoloSiTieneElContornoDeLaVentana() {
        EntornoPrueba e;
        Firma firma;
        e.alMostrar = std::ref(firma);
        const prueba::Anillo a = {{447000, 4100000}, {447040.5, 4100000}, {447040.5, 4100030}, {447000, 4100030}};
        prueba::escribe(camino("guardado.gml"), prueba::gmlParcelas({{"30030A00100001", a, {}}}));
        FQuelvar->LEstado->setText("Guardado: " + ruta("guardado.gml"));
        escribe(FQuelvar->MX, {"447000", "447040.5", "447040.5", "447000"});
        escribe(FQuelvar->MY, {"4100000", "4100000", "4100030", "4100030"});
        e.prompts.archivos.push_back(gui::texto(ruta("mismo.pdf")));
        QTest::mouseClick(hijo<QPushButton>(FQuelvar, "BBInformePDF"), Qt::LeftButton);
        const auto mismo = prueba::paginasPdf(camino("mismo.pdf"));
        QVERIFY(mismo[0].find("guardado.gml") != std::string::npos);
        // sha256sum prints the 64 hex digits first and then the file name, so the cut leaves the
        // digest alone.
        const std::string suma =
            prueba::ejecuta("sha256sum " + prueba::comillas(camino("guardado.gml").string())).salida.substr(0, 64);
        QVERIFY(mismo[0].find(suma) != std::string::npos);
        // The outline changed since: that file no longer goes with it.
        escribe(FQuelvar->MX, {"447000", "447050", "447040.5", "447000"});
        e.prompts.archivos.push_back(gui::texto(ruta("otro.pdf")));
        QTest::mouseClick(hijo<QPushButton>(FQuelvar, "BBInformePDF"), Qt::LeftButton);
        const auto otro = prueba::paginasPdf(camino("otro.pdf"));
        QVERIFY(otro[0].find("guardado.gml") == std::string::npos);
        QVERIFY(otro[0].find("sin guardar todavía") != std::string::npos);
    }

    // Both commands look for something to report before they ask anything, so the signer's window
    // stays unopened and the record holds one error per click, in click order.
    void sinContornoOListaVaciaLoDiceSinPreguntarNada() {
        EntornoPrueba e;
        Firma firma;
        e.alMostrar = std::ref(firma);
        FQuelvar->MX->clear();
        FQuelvar->MY->clear();
        QTest::mouseClick(hijo<QPushButton>(FQuelvar, "BBImprimirInforme"), Qt::LeftButton);
        FQuelvar->LBDestino->clear();
        QTest::mouseClick(hijo<QPushButton>(FQuelvar, "BBGuardarListadoMulti"), Qt::LeftButton);
        QCOMPARE(firma.veces, 0);
        QCOMPARE(e.prompts.registro.size(), std::size_t(2));
        QCOMPARE(e.prompts.registro[0].texto, std::string("Error. Debe haber al menos tres coordenadas X e Y."));
        QCOMPARE(e.prompts.registro[1].texto, std::string("Error. No hay archivos en la lista de la derecha."));
    }

    void listadoDelEditorDeEdificiosConLaConstruccionEnPantalla() {
        EntornoPrueba e;
        gml::Edificaciones lista(2);
        lista[0] = {1, "Casa", "Edificación", "Exterior", gml::Lineas{"0"}, gml::Lineas{"0"}};  // stored before editing
        lista[1] = {2, "Piscina", "Piscina", "Exterior", gml::Lineas{"200", "210", "210", "200"},
                    gml::Lineas{"0", "0", "5", "5"}};
        FGMLEdif->Edificaciones = lista;
        // Marks the first construction as the one being edited. Its stored outline is a lone 0;0,
        // so rows with real corners for Casa can come only from the edits on screen.
        FGMLEdif->elemActual = 0;
        FGMLEdif->EArchivoDXF->setText("Casa");
        FGMLEdif->CBTipo->setCurrentText("Edificación");
        FGMLEdif->CBIE->setCurrentText("Exterior");
        escribe(FGMLEdif->MX, {"0", "20", "20", "0"});
        escribe(FGMLEdif->MY, {"0", "0", "10", "10"});
        e.prompts.archivos.push_back(gui::texto(ruta("edificio.csv")));
        QTest::mouseClick(hijo<QPushButton>(FGMLEdif, "BBGuardarListado"), Qt::LeftButton);
        QCOMPARE(e.prompts.registro.size(), std::size_t(1));
        QCOMPARE(e.prompts.registro[0].dialogo.extension, std::string("csv"));
        const std::string csv = prueba::leeTodo(camino("edificio.csv"));
        QCOMPARE(csv.substr(0, 3), std::string("\xEF\xBB\xBF"));
        // One heading line plus four vertices for each of the two constructions makes 9 line ends.
        QCOMPARE(std::count(csv.begin(), csv.end(), '\n'), 1 + 4 + 4);
        // A row carries the side that leaves its vertex. Casa 2 runs from 20;0 to 20;10, 10 m due
        // north, hence 0°. Piscina 1 runs from 200;0 to 210;0, 10 m due east, hence 90°: bearings
        // go clockwise from north.
        QVERIFY(csv.find(";Casa;2;20;0;10,00;0° 00′ 00″\r\n") != std::string::npos);
        QVERIFY(csv.find(";Piscina;1;200;0;10,00;90° 00′ 00″\r\n") != std::string::npos);
    }
};

QTEST_MAIN(TestInforme)
#include "tst_informe.moc"
