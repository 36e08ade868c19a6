// "Imprimir" of the parcel editor: the window on one page, through the print
// dialog (answered by the test, printing to a PDF file).
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Impresion.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"

class TestImprimirParcela : public QObject {
    Q_OBJECT
    QString pdf = QDir::temp().filePath("imprimir_parcela_prueba.pdf");

    static QByteArray leePdf(const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The page's drawing operations: the compressed stream that draws a picture.
    static QString contenidoPagina(const QByteArray& pdf) {
        for (qsizetype p = 0; (p = pdf.indexOf("/FlateDecode", p)) >= 0;) {
            const qsizetype inicio = pdf.indexOf("stream\n", p) + 7;
            const qsizetype fin = pdf.indexOf("endstream", inicio);
            p = fin;
            if (inicio < 7 || fin < 0) break;
            QByteArray z(4, 0);
            qToBigEndian<quint32>(1u << 20, z.data());
            const QString t = QString::fromLatin1(qUncompress(z + pdf.mid(inicio, fin - inicio)));
            if (t.contains(" Do")) return t;
        }
        return {};
    }

private slots:
    void initTestCase() { EntornoPrueba::creaVentanas(); }
    void init() { QFile::remove(pdf); }
    void cleanup() {
        gui::setDialogoImpresion({});
        QFile::remove(pdf);
    }

    void imprimeLaVentanaEnUnaPagina() {
        EntornoPrueba e;
        escribe(FQuelvar->MX, {"447000", "447010"});
        int dialogos = 0;
        gui::setDialogoImpresion([&](QPrinter& p, QWidget* padre) {
            ++dialogos;
            if (padre != FQuelvar) return false;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setResolution(300);
            return true;
        });
        QTest::mouseClick(FQuelvar->BBImprimir, Qt::LeftButton);
        QCOMPARE(dialogos, 1);
        QVERIFY(e.prompts.registro.empty());
        const QByteArray datos = leePdf(pdf);
        QCOMPARE(QString::fromLatin1(datos).count(QRegularExpression("/Type\\s*/Page(?!s)")), 1);
        // The picture keeps its size on screen: at 96 pixels per inch a pixel is
        // 0.75 points, whatever the printer's resolution. Its size on the page is
        // the product of the transformations up to the drawing of the picture.
        const QString contenido = contenidoPagina(datos);
        const qsizetype dibujo = contenido.indexOf(QRegularExpression("/Im\\d+\\s+Do"));
        QVERIFY2(dibujo > 0, "no se ha dibujado ninguna imagen");
        double ancho = 1, alto = 1;
        const QRegularExpression cm("(-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) cm");
        for (auto it = cm.globalMatch(contenido.left(dibujo)); it.hasNext();) {
            const auto m = it.next();
            ancho *= qAbs(m.captured(1).toDouble());
            alto *= qAbs(m.captured(4).toDouble());
        }
        QVERIFY2(qAbs(ancho - FQuelvar->width() * 0.75) < 1, qPrintable(QString::number(ancho)));
        QVERIFY2(qAbs(alto - FQuelvar->height() * 0.75) < 1, qPrintable(QString::number(alto)));
    }

    void cancelarNoImprimeNada() {
        EntornoPrueba e;
        gui::setDialogoImpresion([&](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return false;
        });
        QTest::mouseClick(FQuelvar->BBImprimir, Qt::LeftButton);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(e.prompts.registro.empty());
    }
};

QTEST_MAIN(TestImprimirParcela)
#include "tst_imprimir_parcela.moc"
