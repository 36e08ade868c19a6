#pragma once
// A DXF drawing in text form is a sequence of pairs of lines: a group code
// (an integer, blanks around it allowed) and its value. This reader gives the
// pairs one at a time, straight from the lines of the file (no copy per line).
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "app/Errores.h"
#include "coords/LectorLineas.h"

namespace gml::dxf {

// A drawing that cannot be used: the message says what was found and what to do.
struct ErrorDibujo : ErrorArchivo {
    using ErrorArchivo::ErrorArchivo;
};

// The text textoRedondeado(valor, 4) gives for a number read, made straight
// from its digits when they tell it for sure: a plain decimal of at most 15
// digits, under 10^8, whose digits past the fourth decimal are not within a
// thousandth of half a unit (there the double's rounding decides).
struct Redondeado {
    std::uint8_t largo = 0;  // 0: the digits do not tell it
    std::uint8_t inicio = 0;
    char texto[24];  // the sign, then the text (with room to write eight digits at once)
    std::string_view vista() const { return {texto + inicio, largo}; }
};

class LectorPares {
public:
    explicit LectorPares(std::istream& entrada);

    // The next pair; false at the end of the file. `valor` is valid until the
    // next call. Throws ErrorDibujo for a binary drawing, a code line that is
    // not an integer, a value missing at the end or a line past 1 MB.
    bool siguiente();
    // Passes over pairs up to the next one with code 0, which becomes the
    // current pair; false at the end of the file.
    bool siguienteCero();

    int codigo() const { return codigo_; }
    // The value as written (a carriage return already dropped).
    std::string_view valor() const { return valor_; }
    // The value without the blanks around it.
    std::string_view texto() const;
    // The value as a number (full form: sign, decimals, exponent, any length).
    // Throws ErrorDibujo naming the line when it is not one.
    double numero() const;
    // The same number, and in `texto` its text rounded to 4 decimals when
    // the digits tell it.
    double numero(Redondeado& texto) const;
    // The value as an integer (flags, counts).
    long entero() const;
    // Line number of the value.
    std::size_t linea() const { return lineas_.numero(); }

    // Reports the bytes read (see LectorLineas::avisaAvance).
    void avisaAvance(std::function<void(std::size_t)> avance) { lineas_.avisaAvance(std::move(avance)); }

    // Gives the current pair again on the next call; nothing once the end of
    // the file has been reached (the last pair read was read for good).
    void devuelve() { devuelto_ = !agotado_; }
    // Whether the end of the file has been reached.
    bool agotado() const { return agotado_; }

private:
    bool leePar();  // the next pair from the lines
    // The number, by digits when it is a plain decimal of at most 15 of them,
    // with its text when asked; any other by numeroCompleto.
    template <bool conTexto>
    double leeNumero(Redondeado& texto) const;
    double numeroCompleto() const;

    LectorLineas lineas_;
    int codigo_ = 0;
    std::string_view valor_;
    bool devuelto_ = false;
    bool agotado_ = false;
    bool primera_ = true;
};

}  // namespace gml::dxf
