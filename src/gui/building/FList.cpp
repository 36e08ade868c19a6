#include "building/FList.h"

TFList::TFList(QWidget* padre) : QDialog(padre) {
    setObjectName("FList");
    setWindowTitle("Importar orden List Autocad");
}
