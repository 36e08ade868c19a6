// The ring box of the coordinates: the exterior and the holes of the parcel,
// one at a time in the columns.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/Controles.h"
#include "app/Entorno.h"
#include "parcel/AnillosParcela.h"
#include "parcel/FQuelvar.h"

// Stores the columns without redrawing anything, so it is cheap to call on each exit from a
// column. An index outside Anillos stores nothing.
void TFQuelvar::GuardaAnillo() {
    if (anilloActual < 0 || anilloActual >= static_cast<int>(Anillos.size())) return;
    gml::HuecoParcela& a = Anillos[static_cast<std::size_t>(anilloActual)];
    a.MX = gui::lineas(MX);
    a.MY = gui::lineas(MY);
}

// The form is read while anilloActual still names the ring in the columns; swapping the two steps
// would save those coordinates under the new ring. An index out of range, such as the -1 of a box
// without selection, shows the exterior.
void TFQuelvar::MuestraAnillo(int i) {
    gml::FormParcela f = leeForm();
    anilloActual = i >= 0 && i < static_cast<int>(Anillos.size()) ? i : 0;
    escribeForm(f);
}

void TFQuelvar::CBAnilloChange(int i) {
    gui::runAction([this, i] { MuestraAnillo(i); });
}

void TFQuelvar::MXExit() { GuardaAnillo(); }

void TFQuelvar::MYExit() { GuardaAnillo(); }

void TFQuelvar::SBNuevoHuecoClick() {
    gui::runAction([this] {
        gml::FormParcela f = leeForm();
        f.huecos.emplace_back();
        // The size after adding is the new hole's ring index: with two holes before, it is 3, that
        // is, huecos[2].
        anilloActual = static_cast<int>(f.huecos.size());
        escribeForm(f);
        MX->setFocus();
    });
}

void TFQuelvar::SBQuitarHuecoClick() {
    gui::runAction([this] {
        if (anilloActual <= 0) {
            gui::prompts().message("Error. Elija en la lista de anillos el hueco que quiere quitar.");
            return;
        }
        gml::FormParcela f = leeForm();
        const std::size_t k = static_cast<std::size_t>(anilloActual);
        const gml::HuecoParcela& h = f.huecos[k - 1];
        if ((!h.MX.empty() || !h.MY.empty()) &&
            !gui::prompts().confirm("Se va a quitar el " + gml::nombreAnillo(k) +
                                    " con sus coordenadas; los huecos que le siguen cambian de número. ¿Desea "
                                    "continuar?"))
            return;
        f.huecos.erase(f.huecos.begin() + static_cast<std::ptrdiff_t>(k - 1));
        // Shows the ring before the removed one. Removing hole 2 of 3 erases huecos[1], shows hole
        // 1, and the old hole 3 becomes hole 2.
        anilloActual = static_cast<int>(k) - 1;
        escribeForm(f);
    });
}
