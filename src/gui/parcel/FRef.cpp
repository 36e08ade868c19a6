#include "parcel/FRef.h"

TFRef::TFRef(QWidget* padre) : QDialog(padre) {
    setObjectName("FRef");
    setWindowTitle("Introduzca Nombre / Referencia");
}
