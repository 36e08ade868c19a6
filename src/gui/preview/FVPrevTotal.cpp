#include "preview/FVPrevTotal.h"

TFVPrevTotal::TFVPrevTotal(QWidget* padre) : QDialog(padre) {
    setObjectName("FVPrevTotal");
    setWindowTitle("FVPrevTotal");
}
