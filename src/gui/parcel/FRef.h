#pragma once
// The prompt for the name / reference of a grouped parcel. It has no behaviour
// of its own: the grouping shows it modally and reads ERef when it is closed
// with OK. The edit keeps the last text typed.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFRef : public QDialog {
    Q_OBJECT
public:
    explicit TFRef(QWidget* padre = nullptr);

    QLabel* Label1;
    QLineEdit* ERef;
    QPushButton* BBOK;
    QPushButton* BBCancel;
};
