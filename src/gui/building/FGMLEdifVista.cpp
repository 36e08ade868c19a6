#include "building/FGMLEdif.h"

void TFGMLEdif::DibujaGML() {}

void TFGMLEdif::BBVistaClick() {}

void TFGMLEdif::BBVistaTotalClick() {}

