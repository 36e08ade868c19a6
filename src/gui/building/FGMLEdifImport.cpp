// The building editor's coordinate imports: the coordinate text file, the
// drawing's polylines and the pasted LIST text.
#include <iterator>

#include <QDialog>
#include <QPlainTextEdit>

#include "app/CursorEspera.h"
#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "building/EditorEdif.h"
#include "building/FGMLEdif.h"
#include "building/FList.h"
#include "coords/ArchivoCoordenadas.h"
#include "coords/List.h"
#include "dxf/ImportaDxf.h"

namespace {
// Runs an action on the two coordinate columns; what it changed is written
// back, also when it fails.
void conColumnas(TFGMLEdif& v, const std::function<void(gml::Lineas&, gml::Lineas&)>& accion) {
    gui::runAction([&] {
        gml::Lineas mx = gui::lineas(v.MX), my = gui::lineas(v.MY);
        gui::escribeSiempre([&] { accion(mx, my); },
                            [&] {
                                gui::ponLineas(v.MX, mx);
                                gui::ponLineas(v.MY, my);
                            });
    });
}
}  // namespace

void TFGMLEdif::BBGuardarClick() {
    conColumnas(*this, [this](gml::Lineas& mx, gml::Lineas& my) { gml::guardaCoordenadas(mx, my, SDCoord, gui::prompts()); });
}

void TFGMLEdif::BBCargarClick() {
    conColumnas(*this, [this](gml::Lineas& mx, gml::Lineas& my) { gml::cargaCoordenadas(mx, my, ODCoord, gui::prompts()); });
}

void TFGMLEdif::BBCargaDXFClick() {
    // What the window shows before, for a reading the user cancels.
    const std::size_t construcciones = Edificaciones.size();
    const int actual = elemActual;
    const gml::FormEdificacion editor = gui::leeEditor(*this);
    const gml::ListaElementos lista = gui::leeListaElementos(*this);
    // The drawing goes into a new construction when the shown one has an
    // outline; made before the dialog, it stays when the user cancels it.
    if (gui::lineas(MX).size() >= 2 || gui::lineas(MY).size() >= 2) SBNuevoClick();
    gui::runAction([&] {
        const auto ruta = gui::prompts().chooseOpenFile(ODArchivoDXF);
        if (!ruta) return;
        std::string aviso;
        std::optional<std::vector<std::pair<gml::Lineas, gml::Lineas>>> polilineas;
        try {
            polilineas = gml::leeDibujoOAvisa(*ruta, gui::prompts(), [&aviso](const std::string& r) {
                gui::CursorEspera espera;
                gml::dxf::Dibujo d = gml::leeDibujoDxf(r, gml::dxf::Columnas, &gui::prompts());
                aviso = d.avisoUnidades;
                return gml::polilineasDeDibujo(std::move(d));
            });
        } catch (const gml::Cancelado&) {
            // Cancelled while reading: not even the new construction stays.
            if (Edificaciones.size() > construcciones) Edificaciones.resize(construcciones);
            elemActual = actual;
            gui::ponEditor(*this, editor);
            gui::ponListaElementos(*this, lista);
            throw;
        }
        if (!polilineas) return;
        // The first polyline fills the shown construction; each further one
        // starts a new construction, as the list's "new" button does.
        gui::conLista(*this, [&polilineas](gml::ListaEdif& l) {
            gui::CursorEspera espera;
            for (std::size_t i = 0; i < polilineas->size(); ++i) {
                if (i > 0) gml::SBNuevoClick(l);
                // Moved, not copied; each polyline's memory goes once it is in the list.
                auto& [x, y] = (*polilineas)[i];
                l.editor.MX.anade(x);
                l.editor.MY.anade(y);
                gml::Lineas().swap(x);
                gml::Lineas().swap(y);
            }
        });
        if (!aviso.empty()) gui::prompts().message(aviso);
    });
}

void TFGMLEdif::BBListClick() {
    gui::runAction([this] {
        FList->Memo1->clear();
        if (gui::mostrarModal(*FList) != QDialog::Accepted) return;
        const gml::Lineas pegado = gui::lineas(FList->Memo1);
        conColumnas(*this, [&pegado](gml::Lineas& mx, gml::Lineas& my) { gml::importaList(pegado, mx, my, gui::prompts()); });
    });
}
