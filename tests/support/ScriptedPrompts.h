#pragma once
// Prompts for tests: records every message and question in order and answers
// from queues the test fills. A question or dialog nobody scripted is recorded
// in `inesperados` and answered No / Cancel, so the test can fail on it.
// The validator's findings before a save are kept apart (`informes`): with
// only warnings the save goes on; with errors the answer comes from
// `guardarConErrores` or `siempreGuardarConErrores` (none: unexpected, and No).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/Prompts.h"
#include "validacion/Validacion.h"

class ScriptedPrompts : public gml::Prompts {
public:
    enum class Tipo { Mensaje, Error, Pregunta, Abrir, AbrirVarios, Guardar, Carpeta, Texto };
    struct Registro {
        Tipo tipo;
        std::string texto;      // message or question; empty for dialogs
        gml::Dialogo dialogo;   // for the file dialogs
    };

    std::vector<Registro> registro;
    std::vector<std::string> inesperados;
    // Answers to the questions in turn; none stands for Escape (No for a plain Yes/No question).
    std::deque<std::optional<bool>> respuestas;
    std::deque<std::optional<std::string>> archivos;
    std::deque<std::vector<std::string>> variosArchivos;
    std::vector<gml::InformeValidacion> informes;
    std::deque<bool> guardarConErrores;
    bool siempreGuardarConErrores = false;  // answers Yes to every save with errors

    void message(const std::string& t) override { registro.push_back({Tipo::Mensaje, t, {}}); }
    void error(const std::string& t) override { registro.push_back({Tipo::Error, t, {}}); }
    bool confirm(const std::string& t) override { return confirmOrCancel(t).value_or(false); }
    std::optional<bool> confirmOrCancel(const std::string& t) override {
        registro.push_back({Tipo::Pregunta, t, {}});
        if (respuestas.empty()) {
            inesperados.push_back("pregunta: " + t);
            return false;
        }
        auto r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    // Answers to the questions with buttons of their own, in turn: the index
    // of the button pressed; none stands for Escape.
    std::deque<std::optional<int>> elecciones;
    std::optional<int> elige(const std::string& t, const std::vector<std::string>&, int) override {
        registro.push_back({Tipo::Pregunta, t, {}});
        if (elecciones.empty()) {
            inesperados.push_back("pregunta con botones: " + t);
            return std::nullopt;
        }
        auto r = elecciones.front();
        elecciones.pop_front();
        return r;
    }
    std::optional<std::string> chooseOpenFile(const gml::Dialogo& d) override {
        registro.push_back({Tipo::Abrir, {}, d});
        return siguienteArchivo("abrir " + d.filtro);
    }
    std::vector<std::string> chooseOpenFiles(const gml::Dialogo& d) override {
        registro.push_back({Tipo::AbrirVarios, {}, d});
        if (variosArchivos.empty()) {
            inesperados.push_back("abrir varios " + d.filtro);
            return {};
        }
        auto r = variosArchivos.front();
        variosArchivos.pop_front();
        return r;
    }
    std::optional<std::string> chooseSaveFile(const gml::Dialogo& d) override {
        registro.push_back({Tipo::Guardar, {}, d});
        return siguienteArchivo("guardar " + d.filtro);
    }

    // A folder comes from the same queue as the files.
    std::optional<std::string> chooseFolder(const gml::Dialogo& d) override {
        registro.push_back({Tipo::Carpeta, {}, d});
        return siguienteArchivo("carpeta " + d.filtro);
    }

    // Long work: every report is counted; with `cancelarEn` set, report number
    // N (from 1) and every later one answer "cancel".
    int progresos = 0;
    int finesProgreso = 0;
    std::optional<int> cancelarEn;
    bool progreso(const std::string&, double) override {
        ++progresos;
        return !(cancelarEn && progresos >= *cancelarEn);
    }
    void finProgreso() override { ++finesProgreso; }

    // A line of text asked for: recorded with its question (Tipo::Texto) and
    // what was proposed (`propuestas`), answered from `textosPedidos` (none:
    // the user cancelled; an empty queue is unexpected).
    std::deque<std::optional<std::string>> textosPedidos;
    std::vector<std::string> propuestas;
    std::optional<std::string> pideTexto(const std::string& t, const std::string& propuesta) override {
        registro.push_back({Tipo::Texto, t, {}});
        propuestas.push_back(propuesta);
        if (textosPedidos.empty()) {
            inesperados.push_back("texto: " + t);
            return std::nullopt;
        }
        auto r = textosPedidos.front();
        textosPedidos.pop_front();
        return r;
    }

    bool revisaHallazgos(const gml::InformeValidacion& inf) override {
        if (inf.hallazgos.empty()) return true;
        informes.push_back(inf);
        if (!inf.hayErrores() || siempreGuardarConErrores) return true;
        if (guardarConErrores.empty()) {
            inesperados.push_back("hallazgos con errores: " + gml::textoInforme(inf));
            return false;
        }
        bool r = guardarConErrores.front();
        guardarConErrores.pop_front();
        return r;
    }

    // Texts of the messages (OK boxes) and of the error boxes, in order.
    std::vector<std::string> mensajes() const { return textos(Tipo::Mensaje); }
    std::vector<std::string> errores() const { return textos(Tipo::Error); }
    std::vector<std::string> preguntas() const { return textos(Tipo::Pregunta); }
    // Messages and errors together, in the order they were shown.
    std::vector<std::string> avisos() const {
        std::vector<std::string> r;
        for (const auto& x : registro)
            if (x.tipo == Tipo::Mensaje || x.tipo == Tipo::Error) r.push_back(x.texto);
        return r;
    }
    void limpia() {
        registro.clear();
        inesperados.clear();
        informes.clear();
    }

private:
    std::optional<std::string> siguienteArchivo(const std::string& que) {
        if (archivos.empty()) {
            inesperados.push_back(que);
            return std::nullopt;
        }
        auto r = archivos.front();
        archivos.pop_front();
        return r;
    }
    std::vector<std::string> textos(Tipo t) const {
        std::vector<std::string> r;
        for (const auto& x : registro)
            if (x.tipo == t) r.push_back(x.texto);
        return r;
    }
};
