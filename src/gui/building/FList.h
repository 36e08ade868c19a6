#pragma once
// The paste window of the LIST import: the user pastes what the CAD program's
// LIST command printed and closes with OK; the building editor reads Memo1.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFList : public QDialog {
    Q_OBJECT
public:
    explicit TFList(QWidget* padre = nullptr);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* BBOk;
    QPushButton* BBCancel;
};
