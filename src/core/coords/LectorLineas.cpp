/*
 * Hands out a text's lines one by one as views into a single reused block. siguiente takes a line
 * from the block while a line feed is found in it; otherwise siguienteLento moves the unfinished
 * rest to the front, has rellena add bytes and searches only those. rellena settles the encoding
 * on its first call and from then on reads through leeCrudo or leeUtf16. pos_, fin_, tramo_ and
 * mascara_ describe the same block and must be moved together.
 */
#include "coords/LectorLineas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/Archivos.h"

namespace gml {

namespace {
constexpr std::size_t kBloque = std::size_t(1) << 18;  // 256 KB read at a time

// Writes one to four bytes and moves the caller's pointer past them without checking for room, so
// the caller keeps 4 bytes free. U+00F1 becomes C3 B1: 0xF1 >> 6 is 3, and 0xF1 & 0x3F is 0x31.
void anadeUtf8(char*& d, char32_t cp) {
    if (cp < 0x80) {
        *d++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *d++ = static_cast<char>(0xC0 | (cp >> 6));
        *d++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *d++ = static_cast<char>(0xE0 | (cp >> 12));
        *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *d++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *d++ = static_cast<char>(0xF0 | (cp >> 18));
        *d++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *d++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

// The block has room for a mask's stretch past its end.
LectorLineas::LectorLineas(std::istream& entrada, std::string que)
    : entrada_(entrada), que_(std::move(que)), buffer_(std::make_unique_for_overwrite<char[]>(kLineaMaxima + 2 * kBloque + kTramo)),
      tamano_(kLineaMaxima + 2 * kBloque + kTramo) {}

// Reads 64 bytes from p wherever the text ends, which is why the block keeps kTramo spare bytes;
// mascaraDesde clears the bits past fin_. Each 16-byte comparison fills its own 16 bits of the
// mask.
std::uint64_t LectorLineas::saltos(const char* p) {
#if defined(__SSE2__)
    const __m128i salto = _mm_set1_epi8('\n');
    std::uint64_t m = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        m |= std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, salto)))) << (16 * k);
    }
    return m;
#else
    std::uint64_t m = 0;
    for (std::size_t i = 0; i < kTramo; ++i) m |= std::uint64_t(p[i] == '\n') << i;
    return m;
#endif
}

void LectorLineas::lineaLarga() const {
    // numero_ counts the lines already given, so the refused one is the next.
    throw ErrorLineaLarga("La línea " + std::to_string(numero_ + 1) + " del " + que_ +
                          " tiene más de 1 MB; no es una línea de un " + que_ + " válido y no se ha leído.");
}

std::size_t LectorLineas::leeCrudo(char* destino, std::size_t maximo) {
    entrada_.read(destino, static_cast<std::streamsize>(maximo));
    const auto n = static_cast<std::size_t>(entrada_.gcount());
    // Meeting the end of the file sets eof and fail but not bad, so a short last read is no error;
    // a count of 0 means nothing is left.
    if (entrada_.bad()) throw ErrorArchivo("Error de lectura del " + que_ + ".");
    leido(n);
    return n;
}

std::size_t LectorLineas::leeUtf16(char* destino, std::size_t maximo) {
    // Raw bytes kept from the last read (half a code unit or half a pair) go first.
    char* d = destino;
    // rellena takes a count of 0 as the end of the text, so this goes on until something is
    // written or the input runs out.
    while (d == destino) {
        if (crudoFin_ - crudoPos_ < 4 && !agotado_) {
            std::memmove(crudo_.get(), crudo_.get() + crudoPos_, crudoFin_ - crudoPos_);
            crudoFin_ -= crudoPos_;
            crudoPos_ = 0;
            // A 2-byte unit grows to at most 3 bytes, so a third of the room is asked for, rounded
            // down to even: for 262144 it is 87380 bytes, at most 131070 once turned.
            const std::size_t quiero = std::min(kBloque - crudoFin_, maximo / 2 * 2 / 3 / 2 * 2);
            entrada_.read(crudo_.get() + crudoFin_, static_cast<std::streamsize>(quiero));
            const auto n = static_cast<std::size_t>(entrada_.gcount());
            if (entrada_.bad()) throw ErrorArchivo("Error de lectura del " + que_ + ".");
            if (n == 0) agotado_ = true;
            leido(n);
            crudoFin_ += n;
        }
        const auto* c = reinterpret_cast<const unsigned char*>(crudo_.get());
        auto unidad = [&](std::size_t i) -> char32_t {
            return codificacion_ == Codificacion::Utf16LE ? char32_t(c[i] | (c[i + 1] << 8))
                                                          : char32_t((c[i] << 8) | c[i + 1]);
        };
        // Goes on only while 4 bytes, the longest character, still fit; units left over stay in
        // crudo_ for the next call.
        while (crudoFin_ - crudoPos_ >= 2 && static_cast<std::size_t>(d - destino) + 4 <= maximo) {
            const char32_t u = unidad(crudoPos_);
            if (u >= 0xD800 && u < 0xDC00) {
                if (crudoFin_ - crudoPos_ < 4) {
                    if (!agotado_) break;  // the rest of the pair comes with the next read
                    anadeUtf8(d, 0xFFFD);
                    crudoPos_ += 2;
                    continue;
                }
                const char32_t v = unidad(crudoPos_ + 2);
                if (v >= 0xDC00 && v < 0xE000) {
                    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                    anadeUtf8(d, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                    crudoPos_ += 4;
                } else {
                    // Only the unpaired half is replaced; the unit after it is looked at afresh,
                    // as it may begin a pair.
                    anadeUtf8(d, 0xFFFD);
                    crudoPos_ += 2;
                }
            } else {
                anadeUtf8(d, (u >= 0xDC00 && u < 0xE000) ? 0xFFFD : u);
                crudoPos_ += 2;
            }
        }
        if (agotado_ && crudoFin_ - crudoPos_ < 2) {
            crudoPos_ = crudoFin_;  // an odd last byte is dropped
            break;
        }
    }
    return static_cast<std::size_t>(d - destino);
}

bool LectorLineas::rellena() {
    // tramo_ and mascara_ still refer to the old positions after this; siguienteLento sets them
    // again.
    if (pos_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + pos_, fin_ - pos_);
        fin_ -= pos_;
        pos_ = 0;
    }
    if (!empezado_) {
        // The first block goes straight into the buffer: only UTF-16 text,
        // told by its byte-order mark, is kept apart to be turned into UTF-8.
        empezado_ = true;
        const std::size_t n = leeCrudo(buffer_.get(), kBloque);
        const auto* c = reinterpret_cast<const unsigned char*>(buffer_.get());
        if (n >= 2 && ((c[0] == 0xFF && c[1] == 0xFE) || (c[0] == 0xFE && c[1] == 0xFF))) {
            codificacion_ = c[0] == 0xFF ? Codificacion::Utf16LE : Codificacion::Utf16BE;
            crudo_ = std::make_unique_for_overwrite<char[]>(kBloque);
            std::memcpy(crudo_.get(), buffer_.get(), n);
            crudoPos_ = 2;
            crudoFin_ = n;
        } else {
            const std::size_t marca = n >= 3 && c[0] == 0xEF && c[1] == 0xBB && c[2] == 0xBF ? 3 : 0;
            if (marca > 0) std::memmove(buffer_.get(), buffer_.get() + marca, n - marca);
            if (n == marca) {
                agotado_ = true;
                return false;
            }
            fin_ = n - marca;
            return true;
        }
    }
    // With UTF-16, agotado_ speaks of the stream only: crudo_ may still hold text to turn.
    if (codificacion_ == Codificacion::Bytes && agotado_) return false;
    const std::size_t libre = tamano_ - kTramo - fin_;
    const std::size_t n = codificacion_ == Codificacion::Bytes ? leeCrudo(buffer_.get() + fin_, std::min(libre, kBloque))
                                                               : leeUtf16(buffer_.get() + fin_, std::min(libre, kBloque));
    if (n == 0) {
        agotado_ = true;
        return false;
    }
    fin_ += n;
    return true;
}

bool LectorLineas::siguienteLento(std::string_view& linea) {
    // No line end between pos_ and fin_.
    for (;;) {
        // The extra byte allows for a carriage return whose line feed is not read yet. This limit
        // also leaves rellena room for a full block.
        if (fin_ - pos_ > kLineaMaxima + 1) lineaLarga();
        const std::size_t resto = fin_ - pos_;
        const bool mas = rellena();  // the rest moved to the start of the block
        tramo_ = resto;
        mascara_ = resto < fin_ ? mascaraDesde(resto) : 0;
        if (!mas) break;
        if (enBloque(linea)) return true;
    }
    // Nothing follows the last line feed, which starts no further line.
    if (pos_ == fin_) return false;
    const char* inicio = buffer_.get() + pos_;
    std::size_t largo = fin_ - pos_;
    pos_ = tramo_ = fin_;
    mascara_ = 0;
    if (inicio[largo - 1] == '\r') --largo;
    if (largo > kLineaMaxima) lineaLarga();
    ++numero_;
    linea = std::string_view(inicio, largo);
    return true;
}

Lineas leeLineas(std::istream& entrada, const std::string& que) {
    LectorLineas lector(entrada, que);
    Lineas lineas;
    std::string_view l;
    std::string convertida;
    while (lector.siguiente(l)) lineas.push_back(lineaUtf8(l, convertida));
    return lineas;
}

std::string_view lineaUtf8(std::string_view linea, std::string& convertida) {
    // One byte of 0x80 or above sends the whole line through aUtf8; a line without any is not
    // copied.
    for (char c : linea)
        if (static_cast<unsigned char>(c) >= 0x80) {
            convertida = aUtf8(std::string(linea));
            return convertida;
        }
    return linea;
}

}  // namespace gml
