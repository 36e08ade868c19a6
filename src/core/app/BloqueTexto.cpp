/*
 * Texts are built one after another at the end of the last of several memory pieces. hueco offers
 * that piece's free tail, usa moves its fill mark, and termina returns what lies between inicio_
 * and the mark, then starts the next text there. Pieces are released only by the destructor, so
 * finished views survive the start of a new piece.
 */
#include "app/BloqueTexto.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace gml {

namespace {
constexpr std::size_t kTrozoMinimo = std::size_t{1} << 20;
// Memory is given back a large page at a time: less would break one up.
constexpr std::size_t kDevolucion = std::size_t{2} << 20;
}  // namespace

BloqueTexto::~BloqueTexto() {
    for (const Trozo& t : trozos_) {
        if (t.reservado) ::munmap(t.datos, t.capacidad);
        else delete[] t.datos;
    }
}

std::span<char> BloqueTexto::hueco(std::size_t minimo) {
    if (trozos_.empty() && reserva_ > 0) {
        void* p = ::mmap(nullptr, reserva_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED) {
#ifdef MADV_HUGEPAGE
            ::madvise(p, reserva_, MADV_HUGEPAGE);  // a hint: refused, the pages are ordinary ones
#endif
            trozos_.push_back({static_cast<char*>(p), reserva_, 0, true});
        }
    }
    if (trozos_.empty() || trozos_.back().capacidad - trozos_.back().usado < minimo) {
        // A new piece, where the text being made moves whole.
        const std::size_t pendiente = trozos_.empty() ? 0 : trozos_.back().usado - inicio_;
        // Doubling keeps repeated moves of a growing text rare: 3 MB pending plus 1 MB asked gives
        // 8 MB, while small texts get the 1 MB minimum.
        const std::size_t capacidad = std::max(kTrozoMinimo, 2 * (pendiente + minimo));
        Trozo nuevo{new char[capacidad], capacidad, pendiente, false};
        if (pendiente) {
            Trozo& viejo = trozos_.back();
            std::memcpy(nuevo.datos, viejo.datos + inicio_, pendiente);
            // The old piece now ends at its last finished text, whose views still point into it.
            viejo.usado = inicio_;
        }
        trozos_.push_back(nuevo);
        inicio_ = 0;
    }
    Trozo& t = trozos_.back();
    return {t.datos + t.usado, t.capacidad - t.usado};
}

// Needs an earlier hueco call, and n no larger than the span it returned.
void BloqueTexto::usa(std::size_t n) { trozos_.back().usado += n; }

std::string_view BloqueTexto::termina() {
    if (trozos_.empty()) return {};
    Trozo& t = trozos_.back();
    const std::string_view texto(t.datos + inicio_, t.usado - inicio_);
    inicio_ = t.usado;
    return texto;
}

void BloqueTexto::sigue(std::string_view trozo) {
    const std::span<char> h = hueco(trozo.size());
    if (!trozo.empty()) std::memcpy(h.data(), trozo.data(), trozo.size());
    usa(trozo.size());
}

std::string_view BloqueTexto::anade(std::string_view texto) {
    sigue(texto);
    return termina();
}

void BloqueTexto::sueltaHasta(std::string_view texto) {
    if (trozos_.empty() || !trozos_.front().reservado) return;
    const Trozo& t = trozos_.front();
    if (texto.data() < t.datos || texto.data() > t.datos + t.usado) return;  // in a piece of ordinary memory
    // Rounded down, so a text ending 5 MB in releases only up to 4 MB: the rest shares its large
    // page with later texts.
    const std::size_t hasta = (static_cast<std::size_t>(texto.data() - t.datos) + texto.size()) / kDevolucion * kDevolucion;
    if (hasta <= devuelto_) return;
    ::madvise(t.datos + devuelto_, hasta - devuelto_, MADV_DONTNEED);
    devuelto_ = hasta;
}

}  // namespace gml
