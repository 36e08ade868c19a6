#pragma once
// A column compared with the list of strings a test writes down.
#include <string>
#include <vector>

#include "coords/Lineas.h"

namespace gml {

inline bool operator==(const Lineas& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace gml
