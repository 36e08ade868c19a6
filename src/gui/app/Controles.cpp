/*
 * Builds the controls the editor windows share and gives the coordinate columns their paste
 * behaviour. memoCoordenadas makes each column, and emparejaColumnas then tells the two about each
 * other; until that call a paste is the ordinary one. muestraGuardado reads the last saved path
 * and forgets it, so that a path is reported once.
 */
#include "app/Controles.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>

#include "coords/Columnas.h"

#include "app/Entorno.h"
#include "app/Logo.h"
#include "app/Organizacion.h"

namespace gui {

namespace {
class MemoCoordenadas : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Both are null until emparejaColumnas sets them, and one of them is then this same box. They
    // are not owned.
    QPlainTextEdit* columnaX = nullptr;
    QPlainTextEdit* columnaY = nullptr;

protected:
    void insertFromMimeData(const QMimeData* origen) override {
        if (!columnaX || !columnaY || !origen->hasText()) return QPlainTextEdit::insertFromMimeData(origen);
        const auto pares = gml::parteDosColumnas(texto(origen->text()));
        if (!pares) return QPlainTextEdit::insertFromMimeData(origen);
        // The line of the cursor, or the next one when the cursor stands after text of its line.
        const QTextCursor c = textCursor();
        std::size_t linea = static_cast<std::size_t>(c.blockNumber());
        if (c.positionInBlock() > 0) ++linea;
        gml::Lineas x = lineas(columnaX), y = lineas(columnaY);
        gml::insertaVertices(x, y, linea, *pares);
        ponLineas(columnaX, x);
        ponLineas(columnaY, y);
        QTextCursor fin(document()->findBlockByNumber(
            static_cast<int>(std::min(linea + pares->X.size(), static_cast<std::size_t>(document()->blockCount() - 1)))));
        setTextCursor(fin);
    }
};
}  // namespace

void emparejaColumnas(QPlainTextEdit* MX, QPlainTextEdit* MY) {
    // A box not made by memoCoordenadas fails the cast and keeps its usual paste, though it still
    // serves as the other's partner.
    for (QPlainTextEdit* m : {MX, MY})
        if (auto* c = dynamic_cast<MemoCoordenadas*>(m)) {
            c->columnaX = MX;
            c->columnaY = MY;
        }
}

QComboBox* combo(QWidget* padre, const char* nombre, const QStringList& elementos, const QString& inicial) {
    auto* c = control<QComboBox>(padre, nombre);
    c->setEditable(true);
    c->addItems(elementos);
    c->setCurrentText(inicial);
    return c;
}

QPlainTextEdit* memoCoordenadas(QWidget* padre, const char* nombre, int ancho, int alto) {
    auto* m = new MemoCoordenadas(padre);
    m->setObjectName(nombre);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setFixedSize(ancho, alto);
    return m;
}

Cabecera cabeceraEditor(QWidget* ventana, const QString& titulo) {
    Cabecera c;
    c.Image1 = control<QLabel>(ventana, "Image1");
    c.Image1->setPixmap(logoPrograma(65, 63));
    c.Image1->setFixedSize(65, 63);
    c.Image1->setScaledContents(true);
    c.Label9 = control<QLabel>(ventana, "Label9", titulo);
    c.Label9->setStyleSheet("font-family: Verdana; font-size: 19px;");
    c.Label1 = control<QLabel>(ventana, "Label1", organizacionLinea1);
    c.Label10 = control<QLabel>(ventana, "Label10", organizacionLinea2);
    // Made without a parent: the caller has to place it in the window's layout.
    c.rejilla = new QGridLayout;
    c.rejilla->addWidget(c.Image1, 0, 0, 3, 1);
    c.rejilla->addWidget(c.Label9, 0, 1);
    c.rejilla->addWidget(c.Label1, 1, 1);
    c.rejilla->addWidget(c.Label10, 2, 1);
    return c;
}

QLabel* lineaEstado(QWidget* ventana) {
    auto* l = control<QLabel>(ventana, "LEstado");
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

void muestraGuardado(QLabel* estado, bool guardado) {
    const QString ruta = ultimoGuardado();
    // Forgotten before any return, so a later action that saves nothing cannot show this path
    // again.
    olvidaGuardado();
    if (ruta.isEmpty()) return;  // no file was chosen: what the line says still holds
    if (!guardado || !QFileInfo::exists(ruta)) {
        estado->clear();  // the save failed or was refused: the earlier one no longer describes the editor
        return;
    }
    estado->setText("Guardado: " + QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()));
}

}  // namespace gui
