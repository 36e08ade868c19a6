#include "building/FGMLEdif.h"

void TFGMLEdif::BBgmlClick() {}

void TFGMLEdif::BBCargarXMLClick() {}

