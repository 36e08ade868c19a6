// "Exportar…" of both editors (the format by the chosen file's extension) and
// "Convertir a GML 4.0…" of the launcher (files chosen, then a folder).
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/FMenu.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "parcel/FQuelvar.h"

namespace {

// Gives the bytes as stored, with no change of line ends. A file that cannot be opened gives an
// empty array, so the checks on its content fail instead of stopping the run.
QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Every message shown, one a line, for a failure's text.
std::string todos(const ScriptedPrompts& p) {
    // Stays empty when nothing was shown.
    std::string r;
    for (const std::string& a : p.avisos()) r += a + "\n";
    return r;
}

// Shortens the lists below: the id is 0 in all of them, and x and y must pair vertex by vertex.
gml::EdifProp construccion(const char* nombre, const char* tipo, const char* e_i, std::vector<std::string> x,
                           std::vector<std::string> y) {
    return gml::EdifProp{0, nombre, tipo, e_i, gml::Lineas(x), gml::Lineas(y)};
}

}  // namespace

// Tests run on the shared editor and launcher windows, with no clearing between them, so each
// types the fields it depends on. The pattern is the same throughout: queue the chosen paths,
// click, then look at the record of prompts and at the file on disk. Output goes to a temporary
// folder shared by all the tests.
class TestExportar : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() {
        // Set before the windows are created and before any conversion runs, so that whatever
        // reads the variable finds it. The folder is fixed when the test is built.
        qputenv("GML_ESQUEMAS", QByteArray(GML_ESQUEMAS_DIR));
        EntornoPrueba::creaVentanas();
    }

    // Each row gives the file name, how the file must start and a piece it must contain. The
    // outline is the same in all three, so only the extension of the name can choose the format.
    void exportarParcela_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("dentro");
        QTest::newRow("dxf") << "p.dxf" << "  0\nSECTION" << "  8\nPARCELA\n";
        QTest::newRow("kml") << "p.kml" << "<?xml" << "<name>PARC-1</name>";
        QTest::newRow("geojson") << "p.geojson" << "{\"type\":\"FeatureCollection\"" << "\"nombre\":\"PARC-1\"";
    }
    // The outline on screen, typed with decimal commas, in the format of the chosen name.
    void exportarParcela() {
        QFETCH(QString, nombre);
        QFETCH(QString, inicio);
        QFETCH(QString, dentro);
        EntornoPrueba e;
        FQuelvar->ERefCatas->setText("PARC-1");
        FQuelvar->CBHuso->setCurrentText("30");
        escribe(FQuelvar->MX, {"447000,5", "447100,5", "447100,5", "447000,5"});
        escribe(FQuelvar->MY, {"4078000,25", "4078000,25", "4078100,25", "4078100,25"});
        const QString ruta = dir.filePath(nombre);
        // Queued before the click because the dialog is answered while the click is being handled.
        e.prompts.archivos.push_back(ruta.toStdString());
        auto* boton = hijo<QPushButton>(FQuelvar, "BBExportar");
        QCOMPARE(boton->text(), QString("Exportar…"));
        boton->click();
        QVERIFY(e.prompts.inesperados.empty());
        QVERIFY2(e.prompts.avisos().empty(), todos(e.prompts).c_str());
        // Exactly one prompt, so entry 0 is the save dialog and no question or message went with
        // it.
        QCOMPARE(e.prompts.registro.size(), size_t(1));
        const gml::Dialogo& d = e.prompts.registro[0].dialogo;
        QVERIFY(d.filtro.find("*.dxf") != std::string::npos && d.filtro.find("*.kml") != std::string::npos &&
                d.filtro.find("*.geojson") != std::string::npos);
        // The proposal is the reference with .dxf in every row, whatever name is then chosen.
        QCOMPARE(QString::fromStdString(d.nombre), QString("PARC-1.dxf"));
        const QString texto = QString::fromUtf8(contenido(ruta));
        QVERIFY2(texto.startsWith(inicio), qPrintable(texto.left(80)));
        QVERIFY2(texto.contains(dentro), qPrintable(texto.left(400)));
        // In DXF, code 10 comes before an X and 20 before a Y. The typed 447000,5 has to come out
        // as 447000.5, since the format takes a decimal point.
        if (nombre.endsWith(".dxf")) QVERIFY(texto.contains(" 10\n447000.5\n 20\n4078000.25\n"));
        // The comma is replaced in the exported copy only.
        QCOMPARE(lineasDe(FQuelvar->MX).front(), QString("447000,5"));  // the screen stays as it was
    }

    // What cannot be exported is said before a file is asked for; a name of another kind writes nothing.
    void exportarParcelaMal() {
        // Three refusals in a row on the same window. Each step corrects what stopped the one
        // before, so the new fault is the one reported.
        EntornoPrueba e;
        escribe(FQuelvar->MX, {"447000", "447100", "x"});
        escribe(FQuelvar->MY, {"4078000", "4078000", "4078100"});
        hijo<QPushButton>(FQuelvar, "BBExportar")->click();
        QCOMPARE(e.prompts.avisos(), std::vector<std::string>{"Error. La coordenada \"x\" no es un número."});
        QVERIFY(e.prompts.inesperados.empty());  // no save dialog

        e.prompts.limpia();
        FQuelvar->ERefCatas->setText("../otra/REF");
        // The x is replaced by a number, so that the export now gets as far as asking for a file.
        escribe(FQuelvar->MX, {"447000", "447100", "447100"});
        const QString ruta = dir.filePath("p.txt");
        e.prompts.archivos.push_back(ruta.toStdString());
        hijo<QPushButton>(FQuelvar, "BBExportar")->click();
        QCOMPARE(e.prompts.avisos().size(), size_t(1));
        QVERIFY(e.prompts.avisos().front().find(".dxf (dibujo), .kml o .geojson") != std::string::npos);
        QVERIFY(!QFile::exists(ruta));
        // "../otra/REF" holds path separators; used as a proposal it would lead the dialog to
        // another folder.
        QVERIFY(e.prompts.registro[0].dialogo.nombre.empty());  // a reference that is no file name is not proposed

        e.prompts.limpia();
        // The outline is valid and .kml is a known extension, so the zone is the only thing left
        // to refuse. The message quotes it and no file may remain.
        FQuelvar->CBHuso->setCurrentText("27");
        e.prompts.archivos.push_back(dir.filePath("p27.kml").toStdString());
        hijo<QPushButton>(FQuelvar, "BBExportar")->click();
        QCOMPARE(e.prompts.avisos().size(), size_t(1));
        QVERIFY(e.prompts.avisos().front().starts_with("Error. El huso \"27\" no es válido"));
        QVERIFY(!QFile::exists(dir.filePath("p27.kml")));
    }

    // The building: the list with the shown construction as the editor holds it, each ring on its layer.
    void exportarEdificio() {
        EntornoPrueba e;
        FGMLEdif->ERefCatas->setText("9620123VK0192B");
        FGMLEdif->CBHuso->setCurrentText("30");
        // The first construction is stored with 1, 2, 3 while the columns get other coordinates
        // below. The two differ on purpose, to show which of them is exported.
        FGMLEdif->Edificaciones = {
            construccion("Casa", "Edificación", "Exterior", {"1", "2", "3"}, {"1", "2", "3"}),  // stored; the editor has it
            construccion("Patio", "Edificación", "Interior", {"447010.5", "447020.5", "447020.5", "447010.5"},
                         {"4078005.25", "4078005.25", "4078015.25", "4078015.25"}),
            construccion("Piscina", "Piscina", "Exterior", {"447040.125", "447050.125", "447050.125"},
                         {"4078000.125", "4078000.125", "4078005.125"})};
        // Marks "Casa" as the one on screen: its data must come from the fields and columns, and
        // the other two from the list.
        FGMLEdif->elemActual = 0;
        FGMLEdif->EArchivoDXF->setText("Casa");
        FGMLEdif->CBTipo->setCurrentText("Edificación");
        FGMLEdif->CBIE->setCurrentText("Exterior");
        escribe(FGMLEdif->MX, {"447000.50", "447000.50", "447030.50", "447030.50"});
        escribe(FGMLEdif->MY, {"4078000.25", "4078020.25", "4078020.25", "4078000.25"});
        const QString ruta = dir.filePath("edificio.dxf");
        e.prompts.archivos.push_back(ruta.toStdString());
        hijo<QPushButton>(FGMLEdif, "BBExportar")->click();
        QVERIFY(e.prompts.inesperados.empty());
        QVERIFY2(e.prompts.avisos().empty(), todos(e.prompts).c_str());
        const QString texto = QString::fromUtf8(contenido(ruta));
        // Code 8 names the layer of an entity. Each of the three constructions has its own, and
        // the reference text goes on a fourth.
        for (const char* capa : {"EDIFICACION", "PATIO", "PISCINA", "REFERENCIA"})
            QVERIFY2(texto.contains(QString("  8\n") + capa + "\n"), capa);
        // The final zero of 447000.50 is kept, so the typed text reaches the drawing without being
        // turned into a number and written again.
        QVERIFY(texto.contains(" 10\n447000.50\n 20\n4078000.25\n"));  // from the editor, not the stored list
        // An X of 1 could only come from the outdated stored ring.
        QVERIFY(!texto.contains(" 10\n1\n"));
        QVERIFY(texto.contains("  1\n9620123VK0192B\n"));
    }

    // "Convertir a GML 4.0…": files, then a folder; one message with what each file became.
    void convertir() {
        EntornoPrueba e;
        auto* boton = FMenu->findChild<QPushButton*>("BBConvertir");
        QVERIFY(boton);
        QCOMPARE(boton->text(), QString("Convertir a GML 4.0…"));
        // Cancelling the files asks nothing more.
        e.prompts.variosArchivos.push_back({});
        boton->click();
        QVERIFY(e.prompts.avisos().empty());
        // The only entry is the files dialog; the folder was not asked for.
        QCOMPARE(e.prompts.registro.size(), size_t(1));

        e.prompts.limpia();
        QDir(dir.path()).mkdir("convertidos");
        const QString carpeta = dir.filePath("convertidos");
        // The files and the folder come from separate queues: the list goes in variosArchivos and
        // the folder, a single path, in archivos.
        e.prompts.variosArchivos.push_back({GML_SHARED_DIR "/samples/parcel/userv3_multi4_25830.gml",
                                            GML_SHARED_DIR "/samples/parcel/userv3_single_canarias_32628.gml"});
        e.prompts.archivos.push_back(carpeta.toStdString());
        boton->click();
        QVERIFY(e.prompts.inesperados.empty());
        // Entry 0 is the choice of files and entry 1 the folder, so the order of the two dialogs
        // is checked too.
        QCOMPARE(e.prompts.registro[1].tipo, ScriptedPrompts::Tipo::Carpeta);
        QCOMPARE(e.prompts.mensajes().size(), size_t(1));
        const std::string m = e.prompts.mensajes().front();
        QVERIFY2(m.starts_with("Conversión de 2 archivos a GML 4.0:"), m.c_str());
        QVERIFY2(m.find("userv3_multi4_25830.gml: escrito en") != std::string::npos, m.c_str());
        QVERIFY(QFile::exists(carpeta + "/userv3_multi4_25830.gml"));
        QVERIFY(QFile::exists(carpeta + "/userv3_single_canarias_32628.gml"));
        // The four parcels stay together in one converted file, which declares their count.
        QVERIFY(contenido(carpeta + "/userv3_multi4_25830.gml").contains("numberMatched=\"4\""));

        // Again into the same folder: it asks before replacing, and No writes nothing.
        e.prompts.limpia();
        // With one result removed, a single file is in conflict and the question names just that
        // one. The removed file also shows whether anything is written after answering No.
        QFile::remove(carpeta + "/userv3_single_canarias_32628.gml");
        e.prompts.variosArchivos.push_back({GML_SHARED_DIR "/samples/parcel/userv3_multi4_25830.gml",
                                            GML_SHARED_DIR "/samples/parcel/userv3_single_canarias_32628.gml"});
        e.prompts.archivos.push_back(carpeta.toStdString());
        e.prompts.respuestas.push_back(false);
        boton->click();
        QVERIFY(e.prompts.inesperados.empty());
        QCOMPARE(e.prompts.preguntas(),
                 std::vector<std::string>{"Ya existe el archivo userv3_multi4_25830.gml, que se sustituirá por el "
                                          "convertido. ¿Desea continuar?"});
        QVERIFY(e.prompts.mensajes().empty());
        // This file had no conflict and still was not written: No stops the whole conversion, not
        // only the file asked about.
        QVERIFY(!QFile::exists(carpeta + "/userv3_single_canarias_32628.gml"));
    }
};

// Supplies main() with the QApplication that the windows need and runs the private slots in the
// order declared.
QTEST_MAIN(TestExportar)
#include "tst_exportar.moc"
