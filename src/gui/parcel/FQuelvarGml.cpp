#include "parcel/FQuelvar.h"

void TFQuelvar::BBgmlClick() {}

void TFQuelvar::BBCargarXMLClick() {}

