#pragma once
#include <QDialog>

class TFVPrevTotal : public QDialog {
    Q_OBJECT
public:
    explicit TFVPrevTotal(QWidget* padre = nullptr);
};
