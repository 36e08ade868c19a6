#include "preview/FVPrev.h"

TFVPrev::TFVPrev(QWidget* padre) : QDialog(padre) {
    setObjectName("FVPrev");
    setWindowTitle("Vista Previa");
}
