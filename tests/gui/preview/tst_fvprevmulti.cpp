// The preview of the parcel files listed on the right of the grouping tab.
#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "EntornoPrueba.h"
#include "app/Ventanas.h"
#include "parcel/FQuelvar.h"
#include "preview/FVPrevMulti.h"
#include "preview/VistaMultiple.h"

using V = std::vector<std::string>;
using T = gml::OpDibujo::Tipo;

namespace {

// A parcel file with one parcel of one or more surfaces, in the cadastre's
// current form (`member`, `localId`) or in the older one.
QByteArray parcela(bool actual, const QString& ref, const QString& area, const QStringList& anillos) {
    // The two forms differ in more than tag names: the current one declares its namespaces as
    // defaults on the elements, while the older one uses the prefixes gml and base. The parcel
    // itself, with its area and surfaces, is written the same way in both.
    QString s = actual ? "<FeatureCollection xmlns='http://www.opengis.net/wfs/2.0' "
                         "xmlns:gml='http://www.opengis.net/gml/3.2' xmlns:cp='cp'><member>"
                       : "<gml:FeatureCollection xmlns:gml='http://www.opengis.net/gml/3.2' xmlns:cp='cp' "
                         "xmlns:base='base'><gml:featureMember>";
    s += "<cp:CadastralParcel><cp:areaValue uom='m2'>" + area + "</cp:areaValue><cp:geometry><gml:MultiSurface>";
    for (const QString& a : anillos)
        s += "<gml:surfaceMember><gml:Surface><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>"
             "<gml:posList>" + a + "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch>"
             "</gml:patches></gml:Surface></gml:surfaceMember>";
    s += "</gml:MultiSurface></cp:geometry><cp:inspireId>";
    s += actual ? "<Identifier xmlns='base33'><localId>" + ref + "</localId></Identifier>"
                : "<base:Identifier><base:localId>" + ref + "</base:localId></base:Identifier>";
    s += "</cp:inspireId></cp:CadastralParcel>";
    s += actual ? "</member></FeatureCollection>" : "</gml:featureMember></gml:FeatureCollection>";
    return s.toUtf8();
}

const QString cuadroA = "500000 4100000 500010 4100000 500010 4100010 500000 4100010 500000 4100000";
const QString cuadroB = "500010 4100000 500030 4100000 500030 4100020 500010 4100020 500010 4100000";

// Ring numbers start at 1. The colour is taken from the code under test, so dosCarpetas also fixes
// the first two as plain RGB values; without that a change of palette would go unnoticed.
QColor anillo(int k) { return gui::colorPluma(gml::colorAnillo(k)); }
QColor en(int x, int y) { return QColor(FVPrevMulti->imagen().pixel(x, y)); }
QStringList textos() {
    QStringList r;
    for (const auto& op : FVPrevMulti->dibujo().ops)
        if (op.tipo == T::Texto) r << QString::fromStdString(op.texto);
    return r;
}

}  // namespace

// Each test writes parcel files into a temporary folder, lists them in the grouping tab and clicks
// its preview button, then reads the operations, pixels and table of FVPrevMulti. The window is
// shared and keeps its boxes when opened again, so a test that sets one has to clear it before it
// ends.
class TestFVPrevMulti : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    // Lists files as the grouping tab does: the bare name shown, the full path kept.
    void lista(const QStringList& rutas) {
        FQuelvar->LBDestino->clear();
        for (const QString& r : rutas) {
            // Given the list as parent, the item belongs to it, and the clear() above deletes the
            // items of the previous call.
            auto* item = new QListWidgetItem(QFileInfo(r).fileName(), FQuelvar->LBDestino);
            item->setData(Qt::UserRole, r);
        }
    }
    // Returns the full path, ready for lista. The file is closed when f goes out of scope, so its
    // content is on disk before the window reads it.
    QString guarda(const QString& carpeta, const QString& nombre, const QByteArray& texto) {
        QDir(tmp.path()).mkpath(carpeta);
        const QString ruta = tmp.path() + "/" + carpeta + "/" + nombre;
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(texto);
        return ruta;
    }

    // Two files of the same name in two folders, each read from its own: two
    // rings on one scale, in the first two colours.
    void listaDosCarpetas() {
        // The bare names are equal, so only the path kept in each item tells the files apart. One
        // is in the older form and the other in the current one, which shows that both can be
        // mixed in a list.
        lista({guarda("uno", "parcela.gml", parcela(false, "AAA", "100", {cuadroA})),
               guarda("dos", "parcela.gml", parcela(true, "BBBBB", "400", {cuadroB}))});
    }

private slots:
    void initTestCase() {
        EntornoPrueba::creaVentanas();
        QVERIFY(tmp.isValid());
    }

    void ventana() {
        QCOMPARE(FVPrevMulti->windowTitle(), QString("Vista Previa"));
        QCOMPARE(hijo<QTableView>(FVPrevMulti, "SGAux")->model()->columnCount(), 10);
        QVERIFY(!FVPrevMulti->SGAux->isVisibleTo(FVPrevMulti));
        QVERIFY(FVPrevMulti->CBPuntos->isVisibleTo(FVPrevMulti));
    }

    void dosCarpetas() {
        EntornoPrueba e;
        listaDosCarpetas();
        QCOMPARE(FQuelvar->LBDestino->item(1)->text(), QString("parcela.gml"));
        FQuelvar->BBVPrevMulti->click();
        QCOMPARE(e.mostradas, QStringList{"FVPrevMulti"});
        QVERIFY(e.prompts.registro.empty());
        // Five vertices for each of the two rings, closing ones included, so the second ring
        // starts at row 5.
        QCOMPARE(FVPrevMulti->SGAux->model()->rowCount(), 10);
        QCOMPARE(FVPrevMulti->SGAux->model()->index(5, 6).data().toString(), QString("BBBBB"));
        // Middle of the second square across: it is drawn from x 137 to 370, and 253.5 rounds up
        // to 254.
        QCOMPARE(FVPrevMulti->SGAux->model()->index(9, 8).data().toString(), QString("254"));
        QCOMPARE(en(78, 312), anillo(1));   // south side of the first
        QCOMPARE(en(20, 250), anillo(1));
        QCOMPARE(en(254, 79), anillo(2));   // north side of the second
        QCOMPARE(en(370, 200), anillo(2));
        QCOMPARE(en(137, 250), anillo(2));  // the shared side, drawn last by the second
        // A point inside the first square: the rings are outlines and are not filled.
        QCOMPARE(en(78, 254), QColor(Qt::white));
        QCOMPARE(anillo(1), QColor(170, 136, 0));
        QCOMPARE(anillo(2), QColor(84, 17, 1));
    }

    void casillasYCopia() {
        EntornoPrueba e;
        listaDosCarpetas();
        FQuelvar->BBVPrevMulti->click();
        FVPrevMulti->CBPuntos->setChecked(true);
        // The numbering starts again at 1 in each ring, and the closing vertex gets no number.
        QCOMPARE(textos(), (QStringList{"1", "2", "3", "4", "1", "2", "3", "4"}));
        // numbers are written at the vertex itself, on an opaque white ground
        QCOMPARE(en(21, 312), QColor(Qt::white));
        FVPrevMulti->CBRef->setChecked(true);
        FVPrevMulti->CBSup->setChecked(true);
        // After the eight numbers come the references of all the rings and then the areas, in the
        // order in which the boxes were set.
        QCOMPARE(textos().mid(8), (QStringList{"AAA", "BBBBB", "100 m2", "400 m2"}));
        FVPrevMulti->CBPuntos->setChecked(false);  // redrawn, the others written back
        QCOMPARE(textos(), (QStringList{"AAA", "BBBBB", "100 m2", "400 m2"}));
        QCOMPARE(en(21, 312), anillo(1));
        FVPrevMulti->CBSup->setChecked(false);
        QCOMPARE(textos(), (QStringList{"AAA", "BBBBB"}));

        // opened again with "Referencia" left set: the outlines only, until it is set anew
        FQuelvar->BBVPrevMulti->click();
        QVERIFY(FVPrevMulti->CBRef->isChecked());
        QVERIFY(textos().isEmpty());
        // Setting a box that is already set emits no signal, so it must be cleared first for the
        // texts to be written.
        FVPrevMulti->CBRef->setChecked(false);
        FVPrevMulti->CBRef->setChecked(true);
        QCOMPARE(textos(), (QStringList{"AAA", "BBBBB"}));
        // Left set, this box would make the setChecked(true) of the next test do nothing, since
        // opening the window does not clear it.
        FVPrevMulti->CBRef->setChecked(false);

        QGuiApplication::clipboard()->clear();
        FVPrevMulti->BBCopiar->click();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), FVPrevMulti->imagen());
        QVERIFY(e.prompts.registro.empty());
    }

    // Colours, numbers and references go by ring and not by file: the two surfaces of one parcel
    // get two colours, and its reference is written once in each.
    void parcelaDeDosSuperficies() {
        EntornoPrueba e;
        lista({guarda("tres", "doble.gml", parcela(true, "P1", "500", {cuadroA, cuadroB}))});
        FQuelvar->BBVPrevMulti->click();
        QCOMPARE(e.mostradas, QStringList{"FVPrevMulti"});
        QCOMPARE(en(78, 312), anillo(1));
        QCOMPARE(en(254, 79), anillo(2));
        FVPrevMulti->CBPuntos->setChecked(true);
        FVPrevMulti->CBRef->setChecked(true);
        QCOMPARE(textos(), (QStringList{"1", "2", "3", "4", "1", "2", "3", "4", "P1", "P1"}));
        FVPrevMulti->CBPuntos->setChecked(false);
        FVPrevMulti->CBRef->setChecked(false);
    }

    // Nothing is drawn and the window stays closed.
    void sinVentana() {
        // A list with one bad file is refused whole, even when a good one comes before it. The
        // cases run from no files at all to broken XML, a missing file, a collection without
        // parcels and a ring whose points coincide.
        struct Caso {
            QStringList rutas;
            const char* aviso;  // part of the message or error
        };
        const QString bueno = guarda("cuatro", "bueno.gml", parcela(true, "B", "1", {cuadroA}));
        const Caso casos[] = {
            {{}, "Error. Debe haber al menos un archivo en la columna de la derecha para poder visualizarlo."},
            {{bueno, guarda("cuatro", "roto.gml", "<FeatureCollection><member>")}, "roto.gml\" no es un XML válido"},
            {{bueno, tmp.path() + "/cuatro/no_esta.gml"}, "no_esta.gml"},
            {{guarda("cuatro", "vacio.gml", "<FeatureCollection/>")}, gml::sinPoligonos},
            {{guarda("cuatro", "punto.gml", parcela(true, "P", "0", {"5 5 5 5"}))}, "todos los puntos coinciden"},
        };
        for (const Caso& c : casos) {
            EntornoPrueba e;
            lista(c.rutas);
            FQuelvar->BBVPrevMulti->click();
            QVERIFY(e.mostradas.isEmpty());
            // One notice and no more, although the list may hold several files.
            QCOMPARE(e.prompts.avisos().size(), size_t(1));
            QVERIFY2(e.prompts.avisos()[0].find(c.aviso) != std::string::npos, e.prompts.avisos()[0].c_str());
        }
    }
};

QTEST_MAIN(TestFVPrevMulti)
#include "tst_fvprevmulti.moc"
