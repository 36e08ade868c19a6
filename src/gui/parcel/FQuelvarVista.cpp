#include "parcel/FQuelvar.h"

void TFQuelvar::DibujaGML() {}

void TFQuelvar::BBVistaClick() {}

void TFQuelvar::BBVPrevMultiClick() {}

