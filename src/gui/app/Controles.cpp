#include "app/Controles.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/Entorno.h"
#include "app/Logo.h"
#include "app/Organizacion.h"

namespace gui {

QComboBox* combo(QWidget* padre, const char* nombre, const QStringList& elementos, const QString& inicial) {
    auto* c = control<QComboBox>(padre, nombre);
    c->setEditable(true);
    c->addItems(elementos);
    c->setCurrentText(inicial);
    return c;
}

QPlainTextEdit* memoCoordenadas(QWidget* padre, const char* nombre, int ancho, int alto) {
    auto* m = control<QPlainTextEdit>(padre, nombre);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setFixedSize(ancho, alto);
    return m;
}

Cabecera cabeceraEditor(QWidget* ventana, const QString& titulo) {
    Cabecera c;
    c.Image1 = control<QLabel>(ventana, "Image1");
    c.Image1->setPixmap(logoPrograma(65, 63));
    c.Image1->setFixedSize(65, 63);
    c.Image1->setScaledContents(true);
    c.Label9 = control<QLabel>(ventana, "Label9", titulo);
    c.Label9->setStyleSheet("font-family: Verdana; font-size: 19px;");
    c.Label1 = control<QLabel>(ventana, "Label1", organizacionLinea1);
    c.Label10 = control<QLabel>(ventana, "Label10", organizacionLinea2);
    c.rejilla = new QGridLayout;
    c.rejilla->addWidget(c.Image1, 0, 0, 3, 1);
    c.rejilla->addWidget(c.Label9, 0, 1);
    c.rejilla->addWidget(c.Label1, 1, 1);
    c.rejilla->addWidget(c.Label10, 2, 1);
    return c;
}

QLabel* lineaEstado(QWidget* ventana) {
    auto* l = control<QLabel>(ventana, "LEstado");
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

void muestraGuardado(QLabel* estado) {
    const QString ruta = ultimoGuardado();
    olvidaGuardado();
    if (ruta.isEmpty() || !QFileInfo::exists(ruta)) return;
    estado->setText("Guardado: " + QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()));
}

}  // namespace gui
