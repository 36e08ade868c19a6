#include "building/FGMLEdif.h"

void TFGMLEdif::GuardaElem() {}

void TFGMLEdif::MuestraElem() {}

void TFGMLEdif::ActualizaElem() {}

void TFGMLEdif::MXExit() {}

void TFGMLEdif::MYExit() {}

void TFGMLEdif::LBElementosClick() {}

void TFGMLEdif::SBNuevoClick() {}

void TFGMLEdif::SBBorrarClick() {}

void TFGMLEdif::SBSubirClick() {}

void TFGMLEdif::SBBajarClick() {}

void TFGMLEdif::BBLimpiarClick() {}

void TFGMLEdif::BBLimpiarTodoClick() {}

