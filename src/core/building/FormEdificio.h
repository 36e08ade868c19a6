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

// Construction `k` of the list as the checks and the exports walk it: the one
// in the editor (`elemActual`) as the editor shows it, the others as listed.
struct Construccion {
    const std::string &nombre, &tipo, &e_i;
    const Lineas &x, &y;
};
inline Construccion construccionDe(const FormEdificio& f, const Edificaciones& lista, int elemActual, int k) {
    if (k == elemActual) return {f.editor.EArchivoDXF, f.editor.CBTipo, f.editor.CBIE, f.editor.MX, f.editor.MY};
    const EdifProp& c = lista[static_cast<std::size_t>(k)];
    return {c.nombre, c.tipo, c.e_i, c.coorx, c.coory};
}

}  // namespace gml
