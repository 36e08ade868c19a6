// The building editor's coordinate imports: the coordinate text file, the
// drawing's polylines and the pasted LIST text.
#include <iterator>

#include <QDialog>
#include <QPlainTextEdit>

#include "app/CursorEspera.h"
#include <QLabel>

#include "app/Controles.h"
#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "building/EditorEdif.h"
#include "building/FGMLEdif.h"
#include "building/FList.h"
#include "coords/ArchivoCoordenadas.h"
#include "coords/Columnas.h"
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
    bool guardado = false;
    conColumnas(*this, [&](gml::Lineas& mx, gml::Lineas& my) {
        guardado = gml::guardaCoordenadas(mx, my, SDCoord, gui::prompts());
    });
    if (guardado) marcaGuardado();
    gui::muestraGuardado(LEstado, guardado);
}

void TFGMLEdif::BBCargarClick() {
    bool importado = false;
    conColumnas(*this, [&](gml::Lineas& mx, gml::Lineas& my) {
        const auto modo = gml::preguntaImportacion(mx, my, gui::prompts());
        if (!modo) return;
        gml::Lineas x, y;
        if (!gml::cargaCoordenadas(x, y, ODCoord, gui::prompts())) return;
        gml::ponImportadas(mx, my, std::move(x), std::move(y), *modo);
        importado = true;
    });
    trasImportar(importado);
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
    bool importado = false;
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
        importado = true;
        if (!aviso.empty()) gui::prompts().message(aviso);
    });
    trasImportar(importado);
}

void TFGMLEdif::BBListClick() {
    bool importado = false;
    gui::runAction([&] {
        FList->Memo1->clear();
        if (gui::mostrarModal(*FList) != QDialog::Accepted) return;
        const gml::Lineas pegado = gui::lineas(FList->Memo1);
        conColumnas(*this, [&](gml::Lineas& mx, gml::Lineas& my) {
            importado = gml::importaList(pegado, mx, my, gui::prompts());
        });
    });
    trasImportar(importado);
}
