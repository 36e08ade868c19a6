/*
 * Shows one polygon and keeps, in hidden widgets, what is needed to add its labels later. An
 * editor's drawing arrives through ponVista, which fills the picture, the vertex table and the
 * text fields. Ticking a box makes the base class ask textosDe for the matching texts, and
 * clearing one goes through redibuja back to the editor. abreDesde must therefore record the
 * editor's name before a box is cleared.
 */
#include "preview/FVPrev.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableWidget>

#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "parcel/FQuelvar.h"

TFVPrev::TFVPrev(QWidget* padre) : TVistaDibujo(padre, "FVPrev", "Vista Previa") {
    SGAux = new QTableWidget(1, 5, this);
    SGAux->setObjectName("SGAux");
    SGAux->hide();
    auto oculto = [this](const char* nombre) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nombre);
        e->hide();
        return e;
    };
    ERef = oculto("ERef");
    ESup = oculto("ESup");
    ECentroX = oculto("ECentroX");
    ECentroY = oculto("ECentroY");
    connect(CBPuntos, &QCheckBox::toggled, this, &TFVPrev::CBPuntosClick);
    connect(CBRef, &QCheckBox::toggled, this, &TFVPrev::CBRefClick);
    connect(CBSup, &QCheckBox::toggled, this, &TFVPrev::CBSupClick);
    FormCreate();
}

void TFVPrev::FormCreate() { layout()->setSizeConstraint(QLayout::SetMinimumSize); }

void TFVPrev::ponVista(const gml::VistaPoligono& v) {
    // Stored before ponDibujo, because showing the picture in an enlarged window calls
    // dibujoAmpliado, which lays out vista_.
    vista_ = v;
    ponDibujo(v.dibujo);
    SGAux->clearContents();
    // One row remains even for no vertices; clearContents has left it without items, and textosDe
    // skips such a row.
    SGAux->setRowCount(std::max<int>(1, static_cast<int>(v.SGAux.size())));
    for (int i = 0; i < static_cast<int>(v.SGAux.size()); ++i) {
        const gml::FilaVertice& f = v.SGAux[i];
        const int celdas[5] = {f.numero, f.px, f.py, f.nx, f.ny};
        for (int j = 0; j < 5; ++j) SGAux->setItem(i, j, new QTableWidgetItem(QString::number(celdas[j])));
    }
    ERef->setText(gui::qtexto(v.ERef));
    ESup->setText(gui::qtexto(v.ESup));
    ECentroX->setText(QString::number(v.ECentroX));
    ECentroY->setText(QString::number(v.ECentroY));
}

gml::Dibujo TFVPrev::textosDe(QCheckBox* caja) const {
    gml::Dibujo d;
    if (caja == CBPuntos) {
        std::vector<gml::FilaVertice> filas;
        for (int i = 0; i < SGAux->rowCount(); ++i) {
            int c[5] = {};
            bool llena = false;
            for (int j = 0; j < 5; ++j)
                if (const QTableWidgetItem* item = SGAux->item(i, j)) {
                    c[j] = item->text().toInt();
                    llena = true;
                }
            // Without this test the blank row of an empty polygon would be passed on as a vertex
            // with zeros in all five fields.
            if (llena) filas.push_back({c[0], c[1], c[2], c[3], c[4]});
        }
        gml::anadePuntos(d, filas);
    } else if (caja == CBRef) {
        gml::anadeReferencia(d, gui::texto(ERef->text()), ECentroX->text().toInt(), ECentroY->text().toInt());
    } else {
        gml::anadeSuperficie(d, gui::texto(ESup->text()), ECentroX->text().toInt(), ECentroY->text().toInt());
    }
    return d;
}

// With all three boxes still set, they are cleared in turn and the editor draws three times before
// the window appears.
void TFVPrev::abreDesde(const QString& origen) {
    FormuOrigen = origen;
    // A box left set from an earlier opening reacts as a user clearing it: the
    // redraw comes from the editor just recorded.
    for (QCheckBox* c : {CBPuntos, CBRef, CBSup}) c->setChecked(false);
    gui::mostrarModal(*this);
}

// The picture comes again from the editor that opened the window.
void TFVPrev::redibuja() {
    if (FormuOrigen == "parcela")
        FQuelvar->DibujaGML();
    else if (FormuOrigen == "edificio")
        FGMLEdif->DibujaGML();
    else
        gui::prompts().message("Error. No se reconoce formulario de origen.");
}

gml::Dibujo TFVPrev::dibujoAmpliado(int W) const {
    // The texts are laid out together with the enlarged picture, from the boxes' present state;
    // the operations added by anadeAlDibujo are not scaled.
    return gml::dibujaAmpliado(vista_, W, CBPuntos->isChecked(), CBRef->isChecked(), CBSup->isChecked());
}

void TFVPrev::CBPuntosClick() { cambiaCaja(CBPuntos); }
void TFVPrev::CBRefClick() { cambiaCaja(CBRef); }
void TFVPrev::CBSupClick() { cambiaCaja(CBSup); }
