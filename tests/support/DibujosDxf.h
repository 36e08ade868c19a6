#pragma once
// Drawings written by real DXF writers for the import tests: ezdxf (run with
// the system's Python) and GDAL's DXF driver, from the fixtures in
// tests/core/data/import. Files written:
//   ezdxf_hatch.dxf, gdal_hatch.dxf            the parcel outline as a hatch
//   ezdxf_polilineas.dxf, gdal_polilineas.dxf  three rings as polylines
// (GDAL repeats the first vertex of each ring at its end.)
#include <cstdlib>
#include <string>

// Writes the drawings into `carpeta`; returns the command that failed, or "".
inline std::string escribeDibujosDxf(const std::string& carpeta) {
    const std::string datos = std::string(GML_SOURCE_DIR) + "/tests/core/data/import/";
    const std::string c = "'" + carpeta + "/";
    const std::string ordenes[] = {
        "/usr/bin/python3 '" + datos + "escribe_dxf.py' '" + carpeta + "'",
        "ogr2ogr -f DXF " + c + "gdal_hatch.dxf' '" + datos + "poligono.geojson'",
        "ogr2ogr -f DXF " + c + "gdal_polilineas.dxf' '" + datos + "anillos.geojson'",
    };
    for (const std::string& o : ordenes)
        if (std::system(o.c_str()) != 0) return o;
    return "";
}
