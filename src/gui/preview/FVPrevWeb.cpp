/*
 * Asks for confirmation, then turns the building editor's data into a web page over the cadastral
 * map and opens it. Both page slots go through hazPagina, which copies the editor into a FormMapa,
 * produces the text, writes it and opens the file. They differ only in the file name and the
 * producing function, and opcion tells the Yes button which one to call. The constructor builds
 * the dialog by hand and sizes it to its texts.
 */
#include "preview/FVPrevWeb.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "app/Archivos.h"
#include "app/Entorno.h"
#include "app/Recursos.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "preview/PaginaWeb.h"

namespace {

// Copies the editor's columns, settings and constructions, so the page is made from a snapshot.
// With no building editor created, the form goes out with its default values.
gml::FormMapa formDelEditor() {
    gml::FormMapa f;
    if (!FGMLEdif) return f;
    f.MX = gui::lineas(FGMLEdif->MX);
    f.MY = gui::lineas(FGMLEdif->MY);
    f.CBHuso = gui::texto(FGMLEdif->CBHuso->currentText());
    f.Edificaciones = FGMLEdif->Edificaciones;
    f.separador = FGMLEdif->separador;
    return f;
}

// Makes the page, keeps its text in the memo, writes it and opens it.
void hazPagina(QPlainTextEdit* memo, const char* archivo,
               std::string (*produce)(const gml::FormMapa&, const gml::ExtremosMapa&, gml::Prompts&)) {
    // Emptied at the start, so a run that fails before the text is ready does not leave an earlier
    // page here.
    memo->clear();
    // The hosts first: a wrong one stops the page before anything is copied.
    gml::ExtremosMapa extremos = gml::extremosMapa();
    // Beside its scripts: here when they are here, else in the user's own folder.
    const std::string ruta =
        gml::rutaPaginaMapa(archivo, gui::texto(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
    // Needs the folder of the page, and must come before produce, which is given extremos.
    gml::usaBibliotecaLocal(extremos, gui::texto(QFileInfo(gui::qtexto(ruta)).absolutePath()));
    const std::string pagina = produce(formDelEditor(), extremos, gui::prompts());
    // The memo gets the text before the write, so a failed write still leaves it there; the file
    // is opened only once written.
    gui::ponLineas(memo, gml::partirLineas(pagina));
    gml::guardaAtomico(ruta, pagina);
    gui::abrirDocumento(gui::qtexto(ruta));
}

}  // namespace

TFVPrevWeb::TFVPrevWeb(QWidget* padre) : QDialog(padre) {
    setObjectName("FVPrevWeb");
    setWindowTitle("Vista Previa");
    setFixedSize(396, 150);

    // The three lines centred one below the other, and the two buttons
    // centred below them.
    auto etiqueta = [this](const char* nombre, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(nombre);
        l->setStyleSheet("font-family: Tahoma; font-size: 16px;");
        l->setAlignment(Qt::AlignHCenter);
        return l;
    };
    Label1 = etiqueta("Label1", "Se va a abrir en el navegador por defecto");
    Label3 = etiqueta("Label3", "la geometría seleccionada sobre el mapa de catastro");
    Label2 = etiqueta("Label2", "¿Desea continuar?");

    auto boton = [this](const char* nombre, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nombre);
        return b;
    };
    BBSi = boton("BBSi", "&Sí");
    BBSi->setFixedSize(75, 25);
    BBSi->setDefault(true);
    BBNo = boton("BBNo", "&No");
    BBNo->setFixedSize(75, 25);
    BActualiza = boton("BActualiza", "Actualiza");
    BActualiza->hide();
    BActualTodo = boton("BActualTodo", "ActualizaTodo");
    BActualTodo->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->hide();

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BBSi);
    botones->addSpacing(37);
    botones->addWidget(BBNo);
    botones->addStretch();
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(16, 16, 16, 16);
    raiz->setSpacing(4);
    // Reading order, not the order of the numbers: Label3 continues the sentence of Label1, and
    // Label2 asks the question.
    for (QLabel* l : {Label1, Label3, Label2}) raiz->addWidget(l);
    raiz->addStretch();
    raiz->addLayout(botones);
    // 396 x 150, wider where the font makes a line longer.
    ensurePolished();
    // Measured after polishing, so that the style's fonts count; a minimum of 420 x 140 gives a
    // window of 420 x 150.
    const QSize hueco = raiz->minimumSize();
    setFixedSize(std::max(396, hueco.width()), std::max(150, hueco.height()));

    connect(BBSi, &QPushButton::clicked, this, &TFVPrevWeb::BBSiClick);
    connect(BBNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(BActualiza, &QPushButton::clicked, this, &TFVPrevWeb::BActualizaClick);
    connect(BActualTodo, &QPushButton::clicked, this, &TFVPrevWeb::BActualTodoClick);
}

void TFVPrevWeb::BBSiClick() {
    // Any other value of opcion makes no page, and the dialog still closes as accepted.
    if (opcion == 0)
        BActualizaClick();
    else if (opcion == 1)
        BActualTodoClick();
    accept();
}

void TFVPrevWeb::BActualizaClick() {
    gui::runAction([this] { hazPagina(Memo1, gml::archivoMapa1, gml::paginaConstruccion); });
}

void TFVPrevWeb::BActualTodoClick() {
    gui::runAction([this] { hazPagina(Memo1, gml::archivoMapa2, gml::paginaEdificio); });
}
