#pragma once
// Lines of a text file read a block at a time, so that memory holds one block
// and never a whole file. A line ends at a line feed; a carriage return before
// it is not part of the line. A UTF-8 byte-order mark is dropped and UTF-16
// text (with its byte-order mark, either byte order) is turned into UTF-8 as it
// is read. A line longer than `kLineaMaxima` is refused as soon as it passes
// that length, naming its number, without being held.
//
// Line ends are found 64 bytes at a time: a mask of the line feeds of a stretch
// of the block, whose bits are taken one by one, so a short line costs a few
// instructions and no call.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "coords/Lineas.h"
#include <string_view>
#include <vector>

#include "app/Errores.h"
#include "app/Prompts.h"

namespace gml {

inline constexpr std::size_t kLineaMaxima = std::size_t(1) << 20;  // 1 MB

// A line longer than kLineaMaxima.
struct ErrorLineaLarga : ErrorArchivo {
    using ErrorArchivo::ErrorArchivo;
};

class LectorLineas {
public:
    // `que` names the file in messages ("archivo de coordenadas", "dibujo").
    explicit LectorLineas(std::istream& entrada, std::string que = "archivo");

    // The next line into `linea`, valid until the next call; false at the end.
    // Throws ErrorLineaLarga for a line past the limit, ErrorArchivo when
    // reading fails.
    bool siguiente(std::string_view& linea) { return enBloque(linea) || siguienteLento(linea); }

    // Number (from 1) of the last line given.
    std::size_t numero() const { return numero_; }

    // `avance` is called with the bytes read from the stream so far each time
    // a block has been read (for long work to tell how it goes, and to stop
    // it by throwing).
    void avisaAvance(std::function<void(std::size_t)> avance) { avance_ = std::move(avance); }

private:
    enum class Codificacion { Bytes, Utf16LE, Utf16BE };

    static constexpr std::size_t kTramo = 64;  // bytes of one mask of line feeds

    // The line feeds among the 64 bytes at `p`, one bit each (bit i: p[i]).
    static std::uint64_t saltos(const char* p);

    // The next line when its end is already in the block.
    bool enBloque(std::string_view& linea) {
        while (mascara_ == 0) {
            if (tramo_ + kTramo >= fin_) return false;
            tramo_ += kTramo;
            mascara_ = mascaraDesde(tramo_);
        }
        const std::size_t salto = tramo_ + static_cast<std::size_t>(std::countr_zero(mascara_));
        mascara_ &= mascara_ - 1;
        const char* inicio = buffer_.get() + pos_;
        std::size_t largo = salto - pos_;
        pos_ = salto + 1;
        if (largo > 0 && inicio[largo - 1] == '\r') --largo;
        if (largo > kLineaMaxima) lineaLarga();
        ++numero_;
        linea = std::string_view(inicio, largo);
        return true;
    }
    // The mask of the stretch that starts at `desde`, without the bytes past the block's end.
    std::uint64_t mascaraDesde(std::size_t desde) const {
        const std::uint64_t m = saltos(buffer_.get() + desde);
        const std::size_t quedan = fin_ - desde;
        return quedan >= kTramo ? m : m & ((std::uint64_t(1) << quedan) - 1);
    }
    // The next line when the block must be refilled first, and the last line.
    bool siguienteLento(std::string_view& linea);
    bool rellena();
    std::size_t leeCrudo(char* destino, std::size_t maximo);
    std::size_t leeUtf16(char* destino, std::size_t maximo);
    [[noreturn]] void lineaLarga() const;

    std::istream& entrada_;
    std::string que_;
    // Neither block is filled in advance: only the bytes read are ever
    // touched (a small file costs a page or two, not 1.5 MB of zeros).
    std::unique_ptr<char[]> buffer_;
    std::size_t tamano_;
    std::size_t pos_ = 0, fin_ = 0;
    // Line feeds not yet given of the stretch [tramo_, tramo_ + 64); none
    // between pos_ and tramo_.
    std::size_t tramo_ = 0;
    std::uint64_t mascara_ = 0;
    std::size_t numero_ = 0;
    bool agotado_ = false, empezado_ = false;
    Codificacion codificacion_ = Codificacion::Bytes;
    std::unique_ptr<char[]> crudo_;  // UTF-16 bytes not yet turned into UTF-8
    std::size_t crudoPos_ = 0, crudoFin_ = 0;
    std::size_t leidos_ = 0;  // bytes read from the stream
    std::function<void(std::size_t)> avance_;
    void leido(std::size_t n) {
        leidos_ += n;
        if (avance_ && n > 0) avance_(leidos_);
    }
};

// An `avance` for LectorLineas that tells `prompts` how `tarea` goes (the
// bytes read of `total`; unknown when total is 0) and throws Cancelado when
// the user has asked to cancel.
inline std::function<void(std::size_t)> avanceConPrompts(Prompts& prompts, std::string tarea, std::size_t total) {
    return [&prompts, tarea = std::move(tarea), total](std::size_t leidos) {
        const double hecho = total > 0 ? std::min(1.0, static_cast<double>(leidos) / static_cast<double>(total)) : -1.0;
        if (!prompts.progreso(tarea, hecho)) throw Cancelado();
    };
}

// Every line of a text stream, each as UTF-8 (see lineaUtf8), with the rules
// of a memo's lines; a line past 1 MB throws ErrorLineaLarga.
Lineas leeLineas(std::istream& entrada, const std::string& que);

// A line as UTF-8: kept when it is valid UTF-8, otherwise taken as
// Windows-1252. A line of plain ASCII is given back as it is; any other is
// converted into `convertida`, which the result then views.
std::string_view lineaUtf8(std::string_view linea, std::string& convertida);

}  // namespace gml
