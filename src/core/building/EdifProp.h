#pragma once
// One construction of a building: an exterior or interior footprint ring, or a pool.
#include <string>
#include <vector>

#include "coords/Lineas.h"

namespace gml {

struct EdifProp {
    int id = 0;             // its 1-based position when it was made; never renumbered
    std::string nombre;     // also the text of its entry in the list
    std::string tipo;       // "Edificación", "Piscina" or whatever was typed
    std::string e_i;        // "Exterior", "Interior" or whatever was typed
    Lineas coorx;           // X texts as typed
    Lineas coory;           // Y texts, paired with coorx by position
    bool operator==(const EdifProp&) const = default;
};

using Edificaciones = std::vector<EdifProp>;

}  // namespace gml
