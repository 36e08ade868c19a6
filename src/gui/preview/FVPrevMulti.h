#pragma once
#include <QDialog>

class TFVPrevMulti : public QDialog {
    Q_OBJECT
public:
    explicit TFVPrevMulti(QWidget* padre = nullptr);
};
