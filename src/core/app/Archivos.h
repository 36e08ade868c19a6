#pragma once
// Reading and saving whole files.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace gml {

// The most the program reads of one kind of file. Past it the reading stops
// with a message naming the limit, so that an input without end (a device, a
// pipe whose writer never stops) ends instead of filling the memory.
struct LimiteLectura {
    std::uint64_t bytes;
    const char* texto;  // "4 GB"
    const char* clase;  // "un GML"
};
inline constexpr LimiteLectura limiteGml{std::uint64_t(4) << 30, "4 GB", "un GML"};
inline constexpr LimiteLectura limiteDibujo{std::uint64_t(2) << 30, "2 GB", "un dibujo DXF"};
inline constexpr LimiteLectura limiteCoordenadas{std::uint64_t(1) << 30, "1 GB", "un archivo de coordenadas"};
inline constexpr LimiteLectura limiteList{std::uint64_t(1) << 30, "1 GB", "un archivo LIST"};

// The error of a file past its limit.
std::string mensajeLimite(const std::string& ruta, const LimiteLectura& limite);

// A file open for reading as bytes, read once from its start to its end (a
// pipe or a device as well as a file). Reading past the limit, or a read that
// fails, throws ErrorArchivo from the reading call itself.
class EntradaArchivo : public std::istream {
public:
    EntradaArchivo(EntradaArchivo&& otra) noexcept;
    ~EntradaArchivo() override;
    class Buffer;

private:
    friend EntradaArchivo abreLectura(const std::string&, const LimiteLectura&);
    explicit EntradaArchivo(std::unique_ptr<Buffer> b);
    std::unique_ptr<Buffer> buffer_;
};

// A file opened for reading as bytes; throws ErrorArchivo with the reason
// (missing, a folder, no permission, larger than the limit).
EntradaArchivo abreLectura(const std::string& ruta, const LimiteLectura& limite = limiteCoordenadas);

// The bytes of a file, read once to its end; throws ErrorArchivo with the
// reason (also when it passes the limit).
std::string leeArchivo(const std::string& ruta, const LimiteLectura& limite = limiteGml);

// Text as UTF-8: valid UTF-8 is kept (a byte-order mark is dropped), anything
// else is taken as Windows-1252 and converted, so no character is lost.
std::string aUtf8(std::string bytes);

// The reason of a failed system call, in Spanish.
std::string motivoSistema(int codigo);

// Writes to a temporary file in the target folder, flushes it to the disk and
// renames it over the target: a failed save (a full disk, a kill, a power cut)
// never leaves a half-written file nor destroys the old one. The temporary file
// is named after the target, ".NOMBRE.guardando-PID" (a long name shortened,
// with a mark of the whole, so that it fits in a folder entry); one left behind
// by a save that was killed is removed when the next save of that target starts.
// A target that is a symbolic link is written through it: the file it points
// to is replaced, in that file's folder, and the link stays. A file replaced
// keeps its permissions (and its group and owner where the system allows).
// A target that exists and is not a file (a pipe, a device, a folder) is
// refused, naming what it is. A full disk is reported as "No queda espacio en
// el disco".
void guardaAtomico(const std::string& ruta, std::string_view contenido);

// The same, with the text handed over in pieces by `produce` as it makes them.
using EscribeBytes = std::function<void(std::string_view)>;
void guardaAtomico(const std::string& ruta, const std::function<void(const EscribeBytes&)>& produce);

// The name prefix of the temporary files of saves of `ruta` (no folder).
std::string prefijoTemporal(const std::string& ruta);

// The file a save of `ruta` replaces: `ruta` itself, or the file its chain of
// symbolic links ends at (which may not exist yet).
std::string destinoGuardado(const std::string& ruta);

}  // namespace gml
