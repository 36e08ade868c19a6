/*
 * Puts a test's own handlers behind the program's prompts, modal windows and document opening
 * while an EntornoPrueba lives, and turns memos and lists into string lists for comparison. The
 * handlers capture `this`, so the destructor removes all three; with two instances alive at once,
 * the end of either leaves the other without them.
 */
#include "EntornoPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QListWidget>
#include <QPlainTextEdit>

#include "app/Entorno.h"
#include "app/Ventanas.h"

EntornoPrueba::EntornoPrueba() {
    gui::setPrompts(&prompts);
    gui::setMostrador([this](QDialog& d) {
        mostradas << d.objectName();
        return alMostrar ? alMostrar(d) : int(QDialog::Rejected);
    });
    gui::setAbridor([this](const QString& ruta) {
        abiertos << ruta;
        return abre;
    });
}

EntornoPrueba::~EntornoPrueba() {
    gui::setPrompts(nullptr);
    gui::setMostrador({});
    gui::setAbridor({});
}

void EntornoPrueba::ajustesTemporales() {
    // The folders the program remembers go to a folder of the test's own,
    // never to the user's settings.
    static QTemporaryDir ajustes;
    QCoreApplication::setOrganizationName("generador-gml-pruebas");
    QCoreApplication::setApplicationName("generador-gml-pruebas");
    // QSettings objects built without a format use the default one, so it must be INI for the path
    // set below to reach them.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
}

void EntornoPrueba::creaVentanas(const QString& carpeta) {
    ajustesTemporales();
    // Once FMenu is set, a later call with another folder neither changes the working directory
    // nor creates windows.
    if (FMenu) return;
    QDir::setCurrent(carpeta);
    gui::creaVentanas();
}

void escribe(QPlainTextEdit* memo, const QStringList& lineas) {
    // {"a", "b"} becomes "a\nb\n"; an empty list leaves the memo empty instead of holding one
    // blank line.
    memo->setPlainText(lineas.isEmpty() ? QString() : lineas.join('\n') + '\n');
}

QStringList lineasDe(const QPlainTextEdit* memo) {
    QStringList r;
    for (std::string_view l : gui::lineas(memo)) r << QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()));
    return r;
}

QStringList textosDe(const QListWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
    return r;
}

int filaSeleccionada(const QListWidget* lista) {
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->isSelected()) return i;
    return -1;
}
