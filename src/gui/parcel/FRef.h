#pragma once
#include <QDialog>

class TFRef : public QDialog {
    Q_OBJECT
public:
    explicit TFRef(QWidget* padre = nullptr);
};
