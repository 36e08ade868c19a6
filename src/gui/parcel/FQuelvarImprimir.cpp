#include "parcel/FQuelvar.h"

void TFQuelvar::BBImprimirClick() {}

