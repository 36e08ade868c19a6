// "Crear GML" and "Cargar GML" of the building editor.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <QLabel>

#include "app/Controles.h"
#include "app/Entorno.h"
#include "building/EditorEdif.h"
#include "building/EscribeEdificio.h"
#include "building/LeeEdificio.h"
#include "building/FGMLEdif.h"
#include "coords/CompruebaNumeros.h"

namespace gui {

// Takes a snapshot of the form as plain strings, so the core can work on it without touching any
// widget. The shown construction travels along in editor, and nothing returns to the window until
// ponFormEdificio is called with the result.
gml::FormEdificio leeFormEdificio(const TFGMLEdif& v) {
    gml::FormEdificio f;
    f.ERefCatas = texto(v.ERefCatas->text());
    f.RBRefCatas = v.RBRefCatas->isChecked();
    f.CBHuso = texto(v.CBHuso->currentText());
    f.CBEstado = texto(v.CBEstado->currentText());
    f.CBUso = texto(v.CBUso->currentText());
    f.EFechaConstruc = texto(v.EFechaConstruc->text());
    f.ENInmueble = texto(v.ENInmueble->text());
    f.ENViv = texto(v.ENViv->text());
    f.ENSobreRas = texto(v.ENSobreRas->text());
    f.ESuptot = texto(v.ESuptot->text());
    f.editor = leeEditor(v);
    return f;
}

// Counterpart of leeFormEdificio. Only fields whose text differs are set: QLineEdit::setText moves
// the cursor to the end and drops the undo history, so an unchanged field keeps both.
void ponFormEdificio(TFGMLEdif& v, const gml::FormEdificio& f) {
    auto pon = [](QLineEdit* e, const std::string& s) {
        if (e->text() != qtexto(s)) e->setText(qtexto(s));
    };
    auto ponCombo = [](QComboBox* c, const std::string& s) {
        if (c->currentText() != qtexto(s)) c->setCurrentText(qtexto(s));
    };
    pon(v.ERefCatas, f.ERefCatas);
    (f.RBRefCatas ? v.RBRefCatas : v.RBRefOtra)->setChecked(true);
    ponCombo(v.CBHuso, f.CBHuso);
    ponCombo(v.CBEstado, f.CBEstado);
    ponCombo(v.CBUso, f.CBUso);
    pon(v.EFechaConstruc, f.EFechaConstruc);
    pon(v.ENInmueble, f.ENInmueble);
    pon(v.ENViv, f.ENViv);
    pon(v.ENSobreRas, f.ENSobreRas);
    pon(v.ESuptot, f.ESuptot);
    ponEditor(v, f.editor);
}

}  // namespace gui

void TFGMLEdif::BBgmlClick() {
    bool guardado = false;
    gui::runAction([&] {
        gml::FormEdificio f = gui::leeFormEdificio(*this);
        // Stands outside escribeSiempre: if this check throws, no file is written, the form is not
        // put back and guardado stays false.
        gml::compruebaNumerosColumnas(f.editor.MX, f.editor.MY);
        gml::Dialogo d = SDArchivoGML;
        // The name goes into the copy d, so SDArchivoGML itself keeps its own name, which is also
        // the one proposed when the reference is empty.
        if (!f.ERefCatas.empty()) d.nombre = f.ERefCatas + ".gml";  // the reference as the file's name
        gui::escribeSiempre(
            [&] {
                guardado = gml::escribeEdificio(f, Edificaciones, elemActual, {XMLDocument1, XMlPiscina, "", ""}, d,
                                                separador, gui::prompts());
            },
            [&] { gui::ponFormEdificio(*this, f); });
    });
    if (guardado) marcaGuardado();
    gui::muestraGuardado(LEstado, guardado);
}

void TFGMLEdif::BBCargarXMLClick() {
    bool cargado = false;
    gui::runAction([&] {
        gml::FormEdificio f = gui::leeFormEdificio(*this);
        gml::ListaElementos lb = gui::leeListaElementos(*this);
        // Edificaciones and elemActual are the window's own members, which the load can change
        // directly. The list and the form are therefore written back even after a load that fails,
        // so that the widgets keep up with them.
        gui::escribeSiempre(
            [&] { cargado = gml::cargaEdificio(f, Edificaciones, elemActual, lb, XMLCarga, ODArchivoGML, gui::prompts()); },
            [&] {
                gui::ponListaElementos(*this, lb);
                gui::ponFormEdificio(*this, f);
            });
    });
    trasImportar(cargado);
}
