/*
 * Answers the program's questions with Qt message boxes, file dialogs and an input box, each run
 * modally and turned into a plain result, where an empty optional or list means cancelled. Long
 * work calls progreso() repeatedly; the clocks, the cancel flag and the dialog kept between calls
 * form one run, which finProgreso() ends. The dialogs take the active window as parent, and their
 * texts pass through qtexto() and texto().
 */
#include "app/QtPrompts.h"

#include <QApplication>
#include <algorithm>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include "app/Entorno.h"
#include "app/Textos.h"
#include "validacion/FValidacion.h"

namespace gui {

namespace {
// Null when no window of the program is active; the dialogs then have no parent.
QWidget* ventanaActiva() { return QApplication::activeWindow(); }

int caja(QMessageBox::Icon icono, const std::string& texto, QMessageBox::StandardButtons botones) {
    QMessageBox caja(icono, QString::fromUtf8(gml::textos::tituloAplicacion), qtexto(texto), botones, ventanaActiva());
    return caja.exec();
}

// Builds the dialog without showing it. The caller owns the result, and the callers here hold it
// in a unique_ptr.
QFileDialog* dialogo(const gml::Dialogo& d, QFileDialog::AcceptMode modo, QFileDialog::FileMode archivos) {
    auto* dlg = new QFileDialog(ventanaActiva());
    dlg->setAcceptMode(modo);
    dlg->setFileMode(archivos);
    dlg->setNameFilters(filtrosQt(d.filtro));
    QString ext = qtexto(d.extension);
    while (ext.startsWith('*') || ext.startsWith('.')) ext.remove(0, 1);
    // The stars and dots in front are gone by now: "*.gml" gives the suffix "gml", while "*.*" is
    // stripped to nothing and sets no suffix.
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

// The icon depends on the exact start of the text, full stop included: "Error. No se encuentra" is
// critical, but "Error inesperado." would be plain information.
QMessageBox::Icon iconoDe(const std::string& texto) {
    if (texto.starts_with("Error.")) return QMessageBox::Critical;
    if (texto.starts_with("¡Atención!")) return QMessageBox::Warning;
    return QMessageBox::Information;
}

QtPrompts::~QtPrompts() { delete dialogo_.data(); }

// Whatever asks the user closes the progress of the work first: the box is
// not hidden behind it, and the progress shows again if the work goes on.
void QtPrompts::message(const std::string& texto) {
    finProgreso();
    caja(iconoDe(texto), texto, QMessageBox::Ok);
}
void QtPrompts::error(const std::string& texto) {
    finProgreso();
    caja(QMessageBox::Critical, texto, QMessageBox::Ok);
}
bool QtPrompts::confirm(const std::string& texto) {
    finProgreso();
    // Escape and the close box press No, the only button with that role, and so give false.
    return caja(QMessageBox::Question, texto, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Returns whether the work should go on. `hecho` is the fraction done, or negative when it cannot
// be measured. The caller has to keep calling, since the events that repaint the dialog and carry
// a click on Cancel are handled in here.
bool QtPrompts::progreso(const std::string& tarea, double hecho) {
    // An invalid clock means that no run is open, so this call starts one.
    if (!inicio_.isValid()) {
        inicio_.start();
        ultimo_.start();
        cancelado_ = false;
    }
    // Once cancelled, the answer stays false until finProgreso() resets the run.
    if (cancelado_) return false;
    // Calls closer together than `intervaloProgreso` return early, so work may report very often
    // at little cost.
    if (ultimo_.elapsed() < intervaloProgreso) return true;
    ultimo_.restart();
    // The dialog appears only after `esperaProgreso`, so short work ends without a flash of it.
    if (!dialogo_ && inicio_.elapsed() >= esperaProgreso) {
        dialogo_ = new QProgressDialog(qtexto(tarea), "Cancelar", 0, 1000, ventanaActiva());
        dialogo_->setObjectName("DProgreso");
        dialogo_->setWindowTitle(QString::fromUtf8(gml::textos::tituloAplicacion));
        dialogo_->setWindowModality(Qt::ApplicationModal);
        // Otherwise the dialog would reset and hide itself on reaching its maximum, although the
        // work may have more to do.
        dialogo_->setAutoClose(false);
        dialogo_->setAutoReset(false);
        dialogo_->setMinimumDuration(0);
        tarea_ = tarea;
        QObject::connect(dialogo_, &QProgressDialog::canceled, [this] { cancelado_ = true; });
        dialogo_->show();
    }
    if (dialogo_) {
        if (tarea != tarea_) {
            dialogo_->setLabelText(qtexto(tarea));
            tarea_ = tarea;
        }
        if (hecho < 0) {
            dialogo_->setRange(0, 0);  // moving, without a measure
        } else {
            // A maximum of 0 is left by a stretch without measure; the scale must come back before
            // a value is set.
            if (dialogo_->maximum() == 0) dialogo_->setRange(0, 1000);
            // Scaled to thousandths and capped: 0.4567 shows as 456, and 1.2 as 1000.
            dialogo_->setValue(static_cast<int>(std::min(hecho, 1.0) * 1000));
        }
        // The dialog is modal: the clicks it lets through are its own.
        QApplication::processEvents();
    } else {
        // No clicks reach the windows while they are being worked on.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Read after the events are handled, so a click on Cancel in this very call already counts.
    return !cancelado_;
}

// May be called with no run open. The pointer is cleared at once while Qt deletes the dialog
// later, so the next run makes a new one.
void QtPrompts::finProgreso() {
    inicio_.invalidate();
    ultimo_.invalidate();
    cancelado_ = false;
    tarea_.clear();
    if (dialogo_) {
        dialogo_->hide();
        dialogo_->deleteLater();
        dialogo_ = nullptr;
    }
}

std::optional<bool> QtPrompts::confirmOrCancel(const std::string& texto) {
    finProgreso();
    // Yes and No as in every question; Escape and the close box press a
    // hidden Cancel button instead of No.
    QMessageBox caja(QMessageBox::Question, QString::fromUtf8(gml::textos::tituloAplicacion), qtexto(texto),
                     QMessageBox::Yes | QMessageBox::No, ventanaActiva());
    QAbstractButton* cancelar = caja.addButton(QMessageBox::Cancel);
    cancelar->hide();
    caja.setEscapeButton(cancelar);
    caja.exec();
    // Tested before Yes and No, so that closing the box is not taken for a No.
    if (caja.clickedButton() == cancelar || !caja.clickedButton()) return std::nullopt;
    return caja.clickedButton() == caja.button(QMessageBox::Yes);
}

// Returns the position of the pressed button in `botones`: with {"Sí", "No"}, "No" gives 1. A
// `porDefecto` outside the list sets no default button.
std::optional<int> QtPrompts::elige(const std::string& texto, const std::vector<std::string>& botones,
                                    int porDefecto) {
    finProgreso();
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
    // The result of exec() does not give a position for custom buttons, so the pressed one is
    // looked up by pointer.
    for (std::size_t i = 0; i < pulsables.size(); ++i)
        if (caja.clickedButton() == pulsables[i]) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<std::string> QtPrompts::chooseOpenFile(const gml::Dialogo& d) {
    finProgreso();
    std::unique_ptr<QFileDialog> dlg(dialogo(d, QFileDialog::AcceptOpen, QFileDialog::ExistingFile));
    // The list is tested for being empty because first() needs at least one element.
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return std::nullopt;
    return texto(dlg->selectedFiles().first());
}

std::vector<std::string> QtPrompts::chooseOpenFiles(const gml::Dialogo& d) {
    finProgreso();
    std::unique_ptr<QFileDialog> dlg(dialogo(d, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles));
    std::vector<std::string> r;
    if (dlg->exec() != QDialog::Accepted) return r;
    for (const QString& f : dlg->selectedFiles()) r.push_back(texto(f));
    return r;
}

std::optional<std::string> QtPrompts::chooseFolder(const gml::Dialogo& d) {
    std::unique_ptr<QFileDialog> dlg(dialogo(d, QFileDialog::AcceptOpen, QFileDialog::Directory));
    // This option has effect only in the Directory mode set through dialogo().
    dlg->setOption(QFileDialog::ShowDirsOnly, true);
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return std::nullopt;
    return texto(dlg->selectedFiles().first());
}

bool QtPrompts::revisaHallazgos(const gml::InformeValidacion& informe) {
    finProgreso();
    return revisaHallazgosVentana(informe);
}

std::optional<std::string> QtPrompts::chooseSaveFile(const gml::Dialogo& d) {
    finProgreso();
    // AnyFile allows the name of a file that does not exist yet.
    std::unique_ptr<QFileDialog> dlg(dialogo(d, QFileDialog::AcceptSave, QFileDialog::AnyFile));
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return std::nullopt;
    return texto(dlg->selectedFiles().first());
}

std::optional<std::string> QtPrompts::pideTexto(const std::string& pregunta, const std::string& propuesta) {
    bool aceptado = false;
    const QString t = QInputDialog::getText(ventanaActiva(), QString::fromUtf8(gml::textos::tituloAplicacion),
                                            qtexto(pregunta), QLineEdit::Normal, qtexto(propuesta), &aceptado);
    // Kept apart from an accepted but empty text, which is returned as "".
    if (!aceptado) return std::nullopt;
    return texto(t);
}

}  // namespace gui
