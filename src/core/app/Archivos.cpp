#include "app/Archivos.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Errores.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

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

std::string prefijoTemporal(const std::string& ruta) {
    return "." + fs::u8path(ruta).filename().string() + ".guardando-";
}

namespace {

// Removes the temporary files of earlier saves of the same target whose
// program is no longer running (or is this one).
void quitaTemporalesViejos(const fs::path& carpeta, const std::string& prefijo) {
    std::error_code ec;
    fs::directory_iterator it(carpeta, ec), fin;
    for (; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.rfind(prefijo, 0) != 0) continue;
        const std::string_view resto = std::string_view(nombre).substr(prefijo.size());
        long pid = 0;
        const auto [p, e] = std::from_chars(resto.data(), resto.data() + resto.size(), pid);
        if (e != std::errc() || p != resto.data() + resto.size() || pid <= 0) continue;
        const bool vivo = pid != static_cast<long>(::getpid()) &&
                          (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
        if (!vivo) {
            std::error_code ignorado;
            fs::remove(it->path(), ignorado);
        }
    }
}

// Writes through a buffer to a file descriptor; remembers the first error.
class Salida {
public:
    explicit Salida(int fd) : fd_(fd) { buffer_.reserve(tamano); }
    void escribe(std::string_view datos) {
        if (error_) return;
        if (buffer_.size() + datos.size() > tamano) {
            vacia();
            if (datos.size() >= tamano) {
                escribeDirecto(datos);
                return;
            }
        }
        buffer_.append(datos);
    }
    void vacia() {
        if (!error_ && !buffer_.empty()) escribeDirecto(buffer_);
        buffer_.clear();
    }
    int error() const { return error_; }

private:
    static constexpr std::size_t tamano = 1 << 16;
    void escribeDirecto(std::string_view datos) {
        while (!datos.empty() && !error_) {
            const ssize_t n = ::write(fd_, datos.data(), datos.size());
            if (n < 0) {
                if (errno != EINTR) error_ = errno;
                continue;
            }
            datos.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    int fd_;
    int error_ = 0;
    std::string buffer_;
};

ErrorArchivo errorGuardado(const std::string& ruta, int codigo) {
    if (codigo == ENOSPC || codigo == EDQUOT)
        return ErrorArchivo("No queda espacio en el disco: no se ha podido guardar el archivo \"" + ruta +
                            "\". Libere espacio o guárdelo en otro disco; el archivo anterior, si lo había, sigue "
                            "intacto.");
    return ErrorArchivo("No se puede guardar el archivo \"" + ruta + "\": " + motivoSistema(codigo) + ".");
}

}  // namespace

void guardaAtomico(const std::string& ruta, const std::function<void(const EscribeBytes&)>& produce) {
    const fs::path destino = fs::u8path(ruta);
    const fs::path carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
    const std::string prefijo = prefijoTemporal(ruta);
    quitaTemporalesViejos(carpeta, prefijo);
    const fs::path temporal = carpeta / (prefijo + std::to_string(::getpid()));

    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throw errorGuardado(ruta, errno);
    auto falla = [&](int codigo) {
        std::error_code ec;
        fs::remove(temporal, ec);
        return errorGuardado(ruta, codigo);
    };
    Salida salida(fd);
    try {
        produce([&](std::string_view datos) { salida.escribe(datos); });
    } catch (...) {
        ::close(fd);
        std::error_code ec;
        fs::remove(temporal, ec);
        throw;
    }
    salida.vacia();
    int codigo = salida.error();
    // On the disk before the rename: a power cut leaves the old file or the new one.
    if (!codigo && ::fsync(fd) != 0) codigo = errno;
    if (::close(fd) != 0 && !codigo) codigo = errno;
    if (codigo) throw falla(codigo);
    std::error_code ec;
    fs::rename(temporal, destino, ec);
    if (ec) throw falla(ec.value());
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void guardaAtomico(const std::string& ruta, std::string_view contenido) {
    guardaAtomico(ruta, [&](const EscribeBytes& escribe) { escribe(contenido); });
}

}  // namespace gml
