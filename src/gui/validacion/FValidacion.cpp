/*
 * Shows a validation report as a table with a summary, and lets the user copy it, save it as HTML
 * or decide whether a save goes on. The constructor builds the whole window from its own copy of
 * the report, and the mode settles which closing buttons exist. The two slots make their text from
 * that copy when clicked. The functions at the end choose the mode, and for a save turn the way
 * the dialog closed into a yes or no.
 */
#include "validacion/FValidacion.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Archivos.h"
#include "app/Controles.h"
#include "app/Entorno.h"
#include "app/Textos.h"
#include "validacion/Validacion.h"

using gui::control;

namespace {

constexpr int kAnchoLugar = 240;
constexpr int kFilasMedidas = 2000;

// The schema note, when there is one, comes first even if nothing was found. The verb follows the
// sum of both counts: 1 error and 0 warnings take the singular, 1 and 1 the plural.
QString resumen(const gml::InformeValidacion& inf) {
    QString r;
    if (!inf.notaEsquema.empty()) r += gui::qtexto(inf.notaEsquema) + "\n";
    if (inf.hallazgos.empty()) return r + "No se ha encontrado ningún error ni aviso.";
    const std::size_t e = inf.errores(), a = inf.avisos();
    return r + gui::qtexto((e + a == 1 ? "Se ha encontrado " : "Se han encontrado ") +
                           gml::textos::cuenta(e, "error", "errores") + " y " +
                           gml::textos::cuenta(a, "aviso", "avisos") + ".");
}

}  // namespace

// The report is copied into the member, so the slots don't depend on the caller's object. The
// three closing buttons start as null and only those of the mode are made: code using BBCerrar,
// BBGuardar or BBVolver must know the mode or test the pointer.
TFValidacion::TFValidacion(const gml::InformeValidacion& inf, const QString& titulo, Modo modo, QWidget* padre)
    : QDialog(padre), informe(inf), BBCerrar(nullptr), BBGuardar(nullptr), BBVolver(nullptr) {
    setObjectName("FValidacion");
    setWindowTitle(titulo);

    LResumen = control<QLabel>(this, "LResumen", resumen(informe));
    LResumen->setWordWrap(true);
    TablaHallazgos = control<QTableWidget>(this, "TablaHallazgos");
    TablaHallazgos->setColumnCount(4);
    TablaHallazgos->setHorizontalHeaderLabels({"Gravedad", "Lugar", "Coordenadas", "Mensaje"});
    TablaHallazgos->setRowCount(static_cast<int>(informe.hallazgos.size()));
    TablaHallazgos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablaHallazgos->setSelectionBehavior(QAbstractItemView::SelectRows);
    TablaHallazgos->setWordWrap(true);
    TablaHallazgos->verticalHeader()->hide();
    for (int i = 0; i < TablaHallazgos->rowCount(); ++i) {
        const gml::Hallazgo& h = informe.hallazgos[static_cast<std::size_t>(i)];
        const QStringList celdas = {gui::qtexto(gml::textoGravedad(h.gravedad)), gui::qtexto(gml::textoLugar(h.lugar)),
                                    gui::qtexto(gml::textoCoordenadas(h)), gui::qtexto(h.mensaje)};
        for (int c = 0; c < celdas.size(); ++c) {
            auto* item = new QTableWidgetItem(celdas[c]);
            // The hint carries the full text for rows that are not measured and may cut it off.
            item->setToolTip(celdas[c]);
            if (h.gravedad == gml::Gravedad::Error) item->setForeground(QColor(170, 0, 0));
            TablaHallazgos->setItem(i, c, item);
        }
    }
    // The message takes the room that is left, and wraps: each one reads whole
    // without resizing. The place, often long, wraps too past a third of the width.
    QHeaderView* cabecera = TablaHallazgos->horizontalHeader();
    TablaHallazgos->setTextElideMode(Qt::ElideNone);
    cabecera->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    cabecera->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    cabecera->setSectionResizeMode(1, QHeaderView::Interactive);
    cabecera->setSectionResizeMode(3, QHeaderView::Stretch);
    // Measured once, after the cells are filled, then capped: a place needing 500 pixels gets 240,
    // one needing 120 keeps 120. The column stays interactive, so the user can still widen it.
    TablaHallazgos->resizeColumnToContents(1);
    TablaHallazgos->setColumnWidth(1, std::min(TablaHallazgos->columnWidth(1), kAnchoLugar));
    TablaHallazgos->setMinimumSize(760, 260);
    // Rows as tall as their wrapped text; past a few thousand rows that
    // measuring would slow the window down, and the hint shows each message.
    if (TablaHallazgos->rowCount() <= kFilasMedidas)
        TablaHallazgos->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    BBCopiar = control<QPushButton>(this, "BBCopiar", "Copiar", "Copia el informe como texto");
    BBGuardarInforme =
        control<QPushButton>(this, "BBGuardarInforme", "Guardar informe…", "Guarda el informe como página HTML");
    auto* botones = new QHBoxLayout;
    botones->addWidget(BBCopiar);
    botones->addWidget(BBGuardarInforme);
    botones->addStretch();

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(LResumen);
    raiz->addWidget(TablaHallazgos);
    if (modo == Modo::Informe) {
        BBCerrar = control<QPushButton>(this, "BBCerrar", "Cerrar");
        BBCerrar->setDefault(true);
        botones->addWidget(BBCerrar);
        connect(BBCerrar, &QPushButton::clicked, this, &QDialog::accept);
    } else {
        // Before a save: only "Guardar de todos modos" goes on; "Volver" (the
        // default), Escape and the close box go back to the editor with
        // nothing saved.
        if (modo == Modo::Pregunta)
            raiz->addWidget(control<QLabel>(this, "LPregunta", QString::fromUtf8(gml::textos::guardarConErrores)));
        BBGuardar = control<QPushButton>(this, "BBGuardar", "Guardar de todos modos");
        BBVolver = control<QPushButton>(this, "BBVolver", "Volver");
        // Qt makes a dialog's push buttons auto-default, so that Enter presses the focused one.
        // Switched off here, Enter goes to "Volver" even while this button has the focus.
        BBGuardar->setAutoDefault(false);
        BBVolver->setDefault(true);
        BBVolver->setFocus();
        botones->addWidget(BBGuardar);
        botones->addWidget(BBVolver);
        // Accept and reject are the answer that revisaHallazgosVentana reads back.
        connect(BBGuardar, &QPushButton::clicked, this, &QDialog::accept);
        connect(BBVolver, &QPushButton::clicked, this, &QDialog::reject);
    }
    // Added last, so the buttons lie below the table and the question label.
    raiz->addLayout(botones);

    connect(BBCopiar, &QPushButton::clicked, this, &TFValidacion::BBCopiarClick);
    connect(BBGuardarInforme, &QPushButton::clicked, this, &TFValidacion::BBGuardarInformeClick);
    resize(900, 420);
}

void TFValidacion::BBCopiarClick() {
    gui::runAction([this] { QApplication::clipboard()->setText(gui::qtexto(gml::textoInforme(informe))); });
}

void TFValidacion::BBGuardarInformeClick() {
    gui::runAction([this] {
        const auto ruta = gui::prompts().chooseSaveFile({"Páginas HTML|*.html", "html"});
        // No path chosen means that nothing is written.
        if (!ruta) return;
        gml::guardaAtomico(*ruta, gml::htmlInforme(informe, gui::texto(windowTitle())));
    });
}

namespace gui {

void muestraInforme(const gml::InformeValidacion& informe, const QString& titulo) {
    TFValidacion ventana(informe, titulo, TFValidacion::Modo::Informe, QApplication::activeWindow());
    mostrarModal(ventana);
}

bool revisaHallazgosVentana(const gml::InformeValidacion& informe) {
    // Without findings the save goes on and no window appears; a schema note alone does not open
    // one.
    if (informe.hallazgos.empty()) return true;
    const bool errores = informe.hayErrores();
    // A single error is enough for the question mode; with warnings only, the window has the same
    // buttons but no question label.
    TFValidacion ventana(informe, errores ? "Errores antes de guardar el GML" : "Avisos antes de guardar el GML",
                         errores ? TFValidacion::Modo::Pregunta : TFValidacion::Modo::Avisos,
                         QApplication::activeWindow());
    // Any result other than accepted counts as no, which covers Escape and the close box.
    return mostrarModal(ventana) == QDialog::Accepted;
}

}  // namespace gui
