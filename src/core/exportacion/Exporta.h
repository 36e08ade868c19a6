#pragma once
// "Exportar…" of the two editors and "exportar" of the batch tool: what is on
// screen, or a GML file, saved as a DXF drawing, a KML or a GeoJSON file, the
// format by the extension of the name the user chooses.
#include <string>

#include "app/Prompts.h"
#include "building/EdifProp.h"
#include "building/FormEdificio.h"
#include "parcel/FormParcela.h"

namespace gml::exportacion {

// The parcel of the editor (its outline and its holes). The figures are made
// before the file is asked for, so a wrong coordinate is told first; returns
// whether a file was written.
bool exportaParcela(const FormParcela& f, char separador, Prompts& prompts);

// The building of the editor, the shown construction as the editor holds it.
bool exportaEdificio(const FormEdificio& f, const Edificaciones& lista, int elemActual, char separador,
                     Prompts& prompts);

// A parcel, collection or building file to `salida`.
void exportaArchivo(const std::string& entrada, const std::string& salida);

}  // namespace gml::exportacion
