#pragma once
// Message boxes titled with the program's name and the Qt file dialogs.
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include "app/Prompts.h"

class QProgressDialog;

namespace gui {

class QtPrompts : public gml::Prompts {
public:
    ~QtPrompts() override;
    void message(const std::string& texto) override;
    void error(const std::string& texto) override;
    bool confirm(const std::string& texto) override;
    std::optional<bool> confirmOrCancel(const std::string& texto) override;
    std::optional<int> elige(const std::string& texto, const std::vector<std::string>& botones,
                             int porDefecto) override;
    std::optional<std::string> chooseOpenFile(const gml::Dialogo& d) override;
    std::vector<std::string> chooseOpenFiles(const gml::Dialogo& d) override;
    std::optional<std::string> chooseSaveFile(const gml::Dialogo& d) override;
    std::optional<std::string> chooseFolder(const gml::Dialogo& d) override;
    bool revisaHallazgos(const gml::InformeValidacion& informe) override;
    std::optional<std::string> pideTexto(const std::string& pregunta, const std::string& propuesta) override;
    // Long work: after about half a second a modal progress dialog with
    // "Cancelar"; the events are processed now and then (the window repaints,
    // the dialog answers), so each call costs a look at the clock.
    bool progreso(const std::string& tarea, double hecho) override;
    void finProgreso() override;

    // How long the work runs before the dialog shows, and how often events are
    // processed while it runs (milliseconds).
    static constexpr int esperaProgreso = 500;
    static constexpr int intervaloProgreso = 50;

private:
    QElapsedTimer inicio_, ultimo_;
    QPointer<QProgressDialog> dialogo_;
    std::string tarea_;
    bool cancelado_ = false;
};

// The icon of a message: error for "Error. ...", warning for "¡Atención! ...".
QMessageBox::Icon iconoDe(const std::string& texto);

// "Archivos GML|*.gml|Todos|*.*" as Qt name filters.
QStringList filtrosQt(const std::string& filtro);

}  // namespace gui
