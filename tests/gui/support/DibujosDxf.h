#pragma once
// Drawings written by real DXF writers for the import tests: ezdxf (run with
// the system's Python) and GDAL's DXF driver, from the fixtures in
// tests/core/data/import. Files: ezdxf_hatch.dxf, ezdxf_polilineas.dxf,
// gdal_hatch.dxf, gdal_polilineas.dxf.
#include <QString>

// Writes the drawings into `carpeta`; returns what failed, or an empty text.
QString escribeDibujosDxf(const QString& carpeta);
