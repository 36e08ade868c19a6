#pragma once
// The parcel editor's fields, named after the controls they mirror.
#include <string>
#include <vector>

#include "coords/Lineas.h"

namespace gml {

// A hole of the parcel (an enclave): its own pair of columns.
struct HuecoParcela {
    Lineas MX;
    Lineas MY;
    bool operator==(const HuecoParcela&) const = default;
};

struct FormParcela {
    std::string ERefCatas;
    bool RBRefCatas = true;  // false: "Nueva/Otra Referencia" (RBRefOtra)
    std::string ESup;
    std::string CBHuso = "30";
    std::string EArchivoDXF;
    Lineas MX;  // the exterior ring
    Lineas MY;
    // The interior rings in order ("Hueco 1", "Hueco 2", …). The window shows
    // one ring at a time in MX/MY and keeps the others; the form always holds
    // the exterior in MX/MY and every hole here.
    std::vector<HuecoParcela> huecos;
    bool operator==(const FormParcela&) const = default;
};

}  // namespace gml
