#include "validacion/FValidacion.h"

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

QString resumen(const gml::InformeValidacion& inf) {
    QString r;
    if (!inf.notaEsquema.empty()) r += gui::qtexto(inf.notaEsquema) + "\n";
    if (inf.hallazgos.empty()) return r + "No se ha encontrado ningún error ni aviso.";
    return r + QString("Se han encontrado %1 errores y %2 avisos.").arg(inf.errores()).arg(inf.avisos());
}

}  // namespace

TFValidacion::TFValidacion(const gml::InformeValidacion& inf, const QString& titulo, Modo modo, QWidget* padre)
    : QDialog(padre), informe(inf), BBCerrar(nullptr), BBSi(nullptr), BBNo(nullptr) {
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
            item->setToolTip(celdas[c]);
            if (h.gravedad == gml::Gravedad::Error) item->setForeground(QColor(170, 0, 0));
            TablaHallazgos->setItem(i, c, item);
        }
    }
    TablaHallazgos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TablaHallazgos->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    TablaHallazgos->setMinimumSize(760, 260);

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
    if (modo == Modo::Pregunta) {
        auto* pregunta = control<QLabel>(this, "LPregunta", QString::fromUtf8(gml::textos::guardarConErrores));
        raiz->addWidget(pregunta);
        BBSi = control<QPushButton>(this, "BBSi", "Sí");
        BBNo = control<QPushButton>(this, "BBNo", "No");
        BBSi->setAutoDefault(false);
        BBNo->setDefault(true);
        BBNo->setFocus();
        botones->addWidget(BBSi);
        botones->addWidget(BBNo);
        connect(BBSi, &QPushButton::clicked, this, &QDialog::accept);
        connect(BBNo, &QPushButton::clicked, this, &QDialog::reject);
    } else {
        BBCerrar = control<QPushButton>(this, "BBCerrar", modo == Modo::Avisos ? "Aceptar" : "Cerrar");
        BBCerrar->setDefault(true);
        botones->addWidget(BBCerrar);
        connect(BBCerrar, &QPushButton::clicked, this, &QDialog::accept);
    }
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
    if (informe.hallazgos.empty()) return true;
    const bool errores = informe.hayErrores();
    TFValidacion ventana(informe, errores ? "Errores antes de guardar el GML" : "Avisos antes de guardar el GML",
                         errores ? TFValidacion::Modo::Pregunta : TFValidacion::Modo::Avisos,
                         QApplication::activeWindow());
    const int r = mostrarModal(ventana);
    return !errores || r == QDialog::Accepted;
}

}  // namespace gui
