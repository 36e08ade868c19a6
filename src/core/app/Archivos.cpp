#include "app/Archivos.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/Errores.h"

namespace gml {

namespace fs = std::filesystem;

std::string motivoSistema(int codigo) {
    switch (codigo) {
        case ENOENT: return "no existe el archivo o la carpeta";
        case EACCES:
        case EPERM: return "permiso denegado";
        case EISDIR: return "es una carpeta, no un archivo";
        case ENOTDIR: return "una parte de la ruta no es una carpeta";
        case ENOSPC: return "no queda espacio en el disco";
        case EROFS: return "el disco es de solo lectura";
        case ENAMETOOLONG: return "el nombre es demasiado largo";
        case EMFILE:
        case ENFILE: return "hay demasiados archivos abiertos";
        case EBUSY:
        case ETXTBSY: return "el archivo está en uso por otro programa";
        default: return std::string("error del sistema ") + std::to_string(codigo) + " (" + std::strerror(codigo) + ")";
    }
}

std::ifstream abreLectura(const std::string& ruta) {
    std::error_code ec;
    if (fs::is_directory(fs::u8path(ruta), ec))
        throw ErrorArchivo("No se puede abrir el archivo \"" + ruta + "\": " + motivoSistema(EISDIR) + ".");
    std::ifstream f(fs::u8path(ruta), std::ios::binary);
    if (!f) throw ErrorArchivo("No se puede abrir el archivo \"" + ruta + "\": " + motivoSistema(errno) + ".");
    return f;
}

std::string leeArchivo(const std::string& ruta) {
    std::ifstream f(fs::u8path(ruta), std::ios::binary);
    if (!f) throw ErrorArchivo("No se puede abrir el archivo \"" + ruta + "\": " + motivoSistema(errno) + ".");
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) throw ErrorArchivo("Error al leer el archivo \"" + ruta + "\".");
    return s.str();
}

namespace {
bool esUtf8(const std::string& s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        if (n - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

void anadeUtf8(std::string& r, char32_t cp) {
    if (cp < 0x80) {
        r += static_cast<char>(cp);
    } else if (cp < 0x800) {
        r += static_cast<char>(0xC0 | (cp >> 6));
        r += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        r += static_cast<char>(0xE0 | (cp >> 12));
        r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

std::string aUtf8(std::string bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    if (esUtf8(bytes)) return bytes;
    // Windows-1252: bytes 0x80-0x9F hold typographic characters, the rest is Latin-1.
    static const char32_t w1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                       0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string r;
    r.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char c : bytes) anadeUtf8(r, c >= 0x80 && c < 0xA0 ? w1252[c - 0x80] : c);
    return r;
}

void guardaAtomico(const std::string& ruta, const std::string& contenido) {
    const fs::path destino = fs::u8path(ruta);
    const fs::path carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
    std::random_device rd;
    const fs::path temporal = carpeta / ("." + destino.filename().string() + "." + std::to_string(rd()) + ".tmp");
    auto falla = [&](const std::string& motivo) {
        std::error_code ec;
        fs::remove(temporal, ec);
        return ErrorArchivo("No se puede guardar el archivo \"" + ruta + "\": " + motivo + ".");
    };
    {
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        if (!f) throw falla(motivoSistema(errno));
        f.write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
        f.flush();
        if (!f) throw falla("error de escritura");
    }
    std::error_code ec;
    fs::rename(temporal, destino, ec);
    if (ec) throw falla(motivoSistema(ec.value()));
}

}  // namespace gml
