#include "building/FGMLEdif.h"

void TFGMLEdif::BBVerMapaClick() {}

void TFGMLEdif::BBMapaTotalClick() {}

