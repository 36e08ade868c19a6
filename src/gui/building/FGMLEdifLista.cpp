// The list of constructions: the window's side of the core's list operations.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "app/Entorno.h"
#include "building/EditorEdif.h"
#include "building/FGMLEdif.h"

namespace gui {

namespace {
void ponTexto(QLineEdit* e, const std::string& s) {
    const QString q = qtexto(s);
    if (e->text() != q) e->setText(q);
}
void ponTexto(QComboBox* c, const std::string& s) {
    const QString q = qtexto(s);
    if (c->currentText() != q) c->setCurrentText(q);
}
}  // namespace

// The braces fill FormEdificacion by position. The first three values are all strings, so swapping
// two of them would still compile and put the texts in the wrong fields.
gml::FormEdificacion leeEditor(const TFGMLEdif& v) {
    return {texto(v.EArchivoDXF->text()), texto(v.CBTipo->currentText()), texto(v.CBIE->currentText()),
            lineas(v.MX), lineas(v.MY)};
}

// Must put back each field that leeEditor reads, since conLista passes the editor through this
// pair on every list operation.
void ponEditor(TFGMLEdif& v, const gml::FormEdificacion& f) {
    ponTexto(v.EArchivoDXF, f.EArchivoDXF);
    ponTexto(v.CBTipo, f.CBTipo);
    ponTexto(v.CBIE, f.CBIE);
    ponLineas(v.MX, f.MX);
    ponLineas(v.MY, f.MY);
}

gml::ListaElementos leeListaElementos(const TFGMLEdif& v) {
    gml::ListaElementos lb;
    for (int i = 0; i < v.LBElementos->count(); ++i) {
        lb.entradas.push_back(texto(v.LBElementos->item(i)->text()));
        // The test for a negative value keeps the first selected row when several are selected;
        // with none selected, seleccion stays negative.
        if (lb.seleccion < 0 && v.LBElementos->item(i)->isSelected()) lb.seleccion = i;
    }
    return lb;
}

void ponListaElementos(TFGMLEdif& v, const gml::ListaElementos& lb) {
    QListWidget* w = v.LBElementos;
    // Rows are reused instead of rebuilding the list. Going from 5 rows to 3 entries removes rows
    // 4 and 3 from the end, then rewrites rows 0 to 2 where their text differs. takeItem gives up
    // ownership of the row, hence the delete.
    const int n = static_cast<int>(lb.entradas.size());
    while (w->count() > n) delete w->takeItem(w->count() - 1);
    for (int i = 0; i < n; ++i) {
        const QString q = qtexto(lb.entradas[static_cast<std::size_t>(i)]);
        if (i < w->count()) {
            if (w->item(i)->text() != q) w->item(i)->setText(q);
        } else {
            w->addItem(q);
        }
    }
    // The old selection is dropped first, so that only the row of lb remains selected. The row is
    // then made current and also selected, because leeListaElementos looks at isSelected and not
    // at the current row.
    w->clearSelection();
    if (lb.seleccion >= 0 && lb.seleccion < n) {
        w->setCurrentRow(lb.seleccion);
        w->item(lb.seleccion)->setSelected(true);
    } else {
        // A negative index, or one past the last entry, leaves the list without a current row.
        w->setCurrentItem(nullptr);
    }
}

// Frame for the list operations: reads the editor and the list into locals, lets operacion change
// them through l, and writes them back even if it throws. Edificaciones and elemActual are the
// window's own, so skipping the write-back would leave the widgets showing another state than the
// data.
void conLista(TFGMLEdif& v, const std::function<void(gml::ListaEdif&)>& operacion) {
    runAction([&] {
        gml::FormEdificacion editor = leeEditor(v);
        gml::ListaElementos lb = leeListaElementos(v);
        gml::ListaEdif l{v.Edificaciones, v.elemActual, lb, editor, prompts()};
        escribeSiempre([&] { operacion(l); },
                       [&] {
                           ponListaElementos(v, lb);
                           ponEditor(v, editor);
                       });
    });
}

}  // namespace gui

// This and the handlers down to SBBajarClick hand the core function of the same name to conLista,
// which does the reading, the writing back and the error handling.
void TFGMLEdif::GuardaElem() { gui::conLista(*this, gml::GuardaElem); }

void TFGMLEdif::MuestraElem() { gui::conLista(*this, gml::MuestraElem); }

void TFGMLEdif::ActualizaElem() { gui::conLista(*this, gml::ActualizaElem); }

void TFGMLEdif::MXExit() { gui::conLista(*this, gml::MXExit); }

void TFGMLEdif::MYExit() { gui::conLista(*this, gml::MYExit); }

void TFGMLEdif::LBElementosClick() { gui::conLista(*this, gml::LBElementosClick); }

void TFGMLEdif::SBNuevoClick() { gui::conLista(*this, gml::SBNuevoClick); }

void TFGMLEdif::SBBorrarClick() { gui::conLista(*this, gml::SBBorrarClick); }

void TFGMLEdif::SBSubirClick() { gui::conLista(*this, gml::SBSubirClick); }

void TFGMLEdif::SBBajarClick() { gui::conLista(*this, gml::SBBajarClick); }

void TFGMLEdif::BBLimpiarClick() {
    gui::conLista(*this, gml::BBLimpiarClick);
    LEstado->clear();
}

void TFGMLEdif::BBLimpiarTodoClick() {
    // These fields are not part of what conLista reads or writes, so they are cleared here. The
    // clearing comes before the list operation and stays done even if that one fails. The combo
    // boxes of the form are not touched at this point.
    for (QLineEdit* e : {ERefCatas, EFechaConstruc, ENInmueble, ENViv, ENSobreRas, ESuptot}) e->clear();
    gui::conLista(*this, gml::BBLimpiarTodoClick);
    LEstado->clear();
}
