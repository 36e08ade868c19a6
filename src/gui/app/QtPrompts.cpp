#include "app/QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/Entorno.h"
#include "app/Textos.h"
#include "validacion/FValidacion.h"

namespace gui {

namespace {
QWidget* ventanaActiva() { return QApplication::activeWindow(); }

int caja(QMessageBox::Icon icono, const std::string& texto, QMessageBox::StandardButtons botones) {
    QMessageBox caja(icono, QString::fromUtf8(gml::textos::tituloAplicacion), qtexto(texto), botones, ventanaActiva());
    return caja.exec();
}

QFileDialog* dialogo(const gml::Dialogo& d, QFileDialog::AcceptMode modo, QFileDialog::FileMode archivos) {
    auto* dlg = new QFileDialog(ventanaActiva());
    dlg->setAcceptMode(modo);
    dlg->setFileMode(archivos);
    dlg->setNameFilters(filtrosQt(d.filtro));
    QString ext = qtexto(d.extension);
    while (ext.startsWith('*') || ext.startsWith('.')) ext.remove(0, 1);
    if (!ext.isEmpty()) dlg->setDefaultSuffix(ext);
    // Saving onto a file that is there asks first (Qt's own question, in Spanish).
    if (!d.carpeta.empty()) dlg->setDirectory(qtexto(d.carpeta));
    if (!d.nombre.empty()) dlg->selectFile(qtexto(d.nombre));
    if (!d.titulo.empty()) dlg->setWindowTitle(qtexto(d.titulo));
    return dlg;
}
}  // namespace

QStringList filtrosQt(const std::string& filtro) {
    const QStringList partes = qtexto(filtro).split('|');
    QStringList r;
    for (int i = 0; i + 1 < partes.size(); i += 2) r << partes[i] + " (" + QString(partes[i + 1]).replace(';', ' ') + ")";
    return r;
}

QMessageBox::Icon iconoDe(const std::string& texto) {
    if (texto.starts_with("Error.")) return QMessageBox::Critical;
    if (texto.starts_with("¡Atención!")) return QMessageBox::Warning;
    return QMessageBox::Information;
}

void QtPrompts::message(const std::string& texto) { caja(iconoDe(texto), texto, QMessageBox::Ok); }
void QtPrompts::error(const std::string& texto) { caja(QMessageBox::Critical, texto, QMessageBox::Ok); }
bool QtPrompts::confirm(const std::string& texto) {
    return caja(QMessageBox::Question, texto, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<bool> QtPrompts::confirmOrCancel(const std::string& texto) {
    // Yes and No as in every question; Escape and the close box press a
    // hidden Cancel button instead of No.
    QMessageBox caja(QMessageBox::Question, QString::fromUtf8(gml::textos::tituloAplicacion), qtexto(texto),
                     QMessageBox::Yes | QMessageBox::No, ventanaActiva());
    QAbstractButton* cancelar = caja.addButton(QMessageBox::Cancel);
    cancelar->hide();
    caja.setEscapeButton(cancelar);
    caja.exec();
    if (caja.clickedButton() == cancelar || !caja.clickedButton()) return std::nullopt;
    return caja.clickedButton() == caja.button(QMessageBox::Yes);
}

std::optional<int> QtPrompts::elige(const std::string& texto, const std::vector<std::string>& botones,
                                    int porDefecto) {
    QMessageBox caja(QMessageBox::Question, QString::fromUtf8(gml::textos::tituloAplicacion), qtexto(texto),
                     QMessageBox::NoButton, ventanaActiva());
    std::vector<QPushButton*> pulsables;
    for (const std::string& b : botones) pulsables.push_back(caja.addButton(qtexto(b), QMessageBox::ActionRole));
    if (porDefecto >= 0 && porDefecto < static_cast<int>(pulsables.size()))
        caja.setDefaultButton(pulsables[static_cast<std::size_t>(porDefecto)]);
    // Escape and the close box press a hidden button of their own.
    QAbstractButton* escape = caja.addButton(QMessageBox::Cancel);
    escape->hide();
    caja.setEscapeButton(escape);
    caja.exec();
    for (std::size_t i = 0; i < pulsables.size(); ++i)
        if (caja.clickedButton() == pulsables[i]) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<std::string> QtPrompts::chooseOpenFile(const gml::Dialogo& d) {
    std::unique_ptr<QFileDialog> dlg(dialogo(d, QFileDialog::AcceptOpen, QFileDialog::ExistingFile));
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return std::nullopt;
    return texto(dlg->selectedFiles().first());
}

std::vector<std::string> QtPrompts::chooseOpenFiles(const gml::Dialogo& d) {
    std::unique_ptr<QFileDialog> dlg(dialogo(d, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles));
    std::vector<std::string> r;
    if (dlg->exec() != QDialog::Accepted) return r;
    for (const QString& f : dlg->selectedFiles()) r.push_back(texto(f));
    return r;
}

bool QtPrompts::revisaHallazgos(const gml::InformeValidacion& informe) { return revisaHallazgosVentana(informe); }

std::optional<std::string> QtPrompts::chooseSaveFile(const gml::Dialogo& d) {
    std::unique_ptr<QFileDialog> dlg(dialogo(d, QFileDialog::AcceptSave, QFileDialog::AnyFile));
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return std::nullopt;
    return texto(dlg->selectedFiles().first());
}

}  // namespace gui
