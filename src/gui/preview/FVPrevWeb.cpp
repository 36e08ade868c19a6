#include "preview/FVPrevWeb.h"

TFVPrevWeb::TFVPrevWeb(QWidget* padre) : QDialog(padre) {
    setObjectName("FVPrevWeb");
    setWindowTitle("Vista Previa");
}
