#pragma once
// Drawings written by real DXF writers for the import tests: ezdxf (run with
// the system's Python) and GDAL's DXF driver, from the fixtures in
// tests/core/data/import. Files written:
//   ezdxf_hatch.dxf, gdal_hatch.dxf            the parcel outline as a hatch
//   ezdxf_polilineas.dxf, gdal_polilineas.dxf  three rings as polylines
//   gdal_hueco.dxf                             a polygon with a hole, whole metres
//   the cases of casos_dxf.py                  seed points, arcs, islands, blocks, R12, ...
// (GDAL repeats the first vertex of each ring at its end.)
#include <string>

#include "Ejecuta.h"

// Writes the drawings into `carpeta`; returns the command that failed with
// what it said, or "".
inline std::string escribeDibujosDxf(const std::string& carpeta) {
    using prueba::comillas;
    const std::string datos = std::string(GML_SOURCE_DIR) + "/tests/core/data/import/";
    const std::string c = carpeta + "/";
    const std::string ordenes[] = {
        "/usr/bin/python3 " + comillas(datos + "escribe_dxf.py") + " " + comillas(carpeta),
        "ogr2ogr -f DXF " + comillas(c + "gdal_hatch.dxf") + " " + comillas(datos + "poligono.geojson"),
        "ogr2ogr -f DXF " + comillas(c + "gdal_polilineas.dxf") + " " + comillas(datos + "anillos.geojson"),
        "ogr2ogr -f DXF " + comillas(c + "gdal_hueco.dxf") + " " + comillas(datos + "poligono_hueco.geojson"),
        "/usr/bin/python3 " + comillas(datos + "casos_dxf.py") + " " + comillas(carpeta),
    };
    for (const std::string& o : ordenes) {
        const prueba::Resultado r = prueba::ejecutaJuntos(o);
        if (r.codigo != 0) return o + "\n" + r.salida;
    }
    return "";
}
