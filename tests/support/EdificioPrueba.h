#pragma once
// A building editor ready to write, shared by the writer's tests and the
// building benchmark: the building's fields filled with valid values, and a
// construction of the list shown in the construction editor.
#include <cstddef>

#include "building/FormEdificio.h"

namespace prueba {

inline gml::FormEdificio formularioEdificio() {
    gml::FormEdificio f;
    f.ERefCatas = "9620123VK0192B";
    f.EFechaConstruc = "01/03/2005";
    f.ENInmueble = "3";
    f.ENViv = "2";
    f.ENSobreRas = "2";
    f.ESuptot = "254";
    return f;
}

// Shows construction `k` of the list in the editor, as after a load.
inline void muestraConstruccion(gml::FormEdificio& f, const gml::Edificaciones& lista, std::size_t k) {
    const gml::EdifProp& e = lista[k];
    f.editor = {e.nombre, e.tipo, e.e_i, e.coorx, e.coory};
}

}  // namespace prueba
