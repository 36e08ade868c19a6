#pragma once
// The parcel editor's fields, named after the controls they mirror.
#include <string>

#include "coords/Lineas.h"

namespace gml {

struct FormParcela {
    std::string ERefCatas;
    bool RBRefCatas = true;  // false: "Nueva/Otra Referencia" (RBRefOtra)
    std::string ESup;
    std::string CBHuso = "30";
    std::string EArchivoDXF;
    Lineas MX;
    Lineas MY;
};

}  // namespace gml
