#pragma once
// Lines of a text file read a block at a time, so that memory holds one block
// and never a whole file. A line ends at a line feed; a carriage return before
// it is not part of the line. A UTF-8 byte-order mark is dropped and UTF-16
// text (with its byte-order mark, either byte order) is turned into UTF-8 as it
// is read. A line longer than `kLineaMaxima` is refused as soon as it passes
// that length, naming its number, without being held.
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Errores.h"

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
    bool siguiente(std::string_view& linea);

    // Number (from 1) of the last line given.
    std::size_t numero() const { return numero_; }

private:
    enum class Codificacion { Bytes, Utf16LE, Utf16BE };

    bool rellena();
    std::size_t leeCrudo(char* destino, std::size_t maximo);
    std::size_t leeUtf16(char* destino, std::size_t maximo);
    [[noreturn]] void lineaLarga() const;

    std::istream& entrada_;
    std::string que_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, fin_ = 0;
    std::size_t numero_ = 0;
    bool agotado_ = false, empezado_ = false;
    Codificacion codificacion_ = Codificacion::Bytes;
    std::vector<char> crudo_;       // UTF-16 bytes not yet turned into UTF-8
    std::size_t crudoPos_ = 0, crudoFin_ = 0;
};

// Every line of a text stream, each as UTF-8 (see lineaUtf8), with the rules
// of a memo's lines; a line past 1 MB throws ErrorLineaLarga.
std::vector<std::string> leeLineas(std::istream& entrada, const std::string& que);

// A line as UTF-8: kept when it is valid UTF-8, otherwise taken as Windows-1252.
std::string lineaUtf8(std::string_view linea);

}  // namespace gml
