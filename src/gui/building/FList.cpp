/*
 * Builds a fixed-size dialog with a text box for the pasted LIST output, whose two buttons only
 * set the dialog's result, leaving the reading of the text to the caller.
 */
#include "building/FList.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TFList::TFList(QWidget* padre) : QDialog(padre) {
    setObjectName("FList");
    setWindowTitle("Importar orden List Autocad");
    setFixedSize(757, 575);

    Label1 = new QLabel("Pegue aquí el texto resultante de ejecutar la orden LIST en AUTOCAD:", this);
    Label1->setObjectName("Label1");
    Label1->setStyleSheet("font-family: Tahoma; font-size: 16px;");
    Label1->move(32, 24);
    Label1->adjustSize();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    // Keeps each pasted line on one row; longer ones scroll sideways.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // the LIST text's columns line up
    Memo1->setGeometry(24, 56, 697, 425);

    BBOk = new QPushButton("Aceptar", this);
    BBOk->setObjectName("BBOk");
    BBOk->setGeometry(200, 512, 75, 25);
    // Enter inside Memo1 still adds a line, as the text box takes the key itself; the default
    // button answers it only when the focus is elsewhere.
    BBOk->setDefault(true);
    connect(BBOk, &QPushButton::clicked, this, &QDialog::accept);

    BBCancel = new QPushButton("Cancelar", this);
    BBCancel->setObjectName("BBCancel");
    BBCancel->setGeometry(328, 512, 75, 25);
    // Any result other than Accepted makes the building editor drop the import before it reads
    // Memo1.
    connect(BBCancel, &QPushButton::clicked, this, &QDialog::reject);
}
