#include "preview/FVPrevMulti.h"

TFVPrevMulti::TFVPrevMulti(QWidget* padre) : QDialog(padre) {
    setObjectName("FVPrevMulti");
    setWindowTitle("Vista Previa");
}
