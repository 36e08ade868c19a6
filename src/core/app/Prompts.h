#pragma once
// Everything that asks the user something or shows a message goes through this
// interface: the windows use the Qt implementation, the tests a scripted one and
// the batch tool a terminal one. No core code shows anything by itself.
#include <optional>
#include <string>
#include <vector>

namespace gml {

// The validator's report (validacion/Hallazgos.h): the prompts only pass it on.
struct InformeValidacion;

// A file dialog as the user sees it: the filter in "Description|*.ext|..." form
// and the extension added when the user types a name without one. The windows
// remember the folder last used for each kind of file (`clase`) and fill
// `carpeta` with it before the dialog is shown; `nombre` is the file name the
// save dialog proposes.
struct Dialogo {
    std::string filtro;
    std::string extension;   // "gml", "txt", ... (without the point); may be empty
    std::string clase;       // "gml", "dxf", "coordenadas", ...; empty: no folder remembered
    std::string nombre;      // proposed file name; may be empty
    std::string carpeta;     // folder the dialog opens in; empty: the system's choice
    std::string titulo;      // what the dialog is for, as its title; empty: the system's
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // A plain box with an OK button.
    virtual void message(const std::string& texto) = 0;
    // A box that reports an error the action did not foresee.
    virtual void error(const std::string& texto) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool confirm(const std::string& texto) = 0;
    // The same question where the user may also back out (Escape, the close
    // box): none then. Where there is no way to back out it is `confirm`.
    virtual std::optional<bool> confirmOrCancel(const std::string& texto) { return confirm(texto); }
    // A question with buttons of its own, `botones` in the order shown and
    // `porDefecto` the one Enter presses: the index of the button pressed, or
    // none when the user backs out (Escape, the close box). Where nobody can
    // answer (by default) it is the default button.
    virtual std::optional<int> elige(const std::string& texto, const std::vector<std::string>& botones,
                                     int porDefecto) {
        (void)texto;
        (void)botones;
        return porDefecto;
    }
    // File dialogs; an empty optional / list means the user cancelled.
    virtual std::optional<std::string> chooseOpenFile(const Dialogo& d) = 0;
    virtual std::vector<std::string> chooseOpenFiles(const Dialogo& d) = 0;
    virtual std::optional<std::string> chooseSaveFile(const Dialogo& d) = 0;
    // A folder to write in; none when the user cancelled. By default none.
    virtual std::optional<std::string> chooseFolder(const Dialogo& d) {
        (void)d;
        return std::nullopt;
    }
    // The findings of the checks a writer runs before asking for the file name:
    // warnings are shown and the save goes on; with errors the user is asked
    // whether to save anyway (No by default). True: go on and save. By default
    // a message, or a question when there are errors; nothing when it is empty.
    virtual bool revisaHallazgos(const InformeValidacion& informe);
    // Long work (imports, checks, groupings, downloads) tells how it goes:
    // `tarea` says what it is doing ("Importando el dibujo…"), `hecho` how far
    // (0 to 1; negative when it cannot tell). Called often, so cheap to call.
    // False once the user has asked to cancel: the action then throws
    // `Cancelado` and leaves everything as it was before it. The windows show
    // it after about half a second, with "Cancelar", and keep the window
    // answering; `finProgreso` closes it. By default nothing is shown.
    virtual bool progreso(const std::string& tarea, double hecho) {
        (void)tarea;
        (void)hecho;
        return true;
    }
    virtual void finProgreso() {}
    // A line of text the user types (a reference), `propuesta` already typed
    // in; none when the user cancels. By default the user cannot be asked.
    virtual std::optional<std::string> pideTexto(const std::string& pregunta, const std::string& propuesta) {
        (void)pregunta;
        (void)propuesta;
        return std::nullopt;
    }
};

// Prompts that show nothing and answer every question with `respuesta`,
// every file dialog with a cancel: for reading a file through an action
// whose messages are not for the user at that moment.
class PromptsCallados : public Prompts {
public:
    explicit PromptsCallados(bool respuesta = true) : respuesta_(respuesta) {}
    void message(const std::string&) override {}
    void error(const std::string&) override {}
    bool confirm(const std::string&) override { return respuesta_; }
    std::optional<std::string> chooseOpenFile(const Dialogo&) override { return std::nullopt; }
    std::vector<std::string> chooseOpenFiles(const Dialogo&) override { return {}; }
    std::optional<std::string> chooseSaveFile(const Dialogo&) override { return std::nullopt; }

private:
    bool respuesta_;
};

}  // namespace gml
