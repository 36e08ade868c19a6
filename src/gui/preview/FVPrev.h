#pragma once
#include <QDialog>

class TFVPrev : public QDialog {
    Q_OBJECT
public:
    explicit TFVPrev(QWidget* padre = nullptr);
};
