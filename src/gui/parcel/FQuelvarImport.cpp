#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/CursorEspera.h"
#include "app/Entorno.h"
#include "coords/ArchivoCoordenadas.h"
#include "dxf/ImportaDxf.h"
#include "parcel/FQuelvar.h"

void TFQuelvar::BBGuardarClick() {
    conForm([this](gml::FormParcela& f) { gml::guardaCoordenadas(f.MX, f.MY, SDCoord, gui::prompts()); });
}

void TFQuelvar::BBCargarClick() {
    conForm([this](gml::FormParcela& f) { gml::cargaCoordenadas(f.MX, f.MY, ODCoord, gui::prompts()); });
}

void TFQuelvar::SBCargarDXFClick() {
    conForm([this](gml::FormParcela& f) {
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
        f.MX.anade(parcela->MX);
        f.MY.anade(parcela->MY);
        if (!parcela->aviso.empty()) gui::prompts().message(parcela->aviso);
    });
}
