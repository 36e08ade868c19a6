// The parcel editor's "Crear GML" and "Cargar GML", driven through the window.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Entorno.h"
#include "app/Textos.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"
#include "xml/Documento.h"

using V = std::vector<std::string>;
using Tipo = ScriptedPrompts::Tipo;

namespace {
// Drives the creation and loading of a parcel GML through the two buttons and checks messages,
// fields, the template in memory and the file on disk. A test fills the form, queues the answers
// to the dialogs in the prompts of an EntornoPrueba, clicks, and then reads what was recorded.
// Creating tidies and checks the input, closes the outline, runs the validator, writes into the
// template and only then asks for a file name, so the tests stop it at different points to see
// what remains. Window and template are shared by all the tests, which is why the form is reset
// before each one.
const std::string kCalArea =
    "Error. Debe rellenar la superficie con el área del polígono representado por las coordenadas. Pulse el botón "
    "\"Cal. Área\" para rellenarlo";
const std::string kVariasGeometrias = "¡Atención! GML con varias geometrias definidas. Sólo se cargará la primera.";
const std::string kVariasSuperficies = "¡Atención! GML con varias superficies definidas. Sólo se cargará la primera.";

// Opened without text mode, so line endings are not translated and two files can be compared byte
// for byte. A file that can't be opened gives empty bytes.
QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

std::string textoDe(const pugi::xml_document& d, const char* elemento) {
    return gml::textoNodo(gml::buscaNodo(elemento, d));
}
// In pugixml an absent attribute reads as an empty string, so a missing one shows up as a failed
// comparison and not as a crash.
std::string atributoDe(const pugi::xml_document& d, const char* elemento, const char* atributo) {
    return gml::buscaNodo(elemento, d).attribute(atributo).value();
}

// Tells whether the action got as far as the save dialog, whatever else was shown before it.
bool pidioGuardar(const ScriptedPrompts& p) {
    for (const auto& r : p.registro)
        if (r.tipo == Tipo::Guardar) return true;
    return false;
}
}  // namespace

class TestFQuelvarGml : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString ruta(const char* nombre) const { return dir.filePath(nombre); }

    // Sets every field that creating a GML reads, so a test does not depend on values left by an
    // earlier case. Texts go in raw, with commas, blanks or letters, because tidying them is the
    // button's work.
    void rellena(const QStringList& x, const QStringList& y, const QString& sup, const QString& ref, bool catastral,
                 const QString& huso) {
        escribe(FQuelvar->MX, x);
        escribe(FQuelvar->MY, y);
        FQuelvar->ESup->setText(sup);
        FQuelvar->ERefCatas->setText(ref);
        (catastral ? FQuelvar->RBRefCatas : FQuelvar->RBRefOtra)->setChecked(true);
        FQuelvar->CBHuso->setCurrentText(huso);
    }
    // The simulated click runs the whole action before returning, so dialog answers must be queued
    // beforehand and the results can be read right after.
    void crear() { QTest::mouseClick(FQuelvar->BBgml, Qt::LeftButton); }
    void cargar() { QTest::mouseClick(FQuelvar->BBCargarXML, Qt::LeftButton); }

private slots:
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY(dir.isValid());
        // The template must have a root element, since creating a GML writes its values into this
        // document.
        QVERIFY(FQuelvar->XMLDocument1.document_element());
    }
    void init() {
        FQuelvar->BBLimpiarTodoClick();
        FQuelvar->RBRefCatas->setChecked(true);
        // Clearing the form is not relied on for this: the expected texts below are written with a
        // decimal point.
        FQuelvar->separador = '.';
    }

    // Each failed check shows its message and ends the action: nothing is closed,
    // written into the template or saved, but the tidying done before stays.
    void comprobacionesEnOrden() {
        // A square of 100 x 100 without its closing vertex, valid by itself, so that only the area
        // or the reference can fail in the rows that use it.
        const QStringList x4{"447000", "447100", "447100", "447000"}, y4{"4078000", "4078000", "4078100", "4078100"};
        struct Caso {
            const char* nombre;
            QStringList x, y;
            QString sup, ref;
            V mensajes;
            QString supDespues;
            int lineasX;
        };
        // The rows follow the order of the checks: commas and blank lines, at least three
        // vertices, equal numbers of X and Y, area filled in, area numeric, reference characters.
        // The row with "abc" and "A B" is wrong twice but reports only the area. When the
        // reference fails, the area has already been tidied: "1234,56789" has become "1234.5679",
        // with a point and four decimals.
        const Caso casos[] = {
            {"dos vertices", {"1", "2"}, {"1", "2"}, "5", "R", {gml::textos::minimoTresCoordenadas}, "5", 2},
            {"dos X y tres Y", {"1", "2"}, {"1", "2", "3"}, "5", "R", {gml::textos::minimoTresCoordenadas}, "5", 2},
            {"tres X y dos Y", {"1", "2", "3"}, {"1", "2"}, "5", "R", {gml::textos::mismoNumeroCoordenadas}, "5", 3},
            {"comas y lineas vacias antes de contar", {"1,5", "", "2"}, {"1", "2", ""}, "5", "R",
             {gml::textos::comasSustituidas, gml::textos::minimoTresCoordenadas}, "5", 2},
            {"superficie en blanco", x4, y4, "   ", "R", {kCalArea}, "   ", 4},
            {"superficie vacia", x4, y4, "", "R", {kCalArea}, "", 4},
            {"superficie con letras", x4, y4, "abc", "R", {gml::textos::superficieNoNumero}, "abc", 4},
            {"superficie antes que referencia", x4, y4, "abc", "A B", {gml::textos::superficieNoNumero}, "abc", 4},
            {"referencia con blanco", x4, y4, "1234,56789", "AB CD", {gml::textos::caracteresReferencia},
             "1234.5679", 4},
            {"referencia con acento", x4, y4, "10", "Peñón", {gml::textos::caracteresReferencia}, "10", 4},
        };
        for (const Caso& c : casos) {
            EntornoPrueba e;
            // The template is taken as text before the click, so the comparison below catches any
            // value written into it by an action that should have stopped.
            const std::string antes = gml::textoDocumento(FQuelvar->XMLDocument1);
            rellena(c.x, c.y, c.sup, c.ref, true, "30");
            crear();
            // The full list is compared in order, so a second message after the first failure
            // would also be caught.
            QVERIFY2(e.prompts.mensajes() == c.mensajes, c.nombre);
            QVERIFY2(e.prompts.errores().empty() && !pidioGuardar(e.prompts), c.nombre);
            QVERIFY2(gml::textoDocumento(FQuelvar->XMLDocument1) == antes, c.nombre);
            QCOMPARE(FQuelvar->ESup->text(), c.supDespues);
            QCOMPARE(lineasDe(FQuelvar->MX).size(), c.lineasX);
            // Holds in every row: the replaced commas are not brought back when a later check
            // fails.
            QVERIFY2(!FQuelvar->MX->toPlainText().contains(','), c.nombre);
        }
    }

    // Four vertices not closed, in both reference kinds and zones 30 and 28.
    void escribeLaParcela() {
        struct Caso {
            bool catastral;
            QString huso;
            std::string ns, epsg;
        };
        // The reference kind decides the namespace and the zone decides the EPSG code: 30 gives
        // 25830, while 28 gives 32628, from another series.
        const Caso casos[] = {{true, "30", "ES.SDGC.CP", "25830"}, {false, "28", "ES.LOCAL.CP", "32628"}};
        for (const Caso& c : casos) {
            EntornoPrueba e;
            // In zone 28 the outline falls outside Spain: the validator says so and the user saves anyway.
            e.prompts.siempreGuardarConErrores = true;
            const QString archivo = ruta(("parcela_" + c.epsg + ".gml").c_str());
            // Commas in one X and in the area, five decimals in the area and an open outline, so a
            // single click goes through all the tidying.
            rellena({"447000", "447100,5", "447100.5", "447000"}, {"4078000", "4078000", "4078100", "4078100"},
                    "10050,00004", "1234567AB1234C", c.catastral, c.huso);
            e.prompts.archivos.push_back(gui::texto(archivo));
            crear();
            // Two messages in this order: the commas first, then the closing of the outline.
            QCOMPARE(e.prompts.mensajes(), (V{gml::textos::comasSustituidas, gml::textos::poligonoCerrado}));
            QVERIFY(e.prompts.errores().empty() && e.prompts.inesperados.empty());
            // The save dialog has to be the last thing recorded, after the messages and the
            // validator.
            QCOMPARE(e.prompts.registro.back().dialogo.filtro, std::string("Archivos GML|*.gml"));
            QCOMPARE(e.prompts.registro.back().dialogo.extension, std::string("gml"));
            // The comma has become a point and the first vertex is repeated at the end. The lists
            // keep the direction in which they were typed; only the file gets the outline turned
            // round.
            QCOMPARE(lineasDe(FQuelvar->MX), (QStringList{"447000", "447100.5", "447100.5", "447000", "447000"}));
            QCOMPARE(lineasDe(FQuelvar->MY), (QStringList{"4078000", "4078000", "4078100", "4078100", "4078000"}));
            // 10050.00004 rounded to four decimals; the file must carry this same text.
            QCOMPARE(FQuelvar->ESup->text(), QString("10050.0000"));

            pugi::xml_document d;
            // The checks from here on read the saved file back from disk, not the template in
            // memory.
            gml::cargaDocumento(d, gui::texto(archivo));
            const std::string id = c.ns + ".1234567AB1234C";
            const std::string srs = "http://www.opengis.net/def/crs/EPSG/0/" + c.epsg;
            QCOMPARE(atributoDe(d, "cp:CadastralParcel", "gml:id"), id);
            QCOMPARE(atributoDe(d, "gml:MultiSurface", "gml:id"), "Multisurface_" + id);
            QCOMPARE(atributoDe(d, "gml:Surface", "gml:id"), "Surface_" + id);
            QCOMPARE(atributoDe(d, "gml:Point", "gml:id"), "ReferencePoint_" + id);
            for (const char* el : {"gml:MultiSurface", "gml:Surface", "gml:Point"})
                QCOMPARE(atributoDe(d, el, "srsName"), srs);
            QCOMPARE(textoDe(d, "cp:areaValue"), std::string("10050.0000"));
            // typed counter-clockwise, written clockwise from the same first vertex
            QCOMPARE(textoDe(d, "gml:posList"),
                     std::string(" 447000 4078000 447000 4078100 447100.5 4078100 447100.5 4078000 447000 4078000"));
            // The centre of the rectangle: (447000 + 447100.5) / 2 = 447050.25 and (4078000 +
            // 4078100) / 2 = 4078050.
            QCOMPARE(textoDe(d, "gml:pos"), std::string("447050.25 4078050"));
            QCOMPARE(textoDe(d, "localId"), std::string("1234567AB1234C"));
            QCOMPARE(textoDe(d, "namespace"), c.ns);

            // Again at once: the outline is already closed, nothing to tell, same file.
            EntornoPrueba e2;
            e2.prompts.siempreGuardarConErrores = true;
            const QString otra = ruta("otra_vez.gml");
            e2.prompts.archivos.push_back(gui::texto(otra));
            crear();
            QVERIFY(e2.prompts.mensajes().empty() && e2.prompts.errores().empty());
            // Equal bytes also show that the outline isn't turned round a second time and that the
            // ids don't gather prefixes when the same template is written again.
            QCOMPARE(contenido(otra), contenido(archivo));
            QCOMPARE(lineasDe(FQuelvar->MX).size(), 5);
        }
    }

    void cancelarElGuardado() {
        EntornoPrueba e;
        const QString archivo = ruta("cancelado.gml");
        rellena({"0", "10", "10"}, {"0", "0", "10"}, "50", "CANCELADA", false, "31");
        e.prompts.siempreGuardarConErrores = true;  // near 0, outside Spain: saved anyway, then cancelled
        // An empty optional in the queue is the user cancelling the file dialog.
        e.prompts.archivos.push_back(std::nullopt);
        crear();
        QCOMPARE(e.prompts.mensajes(), V{gml::textos::poligonoCerrado});
        QVERIFY(!QFile::exists(archivo) && e.prompts.errores().empty());
        // Cancelling does not undo the closing: the three vertices typed are still four lines.
        QCOMPARE(lineasDe(FQuelvar->MX), (QStringList{"0", "10", "10", "0"}));
        // the template keeps what was just written into it
        QCOMPARE(textoDe(FQuelvar->XMLDocument1, "localId"), std::string("CANCELADA"));
        QCOMPARE(atributoDe(FQuelvar->XMLDocument1, "gml:Surface", "srsName"),
                 std::string("http://www.opengis.net/def/crs/EPSG/0/25831"));
    }

    // The validator finds the outline without area before the centroid is
    // computed; answered No, nothing is written. Answered Yes, the centroid fails.
    void tresVerticesAlineadosNoEscribenNada() {
        EntornoPrueba e;
        rellena({"447000", "447010", "447020"}, {"4078000", "4078010", "4078020"}, "1", "ALINEADA", true, "30");
        // The answer to "save with errors?" for the next click only; it is queued again before the
        // second one.
        e.prompts.guardarConErrores = {false};
        crear();
        QCOMPARE(e.prompts.mensajes(), V{gml::textos::poligonoCerrado});
        QVERIFY(e.prompts.errores().empty());
        // One report for the first click, and its first finding must be the ring without area.
        QCOMPARE(e.prompts.informes.size(), size_t(1));
        QCOMPARE(e.prompts.informes[0].hallazgos.at(0).mensaje,
                 std::string("El anillo no tiene área: todos sus vértices están en una misma línea."));
        QVERIFY(!pidioGuardar(e.prompts));
        e.prompts.guardarConErrores = {true};
        crear();
        // With Yes the action goes past the validator and ends in an error box, still before any
        // save dialog.
        QCOMPARE(e.prompts.errores().size(), size_t(1));
        QVERIFY(!pidioGuardar(e.prompts));
        QCOMPARE(lineasDe(FQuelvar->MX).size(), 4);  // closed before the failure, and it stays
    }

    void cargarCancelado() {
        EntornoPrueba e;
        rellena({"1", "2", "3"}, {"4", "5", "6"}, "7", "R", true, "30");
        // The form holds typed data, so loading first asks whether to replace it. Without this Yes
        // the file dialog would not be reached.
        e.prompts.respuestas = {true};  // typed, not saved: replace it?
        e.prompts.archivos.push_back(std::nullopt);
        cargar();
        // The question and then the file dialog, which is why the dialog is read at index 1.
        QCOMPARE(e.prompts.registro.size(), size_t(2));
        QCOMPARE(e.prompts.registro[1].dialogo.filtro, std::string("Archivos GML|*.gml"));
        // Agreeing to replace clears nothing by itself; the fields survive if no file is chosen
        // afterwards.
        QCOMPARE(lineasDe(FQuelvar->MX), (QStringList{"1", "2", "3"}));
        QCOMPARE(FQuelvar->ESup->text(), QString("7"));
    }

    // A file written with an empty reference, as a new reference in zone 28,
    // comes back whole and is written again byte for byte.
    void escribirLeerEscribir() {
        const QString primero = ruta("ida.gml"), segundo = ruta("vuelta.gml");
        {
            EntornoPrueba e;
            // Already closed and clockwise, so creating has nothing to add or turn round and the
            // lists must come back in this same order. The reference is empty on purpose.
            rellena({"458314.18", "458315.13", "458309.91", "458314.18"}, {"3104388.65", "3104388.27", "3104376.08",
                    "3104388.65"}, "12.5", "", false, "28");
            e.prompts.archivos.push_back(gui::texto(primero));
            crear();
            QVERIFY(e.prompts.avisos().empty());
        }
        FQuelvar->BBLimpiarTodoClick();
        // The form is set to the opposite of what the file holds, so the empty reference and the
        // other kind can only come from loading it.
        FQuelvar->RBRefCatas->setChecked(true);
        FQuelvar->ERefCatas->setText("ANTERIOR");
        {
            EntornoPrueba e;
            // The reference just typed counts as unsaved data, so the question about replacing it
            // is answered Yes.
            e.prompts.respuestas = {true};
            e.prompts.archivos.push_back(gui::texto(primero));
            cargar();
            QVERIFY(e.prompts.avisos().empty());
        }
        QCOMPARE(FQuelvar->ERefCatas->text(), QString());
        QVERIFY(FQuelvar->RBRefOtra->isChecked());
        // Comes back as typed: an area with fewer than four decimals is not padded with zeros.
        QCOMPARE(FQuelvar->ESup->text(), QString("12.5"));
        QCOMPARE(FQuelvar->CBHuso->currentText(), QString("28"));
        QCOMPARE(lineasDe(FQuelvar->MX), (QStringList{"458314.18", "458315.13", "458309.91", "458314.18"}));
        QCOMPARE(lineasDe(FQuelvar->MY), (QStringList{"3104388.65", "3104388.27", "3104376.08", "3104388.65"}));
        {
            EntornoPrueba e;
            e.prompts.archivos.push_back(gui::texto(segundo));
            crear();
            QVERIFY(e.prompts.avisos().empty());
        }
        QCOMPARE(contenido(segundo), contenido(primero));
    }

    void cargarVariasParcelasAvisaYTomaLaPrimera() {
        EntornoPrueba e;
        e.prompts.archivos.push_back(std::string(GML_SHARED_DIR) + "/samples/parcel/wfs_cp4_multi29_25830.gml");
        // Clearing leaves the zone at 30, the same as in the file, so it is moved to 28 first;
        // otherwise the check below would pass without the zone being read.
        FQuelvar->CBHuso->setCurrentText("28");
        cargar();
        // Several geometries and several surfaces are told apart, each with its own message and in
        // this order.
        QCOMPARE(e.prompts.mensajes(), (V{kVariasGeometrias, kVariasSuperficies}));
        QCOMPARE(FQuelvar->ERefCatas->text(), QString("2041508TP7124S"));
        QCOMPARE(FQuelvar->CBHuso->currentText(), QString("30"));
        QCOMPARE(FQuelvar->ESup->text(), QString("970"));
        const QStringList x = lineasDe(FQuelvar->MX);
        // Five lines with the same X first and last: the outline is loaded with its closing
        // vertex.
        QCOMPARE(x.size(), 5);
        QCOMPARE(x.first(), QString("271863.9"));
        QCOMPARE(x.last(), QString("271863.9"));
    }

    void cargarUnArchivoRoto() {
        const QString roto = ruta("roto.gml");
        QFile f(roto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The member element is never closed, so the text is not well-formed XML and parsing has
        // to fail.
        f.write("<FeatureCollection><member></FeatureCollection>");
        // Closed before loading so that the buffered text is really on disk.
        f.close();
        EntornoPrueba e;
        rellena({"1", "2", "3"}, {"4", "5", "6"}, "7", "R", true, "29");
        e.prompts.respuestas = {true};
        e.prompts.archivos.push_back(gui::texto(roto));
        cargar();
        QCOMPARE(e.prompts.errores().size(), size_t(1));
        // The error must name the file that failed.
        QVERIFY(e.prompts.errores()[0].find("roto.gml") != std::string::npos);
        // A failed load is not neutral: the coordinate lists have been emptied by then, while the
        // reference and the zone keep what was typed.
        QVERIFY(lineasDe(FQuelvar->MX).isEmpty() && lineasDe(FQuelvar->MY).isEmpty());
        QCOMPARE(FQuelvar->ERefCatas->text(), QString("R"));
        QCOMPARE(FQuelvar->CBHuso->currentText(), QString("29"));
    }
};

QTEST_MAIN(TestFQuelvarGml)
#include "tst_fquelvar_gml.moc"
