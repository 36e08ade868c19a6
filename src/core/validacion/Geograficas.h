#pragma once
// Longitude and latitude through PROJ, for what the program hands to map
// programs (KML, GeoJSON): every point of a system taken to WGS 84 (EPSG:4326),
// longitude first. PROJ is opened the first time it is needed.
#include <memory>
#include <string>
#include <vector>

#include "coords/Medidas.h"

namespace gml {

class Geograficas {
public:
    // The transformation from `epsg` (the code alone: "25830"). Throws Error
    // when PROJ cannot be opened or has no transformation for that code.
    explicit Geograficas(const std::string& epsg);
    ~Geograficas();
    Geograficas(const Geograficas&) = delete;
    Geograficas& operator=(const Geograficas&) = delete;

    // The points in degrees, x the longitude and y the latitude. Throws Error
    // naming the first point that has none.
    std::vector<Punto> convierte(const std::vector<Punto>& puntos) const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace gml
