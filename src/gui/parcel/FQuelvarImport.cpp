#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/CursorEspera.h"
#include "app/Controles.h"
#include "app/Entorno.h"
#include "coords/ArchivoCoordenadas.h"
#include "coords/Columnas.h"
#include "coords/List.h"
#include "app/Ventanas.h"
#include "building/FList.h"
#include "dxf/ImportaDxf.h"
#include "parcel/FQuelvar.h"

void TFQuelvar::BBGuardarClick() {
    bool guardado = false;
    conForm([&](gml::FormParcela& f) { guardado = gml::guardaCoordenadas(f.MX, f.MY, SDCoord, gui::prompts()); });
    if (guardado) marcaGuardado();
    gui::muestraGuardado(LEstado, guardado);
}

void TFQuelvar::BBCargarClick() {
    bool importado = false;
    conForm([&](gml::FormParcela& f) {
        const auto modo = gml::preguntaImportacion(f.MX, f.MY, gui::prompts());
        if (!modo) return;
        gml::Lineas x, y;
        if (!gml::cargaCoordenadas(x, y, ODCoord, gui::prompts())) return;
        gml::ponImportadas(f.MX, f.MY, std::move(x), std::move(y), *modo);
        importado = true;
    });
    trasImportar(importado);
}

void TFQuelvar::SBCargarDXFClick() {
    bool importado = false;
    conForm([&](gml::FormParcela& f) {
        const auto modo = gml::preguntaImportacion(f.MX, f.MY, gui::prompts());
        if (!modo) return;
        const auto ruta = gui::prompts().chooseOpenFile(ODArchivoDXF);
        if (!ruta) return;
        const std::string anterior = f.EArchivoDXF;
        f.EArchivoDXF = *ruta;
        // The drawing is read whole before anything is added: a drawing that
        // cannot be used changes nothing and says why, once; a cancelled
        // reading leaves the form as it was.
        std::optional<gml::ParcelaDxf> parcela;
        try {
            parcela = gml::leeDibujoOAvisa(*ruta, gui::prompts(), [](const std::string& r) {
                gui::CursorEspera espera;
                return gml::parcelaDeDibujo(gml::leeDibujoDxf(r, gml::dxf::Sombreados, &gui::prompts()));
            });
        } catch (const gml::Cancelado&) {
            f.EArchivoDXF = anterior;
            throw;
        }
        if (!parcela) return;
        gml::ponImportadas(f.MX, f.MY, std::move(parcela->MX), std::move(parcela->MY), *modo);
        importado = true;
        if (!parcela->aviso.empty()) gui::prompts().message(parcela->aviso);
    });
    trasImportar(importado);
}

// An import leaves the editor holding what it has just read: what was saved
// before no longer describes it.
void TFQuelvar::trasImportar(bool importado) {
    if (!importado) return;
    marcaGuardado();
    LEstado->clear();
}

void TFQuelvar::BBListClick() {
    // The same paste window and rules as the building editor's: the pasted
    // vertices take the columns' place.
    bool importado = false;
    gui::runAction([&] {
        FList->Memo1->clear();
        if (gui::mostrarModal(*FList) != QDialog::Accepted) return;
        const gml::Lineas pegado = gui::lineas(FList->Memo1);
        conForm([&](gml::FormParcela& f) {
            importado = gml::importaList(pegado, f.MX, f.MY, gui::prompts());
        });
    });
    trasImportar(importado);
}
