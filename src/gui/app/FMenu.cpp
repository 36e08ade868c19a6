/*
 * Shows the launcher with its two editor buttons, the validate and convert buttons, and a drop
 * target for files. A click opens the matching editor modally through runAction(), so an error
 * inside ends as a message and the launcher stays. Closing goes through preguntaSalir(), which
 * asks the editors for unsaved changes and so decides whether the user is questioned.
 */
#include "app/FMenu.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/AbreArchivos.h"
#include "app/Entorno.h"
#include "app/Logo.h"
#include "app/Organizacion.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "parcel/FQuelvar.h"
#include "exportacion/BotonesExportar.h"
#include "validacion/BotonesValidar.h"

TFMenu::TFMenu(QWidget* padre) : QWidget(padre) {
    setObjectName("FMenu");
    setWindowTitle("Generador de archivos GML");

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(gui::logoPrograma(65, 63));
    Image1->setFixedSize(65, 63);
    Image1->setScaledContents(true);
    Label9 = new QLabel("Generador de Ficheros GML", this);
    Label9->setObjectName("Label9");
    Label9->setStyleSheet("font-family: Verdana; font-size: 19px;");
    Label1 = new QLabel(gui::organizacionLinea1, this);
    Label1->setObjectName("Label1");
    Label10 = new QLabel(gui::organizacionLinea2, this);
    Label10->setObjectName("Label10");
    for (QLabel* l : {Label1, Label10}) l->setStyleSheet("font-family: Verdana; font-size: 16px;");

    BBParcela = new QPushButton("GML Parcela", this);
    BBParcela->setObjectName("BBParcela");
    BBParcela->setFixedSize(170, 113);
    BBEdif = new QPushButton("GML Edificio", this);
    BBEdif->setObjectName("BBEdif");
    BBEdif->setFixedSize(173, 113);

    auto* rejilla = new QGridLayout(this);
    // The logo spans the three heading rows; the buttons below share the same three columns, with
    // BBParcela across the first two.
    rejilla->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop | Qt::AlignLeft);
    rejilla->addWidget(Label9, 0, 1, 1, 2);
    rejilla->addWidget(Label1, 1, 1, 1, 2);
    rejilla->addWidget(Label10, 2, 1, 1, 2);
    rejilla->addWidget(BBParcela, 3, 0, 1, 2, Qt::AlignLeft);
    rejilla->addWidget(BBEdif, 3, 2, Qt::AlignRight);
    rejilla->addWidget(gui::botonValidarGML(this), 4, 0, 1, 3);  // "Validar GML…"
    rejilla->addWidget(gui::botonConvertirGML(this), 5, 0, 1, 3);  // "Convertir a GML 4.0…"
    setMinimumSize(401, 219);

    connect(BBParcela, &QPushButton::clicked, this, &TFMenu::BBParcelaClick);
    connect(BBEdif, &QPushButton::clicked, this, &TFMenu::BBEdifClick);
    // Files dropped on the launcher open in the editor of their kind.
    gui::aceptaArchivos(this, gui::abreArchivos);
}

// An editor that does not exist counts as having no changes. With changes in both, the text reads
// "Hay cambios sin guardar en el editor de parcelas y en el editor de edificios."
QString TFMenu::preguntaSalir() {
    QStringList editores;
    if (FQuelvar && FQuelvar->hayCambios()) editores << "el editor de parcelas";
    if (FGMLEdif && FGMLEdif->hayCambios()) editores << "el editor de edificios";
    if (editores.isEmpty()) return {};
    return "Hay cambios sin guardar en " + editores.join(" y en ") + ". ¿Desea salir sin guardarlos?";
}

void TFMenu::closeEvent(QCloseEvent* evento) {
    const QString pregunta = preguntaSalir();
    if (pregunta.isEmpty()) return QWidget::closeEvent(evento);
    // No by default: Enter keeps the work.
    if (gui::prompts().elige(gui::texto(pregunta), {"Sí", "No"}, 1) == 0) return QWidget::closeEvent(evento);
    // Reached for "No" and also for Escape: elige() then returns no value, which never equals 0.
    // Ignoring the event keeps the window open.
    evento->ignore();
}

void TFMenu::keyPressEvent(QKeyEvent* evento) {
    // Enter presses the button that has the keyboard focus, as in a dialog.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            // Outside a dialog a QPushButton answers to the space bar but not to Enter, hence the
            // explicit click.
            b->click();
            return;
        }
    QWidget::keyPressEvent(evento);
}

void TFMenu::showEvent(QShowEvent* evento) {
    // This runs at every showing, so the focus is moved only when no child holds it; a later
    // showing keeps the user's button.
    QWidget::showEvent(evento);
    // The focus starts on the first button, and shows there (as after a Tab).
    if (!focusWidget() || focusWidget() == this) BBParcela->setFocus(Qt::TabFocusReason);
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void TFMenu::BBParcelaClick() {
    // The editor must exist by the time the button is pressed, since the pointer is dereferenced
    // without a test.
    gui::runAction([] { gui::mostrarModal(*FQuelvar); });
}

void TFMenu::BBEdifClick() {
    gui::runAction([] { gui::mostrarModal(*FGMLEdif); });
}
