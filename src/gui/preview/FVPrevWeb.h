#pragma once
// The confirmation before the web map page: on Yes it makes the page of the
// construction being edited (opcion 0) or of every construction (opcion 1) of
// the building editor, writes it to the working directory and asks the desktop
// to open it in the browser.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFVPrevWeb : public QDialog {
    Q_OBJECT
public:
    explicit TFVPrevWeb(QWidget* padre = nullptr);

    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label2;
    QPushButton* BBSi;
    QPushButton* BBNo;
    QPushButton* BActualiza;   // hidden
    QPushButton* BActualTodo;  // hidden
    QPlainTextEdit* Memo1;     // hidden: the text of the last page made

    // 0: the construction being edited; 1: every construction of the list.
    int opcion = 0;

public slots:
    void BBSiClick();
    void BActualizaClick();
    void BActualTodoClick();
};
