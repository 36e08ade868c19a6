#pragma once
// Running an outside program from a test: its exit code, standard output and
// standard error (the latter split into lines).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prueba {

struct Resultado {
    int codigo = -1;
    std::string salida;
    std::vector<std::string> errores;  // lines of standard error
    std::string error;                 // standard error as it came
};

inline std::string leeTodo(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A path or argument quoted for the shell.
inline std::string comillas(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Runs `orden` with the shell, in `carpeta` when given.
inline Resultado ejecuta(const std::string& orden, const std::filesystem::path& carpeta = {}) {
    static int contador = 0;
    const auto errores = std::filesystem::temp_directory_path() /
                         ("gml_prueba_stderr_" + std::to_string(::getpid()) + "_" + std::to_string(++contador));
    std::string linea = orden + " 2>" + comillas(errores.string());
    if (!carpeta.empty()) linea = "cd " + comillas(carpeta.string()) + " && " + linea;
    Resultado r;
    FILE* p = ::popen(linea.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.salida.append(buffer, n);
    const int estado = ::pclose(p);
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    r.error = leeTodo(errores);
    std::filesystem::remove(errores);
    std::istringstream s(r.error);
    for (std::string l; std::getline(s, l);) r.errores.push_back(l);
    return r;
}

inline bool hayPrograma(const std::string& nombre) {
    return ejecuta("command -v " + comillas(nombre) + " >/dev/null").codigo == 0;
}

// A fresh, empty folder for one test.
inline std::filesystem::path carpetaNueva(const std::string& nombre) {
    const auto d = std::filesystem::temp_directory_path() / ("gml_" + nombre + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace prueba
