#pragma once
// The batch tool: argument handling and the terminal's prompts. Each command
// lives in a file of its own and calls the same core actions as the windows.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Prompts.h"
#include "building/EdifProp.h"
#include "coords/Lineas.h"
#include "parcel/FormParcela.h"

namespace cli {

enum Salida { Exito = 0, Fallo = 1, Uso = 2 };

// Thrown for a wrong command line; main prints it with the usage and exits 2.
struct ErrorUso {
    std::string texto;
};

// Arguments after the command name, consumed by the command as it reads them.
class Argumentos {
public:
    explicit Argumentos(std::vector<std::string> a) : args_(std::move(a)) {}
    // The value of an option "--name VALUE"; removes both. Throws ErrorUso when the value is missing.
    std::optional<std::string> opcion(const std::string& nombre);
    // Every value of an option given several times, in order; removes them.
    std::vector<std::string> opciones(const std::string& nombre);
    // Whether a flag "--name" was given; removes it.
    bool bandera(const std::string& nombre);
    // What is left, in order (positional arguments); throws on an unknown "--option".
    std::vector<std::string> resto();
    const std::vector<std::string>& todos() const { return args_; }

private:
    std::vector<std::string> args_;
};

// Messages go to standard error, one per line; questions take the answer given
// by --no (No) or Yes by default; save dialogs take the -o path, open dialogs
// the paths queued by the command.
class PromptsTerminal : public gml::Prompts {
public:
    bool respuesta = true;
    std::optional<std::string> salida;
    std::vector<std::string> entradas;
    bool forzar = false;  // --forzar: save even when the checks found errors

    void message(const std::string& t) override { std::cerr << t << '\n'; }
    void error(const std::string& t) override { std::cerr << t << '\n'; }
    bool confirm(const std::string& t) override {
        std::cerr << t << (respuesta ? " Sí" : " No") << '\n';
        return respuesta;
    }
    // The terminal has no Escape: the answer given on the command line.
    std::optional<bool> confirmOrCancel(const std::string& t) override { return confirm(t); }
    std::optional<std::string> chooseOpenFile(const gml::Dialogo&) override {
        if (entradas.empty()) return std::nullopt;
        auto r = entradas.front();
        entradas.erase(entradas.begin());
        return r;
    }
    std::vector<std::string> chooseOpenFiles(const gml::Dialogo&) override {
        auto r = entradas;
        entradas.clear();
        return r;
    }
    std::optional<std::string> chooseSaveFile(const gml::Dialogo&) override { return salida; }
    // Long work says nothing on the terminal: standard error is for the
    // messages, which scripts read, and a run is never cancelled from here.
    bool progreso(const std::string&, double) override { return true; }
    // Findings on standard error; with errors, no file unless --forzar.
    bool revisaHallazgos(const gml::InformeValidacion& informe) override;
};

// The folder holding template `nombre`: the working directory when it is there,
// otherwise the program's own folder, otherwise the installed data folder
// (empty when none holds it: loading it then names the folders looked in).
std::string carpetaPlantilla(const std::string& nombre);

// Refuses (gml::Error) an output that is the same file as one of the inputs,
// the same device and inode however it is named: writing it would destroy the
// input it is made from.
void salidaDistinta(const std::string& salida, const std::vector<std::string>& entradas);

// Commands.
int cmdParcela(Argumentos& a, PromptsTerminal& p);
int cmdInforme(Argumentos& a, PromptsTerminal& p);
int cmdLeer(Argumentos& a, PromptsTerminal& p);
int cmdEdificio(Argumentos& a, PromptsTerminal& p);
int cmdVista(Argumentos& a, PromptsTerminal& p);
int cmdAgrupar(Argumentos& a, PromptsTerminal& p);
int cmdMapa(Argumentos& a, PromptsTerminal& p);
int cmdValidar(Argumentos& a, PromptsTerminal& p);
int cmdComparar(Argumentos& a, PromptsTerminal& p);
int cmdExportar(Argumentos& a, PromptsTerminal& p);
int cmdConvertir(Argumentos& a, PromptsTerminal& p);
int cmdDescargar(Argumentos& a, PromptsTerminal& p);

// Coordinates of a parcel's ENTRADA (a coordinate text file or a drawing),
// appended to the columns. Of a drawing, hatch `sombreado` (from 1; 0 is the
// first) is taken, and what was left out of it is told through `p`; its
// holes (the paths inside its outer one) are appended to `huecos` when given.
void leeEntradaParcela(const std::string& ruta, gml::Lineas& MX, gml::Lineas& MY, std::size_t sombreado = 0,
                       gml::Prompts* p = nullptr, std::vector<gml::HuecoParcela>* huecos = nullptr);

// Constructions given to "edificio" by its import options, consumed from the
// arguments and appended to `lista` before the constructions given one by one.
void leeImportacionesEdificio(Argumentos& a, gml::Edificaciones& lista, gml::Prompts& p);

}  // namespace cli
