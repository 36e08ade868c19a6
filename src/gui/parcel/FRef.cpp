/*
 * Lays out the dialog that asks for a grouped parcel's name, a label and an edit above two
 * buttons; both buttons only set the dialog's result, so whoever shows it must test that before
 * using the edit.
 */
#include "parcel/FRef.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFRef::TFRef(QWidget* padre) : QDialog(padre) {
    setObjectName("FRef");
    setWindowTitle("Introduzca Nombre / Referencia");

    Label1 = new QLabel("Por favor, introduzca un nombre / referencia para la agrupación ", this);
    Label1->setObjectName("Label1");
    ERef = new QLineEdit(this);
    ERef->setObjectName("ERef");
    BBOK = new QPushButton("Aceptar", this);
    BBOK->setObjectName("BBOK");
    BBOK->setDefault(true);
    BBCancel = new QPushButton("Cancelar", this);
    BBCancel->setObjectName("BBCancel");
    connect(BBOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BBCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BBOK);
    botones->addWidget(BBCancel);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label1);
    raiz->addWidget(ERef);
    raiz->addLayout(botones);
    // The window takes its layout's size and the user cannot resize it.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
}
