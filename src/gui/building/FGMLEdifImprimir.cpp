#include "building/FGMLEdif.h"

void TFGMLEdif::BBImprimirClick() {}

