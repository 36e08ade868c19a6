#pragma once
// Bytes that are kept together and freed together, such as the files of a
// grouping and the text written from them. A text in the block never moves,
// so a view of it stays valid while the block lives.
//
// The block is one reservation of address space that the system is asked to
// back with large pages where it can: filling it costs a page fault every
// 2 MB instead of one every 4 KB, which on some machines is most of the time
// a program spends on its memory. Where the reservation is refused, or is
// full, the block goes on in pieces of ordinary memory.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace gml {

class BloqueTexto {
public:
    // `reserva`: the address space reserved (memory is only taken as the
    // block is written).
    explicit BloqueTexto(std::size_t reserva = std::size_t{1} << 30) : reserva_(reserva) {}
    ~BloqueTexto();
    BloqueTexto(const BloqueTexto&) = delete;
    BloqueTexto& operator=(const BloqueTexto&) = delete;

    // A text is made at the end of the block a piece at a time: room for at
    // least `minimo` more bytes after what it has so far...
    std::span<char> hueco(std::size_t minimo);
    // ...of which the first `n` bytes now belong to it...
    void usa(std::size_t n);
    // (or those bytes copied at once)...
    void sigue(std::string_view trozo);
    // ...until it is ended: the text made since the last one ended.
    std::string_view termina();
    // A whole text at once (when none is being made).
    std::string_view anade(std::string_view texto);
    // The texts up to the end of `texto`, which is one of the block's, are
    // no longer read: the memory they take is given back to the system, as
    // far as it can be without touching the texts after it.
    void sueltaHasta(std::string_view texto);

private:
    struct Trozo {
        char* datos = nullptr;
        std::size_t capacidad = 0, usado = 0;
        bool reservado = false;  // the reservation (unmapped), not ordinary memory (deleted)
    };
    std::size_t reserva_;
    std::vector<Trozo> trozos_;
    std::size_t inicio_ = 0;     // where the text being made starts, in the last piece
    std::size_t devuelto_ = 0;   // the start of the reservation given back so far
};

}  // namespace gml
