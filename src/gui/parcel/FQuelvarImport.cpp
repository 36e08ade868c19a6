#include "parcel/FQuelvar.h"

void TFQuelvar::BBGuardarClick() {}

void TFQuelvar::BBCargarClick() {}

void TFQuelvar::SBCargarDXFClick() {}

