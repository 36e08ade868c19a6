/*
 * Builds the About window entirely in its constructor: the labels and the read-only terms are
 * created as children, placed in a three-column grid, and the window is then fixed at a size
 * measured from that grid. Qt deletes the children with the window, so the public pointers are
 * valid only while it lives.
 */
#include "app/FAcercade.h"

#include <QGridLayout>
#include <algorithm>
#include <QLabel>
#include <QPlainTextEdit>

#include "Version.h"
#include "app/Logo.h"
#include "app/Organizacion.h"

namespace {
// One UTF-8 string made of adjacent literals. Line breaks are written only between paragraphs, and
// the memo wraps the long lines to its own width.
const char* kTerminos =
    "ACUERDO DE LICENCIA DE USUARIO FINAL\n"
    "\n"
    "1. Objeto. El Generador de Ficheros GML es una herramienta gratuita que ayuda a "
    "preparar ficheros GML de parcelas catastrales y de edificios a partir de las "
    "coordenadas que el usuario introduce, pega o importa.\n"
    "\n"
    "2. Uso libre. Puede instalar y usar el programa sin coste, en tantos equipos como "
    "necesite, para fines profesionales o particulares.\n"
    "\n"
    "3. Sin garantía. El programa se entrega \"tal cual\", sin garantía de ningún tipo, "
    "expresa ni implícita, incluidas las de idoneidad para un fin concreto y ausencia de "
    "errores. Los autores no responden de los daños o perjuicios que pudieran derivarse "
    "de su uso.\n"
    "\n"
    "4. Responsabilidad del usuario. El usuario es el único responsable de los datos que "
    "introduce y de los ficheros que genera y presenta ante el Catastro o ante cualquier "
    "otro organismo. Antes de presentar un fichero, compruebe su contenido y valídelo con "
    "los servicios de validación del Catastro.\n"
    "\n"
    "5. Datos. El programa no envía a ninguna parte los datos que maneja: los ficheros se "
    "guardan solo donde el usuario indica.\n"
    "\n"
    "6. Aceptación. Usar el programa supone aceptar estas condiciones.\n";
}

TFAcercade::TFAcercade(QWidget* padre) : QDialog(padre) {
    setObjectName("FAcercade");
    setWindowTitle("Acerca de");

    Label1 = new QLabel(QString("Generador de Ficheros GML   Versión %1 Beta").arg(gml::versionPrograma), this);
    Label1->setObjectName("Label1");
    Label1->setStyleSheet("font-family: Arial; font-size: 15px; font-weight: bold;");
    Label7 = new QLabel("Build 201224", this);
    Label7->setObjectName("Label7");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    // The drawing is asked for at the label's own size, so the two pairs of numbers here and in
    // setFixedSize() go together.
    Image1->setPixmap(gui::logoPrograma(65, 61));
    Image1->setFixedSize(65, 61);
    Image1->setScaledContents(true);
    // The first piece is made a QString so that + joins text; two plain C strings cannot be added.
    Label5 = new QLabel(QString(gui::organizacionLinea1) + " · " + gui::organizacionLinea2, this);
    Label5->setObjectName("Label5");
    Label6 = new QLabel("Acuerdo de Licencia de Usuario Final", this);
    Label6->setObjectName("Label6");
    // fromUtf8() matches the encoding of the terms and keeps their accents.
    Memo1 = new QPlainTextEdit(QString::fromUtf8(kTerminos), this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    // The box has a fixed size, so text that does not fit is reached by scrolling.
    Memo1->setFixedSize(465, 273);
    Label2 = new QLabel("Creado por:", this);
    Label2->setObjectName("Label2");
    Label3 = new QLabel("Equipo de desarrollo del Generador GML", this);
    Label3->setObjectName("Label3");
    Label4 = new QLabel("Colaboradores de la Oficina Técnica", this);
    Label4->setObjectName("Label4");

    // Creating the layout with the window as parent also installs it as the window's layout.
    auto* r = new QGridLayout(this);
    r->addWidget(Label1, 0, 0);
    r->addWidget(Label7, 0, 1, Qt::AlignLeft);
    // Spans rows 0 and 1, beside the title and the organisation line.
    r->addWidget(Image1, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignTop);
    r->addWidget(Label5, 1, 0, 1, 2);
    r->addWidget(Label6, 2, 0, 1, 3);
    r->addWidget(Memo1, 3, 0, 1, 3);
    r->addWidget(Label2, 4, 0, 1, 3);
    r->addWidget(Label3, 5, 0, 1, 3);
    r->addWidget(Label4, 6, 0, 1, 3);
    // At least its design size, wider where the fonts need it so that the
    // title line shows whole.
    ensurePolished();
    // Measured after ensurePolished(), so that the style sheet fonts already count. A grid needing
    // 530 × 420 gives a window of 530 × 436: the width grows and the height keeps its floor.
    const QSize hueco = r->minimumSize();
    setFixedSize(std::max(496, hueco.width()), std::max(436, hueco.height()));
}
