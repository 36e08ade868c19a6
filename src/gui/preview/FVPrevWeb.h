#pragma once
#include <QDialog>

class TFVPrevWeb : public QDialog {
    Q_OBJECT
public:
    explicit TFVPrevWeb(QWidget* padre = nullptr);
};
