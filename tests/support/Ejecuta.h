#pragma once
// What tests need around outside programs: running a shell command (its exit
// code, standard output and standard error, apart or together), quoting for
// the shell, reading and writing whole files, a fresh folder for a test, and
// validating files against the cadastre's schemas with xmllint.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace prueba {

struct Resultado {
    int codigo = -1;
    std::string salida;                // standard output (and standard error, with ejecutaJuntos)
    std::vector<std::string> errores;  // lines of standard error (empty with ejecutaJuntos)
    std::string error;                 // standard error as it came (empty with ejecutaJuntos)
};

inline std::string leeTodo(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void escribe(const std::filesystem::path& ruta, const std::string& texto) {
    std::ofstream(ruta, std::ios::binary) << texto;
}

// A path or argument quoted for the shell: taken as it is, quotes included.
inline std::string comillas(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

namespace detalle {

// Runs `orden` with the shell, in `carpeta` when given, its standard error
// sent to `errores` (a redirection such as "2>&1" or "2>'file'").
inline Resultado ejecuta(const std::string& orden, const std::filesystem::path& carpeta, const std::string& errores) {
    // The braces take the whole command line, pipes and lists included; the
    // newline lets it end in "&".
    std::string linea = "{ " + orden + "\n} " + errores;
    if (!carpeta.empty()) linea = "cd " + comillas(carpeta.string()) + " && " + linea;
    Resultado r;
    FILE* p = ::popen(linea.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.salida.append(buffer, n);
    const int estado = ::pclose(p);
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return r;
}

}  // namespace detalle

// Runs `orden` with the shell, in `carpeta` when given; standard output and
// standard error apart.
inline Resultado ejecuta(const std::string& orden, const std::filesystem::path& carpeta = {}) {
    std::string plantilla = (std::filesystem::temp_directory_path() / "gml_prueba_stderr_XXXXXX").string();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) throw std::runtime_error("no se pudo crear " + plantilla);
    ::close(fd);
    Resultado r = detalle::ejecuta(orden, carpeta, "2>" + comillas(plantilla));
    r.error = leeTodo(plantilla);
    std::filesystem::remove(plantilla);
    std::istringstream s(r.error);
    for (std::string l; std::getline(s, l);) r.errores.push_back(l);
    return r;
}

// Runs `orden` as ejecuta does, with standard output and error together in
// `salida`, in the order the program wrote them.
inline Resultado ejecutaJuntos(const std::string& orden, const std::filesystem::path& carpeta = {}) {
    return detalle::ejecuta(orden, carpeta, "2>&1");
}

inline bool hayPrograma(const std::string& nombre) {
    return ejecuta("command -v " + comillas(nombre) + " >/dev/null").codigo == 0;
}

// A fresh, empty folder of its own under the temporary folder, its name
// starting with "gml_<nombre>_". The test removes it when it is done.
inline std::filesystem::path carpetaNueva(const std::string& nombre) {
    std::string plantilla = (std::filesystem::temp_directory_path() / ("gml_" + nombre + "_XXXXXX")).string();
    if (!::mkdtemp(plantilla.data())) throw std::runtime_error("no se pudo crear " + plantilla);
    return plantilla;
}

// What xmllint says against the schema `esquema` (a file of the project's schema
// folder, or a full path), with the shared catalog and no network, about
// `archivos`: one complaint per line. Only the lines saying that a file
// validates and the notes that an import of an already imported namespace was
// skipped are left out; a schema that cannot be found ("Failed to locate a
// schema") is always a complaint, and so is an exit code other than 0 with
// nothing said.
inline std::vector<std::string> quejasEsquema(const std::filesystem::path& esquema,
                                              const std::vector<std::filesystem::path>& archivos) {
    const std::filesystem::path xsd = GML_ESQUEMAS_DIR;
    std::string orden = "XML_CATALOG_FILES=" + comillas((xsd / "catalog.xml").string()) +
                        " xmllint --nonet --noout --schema " + comillas((xsd / esquema).string());
    for (const auto& a : archivos) orden += " " + comillas(a.string());
    const Resultado r = ejecutaJuntos(orden);
    std::vector<std::string> quejas;
    std::istringstream s(r.salida);
    const std::string valida = " validates";
    for (std::string l; std::getline(s, l);) {
        const bool validado = l.size() > valida.size() && l.compare(l.size() - valida.size(), valida.size(), valida) == 0;
        const bool saltado = l.find("Skipping import of schema") != std::string::npos &&
                             l.find("Failed to locate a schema") == std::string::npos;
        if (!validado && !saltado) quejas.push_back(l);
    }
    if (r.codigo != 0 && quejas.empty()) quejas.push_back("xmllint terminó con el código " + std::to_string(r.codigo));
    return quejas;
}

}  // namespace prueba
