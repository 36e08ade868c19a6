// "Ver en Mapa" of the building editor and the confirmation window: Yes makes,
// writes and opens the page; No and any other choice write nothing.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "preview/FVPrevWeb.h"

namespace {
// Bare names, so the pages are looked for, and removed, in the current directory of the test.
const QString kUna = "ejemplo_catastro_montado.html";
const QString kTodas = "ejemplo_catastro_montado2.html";

// A file that cannot be opened gives an empty text, which fails any later search in it. It is read
// without text mode, so the line ends stay as written.
QString lee(const QString& nombre) {
    QFile f(nombre);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Answers the confirmation window by clicking one of its buttons.
std::function<int(QDialog&)> pulsa(const char* boton) {
    return [boton](QDialog& d) {
        d.setResult(-1);
        hijo<QPushButton>(&d, boton)->click();
        return d.result();
    };
}
}  // namespace

// The tests click the two map buttons of the building editor. Each sets the option of FVPrevWeb
// and shows it, pulsa answers it, and the environment records the page in abiertos. What was
// written is then read back from disk.
class TestMapaWeb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { EntornoPrueba::creaVentanas(); }
    // Runs before each test, so a page found afterwards was written by that test, and changes to
    // the zone, columns or list do not carry over.
    void init() {
        QFile::remove(kUna);
        QFile::remove(kTodas);
        // These two points differ from the stored constructions, so a page shows by its numbers
        // whether it came from the columns or from the list.
        escribe(FGMLEdif->MX, {"447001.5", "447010.6"});
        escribe(FGMLEdif->MY, {"4078000.4", "4078012.5"});
        FGMLEdif->CBHuso->setCurrentText("30");
        FGMLEdif->Edificaciones = {
            {1, "a", "Edificación", "Exterior", {"447000", "447020", "447020"}, {"4078000", "4078000", "4078020"}},
            {2, "b", "Piscina", "Exterior", {"447030", "447040", "447040"}, {"4078000", "4078000", "4078010"}}};
    }
    void cleanupTestCase() {
        QFile::remove(kUna);
        QFile::remove(kTodas);
    }

    void ventana() {
        QCOMPARE(FVPrevWeb->objectName(), QString("FVPrevWeb"));
        QCOMPARE(FVPrevWeb->windowTitle(), QString("Vista Previa"));
        // 396 x 150, wider where the font makes a text longer than that: every text shows whole.
        FVPrevWeb->show();  // lays it out
        QVERIFY(FVPrevWeb->height() >= 150);
        QVERIFY(FVPrevWeb->width() >= 396);
        // The lines and the pair of buttons are centred, every text whole.
        const int centro = FVPrevWeb->width() / 2;
        for (const char* texto : {"Label1", "Label2", "Label3"}) {
            const QLabel* l = hijo<QLabel>(FVPrevWeb, texto);
            QVERIFY2(l->width() >= l->sizeHint().width(), texto);
            const QRect r = l->contentsRect();
            // Where the text starts if it is centred in its label. With a label at x 10 and 376
            // wide and a text of 200, it starts at 10 + 88 = 98 and its middle is 198, half of
            // 396. Two pixels are allowed for the halves lost in integer division.
            const int izquierda = l->x() + (r.width() - l->sizeHint().width()) / 2;
            QVERIFY2(std::abs(izquierda + l->sizeHint().width() / 2 - centro) <= 2, texto);
        }
        const QRect si = hijo<QPushButton>(FVPrevWeb, "BBSi")->geometry(), no = hijo<QPushButton>(FVPrevWeb, "BBNo")->geometry();
        QCOMPARE(si.size(), QSize(75, 25));
        QCOMPARE(no.size(), QSize(75, 25));
        QCOMPARE(si.y(), no.y());
        // It is the pair that is centred, from the left edge of one button to the right edge of
        // the other.
        QVERIFY(std::abs((si.left() + no.right()) / 2 - centro) <= 2);
        FVPrevWeb->hide();
        QCOMPARE(hijo<QLabel>(FVPrevWeb, "Label1")->text(), QString("Se va a abrir en el navegador por defecto"));
        QCOMPARE(hijo<QLabel>(FVPrevWeb, "Label3")->text(),
                 QString::fromUtf8("la geometría seleccionada sobre el mapa de catastro"));
        QCOMPARE(hijo<QLabel>(FVPrevWeb, "Label2")->text(), QString::fromUtf8("¿Desea continuar?"));
        // isHidden is true only for a widget hidden on its own account, so it still tells these
        // apart now that the whole window is hidden.
        for (const char* oculto : {"BActualiza", "BActualTodo"}) QVERIFY(hijo<QPushButton>(FVPrevWeb, oculto)->isHidden());
        QVERIFY(hijo<QPlainTextEdit>(FVPrevWeb, "Memo1")->isHidden());
    }

    void siHaceEscribeYAbreLaPagina() {
        struct Caso { QPushButton* boton; int opcion; QString archivo; QString contiene; };
        // BBVerMapa takes the polygon in the editor's columns, and BBMapaTotal the whole list,
        // where poligono1 belongs to the second construction. Each option has its own file.
        const Caso casos[] = {
            {FGMLEdif->BBVerMapa, 0, kUna, "[[[447001.5, 4078000.4], [447010.6, 4078012.5]]]"},
            {FGMLEdif->BBMapaTotal, 1, kTodas, "var poligono1 = {"},
        };
        for (const Caso& c : casos) {
            EntornoPrueba e;
            e.alMostrar = pulsa("BBSi");
            // A value that neither button gives, so the option found afterwards was set by the
            // click.
            FVPrevWeb->opcion = 7;
            QTest::mouseClick(c.boton, Qt::LeftButton);
            QCOMPARE(e.mostradas, QStringList{"FVPrevWeb"});
            QCOMPARE(FVPrevWeb->opcion, c.opcion);
            QCOMPARE(FVPrevWeb->result(), int(QDialog::Accepted));
            // The page is opened by its absolute path, though the file name itself is relative.
            QCOMPARE(e.abiertos, QStringList{QDir::current().absoluteFilePath(c.archivo)});
            const QString pagina = lee(c.archivo);
            QVERIFY(pagina.contains(c.contiene));
            QVERIFY(pagina.endsWith("</html>\r\n"));
            // The text box gives its lines back with a bare \n, so the \r\n of the file is reduced
            // before comparing.
            QCOMPARE(hijo<QPlainTextEdit>(FVPrevWeb, "Memo1")->toPlainText(), QString(pagina).replace("\r\n", "\n"));
            QVERIFY(e.prompts.registro.empty());
        }
        // No temporary file is left beside the finished page.
        QVERIFY(!QFile::exists(kUna + ".tmp"));
    }

    void laZonaDelEditorYUnaPaginaNuevaCadaVez() {
        EntornoPrueba e;
        e.alMostrar = pulsa("BBSi");
        QTest::mouseClick(FGMLEdif->BBMapaTotal, Qt::LeftButton);
        // The zone chosen in the editor becomes the last digits of the EPSG code: 30 gives 25830
        // and 29 gives 25829.
        QVERIFY(lee(kTodas).contains("proj4.defs('EPSG:25830'"));
        FGMLEdif->CBHuso->setCurrentText("29");
        // With one construction left, the second page must not mention poligono1; it would if the
        // earlier text had been kept or added to.
        FGMLEdif->Edificaciones.pop_back();
        QTest::mouseClick(FGMLEdif->BBMapaTotal, Qt::LeftButton);
        const QString pagina = lee(kTodas);
        QVERIFY(pagina.contains("proj4.defs('EPSG:25829'"));
        QVERIFY(!pagina.contains("poligono1"));
        QCOMPARE(e.abiertos.size(), 2);
    }

    void noYOtrasOpcionesNoEscribenNada() {
        {
            EntornoPrueba e;
            e.alMostrar = pulsa("BBNo");
            QTest::mouseClick(FGMLEdif->BBVerMapa, Qt::LeftButton);
            QTest::mouseClick(FGMLEdif->BBMapaTotal, Qt::LeftButton);
            QCOMPARE(e.mostradas.size(), 2);
            QCOMPARE(FVPrevWeb->result(), int(QDialog::Rejected));
            QVERIFY(e.abiertos.isEmpty());
        }
        // Options other than 0 and 1 have no page. The button is clicked without going through the
        // editor, which would set the option itself.
        for (int opcion : {-1, 2}) {
            EntornoPrueba e;
            FVPrevWeb->opcion = opcion;
            // Set to -1 so that Accepted can come only from the click and not from an earlier
            // test.
            FVPrevWeb->setResult(-1);
            hijo<QPushButton>(FVPrevWeb, "BBSi")->click();
            QCOMPARE(FVPrevWeb->result(), int(QDialog::Accepted));  // the window just closes
            QVERIFY(e.abiertos.isEmpty() && e.prompts.registro.empty());
        }
        QVERIFY(!QFile::exists(kUna) && !QFile::exists(kTodas));
    }

    // The coordinates are read as numbers before a page is made: a text that is not one gives a
    // single error quoting it, and nothing is written or opened. The window has already closed
    // with Yes by then, hence the Accepted result.
    void unTextoQueNoEsNumeroNoHacePagina() {
        EntornoPrueba e;
        e.alMostrar = pulsa("BBSi");
        escribe(FGMLEdif->MX, {"447001.5", "447010.6');alert(1);//"});
        QTest::mouseClick(FGMLEdif->BBVerMapa, Qt::LeftButton);
        QCOMPARE(e.prompts.errores().size(), size_t(1));
        QVERIFY(e.prompts.errores()[0].find("alert(1)") != std::string::npos);
        QCOMPARE(FVPrevWeb->result(), int(QDialog::Accepted));
        QVERIFY(e.abiertos.isEmpty());
        QVERIFY(!QFile::exists(kUna));
    }

    // Two X against three Y: the message is given, but unlike with a wrong text the page is still
    // written and opened, with an empty ring in place of the polygon.
    void distintoNumeroDeLineas() {
        EntornoPrueba e;
        e.alMostrar = pulsa("BBSi");
        escribe(FGMLEdif->MY, {"4078000.4", "4078012.5", "4078020"});
        QTest::mouseClick(FGMLEdif->BBVerMapa, Qt::LeftButton);
        QCOMPARE(e.prompts.mensajes(),
                 std::vector<std::string>{"Error. Debe haber el mismo número de coordenadas en X que en Y."});
        QVERIFY(lee(kUna).contains("[[]] },"));
        QCOMPARE(e.abiertos.size(), 1);
    }
};

QTEST_MAIN(TestMapaWeb)
#include "tst_mapa_web.moc"
