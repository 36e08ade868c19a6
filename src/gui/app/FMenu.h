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

    // The question asked before quitting with unsaved work in an editor; empty
    // when there is none.
    static QString preguntaSalir();

public slots:
    void BBParcelaClick();
    void BBEdifClick();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
};
