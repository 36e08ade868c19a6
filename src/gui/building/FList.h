#pragma once
#include <QDialog>

class TFList : public QDialog {
    Q_OBJECT
public:
    explicit TFList(QWidget* padre = nullptr);
};
