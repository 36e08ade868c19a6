#pragma once
// What the preview windows share: painting a list of drawing operations onto an
// image, the picture panel with its copy button and check boxes, and the hidden
// vertex table of the windows that draw many rings.
#include <QAbstractTableModel>
#include <QDialog>
#include <QImage>

#include "preview/Dibujo.h"
#include "preview/VistaMultiple.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace gui {

// Paints the operations onto a new white image of the picture's size: no
// antialiasing, a 1-pixel pen, texts black on opaque white.
QImage pintaDibujo(const gml::Dibujo& d);

// A pen colour value (red in the lowest byte) as a colour.
QColor colorPluma(std::uint32_t valor);

// The fonts of the texts: the surface's own face, and the face a text sets.
QFont fuenteInicial();
QFont fuenteTextos(const QString& cara);

// The vertex table of the windows that draw many rings, as the ten text
// columns of their hidden grid (at least one row). The cells are made from the
// table when the grid asks for them, never stored.
class ModeloTablaAux : public QAbstractTableModel {
public:
    explicit ModeloTablaAux(QObject* padre = nullptr) : QAbstractTableModel(padre) {}

    const gml::TablaAux& tabla() const { return tabla_; }
    void pon(gml::TablaAux tabla);
    // Runs `cambio` on the table (which may throw), then tells the grid.
    template <typename Cambio>
    auto cambia(Cambio&& cambio) {
        struct Aviso {
            ModeloTablaAux* m;
            ~Aviso() { m->endResetModel(); }
        };
        beginResetModel();
        Aviso aviso{this};
        return cambio(tabla_);
    }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& celda, int rol = Qt::DisplayRole) const override;

private:
    gml::TablaAux tabla_;
};

// The hidden grid of such a window, named SGAux, showing `modelo`.
QTableView* rejillaAux(QWidget* ventana, ModeloTablaAux* modelo);

}  // namespace gui

// A preview window: the 390 × 390 picture at the top left, and the check boxes
// and the copy button in a column to its right. The picture is kept as its
// drawing operations, so that texts added later paint over it in order.
// Enlarged, the window lays the drawing out again for the larger square it
// has (never stretching the picture), with a scale bar and a north arrow;
// "Copiar" still copies the 390 × 390 picture.
class TVistaDibujo : public QDialog {
    Q_OBJECT
public:
    QLabel* IDibujo;
    QPushButton* BBCopiar;
    QCheckBox* CBPuntos;
    QCheckBox* CBRef;
    QCheckBox* CBSup;

    // The current picture (390 × 390), and what the window shows: that
    // picture, or the larger one when the window is enlarged.
    const gml::Dibujo& dibujo() const { return dibujo_; }
    const QImage& imagen() const { return imagen_; }
    const QImage& imagenVisible() const { return ampliada_.isNull() ? imagen_ : ampliada_; }
    // A new picture, or texts written onto the current one; the image is repainted.
    void ponDibujo(gml::Dibujo d);
    void anadeAlDibujo(const gml::Dibujo& textos);

public slots:
    void BBCopiarClick();

protected:
    TVistaDibujo(QWidget* padre, const char* nombre, const QString& titulo);
    QVBoxLayout* columna;

    // A check box that became set writes only its own texts onto the picture;
    // one that became cleared redraws the picture and writes again the texts of
    // the boxes still set, in the order numbers, reference, area.
    void cambiaCaja(QCheckBox* caja);
    // The texts a check box adds, and a fresh drawing of the picture.
    virtual gml::Dibujo textosDe(QCheckBox* caja) const = 0;
    virtual void redibuja() = 0;
    // The drawing laid out on a square `W` pixels wide, with the texts of the
    // boxes that are set, a scale bar and a north arrow.
    virtual gml::Dibujo dibujoAmpliado(int W) const = 0;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // Shows the 390 picture, or the larger one when the picture's room allows it.
    void muestra();
    gml::Dibujo dibujo_;
    QImage imagen_, ampliada_;
};
