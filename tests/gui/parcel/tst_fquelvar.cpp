// The parcel editor: controls, the reference reminder, clearing and "Cal. Área".
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Textos.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"

using V = std::vector<std::string>;

// Checks the parcel editor through its shared global window: texts, hints and dialog filters
// first, then the reminder on leaving the reference field, the two clear buttons and the area
// button. The windows are built once, and every test starts by clearing the form, because they all
// write into the same widgets. Inside a test an EntornoPrueba stands in for the user's dialogs,
// and its prompts record what was shown, so each check compares both that record and the fields
// left behind.
class TestFQuelvar : public QObject {
    Q_OBJECT
    void limpia() {
        FQuelvar->BBLimpiarTodoClick();
        // Clearing everything leaves the reference kind as it was, so it is set by hand; otherwise
        // a test that chose the other kind would pass it on to the next.
        FQuelvar->RBRefCatas->setChecked(true);
    }
private slots:
    void initTestCase() { EntornoPrueba::creaVentanas(); }
    void init() { limpia(); }

    void controlesConSusTextosYPistas() {
        struct C { const char* nombre; const char* texto; const char* pista; };
        // One row per button: object name, caption and hint. Captions repeat (two "Limpiar", two
        // "Vista Prev."), so the object name is what tells the buttons apart, and an empty hint
        // means the button must have none.
        const C controles[] = {
            {"BBgml", "Crear GML", "Crea el archivo GML"},
            {"BBCargarXML", "Cargar GML", "Rellenar los datos desde un GML ya creado"},
            {"BBImprimir", "Imprimir", "Imprime la pantalla"},
            {"BBLimpiarTodo", "Limpiar", "Borra TODOS los datos"},
            {"BBGuardar", "Guardar", "Guardar las coordenadas"},
            {"BBCargar", "Cargar", "Cargar las coordenadas"},
            {"BBLimpiar", "Limpiar", "Borrar las Coordenadas"},
            {"BBCalcular", "Cal. Área", "Calcular área del polígono definido por las coordenadas."},
            {"BBVista", "Vista Prev.", "Visualiza la representación gráfica del polígono definido por las coordenadas."},
            {"BBAyuda", "Ayuda", "¡No me entero! ¡Ayúdame!"},
            {"BBAcercade", "® Acerca de", ""},
            {"BitBtn1", "Cargar GMLs", "Añade GMLs a la lista para poder unirlos o visualizarlos"},
            {"BitBtn2", "Agrupar GMLs", "Guarda todos los GMLs de la lista de la derecha como un solo archivo."},
            {"BBVPrevMulti", "Vista Prev.", "Visualiza la representación gráfica de los GMLs de la columna derecha."},
        };
        for (const C& c : controles) {
            auto* b = hijo<QPushButton>(FQuelvar, c.nombre);
            QCOMPARE(b->text(), QString::fromUtf8(c.texto));
            QCOMPARE(b->toolTip(), QString::fromUtf8(c.pista));
        }
        QCOMPARE(hijo<QToolButton>(FQuelvar, "SBCargarDXF")->toolTip(), QString("Cargar Coordenadas desde un Fichero DXF"));
        QCOMPARE(hijo<QLineEdit>(FQuelvar, "EArchivoDXF")->toolTip(), QString("Ruta y nombre del Fichero DXF cargado"));
        QCOMPARE(hijo<QLineEdit>(FQuelvar, "ESup")->toolTip(), QString("Superficie con número entero, (redondear)"));
        QCOMPARE(hijo<QRadioButton>(FQuelvar, "RBRefCatas")->text(), QString("Referencia Catastral"));
        QCOMPARE(hijo<QRadioButton>(FQuelvar, "RBRefOtra")->text(), QString("Nueva/Otra Referencia"));
        auto* huso = hijo<QComboBox>(FQuelvar, "CBHuso");
        // Editable, so a zone outside the list can be typed as well as picked.
        QVERIFY(huso->isEditable());
        QCOMPARE(huso->count(), 4);
        QCOMPARE(huso->itemText(0), QString("28"));
        QCOMPARE(huso->toolTip(), QString("Huso Geográfico"));
        auto* tabs = hijo<QTabWidget>(FQuelvar, "PageControl1");
        QCOMPARE(tabs->tabText(0), QString("GML"));
        QCOMPARE(tabs->tabText(1), QString("Agrupar GMLs"));
        // The left list sorts itself, while the right one must not: without sorting, a QListWidget
        // keeps its items in the order they were put there.
        QVERIFY(hijo<QListWidget>(FQuelvar, "LBOrigen")->isSortingEnabled());
        QVERIFY(!hijo<QListWidget>(FQuelvar, "LBDestino")->isSortingEnabled());
        QCOMPARE(FQuelvar->SDArchivoGML.filtro, std::string("Archivos GML|*.gml"));
        QCOMPARE(FQuelvar->ODAbrir.filtro, std::string("Archivos GML|*.gml|Todos los archivos|*.*"));
        QCOMPARE(FQuelvar->SDCoord.filtro, std::string("Archivos de Texto|*.txt"));
        QCOMPARE(FQuelvar->ODArchivoDXF.filtro, std::string("Archivos DXF|*.dxf"));
        // fixed size
        QCOMPARE(FQuelvar->layout()->sizeConstraint(), QLayout::SetFixedSize);
    }

    void recordatorioDeLaReferencia() {
        const std::string recordatorio =
            "Si va a rellenar la Referencia Catastral real para validar el GML en catastro, recuerde que sólo debe "
            "introducir los 14 primeros caracteres";
        struct Caso { QString ref; bool catastral; bool aviso; };
        // With the cadastral kind, any length other than 14 brings the reminder, the empty field
        // included. Only the length counts: "12345678901 34" has a blank inside but is 14
        // characters long, so nothing is shown. With the other kind, not even 13 characters or an
        // empty field bring it.
        const Caso casos[] = {{QString(13, 'A'), true, true},  {QString(15, 'A'), true, true},
                              {QString(20, 'A'), true, true},  {QString(14, 'A'), true, false},
                              {"", true, true},                {"12345678901 34", true, false},
                              {QString(13, 'A'), false, false}, {"", false, false}};
        for (const Caso& c : casos) {
            EntornoPrueba e;
            (c.catastral ? FQuelvar->RBRefCatas : FQuelvar->RBRefOtra)->setChecked(true);
            FQuelvar->ERefCatas->setText(c.ref);
            // leaving the field is what shows it
            QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
            // The event is sent straight to the field, so the test doesn't depend on the window
            // really having the keyboard focus.
            QCoreApplication::sendEvent(FQuelvar->ERefCatas, &salida);
            // Compares two booleans, so one line covers both outcomes: exactly this one message
            // when it is due, and anything else when it is not.
            QCOMPARE(e.prompts.mensajes() == V{recordatorio}, c.aviso);
            if (!c.aviso) QVERIFY(e.prompts.registro.empty());
            // The reminder only informs: the text is neither cut to 14 characters nor cleared.
            QCOMPARE(FQuelvar->ERefCatas->text(), c.ref);
        }
    }

    void botonesLimpiar() {
        EntornoPrueba e;
        FQuelvar->ERefCatas->setText("REF");
        FQuelvar->ESup->setText("12");
        FQuelvar->CBHuso->setCurrentText("28");
        FQuelvar->RBRefOtra->setChecked(true);
        FQuelvar->EArchivoDXF->setText("/tmp/a.dxf");
        escribe(FQuelvar->MX, {"1"});
        escribe(FQuelvar->MY, {"2"});
        // This button belongs to the coordinates, so it empties both lists and the DXF path and
        // must leave reference, area and zone alone.
        QTest::mouseClick(FQuelvar->BBLimpiar, Qt::LeftButton);
        QCOMPARE(FQuelvar->EArchivoDXF->text(), QString());
        QVERIFY(lineasDe(FQuelvar->MX).isEmpty() && lineasDe(FQuelvar->MY).isEmpty());
        QCOMPARE(FQuelvar->ERefCatas->text(), QString("REF"));
        QCOMPARE(FQuelvar->ESup->text(), QString("12"));
        QCOMPARE(FQuelvar->CBHuso->currentText(), QString("28"));

        // The first button has already emptied the list, so it needs a line again for the second
        // one to have something to clear.
        escribe(FQuelvar->MX, {"1"});
        QTest::mouseClick(FQuelvar->BBLimpiarTodo, Qt::LeftButton);
        QCOMPARE(FQuelvar->ERefCatas->text(), QString());
        QCOMPARE(FQuelvar->ESup->text(), QString());
        // Clearing everything puts the zone back to 30 rather than leaving it blank.
        QCOMPARE(FQuelvar->CBHuso->currentText(), QString("30"));
        QVERIFY(lineasDe(FQuelvar->MX).isEmpty());
        QVERIFY(FQuelvar->RBRefOtra->isChecked());  // the reference kind stays
        QVERIFY(e.prompts.registro.empty());         // no confirmation is asked
    }

    void calcularArea() {
        struct Caso { QStringList x, y; std::string mensaje; };
        // The second and third rows fix the order of the checks: two X against three Y also differ
        // in number, yet the message is the one about the minimum of three, so that check comes
        // first. An empty message marks the row that must end in an error box.
        const Caso casos[] = {
            {{"1", "2", "3"}, {"1", "2"}, gml::textos::mismoNumeroCoordenadas},
            {{"1", "2"}, {"1", "2"}, gml::textos::minimoTresCoordenadas},
            {{"1", "2"}, {"1", "2", "3"}, gml::textos::minimoTresCoordenadas},
            {{"1", "2", "x"}, {"1", "2", "3"}, ""},  // not a number: an error box quoting it
        };
        for (const Caso& c : casos) {
            EntornoPrueba e;
            escribe(FQuelvar->MX, c.x);
            escribe(FQuelvar->MY, c.y);
            // A text no calculation could give, so finding it afterwards proves that a failed
            // calculation leaves the area field untouched.
            FQuelvar->ESup->setText("previo");
            QTest::mouseClick(FQuelvar->BBCalcular, Qt::LeftButton);
            if (c.mensaje.empty()) {
                QCOMPARE(e.prompts.errores().size(), size_t(1));
                QVERIFY(e.prompts.errores()[0].find("'x'") != std::string::npos);
            } else {
                QCOMPARE(e.prompts.mensajes(), V{c.mensaje});
            }
            QCOMPARE(FQuelvar->ESup->text(), QString("previo"));
        }
        // blank lines are removed first, a decimal comma is read in either setting
        for (char sep : {',', '.'}) {
            EntornoPrueba e;
            FQuelvar->separador = sep;
            // The blanks sit in different rows of X and Y, so each list has to be tidied on its
            // own before the lines are paired. That leaves the corners of a rectangle 10.5 wide
            // and 20.5 high.
            escribe(FQuelvar->MX, {"447000", "", "447010,5", "447010.5", "447000"});
            escribe(FQuelvar->MY, {"4078000", "4078000", "", "4078020.5", "4078020.5"});
            QTest::mouseClick(FQuelvar->BBCalcular, Qt::LeftButton);
            QVERIFY(e.prompts.registro.empty());
            // 10.5 x 20.5 = 215.25, written with the separator in force, while the input may use
            // comma or point in both rounds.
            QCOMPARE(FQuelvar->ESup->text(), QString("215") + sep + "25");
            // Five lines less one blank: calculating the area does not add the closing vertex to
            // the list.
            QCOMPARE(lineasDe(FQuelvar->MX).size(), 4);
        }
        // The separator lives in the shared window and the clearing before each test does not set
        // it here, so it is put back by hand.
        FQuelvar->separador = '.';
    }
};

// Supplies the main() that runs the private slots. The moc file is included below because the
// Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestFQuelvar)
#include "tst_fquelvar.moc"
