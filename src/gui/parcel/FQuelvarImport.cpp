#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/CursorEspera.h"
#include "app/Entorno.h"
#include "coords/ArchivoCoordenadas.h"
#include "dxf/ImportaDxf.h"
#include "parcel/AnillosParcela.h"
#include "parcel/FQuelvar.h"

// "Guardar" and the imports work on the ring shown in the columns.
void TFQuelvar::BBGuardarClick() {
    conForm([this](gml::FormParcela& f) {
        const gml::ColumnasAnillo c = gml::columnasAnillo(f, static_cast<std::size_t>(anilloActual));
        gml::guardaCoordenadas(c.MX, c.MY, SDCoord, gui::prompts());
    });
}

void TFQuelvar::BBCargarClick() {
    conForm([this](gml::FormParcela& f) {
        const gml::ColumnasAnillo c = gml::columnasAnillo(f, static_cast<std::size_t>(anilloActual));
        gml::cargaCoordenadas(c.MX, c.MY, ODCoord, gui::prompts());
    });
}

void TFQuelvar::SBCargarDXFClick() {
    conForm([this](gml::FormParcela& f) {
        const auto ruta = gui::prompts().chooseOpenFile(ODArchivoDXF);
        if (!ruta) return;
        f.EArchivoDXF = *ruta;
        // The drawing is read whole before anything is added: a drawing that
        // cannot be used changes nothing and says why, once.
        const auto parcela = gml::leeDibujoOAvisa(*ruta, gui::prompts(), [](const std::string& r) {
            gui::CursorEspera espera;
            return gml::parcelaDeDibujo(gml::leeDibujoDxf(r, gml::dxf::Sombreados));
        });
        if (!parcela) return;
        // The outer path into the ring shown; the paths inside it become new
        // holes after those the parcel has.
        const gml::ColumnasAnillo c = gml::columnasAnillo(f, static_cast<std::size_t>(anilloActual));
        c.MX.anade(parcela->MX);
        c.MY.anade(parcela->MY);
        const std::size_t primero = f.huecos.size() + 1;
        for (const auto& [x, y] : parcela->huecos) f.huecos.push_back({x, y});
        if (!parcela->aviso.empty()) gui::prompts().message(parcela->aviso);
        if (!parcela->huecos.empty())
            gui::prompts().message(parcela->huecos.size() == 1
                                       ? "El sombreado tiene 1 hueco: se ha cargado como " + gml::nombreAnillo(primero) + "."
                                       : "El sombreado tiene " + std::to_string(parcela->huecos.size()) +
                                             " huecos: se han cargado como " + gml::nombreAnillo(primero) + " a " +
                                             gml::nombreAnillo(f.huecos.size()) + ".");
    });
}
