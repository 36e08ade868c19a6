#include "app/Archivos.h"

#include <algorithm>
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
#include <sys/stat.h>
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

namespace {
ErrorArchivo errorGuardadoLazo(const std::string& ruta) {
    return ErrorArchivo("No se puede guardar el archivo \"" + ruta +
                        "\": es un enlace simbólico que, de enlace en enlace, no llega a ningún archivo.");
}
}  // namespace

std::string mensajeLimite(const std::string& ruta, const LimiteLectura& limite) {
    return "El archivo \"" + ruta + "\" pasa de " + limite.texto + ", lo más que el programa lee de " + limite.clase +
           ": no se ha leído. Compruebe que ha elegido el archivo correcto.";
}

namespace {

ErrorArchivo errorApertura(const std::string& ruta, int codigo) {
    return ErrorArchivo("No se puede abrir el archivo \"" + ruta + "\": " + motivoSistema(codigo) + ".");
}

ErrorArchivo errorLectura(const std::string& ruta, int codigo) {
    return ErrorArchivo("Error al leer el archivo \"" + ruta + "\": " + motivoSistema(codigo) + ".");
}

// Opens `ruta` for reading; a folder, or a file already larger than the
// limit, is refused. `tamano` is the size of a file (0 for a pipe or a device).
int abreAcotado(const std::string& ruta, const LimiteLectura& limite, std::uint64_t& tamano) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw errorApertura(ruta, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int codigo = errno;
        ::close(fd);
        throw errorApertura(ruta, codigo);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw errorApertura(ruta, EISDIR);
    }
    tamano = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    if (tamano > limite.bytes) {
        ::close(fd);
        throw ErrorArchivo(mensajeLimite(ruta, limite));
    }
    return fd;
}

// One read into `destino`, counted against the limit; 0 at the end.
std::size_t leeAcotado(int fd, char* destino, std::size_t maximo, std::uint64_t& leidos, const std::string& ruta,
                       const LimiteLectura& limite) {
    while (true) {
        const ssize_t r = ::read(fd, destino, maximo);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) throw errorLectura(ruta, errno);
        leidos += static_cast<std::uint64_t>(r);
        if (leidos > limite.bytes) throw ErrorArchivo(mensajeLimite(ruta, limite));
        return static_cast<std::size_t>(r);
    }
}

}  // namespace

// The bytes of the file a block at a time, straight from its descriptor.
class EntradaArchivo::Buffer : public std::streambuf {
public:
    Buffer(int fd, std::string ruta, const LimiteLectura& limite)
        : fd_(fd), ruta_(std::move(ruta)), limite_(limite), datos_(std::make_unique_for_overwrite<char[]>(tamano)) {}
    ~Buffer() override { ::close(fd_); }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        const std::size_t n = leeAcotado(fd_, datos_.get(), tamano, leidos_, ruta_, limite_);
        if (n == 0) return traits_type::eof();
        setg(datos_.get(), datos_.get(), datos_.get() + n);
        return traits_type::to_int_type(*gptr());
    }
    // Large reads go straight to the caller's memory.
    std::streamsize xsgetn(char* s, std::streamsize n) override {
        std::streamsize hechos = 0;
        while (hechos < n) {
            if (gptr() < egptr()) {
                const std::streamsize k = std::min<std::streamsize>(n - hechos, egptr() - gptr());
                std::memcpy(s + hechos, gptr(), static_cast<std::size_t>(k));
                gbump(static_cast<int>(k));
                hechos += k;
            } else if (static_cast<std::size_t>(n - hechos) >= tamano) {
                const std::size_t r =
                    leeAcotado(fd_, s + hechos, static_cast<std::size_t>(n - hechos), leidos_, ruta_, limite_);
                if (r == 0) break;
                hechos += static_cast<std::streamsize>(r);
            } else if (traits_type::eq_int_type(underflow(), traits_type::eof())) {
                break;
            }
        }
        return hechos;
    }

private:
    static constexpr std::size_t tamano = std::size_t(1) << 16;
    int fd_;
    std::string ruta_;
    LimiteLectura limite_;
    std::uint64_t leidos_ = 0;
    std::unique_ptr<char[]> datos_;
};

EntradaArchivo::EntradaArchivo(std::unique_ptr<Buffer> b) : std::istream(b.get()), buffer_(std::move(b)) {
    // What the buffer throws (the limit, a failed read) reaches the reader.
    exceptions(std::ios::badbit);
}

EntradaArchivo::EntradaArchivo(EntradaArchivo&& otra) noexcept
    : std::istream(std::move(otra)), buffer_(std::move(otra.buffer_)) {
    set_rdbuf(buffer_.get());
}

EntradaArchivo::~EntradaArchivo() = default;

EntradaArchivo abreLectura(const std::string& ruta, const LimiteLectura& limite) {
    std::uint64_t tamano = 0;
    const int fd = abreAcotado(ruta, limite, tamano);
    return EntradaArchivo(std::make_unique<EntradaArchivo::Buffer>(fd, ruta, limite));
}

std::string leeArchivo(const std::string& ruta, const LimiteLectura& limite) {
    std::uint64_t tamano = 0;
    const int fd = abreAcotado(ruta, limite, tamano);
    std::string s;
    std::uint64_t leidos = 0;
    std::size_t usado = 0;
    try {
        // A file's size and one byte to see its end; a pipe grows as it comes.
        s.resize(static_cast<std::size_t>(tamano) + 1);
        while (true) {
            if (usado == s.size()) s.resize(std::max<std::size_t>(s.size() * 2, std::size_t(1) << 16));
            const std::size_t n = leeAcotado(fd, s.data() + usado, s.size() - usado, leidos, ruta, limite);
            if (n == 0) break;
            usado += n;
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    s.resize(usado);
    return s;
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

namespace {

// A folder entry holds at most this many bytes; the temporary name also holds
// ".", ".guardando-" and the number of the process (up to 10 digits).
constexpr std::size_t kNombreMaximo = 255;
constexpr std::size_t kNombreTemporal = kNombreMaximo - 1 - 11 - 10;

// Eight hexadecimal digits that tell one long name from another with the same start.
std::string marcaNombre(std::string_view nombre) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : nombre) h = (h ^ c) * 16777619u;
    static const char digitos[] = "0123456789abcdef";
    std::string r(8, '0');
    for (int i = 7; i >= 0; --i, h >>= 4) r[static_cast<std::size_t>(i)] = digitos[h & 15];
    return r;
}

}  // namespace

std::string prefijoTemporal(const std::string& ruta) {
    std::string nombre = fs::u8path(ruta).filename().string();
    if (nombre.size() > kNombreTemporal) {
        // The start of the name, cut where a character begins, and the mark of the whole.
        const std::string marca = marcaNombre(nombre);
        std::size_t corte = kNombreTemporal - 1 - marca.size();
        while (corte > 0 && (static_cast<unsigned char>(nombre[corte]) & 0xC0) == 0x80) --corte;
        nombre = nombre.substr(0, corte) + "~" + marca;
    }
    return "." + nombre + ".guardando-";
}

std::string destinoGuardado(const std::string& ruta) {
    fs::path p = fs::u8path(ruta);
    for (int saltos = 0;; ++saltos) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
        if (saltos == 40) throw errorGuardadoLazo(ruta);
        const fs::path enlace = fs::read_symlink(p, ec);
        if (ec) return p.string();
        p = enlace.is_absolute() ? enlace : p.parent_path() / enlace;
    }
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

namespace {

// What a path that exists and is not a file is, in words.
const char* clase(mode_t modo) {
    if (S_ISDIR(modo)) return "una carpeta";
    if (S_ISFIFO(modo)) return "una tubería (FIFO)";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "un dispositivo";
    if (S_ISSOCK(modo)) return "un socket";
    return "algo que no es un archivo";
}

}  // namespace

void guardaAtomico(const std::string& ruta, const std::function<void(const EscribeBytes&)>& produce) {
    // Through a symbolic link to the file it names: the link stays, and the
    // temporary file goes beside that file, so the rename replaces it.
    const std::string real = destinoGuardado(ruta);
    const fs::path destino = fs::u8path(real);
    struct stat anterior {};
    const bool existia = ::stat(destino.c_str(), &anterior) == 0;
    if (existia && !S_ISREG(anterior.st_mode))
        throw ErrorArchivo("No se puede guardar el archivo \"" + ruta + "\": es " + clase(anterior.st_mode) +
                           ", no un archivo. Elija otro nombre.");
    const fs::path carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
    const std::string prefijo = prefijoTemporal(real);
    quitaTemporalesViejos(carpeta, prefijo);
    const fs::path temporal = carpeta / (prefijo + std::to_string(::getpid()));

    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throw errorGuardado(ruta, errno);
    auto falla = [&](int codigo) {
        std::error_code ec;
        fs::remove(temporal, ec);
        return errorGuardado(ruta, codigo);
    };
    if (existia) {
        // The replaced file's owner and group where the system lets us give
        // them (the group alone for a plain user), then its permissions: a
        // change of owner clears the set-id bits.
        if (::fchown(fd, anterior.st_uid, anterior.st_gid) != 0) (void)!::fchown(fd, static_cast<uid_t>(-1), anterior.st_gid);
        if (::fchmod(fd, anterior.st_mode & 07777) != 0) {
            const int codigo = errno;
            ::close(fd);
            throw falla(codigo);
        }
    }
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
