#pragma once
// What the building tests share: a fresh folder, running a program and reading
// its output, validating against the building schema, and reading files.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace apoyo {

namespace fs = std::filesystem;

// An empty folder of its own for a test.
inline fs::path carpeta(const std::string& nombre) {
    const fs::path d = fs::temp_directory_path() / ("gml_edif_" + std::to_string(getpid()) + "_" + nombre);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

inline std::string lee(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void escribe(const fs::path& ruta, const std::string& texto) {
    std::ofstream f(ruta, std::ios::binary);
    f << texto;
}

// Runs a shell command; its standard output and error together, and its exit code.
struct Resultado {
    std::string salida;
    int codigo = -1;
};
inline Resultado ejecuta(const std::string& orden) {
    Resultado r;
    FILE* p = popen((orden + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> b{};
    std::size_t n;
    while ((n = fread(b.data(), 1, b.size(), p)) > 0) r.salida.append(b.data(), n);
    const int estado = pclose(p);
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return r;
}

inline std::string comillas(const std::string& s) { return "'" + s + "'"; }

// The schema validator's complaints about the files, one per line; the lines
// that only say a file validates, or that an import was skipped, are left out.
inline std::vector<std::string> quejasEsquema(const std::vector<fs::path>& archivos) {
    const std::string compartido = GML_SHARED_DIR;
    std::string orden = "XML_CATALOG_FILES=" + comillas(compartido + "/xsd/catalog.xml") +
                        " xmllint --nonet --noout --schema " + comillas(compartido + "/xsd/bu2.xsd");
    for (const auto& a : archivos) orden += " " + comillas(a.string());
    std::vector<std::string> quejas;
    std::istringstream s(ejecuta(orden).salida);
    for (std::string l; std::getline(s, l);)
        if (l.find(" validates") == std::string::npos && l.find("Skipping import") == std::string::npos)
            quejas.push_back(l);
    return quejas;
}

}  // namespace apoyo
