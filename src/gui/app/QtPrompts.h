#pragma once
// Message boxes titled with the program's name and the Qt file dialogs.
#include <QMessageBox>
#include <QStringList>

#include "app/Prompts.h"

namespace gui {

class QtPrompts : public gml::Prompts {
public:
    void message(const std::string& texto) override;
    void error(const std::string& texto) override;
    bool confirm(const std::string& texto) override;
    std::optional<bool> confirmOrCancel(const std::string& texto) override;
    std::optional<int> elige(const std::string& texto, const std::vector<std::string>& botones,
                             int porDefecto) override;
    std::optional<std::string> chooseOpenFile(const gml::Dialogo& d) override;
    std::vector<std::string> chooseOpenFiles(const gml::Dialogo& d) override;
    std::optional<std::string> chooseSaveFile(const gml::Dialogo& d) override;
    bool revisaHallazgos(const gml::InformeValidacion& informe) override;
};

// The icon of a message: error for "Error. ...", warning for "¡Atención! ...".
QMessageBox::Icon iconoDe(const std::string& texto);

// "Archivos GML|*.gml|Todos|*.*" as Qt name filters.
QStringList filtrosQt(const std::string& filtro);

}  // namespace gui
