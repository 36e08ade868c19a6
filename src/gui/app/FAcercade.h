#pragma once
// The About window: title, version, terms of use and authors. No buttons; the
// user closes it with the close box.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

class TFAcercade : public QDialog {
    Q_OBJECT
public:
    explicit TFAcercade(QWidget* padre = nullptr);

    QLabel* Label1;
    QLabel* Label7;
    QLabel* Image1;
    QLabel* Label5;
    QLabel* Label6;
    QPlainTextEdit* Memo1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
};
