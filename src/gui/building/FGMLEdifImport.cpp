#include "building/FGMLEdif.h"

void TFGMLEdif::BBGuardarClick() {}

void TFGMLEdif::BBCargarClick() {}

void TFGMLEdif::BBCargaDXFClick() {}

void TFGMLEdif::BBListClick() {}

