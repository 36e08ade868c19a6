#pragma once
// What the fuzz targets share: the input as text, a scratch folder of the
// process (for the actions that read files by name), and prompts that answer
// nothing (every question No, every dialog cancelled) unless told otherwise.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ScriptedPrompts.h"
#include "app/Errores.h"

namespace fuzz {

inline std::string_view texto(const std::uint8_t* datos, std::size_t n) {
    return {reinterpret_cast<const char*>(datos), n};
}

// A folder of this process, made once and reused by every input.
inline const std::filesystem::path& carpeta() {
    static const std::filesystem::path c = [] {
        std::string plantilla = (std::filesystem::temp_directory_path() / "gml-fuzz-XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) std::abort();
        return std::filesystem::path(plantilla);
    }();
    return c;
}

inline std::string escribe(const std::string& nombre, std::string_view contenido) {
    const auto ruta = (carpeta() / nombre).string();
    std::ofstream(ruta, std::ios::binary | std::ios::trunc).write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
    return ruta;
}

// Runs one input: the program's own errors are answers, not findings; any
// other exception is a finding and ends the run.
template <typename Accion>
int ejecuta(Accion&& accion) {
    try {
        accion();
    } catch (const gml::Error& e) {
        // A message quotes a bad value in part, never whole: a box the user
        // can read, whatever the file holds.
        if (std::string_view(e.what()).size() > 4000) {
            std::fprintf(stderr, "Mensaje de error de %zu caracteres\n", std::string_view(e.what()).size());
            std::abort();
        }
    } catch (const std::bad_alloc&) {
        std::abort();
    }
    return 0;
}

}  // namespace fuzz
