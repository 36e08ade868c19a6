#pragma once
// The launcher: the main window, from which the user opens either editor.
#include <QWidget>

class QLabel;
class QPushButton;

class TFMenu : public QWidget {
    Q_OBJECT
public:
    explicit TFMenu(QWidget* padre = nullptr);

    QLabel* Image1;
    QLabel* Label9;
    QLabel* Label1;
    QLabel* Label10;
    QPushButton* BBParcela;
    QPushButton* BBEdif;

public slots:
    void BBParcelaClick();
    void BBEdifClick();
};
