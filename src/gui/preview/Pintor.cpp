/*
 * Turns a list of drawing operations into an image and gives the preview windows their common
 * frame. ponDibujo keeps the operations, paints them at normal size and calls muestra, which
 * paints a larger version when the label has room. Derived windows supply what varies: textosDe
 * for the texts of a box, redibuja for a fresh drawing and dibujoAmpliado for a larger layout.
 * Texts are appended as further operations, so removing some means drawing anew and adding the
 * rest.
 */
#include "preview/Pintor.h"

#include <algorithm>

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/Entorno.h"

namespace gui {

// The lowest byte is red, then green, then blue, and the top byte is ignored: 0xFF8000 gives red
// 0, green 128, blue 255.
QColor colorPluma(std::uint32_t valor) {
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

QFont fuenteInicial() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QFont fuenteTextos(const QString& cara) {
    // 10 pixels: six a character in "Courier New" or its metric twin, so that a
    // text shifted 6 pixels for every two characters is centred on its anchor.
    QFont f(cara);
    // If the face is missing, a fixed-pitch font is preferred in its place, which the six-pixel
    // centring relies on.
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(10);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Plays the operations in order; pen colour, font and position carry over from one to the next
// until Limpia resets them.
QImage pintaDibujo(const gml::Dibujo& d) {
    QImage img(d.ancho, d.alto, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QPen pluma(Qt::black, 1);
    QFont fuente = fuenteInicial();
    QPoint pos(0, 0);
    for (const gml::OpDibujo& op : d.ops) {
        switch (op.tipo) {
            case gml::OpDibujo::Tipo::Limpia:
                p.fillRect(img.rect(), Qt::white);
                pluma.setColor(Qt::black);
                fuente = fuenteInicial();
                pos = {0, 0};
                break;
            case gml::OpDibujo::Tipo::Color:
                pluma.setColor(colorPluma(op.color));
                break;
            case gml::OpDibujo::Tipo::Mueve:
                pos = {op.x, op.y};
                break;
            case gml::OpDibujo::Tipo::Linea:
                p.setPen(pluma);
                p.drawLine(pos, QPoint(op.x, op.y));
                // The end becomes the next start: Mueve to 10,10, then Linea to 20,10 and to
                // 20,30, draws two joined segments.
                pos = {op.x, op.y};
                break;
            case gml::OpDibujo::Tipo::Fuente:
                fuente = fuenteTextos(qtexto(op.texto));
                break;
            case gml::OpDibujo::Tipo::Texto: {
                const QString t = qtexto(op.texto);
                if (t.isEmpty()) break;
                const QFontMetrics m(fuente);
                // The white box hides the lines under the text. op.y is the top of the text, while
                // drawText wants the baseline, hence the ascent added below.
                p.fillRect(QRect(op.x, op.y, m.horizontalAdvance(t), m.height()), Qt::white);
                p.setFont(fuente);
                p.setPen(Qt::black);
                p.drawText(op.x, op.y + m.ascent(), t);
                break;
            }
        }
    }
    return img;
}

void ModeloTablaAux::pon(gml::TablaAux tabla) {
    cambia([&](gml::TablaAux& t) { t = std::move(tabla); });
}

int ModeloTablaAux::rowCount(const QModelIndex& padre) const {
    // An empty table still shows one row, so data can be asked for row 0 when tabla_ has none. The
    // table is flat: a valid parent has no children.
    return padre.isValid() ? 0 : std::max(1, static_cast<int>(tabla_.size()));
}

int ModeloTablaAux::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : gml::columnasTablaAux;
}

QVariant ModeloTablaAux::data(const QModelIndex& celda, int rol) const {
    if (!celda.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
    const std::string t = tabla_.celda(static_cast<std::size_t>(celda.row()), celda.column());
    if (t.empty()) return {};
    return qtexto(t);
}

// ventana owns the grid, but setModel does not take ownership of the model, so the caller must
// keep that alive as long as the grid.
QTableView* rejillaAux(QWidget* ventana, ModeloTablaAux* modelo) {
    auto* rejilla = new QTableView(ventana);
    rejilla->setObjectName("SGAux");
    rejilla->setModel(modelo);
    rejilla->hide();
    return rejilla;
}

}  // namespace gui

TVistaDibujo::TVistaDibujo(QWidget* padre, const char* nombre, const QString& titulo) : QDialog(padre) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    IDibujo = new QLabel(this);
    IDibujo->setObjectName("IDibujo");
    IDibujo->setMinimumSize(gml::anchoDibujo, gml::anchoDibujo);
    IDibujo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    IDibujo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BBCopiar = new QPushButton("Copiar", this);
    BBCopiar->setObjectName("BBCopiar");
    BBCopiar->setToolTip("Copia el dibujo al portapapeles para poder pegarlo en otro programa");
    auto caja = [this](const char* n, const char* t) {
        auto* c = new QCheckBox(t, this);
        c->setObjectName(n);
        return c;
    };
    CBPuntos = caja("CBPuntos", "Puntos");
    CBRef = caja("CBRef", "Referencia");
    CBSup = caja("CBSup", "Superficie");

    columna = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(CBPuntos), static_cast<QWidget*>(CBRef), static_cast<QWidget*>(CBSup),
                       static_cast<QWidget*>(BBCopiar)})
        columna->addWidget(w);
    columna->addStretch();
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(8, 8, 8, 8);
    raiz->addWidget(IDibujo, 1);
    raiz->addLayout(columna);
    raiz->setSizeConstraint(QLayout::SetMinimumSize);  // no smaller than what is visible; larger at will

    connect(BBCopiar, &QPushButton::clicked, this, &TVistaDibujo::BBCopiarClick);
    ponDibujo({});
}

void TVistaDibujo::ponDibujo(gml::Dibujo d) {
    dibujo_ = std::move(d);
    imagen_ = gui::pintaDibujo(dibujo_);
    muestra();
}

void TVistaDibujo::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    muestra();
}

void TVistaDibujo::muestra() {
    // The shorter side counts: a label of 900 x 600 asks for a layout of 600, provided that
    // exceeds anchoDibujo.
    const int lado = std::min(IDibujo->width(), IDibujo->height());
    ampliada_ = QImage();
    // The test for operations also keeps the base constructor's ponDibujo from calling
    // dibujoAmpliado, whose override cannot be reached at that point.
    if (lado > gml::anchoDibujo && !dibujo_.ops.empty()) {
        try {
            ampliada_ = gui::pintaDibujo(dibujoAmpliado(lado));
        } catch (const std::exception&) {
            ampliada_ = QImage();  // what cannot be laid out larger is shown at its own size
        }
    }
    IDibujo->setPixmap(QPixmap::fromImage(imagenVisible()));
}

void TVistaDibujo::anadeAlDibujo(const gml::Dibujo& textos) {
    gml::Dibujo d = dibujo_;
    d.ops.insert(d.ops.end(), textos.ops.begin(), textos.ops.end());
    ponDibujo(std::move(d));
}

void TVistaDibujo::BBCopiarClick() {
    // The copy has the normal size, even when the window shows an enlarged picture.
    gui::runAction([this] { QGuiApplication::clipboard()->setImage(imagen_); });
}

void TVistaDibujo::cambiaCaja(QCheckBox* caja) {
    gui::runAction([&] {
        if (caja->isChecked()) {
            anadeAlDibujo(textosDe(caja));
            return;
        }
        // A redraw replaces the whole operation list, so the texts of the boxes still set are
        // appended again afterwards.
        redibuja();
        for (QCheckBox* otra : {CBPuntos, CBRef, CBSup})
            if (otra != caja && otra->isChecked()) anadeAlDibujo(textosDe(otra));
    });
    IDibujo->update();
}
