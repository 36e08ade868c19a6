/*
 * Creates the buttons that export an editor's content and the one that converts parcel files. The
 * two export buttons keep a reference to their window and read it at the click, so what goes out
 * is what the editor holds then; the window must outlive its button. The conversion button needs
 * no editor: it asks for the input files, then for a folder, and starts only when both have been
 * chosen.
 */
#include "exportacion/BotonesExportar.h"

#include <QPushButton>

#include "app/Controles.h"
#include "app/Entorno.h"
#include "building/EditorEdif.h"
#include "building/FGMLEdif.h"
#include "exportacion/ConversionCp4.h"
#include "exportacion/Exporta.h"
#include "parcel/FQuelvar.h"

namespace gui {

QPushButton* botonExportarParcela(TFQuelvar& v, QWidget* padre) {
    return botonAccion(padre, "BBExportar", "Exportar…", "Guarda la parcela como dibujo DXF, KML o GeoJSON", [&v] {
        gml::exportacion::exportaParcela(v.leeForm(), v.separador, prompts());
    });
}

QPushButton* botonExportarEdificio(TFGMLEdif& v, QWidget* padre) {
    return botonAccion(padre, "BBExportar", "Exportar…", "Guarda las edificaciones como dibujo DXF, KML o GeoJSON", [&v] {
        gml::exportacion::exportaEdificio(leeFormEdificio(v), v.Edificaciones, v.elemActual, v.separador, prompts());
    });
}

QPushButton* botonConvertirGML(QWidget* padre) {
    return botonAccion(padre, "BBConvertir", "Convertir a GML 4.0…",
                 "Pasa archivos de parcelas antiguos (CP 3.0) o de otros programas al formato actual del Catastro", [] {
                     gml::exportacion::Conversion c;
                     c.entradas = prompts().chooseOpenFiles({"Archivos GML|*.gml|Todos los archivos|*.*", "gml", "gml", "", "",
                                                             "Archivos GML que se van a convertir a GML 4.0"});
                     // An empty choice ends the action before the folder is asked for.
                     if (c.entradas.empty()) return;
                     c.carpeta = prompts().chooseFolder({"", "", "gml", "", "", "Carpeta donde se escriben los GML 4.0"});
                     if (!c.carpeta) return;
                     // Quotes the caption of the parcel editor's button, so it has to change
                     // together with it. The leading space lets the hint follow another sentence.
                     c.opciones.pistaReferencia =
                         " Cárguela en el editor de parcelas, escriba una referencia y pulse \"Crear GML\".";
                     gml::exportacion::convierteArchivos(c, prompts());
                 });
}

}  // namespace gui
