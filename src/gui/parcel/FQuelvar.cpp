/*
 * Builds the parcel editor window and carries its shared state: the fields, the parcel's rings and
 * the snapshot that tells whether there is unsaved work. The constructor creates the controls,
 * connects them to their slots and ends with FormCreate, which loads the two XML templates and
 * takes the first snapshot. Actions on the parcel work on a gml::FormParcela: leeForm gathers it
 * from the controls and the stored rings, the action changes that copy, and escribeForm puts it
 * back. Both depend on anilloActual naming the ring whose coordinates are in MX and MY at that
 * moment, so it must change only between a read and the write that follows it.
 */
#include "parcel/FQuelvar.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AbreArchivos.h"
#include "app/Controles.h"
#include "app/Entorno.h"
#include "app/FAcercade.h"
#include "app/Teclado.h"
#include "app/Recursos.h"
#include "app/Ventanas.h"
#include "coords/CompruebaNumeros.h"
#include "coords/Medidas.h"
#include "exportacion/BotonesExportar.h"
#include "informe/BotonesInforme.h"
#include "parcel/AnillosParcela.h"
#include "validacion/BotonesValidar.h"
#include "xml/Documento.h"

using gui::control;

// The order here matters in places: each group box must exist before its controls, the ring box is
// filled before its signal is connected, and FormCreate goes last because it reads the controls.
// The widgets are owned through their Qt parents, so the raw pointers kept in the class are never
// deleted by hand.
TFQuelvar::TFQuelvar(QWidget* padre) : QDialog(padre) {
    setObjectName("FQuelvar");
    setWindowTitle("Generador GML PARCELAS");

    // Header
    const gui::Cabecera cabecera = gui::cabeceraEditor(this, "Generador Ficheros GML PARCELAS");
    Image1 = cabecera.Image1;
    Label9 = cabecera.Label9;
    Label1 = cabecera.Label1;
    Label10 = cabecera.Label10;
    // A QLabel has no double click signal, so the picture's events are watched in eventFilter.
    Image1->installEventFilter(this);

    PageControl1 = control<QTabWidget>(this, "PageControl1");
    TSGML = control<QWidget>(PageControl1, "TSGML");
    TSAgrupar = control<QWidget>(PageControl1, "TSAgrupar");
    PageControl1->addTab(TSGML, "GML");
    PageControl1->addTab(TSAgrupar, "Agrupar GMLs");

    // Tab "GML", upper group
    auto* datos = new QGroupBox(TSGML);
    Label3 = control<QLabel>(datos, "Label3", "Referencia");
    ERefCatas = control<QLineEdit>(datos, "ERefCatas", {},
                                   "Esta es la Referencia Catastral de la finca si ya tiene o bien alguna Referencia "
                                   "Local si todavía no está inscrita o es resultado de una segregación.");
    RBRefCatas = control<QRadioButton>(datos, "RBRefCatas", "Referencia Catastral");
    // The two radio buttons share the parent `datos`, which makes them exclusive: checking one
    // unchecks the other. That is why escribeForm only ever checks a button and leeForm only reads
    // this one.
    RBRefCatas->setChecked(true);
    RBRefOtra = control<QRadioButton>(datos, "RBRefOtra", "Nueva/Otra Referencia");
    Label4 = control<QLabel>(datos, "Label4", "Superficie (m2)");
    ESup = control<QLineEdit>(datos, "ESup", {}, "Superficie con número entero, (redondear)");
    Label5 = control<QLabel>(datos, "Label5", "Huso");
    CBHuso = control<QComboBox>(datos, "CBHuso", {}, "Huso Geográfico");
    // Being editable lets a zone outside the four listed be typed. It also lets setCurrentText
    // show such a value when a form is written back; on a box that is not editable, a text missing
    // from the list would be ignored.
    CBHuso->setEditable(true);
    CBHuso->addItems({"28", "29", "30", "31"});
    CBHuso->setCurrentText("30");
    BBgml = control<QPushButton>(datos, "BBgml", "Crear GML", "Crea el archivo GML");
    BBCargarXML = control<QPushButton>(datos, "BBCargarXML", "Cargar GML", "Rellenar los datos desde un GML ya creado");
    BBImprimir = control<QPushButton>(datos, "BBImprimir", "Imprimir", "Imprime la pantalla");
    BBLimpiarTodo = control<QPushButton>(datos, "BBLimpiarTodo", "Limpiar", "Borra TODOS los datos");
    BBDescargar = control<QPushButton>(datos, "BBDescargar", "Descargar de Catastro",
                                       "Rellenar los datos con la parcela que tiene el Catastro");
    auto* g1 = new QGridLayout(datos);
    g1->addWidget(Label3, 0, 0);
    g1->addWidget(ERefCatas, 0, 1, 1, 2);
    g1->addWidget(RBRefCatas, 1, 1);
    g1->addWidget(RBRefOtra, 1, 2);
    g1->addWidget(Label4, 2, 0);
    g1->addWidget(ESup, 2, 1);
    g1->addWidget(Label5, 3, 0);
    g1->addWidget(CBHuso, 3, 1);
    g1->addWidget(BBDescargar, 3, 2);  // beside the zone it asks in
    // Created without a parent: the column belongs to the grid from addLayout on. It covers rows 0
    // to 4 of column 3, so a new row in this group needs a larger span to keep the buttons beside
    // it.
    auto* botones1 = new QVBoxLayout;
    for (QPushButton* b : {BBgml, BBCargarXML, BBImprimir, BBLimpiarTodo}) botones1->addWidget(b);
    botones1->addWidget(gui::botonValidarParcela(*this, datos));  // "Validar"
    g1->addLayout(botones1, 0, 3, 5, 1);
    // Below the zone, beside the column of buttons: the window keeps its height.
    BBComparar = control<QPushButton>(datos, "BBComparar", "Comparar con Catastro",
                                      "Compara la parcela con las parcelas catastrales a las que sustituye");
    g1->addWidget(BBComparar, 4, 1, 1, 2);
    // The coordinate report, in a column of its own.
    const gui::BotonesInforme informe = gui::botonesInformeParcela(*this, datos);
    auto* botonesInforme = new QVBoxLayout;
    for (QPushButton* b : {informe.pdf, informe.imprimir, informe.listado}) botonesInforme->addWidget(b);
    botonesInforme->addStretch();
    g1->addLayout(botonesInforme, 0, 4, 5, 1);

    // Tab "GML", coordinates
    auto* coords = new QGroupBox(TSGML);
    Label2 = control<QLabel>(coords, "Label2", "Coordenadas");
    Label2->setStyleSheet("font-weight: bold;");
    Label6 = control<QLabel>(coords, "Label6", "Cargar Puntos desde DXF");
    EArchivoDXF = control<QLineEdit>(coords, "EArchivoDXF", {}, "Ruta y nombre del Fichero DXF cargado");
    SBCargarDXF = control<QToolButton>(coords, "SBCargarDXF", "...", "Cargar Coordenadas desde un Fichero DXF");
    LAnillo = control<QLabel>(coords, "LAnillo", "Anillo");
    CBAnillo = control<QComboBox>(coords, "CBAnillo", {}, "Anillo de la parcela que muestran las columnas");
    // The position in this box is the index in Anillos, which also starts with one ring, the
    // exterior. The two must keep the same length, and escribeForm sees to it whenever the rings
    // change.
    CBAnillo->addItem(gui::qtexto(gml::nombreAnillo(0)));
    SBNuevoHueco = control<QToolButton>(coords, "SBNuevoHueco", "Nuevo hueco", "Añade un hueco (un enclave) a la parcela");
    SBQuitarHueco = control<QToolButton>(coords, "SBQuitarHueco", "Quitar hueco", "Quita el hueco que muestran las columnas");
    // The exterior is shown at the start and cannot be removed; escribeForm enables the button
    // while a hole is shown.
    SBQuitarHueco->setEnabled(false);
    for (QToolButton* b : {SBNuevoHueco, SBQuitarHueco}) b->setFocusPolicy(Qt::NoFocus);  // the columns keep the focus
    Label7 = control<QLabel>(coords, "Label7", "Coord. X");
    Label8 = control<QLabel>(coords, "Label8", "Coord. Y");
    MX = gui::memoCoordenadas(coords, "MX", 150, 226);
    MY = gui::memoCoordenadas(coords, "MY", 150, 226);
    gui::emparejaColumnas(MX, MY);
    BBGuardar = control<QPushButton>(coords, "BBGuardar", "Guardar", "Guardar las coordenadas");
    BBCargar = control<QPushButton>(coords, "BBCargar", "Cargar", "Cargar las coordenadas");
    BBLimpiar = control<QPushButton>(coords, "BBLimpiar", "Limpiar", "Borrar las Coordenadas");
    BBList = control<QPushButton>(coords, "BBList", "List Autocad",
                                  "Pegar el texto de la orden LIST de AutoCAD con los vértices de una polilínea");
    BBCalcular = control<QPushButton>(coords, "BBCalcular", "Cal. Área",
                                      "Calcular área del polígono definido por las coordenadas.");
    BBVista = control<QPushButton>(coords, "BBVista", "Vista Prev.",
                                   "Visualiza la representación gráfica del polígono definido por las coordenadas.");
    BBAyuda = control<QPushButton>(coords, "BBAyuda", "Ayuda", "¡No me entero! ¡Ayúdame!");
    BBAcercade = control<QPushButton>(coords, "BBAcercade", "® Acerca de");
    auto* g2 = new QGridLayout(coords);
    g2->addWidget(Label2, 0, 0, 1, 3);
    g2->addWidget(Label6, 1, 0);
    g2->addWidget(EArchivoDXF, 1, 1);
    g2->addWidget(SBCargarDXF, 1, 2);
    auto* filaAnillo = new QHBoxLayout;
    filaAnillo->addWidget(LAnillo);
    filaAnillo->addWidget(CBAnillo, 1);
    filaAnillo->addWidget(SBNuevoHueco);
    filaAnillo->addWidget(SBQuitarHueco);
    g2->addLayout(filaAnillo, 2, 0, 1, 2);
    g2->addWidget(Label7, 3, 0);
    g2->addWidget(Label8, 3, 1);
    g2->addWidget(MX, 4, 0);
    g2->addWidget(MY, 4, 1);
    auto* botones2 = new QVBoxLayout;
    for (QPushButton* b : {BBGuardar, BBCargar, BBLimpiar, BBList, BBCalcular, BBVista})
        botones2->addWidget(b);
    botones2->addWidget(gui::botonExportarParcela(*this, coords));  // "Exportar…"
    for (QPushButton* b : {BBAyuda, BBAcercade}) botones2->addWidget(b);
    botones2->addStretch();
    g2->addLayout(botones2, 2, 2, 3, 1);

    auto* tabGml = new QVBoxLayout(TSGML);
    tabGml->addWidget(datos);
    tabGml->addWidget(coords);

    // Tab "Agrupar GMLs"
    BitBtn1 = control<QPushButton>(TSAgrupar, "BitBtn1", "Cargar GMLs",
                                   "Añade GMLs a la lista para poder unirlos o visualizarlos");
    BitBtn2 = control<QPushButton>(TSAgrupar, "BitBtn2", "Agrupar GMLs",
                                   "Guarda todos los GMLs de la lista de la derecha como un solo archivo.");
    LBOrigen = control<QListWidget>(TSAgrupar, "LBOrigen");
    // Only the left list is sorted. The right one keeps the order in which files were moved to it,
    // and archivosDestino returns them in that order, so sorting it too would change the order of
    // the files handed to the grouping.
    LBOrigen->setSortingEnabled(true);
    LBDestino = control<QListWidget>(TSAgrupar, "LBDestino");
    for (QListWidget* l : {LBOrigen, LBDestino}) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SpeedButton1 = control<QToolButton>(TSAgrupar, "SpeedButton1", ">",
                                        "Pasa los archivos seleccionados a la lista de la derecha");
    SpeedButton2 = control<QToolButton>(TSAgrupar, "SpeedButton2", "<",
                                        "Devuelve los archivos seleccionados a la lista de la izquierda");
    SpeedButton3 = control<QToolButton>(TSAgrupar, "SpeedButton3", "X", "Vacía las dos listas");
    BBVPrevMulti = control<QPushButton>(TSAgrupar, "BBVPrevMulti", "Vista Prev.",
                                        "Visualiza la representación gráfica de los GMLs de la columna derecha.");
    BBDescargarVecinas = control<QPushButton>(
        TSAgrupar, "BBDescargarVecinas", "Descargar vecinas",
        "Descarga del Catastro una parcela y sus vecinas en un solo GML y lo añade a la columna derecha.");
    auto* g3 = new QGridLayout(TSAgrupar);
    g3->addWidget(BitBtn1, 0, 0);
    g3->addWidget(BitBtn2, 0, 2);
    // The lists in one row that takes the tab's spare height, the three small
    // buttons spread down between them.
    auto* entreListas = new QVBoxLayout;
    entreListas->addWidget(SpeedButton1);
    entreListas->addStretch();
    entreListas->addWidget(SpeedButton2);
    entreListas->addStretch();
    entreListas->addWidget(SpeedButton3);
    g3->addWidget(LBOrigen, 1, 0, 3, 1);
    g3->addLayout(entreListas, 1, 1, 3, 1);
    g3->addWidget(LBDestino, 1, 2, 3, 1);
    g3->addWidget(BBVPrevMulti, 4, 2);
    g3->addWidget(BBDescargarVecinas, 4, 0);
    const gui::BotonesInforme informeMulti = gui::botonesInformeAgrupar(*this, TSAgrupar);
    auto* filaInforme = new QHBoxLayout;
    for (QPushButton* b : {informeMulti.pdf, informeMulti.imprimir, informeMulti.listado}) filaInforme->addWidget(b);
    g3->addLayout(filaInforme, 5, 0, 1, 3);
    EAfectadas = control<QLineEdit>(TSAgrupar, "EAfectadas", "",
                                    "Referencias catastrales afectadas que las parcelas nuevas no nombran, separadas "
                                    "por comas");
    EAfectadas->setPlaceholderText("Parcelas afectadas (RC, RC…)");
    BBCompararAgrupar = control<QPushButton>(TSAgrupar, "BBCompararAgrupar", "Comparar con Catastro",
                                             "Compara los GMLs de la columna derecha con las parcelas catastrales");
    g3->addWidget(EAfectadas, 6, 0);
    g3->addWidget(BBCompararAgrupar, 6, 2);
    // Rows 1 to 3 are the ones the two lists span. Rows 0, 4, 5 and 6 hold buttons and the
    // reference field and get no stretch, so they stay at their natural height.
    for (int fila : {1, 2, 3}) g3->setRowStretch(fila, 1);  // the lists take the tab's height
    for (QListWidget* l : {LBOrigen, LBDestino}) l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    LEstado = gui::lineaEstado(this);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(cabecera.rejilla);
    raiz->addWidget(PageControl1);
    raiz->addWidget(LEstado);
    // With this constraint the dialog follows its layout's size hint and cannot be resized by the
    // user, so any control added or enlarged above changes the size of the window.
    raiz->setSizeConstraint(QLayout::SetFixedSize);  // fixed border, sized to its contents

    // Ties a button to a slot of this class. The slots take no arguments, so the `checked` flag
    // that clicked() carries is dropped.
    auto pulsa = [this](QAbstractButton* b, void (TFQuelvar::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    pulsa(BBgml, &TFQuelvar::BBgmlClick);
    pulsa(BBCargarXML, &TFQuelvar::BBCargarXMLClick);
    pulsa(BBImprimir, &TFQuelvar::BBImprimirClick);
    pulsa(BBLimpiarTodo, &TFQuelvar::BBLimpiarTodoClick);
    pulsa(SBCargarDXF, &TFQuelvar::SBCargarDXFClick);
    pulsa(BBGuardar, &TFQuelvar::BBGuardarClick);
    pulsa(BBCargar, &TFQuelvar::BBCargarClick);
    pulsa(BBLimpiar, &TFQuelvar::BBLimpiarClick);
    pulsa(BBList, &TFQuelvar::BBListClick);
    pulsa(BBCalcular, &TFQuelvar::BBCalcularClick);
    pulsa(BBVista, &TFQuelvar::BBVistaClick);
    pulsa(BBAyuda, &TFQuelvar::BBAyudaClick);
    pulsa(BBAcercade, &TFQuelvar::BBAcercadeClick);
    pulsa(BitBtn1, &TFQuelvar::BitBtn1Click);
    pulsa(BitBtn2, &TFQuelvar::BitBtn2Click);
    pulsa(SpeedButton1, &TFQuelvar::SpeedButton1Click);
    pulsa(SpeedButton2, &TFQuelvar::SpeedButton2Click);
    pulsa(SpeedButton3, &TFQuelvar::SpeedButton3Click);
    pulsa(BBVPrevMulti, &TFQuelvar::BBVPrevMultiClick);
    pulsa(BBDescargar, &TFQuelvar::BBDescargarClick);
    pulsa(BBDescargarVecinas, &TFQuelvar::BBDescargarVecinasClick);
    pulsa(BBComparar, &TFQuelvar::BBCompararClick);
    pulsa(BBCompararAgrupar, &TFQuelvar::BBCompararAgruparClick);
    gui::alSalir(ERefCatas, [this] { ERefCatasExit(); });
    // Leaving either column stores both of them in the current ring, so Anillos is up to date
    // before another control takes over.
    gui::alSalir(MX, [this] { MXExit(); });
    gui::alSalir(MY, [this] { MYExit(); });
    // Connected only now because adding the first item to an empty box already emits
    // currentIndexChanged, which would have run the ring change while MX and MY did not yet exist.
    connect(CBAnillo, &QComboBox::currentIndexChanged, this, &TFQuelvar::CBAnilloChange);
    pulsa(SBNuevoHueco, &TFQuelvar::SBNuevoHuecoClick);
    pulsa(SBQuitarHueco, &TFQuelvar::SBQuitarHuecoClick);
    // A double click on a file name moves it to the other list.
    auto dobleClic = [this](QListWidget* lista, void (TFQuelvar::*mueve)()) {
        connect(lista, &QListWidget::itemDoubleClicked, this, [this, lista, mueve](QListWidgetItem* item) {
            // The slots move the whole selection, and these lists allow several selected items.
            // Clearing it first leaves the clicked file as the only one to move.
            lista->clearSelection();
            item->setSelected(true);
            (this->*mueve)();
        });
    };
    dobleClic(LBOrigen, &TFQuelvar::SpeedButton1Click);
    dobleClic(LBDestino, &TFQuelvar::SpeedButton2Click);
    gui::tecladoDeEditor(this);
    gui::aceptaArchivos(this, gui::cargaEnParcela);

    // Must stay last: it measures the window and takes the snapshot of the fields, so a default
    // value set after this call would count as a change by the user.
    FormCreate();
}

void TFQuelvar::FormCreate() {
    // A template that cannot be loaded is reported; the other steps still run.
    for (auto [doc, nombre] : {std::pair{&XMLDocument1, "BASE_PARCELAS.XML"}, {&XMLMultiple, "BASE_MULTIPLE.XML"}})
        gui::runAction([doc, nombre] { gml::cargaPlantilla(*doc, nombre); });
    // Kept because the process's current directory may change later; the help is looked up with
    // this one.
    directorioInicio = gui::texto(QDir::currentPath());
    separador = gui::separadorDecimal();
    adjustSize();
    // The first snapshot, with the defaults in place (zone 30, cadastral reference chosen), so
    // these do not count as changes.
    marcaGuardado();
}

// Takes the snapshot through leeForm, so coordinates still being typed in the columns are included
// even if they have not been stored in Anillos.
void TFQuelvar::marcaGuardado() { formGuardado = leeForm(); }

// Two tests in turn: a form equal to the snapshot has no changes, and one that differs still has
// none when there is nothing in it to lose. For example, changing only the zone from 30 to 31 in
// an empty editor gives false, and so does clearing everything after a load.
bool TFQuelvar::hayCambios() const {
    const gml::FormParcela f = leeForm();
    if (f == formGuardado) return false;
    // No work to lose: no reference, no area and no coordinates in any ring.
    bool vacio = f.ERefCatas.empty() && f.ESup.empty() && f.MX.empty() && f.MY.empty();
    // One line in either column of any hole is enough to count as work, even with the exterior
    // empty.
    for (const gml::HuecoParcela& h : f.huecos) vacio = vacio && h.MX.empty() && h.MY.empty();
    return !vacio;
}

// Returning true ends the handling of the double click here. Everything else must go on to
// QDialog, since this override sees the events of whatever object the dialog filters.
bool TFQuelvar::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Image1 && evento->type() == QEvent::MouseButtonDblClick) {
        Image1DblClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Changes nothing in the window, Anillos included, so it can be called at any time. Ring 0 becomes
// MX/MY of the form and ring i becomes huecos[i - 1]. With three rings and anilloActual = 2, the
// exterior and huecos[0] come from Anillos[0] and Anillos[1], and huecos[1] from the columns.
gml::FormParcela TFQuelvar::leeForm() const {
    gml::FormParcela f;
    f.ERefCatas = gui::texto(ERefCatas->text());
    f.RBRefCatas = RBRefCatas->isChecked();
    f.ESup = gui::texto(ESup->text());
    f.CBHuso = gui::texto(CBHuso->currentText());
    f.EArchivoDXF = gui::texto(EArchivoDXF->text());
    // The rings as stored, the one shown as the columns hold it now.
    const std::size_t actual = static_cast<std::size_t>(anilloActual);
    for (std::size_t i = 0; i < Anillos.size(); ++i) {
        // `anillo` is a copy in both cases, so the moves below empty only the copy and the stored
        // ring stays whole.
        gml::HuecoParcela anillo = i == actual ? gml::HuecoParcela{gui::lineas(MX), gui::lineas(MY)} : Anillos[i];
        if (i == 0) {
            f.MX = std::move(anillo.MX);
            f.MY = std::move(anillo.MY);
        } else {
            f.huecos.push_back(std::move(anillo));
        }
    }
    return f;
}

// The inverse of leeForm. Callers may set anilloActual beforehand to choose the ring to show;
// whatever the columns held is replaced, so the form must come from a leeForm made before that
// change. Texts are set only when they differ, because setText moves the cursor to the end and
// drops the undo history.
void TFQuelvar::escribeForm(const gml::FormParcela& f) {
    if (ERefCatas->text() != gui::qtexto(f.ERefCatas)) ERefCatas->setText(gui::qtexto(f.ERefCatas));
    (f.RBRefCatas ? RBRefCatas : RBRefOtra)->setChecked(true);
    if (ESup->text() != gui::qtexto(f.ESup)) ESup->setText(gui::qtexto(f.ESup));
    if (CBHuso->currentText() != gui::qtexto(f.CBHuso)) CBHuso->setCurrentText(gui::qtexto(f.CBHuso));
    if (EArchivoDXF->text() != gui::qtexto(f.EArchivoDXF)) EArchivoDXF->setText(gui::qtexto(f.EArchivoDXF));
    // The exterior is put in even when it has no coordinates, so Anillos never ends up empty and
    // index 0 is valid.
    Anillos.assign(1, gml::HuecoParcela{f.MX, f.MY});
    Anillos.insert(Anillos.end(), f.huecos.begin(), f.huecos.end());
    // Example: hole 2 is shown (anilloActual = 2) and the new form has no holes. Anillos then has
    // size 1, and the exterior is shown. Only the upper limit is tested, so callers must not leave
    // a negative index.
    if (anilloActual >= static_cast<int>(Anillos.size())) anilloActual = 0;
    // Refilling the box would otherwise emit currentIndexChanged and enter MuestraAnillo halfway
    // through. That would read the columns, still holding the old ring, as if they were the new
    // one, and write them over the rings just stored.
    const QSignalBlocker bloqueo(CBAnillo);
    while (CBAnillo->count() > static_cast<int>(Anillos.size())) CBAnillo->removeItem(CBAnillo->count() - 1);
    // A ring's name depends only on its position, so adding or dropping items at the end is
    // enough, even when a hole was taken from the middle. From 1 item to 3 rings, this adds the
    // names for positions 1 and 2.
    while (CBAnillo->count() < static_cast<int>(Anillos.size()))
        CBAnillo->addItem(gui::qtexto(gml::nombreAnillo(static_cast<std::size_t>(CBAnillo->count()))));
    CBAnillo->setCurrentIndex(anilloActual);
    SBQuitarHueco->setEnabled(anilloActual > 0);
    // The columns are filled last, once Anillos and anilloActual agree, so a later store of the
    // columns goes to the right ring.
    const gml::HuecoParcela& mostrado = Anillos[static_cast<std::size_t>(anilloActual)];
    gui::ponLineas(MX, mostrado.MX);
    gui::ponLineas(MY, mostrado.MY);
}

// The action gets a local copy read at that moment, not the controls themselves. Anything it sets
// directly on a field that the form also holds would be overwritten by the write back.
void TFQuelvar::conForm(const std::function<void(gml::FormParcela&)>& accion) {
    gui::runAction([&] {
        gml::FormParcela f = leeForm();
        gui::escribeSiempre([&] { accion(f); }, [&] { escribeForm(f); });
    });
}

// An item without a stored path falls back to its visible text, so the result has one entry per
// row.
std::vector<std::string> TFQuelvar::archivosDestino() const {
    std::vector<std::string> rutas;
    for (int i = 0; i < LBDestino->count(); ++i) {
        const QListWidgetItem* item = LBDestino->item(i);
        const QString ruta = item->data(Qt::UserRole).toString();
        rutas.push_back(gui::texto(ruta.isEmpty() ? item->text() : ruta));
    }
    return rutas;
}

// Only a reminder: the text is neither cut nor rejected. It appears for any length other than 14,
// an empty field included, and not when the other kind of reference is chosen.
void TFQuelvar::ERefCatasExit() {
    if (RBRefCatas->isChecked() && ERefCatas->text().size() != 14)
        gui::prompts().message(
            "Si va a rellenar la Referencia Catastral real para validar el GML en catastro, recuerde que sólo debe "
            "introducir los 14 primeros caracteres");
}

// Empties the coordinates and the DXF path but keeps reference, surface and zone. The snapshot is
// not renewed, so hayCambios goes on comparing with the last saved state.
void TFQuelvar::BBLimpiarClick() {
    gui::runAction([this] {
        // Must come before leeForm: the form carries this path too, and escribeForm would put the
        // old one back.
        EArchivoDXF->clear();
        // Every ring: the holes go, the exterior is left empty and shown.
        gml::FormParcela f = leeForm();
        f.MX.clear();
        f.MY.clear();
        f.huecos.clear();
        anilloActual = 0;
        escribeForm(f);
        LEstado->clear();
    });
}

// Clears the fields that BBLimpiarClick leaves alone and then calls it. That one reads the form
// from the controls, so it writes back the values already cleared here. The kind of reference
// chosen is kept.
void TFQuelvar::BBLimpiarTodoClick() {
    gui::runAction([this] {
        ERefCatas->clear();
        ESup->clear();
        CBHuso->setCurrentText("30");
        BBLimpiarClick();
    });
}

// The numbers of the rings are checked before the area is worked out from them. Both calls act on
// the same form, so what they change in it reaches the controls through conForm.
void TFQuelvar::BBCalcularClick() {
    conForm([this](gml::FormParcela& f) {
        gml::compruebaNumerosAnillos(f);
        gml::calculaSuperficieParcela(f, separador, gui::prompts());
    });
}

void TFQuelvar::BBAyudaClick() {
    gui::runAction([this] {
        gui::abrirDocumento(gui::qtexto(gml::rutaRecurso("ayuda.pdf", "No se ha podido abrir la ayuda", directorioInicio)));
    });
}

void TFQuelvar::BBAcercadeClick() {
    gui::runAction([] { gui::mostrarModal(*FAcercade); });
}

void TFQuelvar::Image1DblClick() { BBAcercadeClick(); }
