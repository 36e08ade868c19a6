#include "parcel/FQuelvar.h"

void TFQuelvar::BitBtn1Click() {}

void TFQuelvar::SpeedButton1Click() {}

void TFQuelvar::SpeedButton2Click() {}

void TFQuelvar::SpeedButton3Click() {}

void TFQuelvar::BitBtn2Click() {}

