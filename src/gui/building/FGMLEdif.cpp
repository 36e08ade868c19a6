/*
 * Builds the building editor's window, connects its buttons to their slots and decides whether it
 * holds unsaved work. The constructor makes, lays out and connects the controls, and ends in
 * FormCreate, which sets up one empty construction and records it as saved. Edificaciones, the
 * rows of LBElementos and elemActual describe the same constructions and must be kept in step.
 * hayCambios compares the present estado() with the copy that marcaGuardado last took.
 */
#include "building/FGMLEdif.h"
#include "building/EditorEdif.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AbreArchivos.h"
#include "app/Controles.h"
#include "app/Entorno.h"
#include "app/Teclado.h"
#include "app/Ventanas.h"
#include "coords/CompruebaNumeros.h"
#include "coords/Medidas.h"
#include "parcel/FQuelvar.h"
#include "exportacion/BotonesExportar.h"
#include "informe/BotonesInforme.h"
#include "validacion/BotonesValidar.h"
#include "xml/Documento.h"

using gui::combo;
using gui::control;

namespace {
// This window keeps its hints without showing them as tooltips.
class SinPistas : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the tooltip event, so the hint stays stored in the widget; other
    // events pass.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::ToolTip; }
};
}  // namespace

TFGMLEdif::TFGMLEdif(QWidget* padre) : QDialog(padre) {
    setObjectName("FGMLEdif");
    setWindowTitle("Generador de GML de Edificio");
    setStyleSheet("QWidget { font-family: Tahoma; font-size: 8pt; } QToolTip { font-size: 8pt; }");

    const gui::Cabecera cabecera = gui::cabeceraEditor(this, "Generador de Ficheros GML EDIFICIOS");
    Image1 = cabecera.Image1;
    Label9 = cabecera.Label9;
    Label1 = cabecera.Label1;
    Label10 = cabecera.Label10;

    auto* paginas = new QTabWidget(this);
    auto* paginaGml = new QWidget(paginas);
    paginas->addTab(paginaGml, "GML");

    // Building part
    auto* edificio = new QGroupBox(paginaGml);
    ERefCatas = control<QLineEdit>(edificio, "ERefCatas");
    RBRefCatas = control<QRadioButton>(edificio, "RBRefCatas", "Referencia Catastral");
    RBRefCatas->setChecked(true);
    RBRefOtra = control<QRadioButton>(edificio, "RBRefOtra", "Nueva/Otra Referencia");
    CBHuso = combo(edificio, "CBHuso", {"28", "29", "30", "31"}, "30");
    CBEstado = combo(edificio, "CBEstado",
                     {"Funcional", "Ruinoso", "Deficiente", "Proyectado", "En_Construccion", "Demolido"}, "Funcional");
    CBUso = combo(edificio, "CBUso",
                  {"Residencial", "Agrícola", "Industrial", "Oficinas", "Comercial", "Serv. Públicos"}, "Residencial");
    EFechaConstruc = control<QLineEdit>(edificio, "EFechaConstruc");
    ENInmueble = control<QLineEdit>(edificio, "ENInmueble");
    ENViv = control<QLineEdit>(edificio, "ENViv");
    ENSobreRas = control<QLineEdit>(edificio, "ENSobreRas");
    ESuptot = control<QLineEdit>(edificio, "ESuptot");
    // The fields in two pairs of columns, so that the window fits a laptop's screen.
    auto* g1 = new QGridLayout(edificio);
    auto* campos = new QGridLayout;
    int n = 0;
    // Puts a label and its control in the next free place, two pairs to a row. With n = 3, fila is
    // 1 and col is 2, so the label goes in column 2 and the control in column 3.
    auto campo = [&](const char* etiqueta, QWidget* w) {
        const int fila = n / 2, col = (n % 2) * 2;
        campos->addWidget(new QLabel(etiqueta, edificio), fila, col);
        campos->addWidget(w, fila, col + 1);
        ++n;
    };
    campos->addWidget(new QLabel("Referencia", edificio), 0, 0);
    campos->addWidget(ERefCatas, 0, 1);
    auto* tipoRef = new QHBoxLayout;
    tipoRef->addWidget(RBRefCatas);
    tipoRef->addWidget(RBRefOtra);
    campos->addLayout(tipoRef, 0, 2, 1, 2);
    // The reference and its radio buttons fill row 0, worth two places, so counting goes on from
    // 2, the start of row 1. The eight calls below are placed by their order; the last, with n =
    // 9, lands in row 4.
    n = 2;
    campo("Huso", CBHuso);
    campo("Estado", CBEstado);
    campo("Uso principal", CBUso);
    campo("Fecha construcción", EFechaConstruc);
    campo("Nº Inmuebles", ENInmueble);
    campo("Nº Viviendas", ENViv);
    campo("Plantas sobre rasante", ENSobreRas);
    campo("Sup. Construida Total", ESuptot);
    g1->addLayout(campos, 0, 0);

    BBgml = control<QPushButton>(edificio, "BBgml", "Crear GML");
    BBCargarXML = control<QPushButton>(edificio, "BBCargarXML", "Cargar GML", "Rellenar los datos desde un GML ya creado");
    BBImprimir = control<QPushButton>(edificio, "BBImprimir", "Imprimir", "Imprime la pantalla");
    BBLimpiarTodo = control<QPushButton>(edificio, "BBLimpiarTodo", "Limpiar");
    BBVistaTotal = control<QPushButton>(
        edificio, "BBVistaTotal", "Vista Previa",
        "Visualiza la representación gráfica de todos los polígonos que haya en la Lista de Edificaciones");
    BBMapaTotal = control<QPushButton>(
        edificio, "BBMapaTotal", "Ver en Mapa",
        "Muestra sobre el mapa de catastro todos los polígonos definidos en la lista de edificaciones.");
    BBAyuda = control<QPushButton>(edificio, "BBAyuda", "Ayuda");
    BBAcercade = control<QPushButton>(edificio, "BBAcercade", "® Acerca de");
    BBDescargar = control<QPushButton>(edificio, "BBDescargar", "Descargar de Catastro",
                                       "Rellenar los datos con los edificios de la parcela que tiene el Catastro");
    // The button column, four buttons high: read top to bottom, then the next
    // column. A further button goes at the end of the list.
    const gui::BotonesInforme informe = gui::botonesInformeEdificio(*this, edificio);
    const QList<QPushButton*> columna = {BBgml,        BBCargarXML, BBImprimir, BBLimpiarTodo,
                                         BBVistaTotal, BBMapaTotal, BBAyuda,    BBAcercade,
                                         gui::botonValidarEdificio(*this, edificio),  // "Validar"
                                         informe.pdf,  informe.imprimir, informe.listado,
                                         gui::botonExportarEdificio(*this, edificio), BBDescargar};  // "Exportar…"
    auto* botonesEdificio = new QGridLayout;
    // Row is i % 4 and column is i / 4: BBMapaTotal, index 5, goes to row 1 of column 1, and
    // BBDescargar, index 13, to row 1 of column 3.
    for (int i = 0; i < columna.size(); ++i) botonesEdificio->addWidget(columna[i], i % 4, i / 4);
    // Row 4 holds no button and takes the spare height, which keeps the rows above packed at the
    // top. Its number must follow the 4 used in the loop.
    botonesEdificio->setRowStretch(4, 1);
    g1->addLayout(botonesEdificio, 0, 1);

    // Constructions: a page control with the single page "Edificaciones"
    auto* paginasElem = new QTabWidget(edificio);
    auto* paginaElem = new QWidget(paginasElem);
    paginasElem->addTab(paginaElem, "Edificaciones");
    g1->addWidget(paginasElem, 1, 0, 1, 2);
    g1->setRowStretch(1, 1);  // the constructions take the height the window gains

    auto* datos = new QGroupBox("Datos Edificación", paginaElem);
    EArchivoDXF = control<QLineEdit>(datos, "EArchivoDXF");
    CBTipo = combo(datos, "CBTipo", {"Edificación", "Piscina"}, "");
    CBIE = combo(datos, "CBIE", {"Exterior", "Interior"}, "");
    MX = gui::memoCoordenadas(datos, "MX", 130, 220);
    MY = gui::memoCoordenadas(datos, "MY", 130, 220);
    gui::emparejaColumnas(MX, MY);
    for (QPlainTextEdit* m : {MX, MY}) {  // the columns grow with the window
        m->setMinimumSize(130, 120);
        // Without lifting the maximum, any limit set earlier would stop the columns from growing,
        // whatever their size policy.
        m->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    BBCargaDXF = control<QPushButton>(datos, "BBCargaDXF", "Abre DXF", "Cargar coordenadas desde archivo DXF");
    BBGuardar = control<QPushButton>(datos, "BBGuardar", "Guardar", "Guardar las coordenadas");
    BBCargar = control<QPushButton>(datos, "BBCargar", "Cargar", "Cargar las coordenadas");
    BBLimpiar = control<QPushButton>(datos, "BBLimpiar", "Limpiar");
    BBList = control<QPushButton>(datos, "BBList", "List Autocad");
    BBVista = control<QPushButton>(
        datos, "BBVista", "Vista Previa",
        "Visualiza la representación gráfica del polígono definido por las coordenadas visibles a la izquierda.");
    BBVerMapa = control<QPushButton>(datos, "BBVerMapa", "Ver en Mapa",
                                     "Muestra sobre el mapa de catastro la edificación seleccionada.");
    BBCalcular = control<QPushButton>(datos, "BBCalcular", "Cal. Área");
    // This button and ESup are in no layout and start hidden, but they still work: a click sent
    // from code runs BBCalcularClick, which leaves its result in ESup.
    BBCalcular->hide();
    ESup = control<QLineEdit>(datos, "ESup", "Superficie Oculta");
    ESup->hide();
    auto* g2 = new QGridLayout(datos);
    g2->addWidget(new QLabel("Denominación", datos), 0, 0);
    g2->addWidget(EArchivoDXF, 0, 1, 1, 2);
    g2->addWidget(new QLabel("Tipo", datos), 1, 0);
    g2->addWidget(CBTipo, 1, 1, 1, 2);
    g2->addWidget(new QLabel("Int. / Ext.", datos), 2, 0);
    g2->addWidget(CBIE, 2, 1, 1, 2);
    g2->addWidget(new QLabel("Coord. X", datos), 3, 0);
    g2->addWidget(new QLabel("Coord. Y", datos), 3, 1);
    g2->addWidget(MX, 4, 0);
    g2->addWidget(MY, 4, 1);
    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {BBCargaDXF, BBGuardar, BBCargar, BBLimpiar, BBList, BBVista, BBVerMapa}) botones->addWidget(b);
    botones->addStretch();
    g2->addLayout(botones, 3, 2, 2, 1);

    // List panel
    auto* lista = new QWidget(paginaElem);
    auto* titulo = new QLabel("Lista Edificaciones", lista);
    titulo->setStyleSheet("font-weight: bold;");
    // Makes a button that shows just a picture. Its meaning is in the tooltip, which is why the
    // SinPistas loop below passes over QToolButton.
    auto boton = [&](const char* nombre, QStyle::StandardPixmap icono, const char* texto) {
        auto* b = control<QToolButton>(lista, nombre);
        b->setIcon(style()->standardIcon(icono));
        b->setToolTip(texto);
        b->setFocusPolicy(Qt::NoFocus);  // pressing it does not leave the coordinate columns
        return b;
    };
    SBNuevo = boton("SBNuevo", QStyle::SP_FileDialogNewFolder, "Nueva edificación");
    SBBorrar = boton("SBBorrar", QStyle::SP_TrashIcon, "Borrar la edificación seleccionada");
    SBSubir = boton("SBSubir", QStyle::SP_ArrowUp, "Subir la edificación seleccionada");
    SBBajar = boton("SBBajar", QStyle::SP_ArrowDown, "Bajar la edificación seleccionada");
    LBElementos = control<QListWidget>(lista, "LBElementos");
    // One row at a time, as elemActual can point to a single construction.
    LBElementos->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* vl = new QVBoxLayout(lista);
    vl->addWidget(titulo);
    auto* fila4 = new QHBoxLayout;
    for (QToolButton* b : {SBNuevo, SBBorrar, SBSubir, SBBajar}) fila4->addWidget(b);
    fila4->addStretch();
    vl->addLayout(fila4);
    vl->addWidget(LBElementos);

    auto* hl = new QHBoxLayout(paginaElem);
    hl->addWidget(datos);
    hl->addWidget(lista);

    auto* pg = new QVBoxLayout(paginaGml);
    pg->addWidget(edificio);
    LEstado = gui::lineaEstado(this);

    // Resizable: the coordinate columns and the list grow with the window; its
    // first size fits a 1366 x 768 screen with its task bar.
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(cabecera.rejilla);
    raiz->addWidget(paginas, 1);
    raiz->addWidget(LEstado);
    // The layout sets the window's minimum size and no maximum, so the user can enlarge it but not
    // squeeze it below what the controls need.
    raiz->setSizeConstraint(QLayout::SetMinimumSize);

    auto pulsa = [this](QAbstractButton* b, void (TFGMLEdif::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    pulsa(BBgml, &TFGMLEdif::BBgmlClick);
    pulsa(BBCargarXML, &TFGMLEdif::BBCargarXMLClick);
    pulsa(BBDescargar, &TFGMLEdif::BBDescargarClick);
    pulsa(BBImprimir, &TFGMLEdif::BBImprimirClick);
    pulsa(BBLimpiarTodo, &TFGMLEdif::BBLimpiarTodoClick);
    pulsa(BBVistaTotal, &TFGMLEdif::BBVistaTotalClick);
    pulsa(BBMapaTotal, &TFGMLEdif::BBMapaTotalClick);
    pulsa(BBAyuda, &TFGMLEdif::BBAyudaClick);
    pulsa(BBAcercade, &TFGMLEdif::BBAcercadeClick);
    pulsa(BBCargaDXF, &TFGMLEdif::BBCargaDXFClick);
    pulsa(BBGuardar, &TFGMLEdif::BBGuardarClick);
    pulsa(BBCargar, &TFGMLEdif::BBCargarClick);
    pulsa(BBLimpiar, &TFGMLEdif::BBLimpiarClick);
    pulsa(BBList, &TFGMLEdif::BBListClick);
    pulsa(BBVista, &TFGMLEdif::BBVistaClick);
    pulsa(BBVerMapa, &TFGMLEdif::BBVerMapaClick);
    pulsa(BBCalcular, &TFGMLEdif::BBCalcularClick);
    pulsa(SBNuevo, &TFGMLEdif::SBNuevoClick);
    pulsa(SBBorrar, &TFGMLEdif::SBBorrarClick);
    pulsa(SBSubir, &TFGMLEdif::SBSubirClick);
    pulsa(SBBajar, &TFGMLEdif::SBBajarClick);
    // itemClicked comes from a mouse click on a row, so changing the current row from code does
    // not run this slot.
    connect(LBElementos, &QListWidget::itemClicked, this, [this] { LBElementosClick(); });
    gui::alSalir(MX, [this] { MXExit(); });
    gui::alSalir(MY, [this] { MYExit(); });
    // The list's picture-only buttons say what they do; the rest keep their hints unshown.
    auto* sinPistas = new SinPistas(this);
    // findChildren returns the widgets that exist now, so this loop, like tecladoDeEditor below,
    // has to come after the controls are made. A widget added later would show its hint.
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QToolButton*>(w)) w->installEventFilter(sinPistas);
    // The list shows the name of the shown construction as it is typed.
    connect(EArchivoDXF, &QLineEdit::textEdited, this, [this](const QString& nombre) {
        // textEdited is sent for typing and not for setText, so filling the field from code leaves
        // the list alone. item() gives null when elemActual is not a valid row. Here the row's
        // text changes, not the name in Edificaciones.
        if (QListWidgetItem* item = LBElementos->item(elemActual)) item->setText(nombre);
    });
    gui::tecladoDeEditor(this);
    gui::aceptaArchivos(this, gui::cargaEnEdificio);

    FormCreate();
}

// Puts the editor in its starting state: template, decimal separator and one construction without
// coordinates. marcaGuardado must stay last, because it copies the fields and the list as they
// stand; anything filled in after it would differ from the saved state.
void TFGMLEdif::FormCreate() {
    adjustSize();
    gui::runAction([this] { gml::cargaPlantilla(XMLDocument1, "BASE_EDIFICIOS.XML"); });
    separador = gui::separadorDecimal();
    // The single construction sits at position 0, and its name goes in three places that must
    // agree: Edificaciones, the row in LBElementos and EArchivoDXF.
    Edificaciones = {gml::EdifProp{1, "Nueva Edificación 1", "", "", {}, {}}};
    elemActual = 0;
    LBElementos->clear();
    LBElementos->addItem("Nueva Edificación 1");
    EArchivoDXF->setText("Nueva Edificación 1");
    marcaGuardado();
}

// Copies the form, which includes the construction editor, and the list. Both are needed:
// coordinates typed in the editor count even while the list does not have them yet.
TFGMLEdif::Estado TFGMLEdif::estado() const { return {gui::leeFormEdificio(*this), Edificaciones}; }
void TFGMLEdif::marcaGuardado() { estadoGuardado = estado(); }
// Differing from the saved state is not enough; there must also be something to lose. With no
// field typed and no coordinates, another combo box choice or a new construction name still gives
// false, and so does a window emptied after saving.
bool TFGMLEdif::hayCambios() const {
    const Estado e = estado();
    if (e == estadoGuardado) return false;
    // No work to lose: no field typed and no coordinates anywhere.
    const gml::FormEdificio& f = e.form;
    bool vacio = f.ERefCatas.empty() && f.EFechaConstruc.empty() && f.ENInmueble.empty() && f.ENViv.empty() &&
                 f.ENSobreRas.empty() && f.ESuptot.empty() && f.editor.MX.empty() && f.editor.MY.empty();
    // Coordinates may belong to a construction that is not the one shown, so the whole list is
    // checked. One filled column is enough to make vacio false, and it stays false.
    for (const gml::EdifProp& c : e.lista) vacio = vacio && c.coorx.empty() && c.coory.empty();
    return !vacio;
}
// With false nothing is touched, so earlier unsaved work is still reported. With true the imported
// contents become the saved state, and the status line is emptied because its path belongs to a
// file saved before the import.
void TFGMLEdif::trasImportar(bool importado) {
    if (!importado) return;
    marcaGuardado();
    LEstado->clear();
}

// The same help document and About window as the parcel editor.
void TFGMLEdif::BBAyudaClick() { FQuelvar->BBAyudaClick(); }
// Both slots need FQuelvar to exist; creaResto makes it before this window.
void TFGMLEdif::BBAcercadeClick() { FQuelvar->BBAcercadeClick(); }

// Works on copies of the two columns and the area, then puts all three back in the controls. The
// number check comes first: if it throws, escribeSiempre is not reached and the controls keep what
// was typed.
void TFGMLEdif::BBCalcularClick() {
    gui::runAction([this] {
        gml::Lineas x = gui::lineas(MX), y = gui::lineas(MY);
        gml::compruebaNumerosColumnas(x, y);
        std::string sup = gui::texto(ESup->text());
        // Both lambdas capture by reference, so the second writes to the controls whatever the
        // calculation left in x, y and sup.
        gui::escribeSiempre([&] { gml::calculaSuperficie(x, y, sup, separador, gui::prompts()); },
                            [&] {
                                gui::ponLineas(MX, x);
                                gui::ponLineas(MY, y);
                                ESup->setText(gui::qtexto(sup));
                            });
    });
}
