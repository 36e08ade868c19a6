#pragma once
// The building editor's fields, named after the controls they mirror: the
// building-wide attributes and the construction editor.
#include <string>

#include "building/ListaEdif.h"

namespace gml {

struct FormEdificio {
    std::string ERefCatas;
    bool RBRefCatas = true;  // false: "Nueva/Otra Referencia" (RBRefOtra)
    std::string CBHuso = "30";
    std::string CBEstado = "Funcional";
    std::string CBUso = "Residencial";
    std::string EFechaConstruc;
    std::string ENInmueble;
    std::string ENViv;
    std::string ENSobreRas;
    std::string ESuptot;
    FormEdificacion editor;  // the construction shown (EArchivoDXF, CBTipo, CBIE, MX, MY)
    bool operator==(const FormEdificio&) const = default;
};

}  // namespace gml
