/*
 * Writes the parcel on screen to a GML file and reads one back into the form; both handlers work
 * through conForm and mark the editor as saved only when the call reports success.
 */
#include <QLabel>

#include "app/Controles.h"
#include "app/Entorno.h"
#include "app/Textos.h"
#include "coords/CompruebaNumeros.h"
#include "parcel/EscritorParcela.h"
#include "parcel/FQuelvar.h"
#include "parcel/LectorParcela.h"

void TFQuelvar::BBgmlClick() {
    bool guardado = false;
    conForm([&](gml::FormParcela& f) {
        gml::compruebaNumerosColumnas(f.MX, f.MY);
        // A copy takes the suggested name, so SDArchivoGML keeps its own for a parcel with no
        // reference.
        gml::Dialogo d = SDArchivoGML;
        if (!f.ERefCatas.empty()) d.nombre = f.ERefCatas + ".gml";  // the reference as the file's name
        guardado = gml::creaGmlParcela(f, XMLDocument1, separador, gui::prompts(), d);
    });
    if (guardado) marcaGuardado();
    gui::muestraGuardado(LEstado, guardado);
}

void TFQuelvar::BBCargarXMLClick() {
    // Work not saved is not replaced without asking, as the building editor asks.
    if (hayCambios() && !gui::prompts().confirm(gml::textos::preguntaSobreescribir)) return;
    bool cargado = false;
    conForm([&](gml::FormParcela& f) { cargado = gml::cargaGmlParcela(f, XMLCarga, gui::prompts(), ODArchivoGML); });
    if (cargado) {
        marcaGuardado();
        LEstado->clear();
    }
}
