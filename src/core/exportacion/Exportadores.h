#pragma once
// The exports of parcels and buildings for CAD and map programs, written by
// the program's own small writers: a DXF drawing (R2000, in metres), a
// GeoJSON file (RFC 7946) and a KML file, the format told by the file's
// extension.
#include <optional>
#include <string>

#include "exportacion/Figuras.h"

namespace gml::exportacion {

enum class Formato { Dxf, Kml, GeoJson };

// By the extension, capitals or not: ".dxf", ".kml", ".geojson" (or ".json").
std::optional<Formato> formatoDe(const std::string& ruta);

// The save dialog of "Exportar…": the three formats, the drawing first.
Dialogo dialogoExportar(const std::string& nombre = "");

// AutoCAD 2000 drawing, $INSUNITS 6 (metres): each ring a closed LWPOLYLINE
// (flag 70 = 1, its closing vertex not repeated) on the layer of its kind, each
// reference a TEXT on REFERENCIA. The coordinates are the rings' texts.
std::string textoDxf(const Exportacion& e);

// RFC 7946: one Feature per figure, a Polygon in longitude and latitude
// (WGS 84) with 9 decimals, exterior rings counter-clockwise and interior
// rings clockwise, every ring closed. Throws Error for a zone out of 28 to 31.
std::string textoGeoJson(const Exportacion& e);

// KML 2.2: one Placemark per figure, named by its reference or name, with the
// same coordinates and orientation as the GeoJSON file.
std::string textoKml(const Exportacion& e, const std::string& titulo);

// Writes the export in the format of `ruta`'s extension, atomically. Throws
// Error for another extension, and as the writers do.
void guardaExportacion(const Exportacion& e, const std::string& ruta);

}  // namespace gml::exportacion
