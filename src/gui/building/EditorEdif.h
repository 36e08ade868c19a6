#pragma once
// The building editor's controls as the core's plain data, and back: the
// construction editor, the list box, and the building-wide fields.
#include <functional>

#include "building/FormEdificio.h"
#include "building/ListaEdif.h"

class TFGMLEdif;

namespace gui {

gml::FormEdificacion leeEditor(const TFGMLEdif& v);
void ponEditor(TFGMLEdif& v, const gml::FormEdificacion& f);

gml::ListaElementos leeListaElementos(const TFGMLEdif& v);
void ponListaElementos(TFGMLEdif& v, const gml::ListaElementos& lb);

gml::FormEdificio leeFormEdificio(const TFGMLEdif& v);
void ponFormEdificio(TFGMLEdif& v, const gml::FormEdificio& f);

// Runs a list operation over the window's list, list box and construction
// editor, and writes list box and editor back even when it throws.
void conLista(TFGMLEdif& v, const std::function<void(gml::ListaEdif&)>& operacion);

}  // namespace gui
