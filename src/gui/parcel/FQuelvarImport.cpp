#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/CursorEspera.h"
#include "app/Entorno.h"
#include "coords/ArchivoCoordenadas.h"
#include "coords/Dxf.h"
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
        f.EArchivoDXF = *ruta;
        std::ifstream dibujo = gml::abreDxf(*ruta);
        if (!dibujo.is_open()) {
            gui::prompts().message(gml::errorAbrirDxf);
            return;
        }
        gui::CursorEspera espera;
        gml::escaneaDxf(dibujo, gml::entidadHatch, f.MX, f.MY);
    });
}
