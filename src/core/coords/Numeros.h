#pragma once
// Numbers as the user types them: a comma or a point as decimal separator,
// read and written with the window's own separator, whatever the process locale.
#include <optional>
#include <string>
#include <string_view>

namespace gml {

// Reads a text in the regional number format: optional blanks (spaces, tabs) before and after,
// optional sign, digits with at most one decimal separator (which must be
// `separador`), optional exponent. No thousands separator.
std::optional<double> leeNumeroRegional(std::string_view texto, char separador);
// The quick path of that reading: a sign and at most 17 digits with at most one
// `separador` between digits, no blanks; none for any other shape.
std::optional<double> leeDecimalSencillo(std::string_view texto, char separador);

// Reads a coordinate or a surface: a point or a comma both serve as decimal
// separator; "" gives 0. Throws ErrorConversion quoting the text otherwise.
double MiStrToFloat(std::string_view cadena, char separador);

// Rounds a number written as text to `precision` decimals, on its decimal
// digits (never through a double): the blanks around it are dropped first; a
// text without exponent keeps its characters up to the last kept decimal, and
// rounds up when the dropped digits are more than half a unit (exactly half
// does not round up); a text with an exponent ("3.06e-7", "4.401728E+05") is
// written as a plain decimal without trailing zeros ("0", "440172.8"). The
// separator of the result is that of the text. A text without separator or
// exponent that is not a number comes back unchanged; any other text that is
// not a number, or a number past 15 integer digits written with an exponent,
// throws ErrorConversion quoting it.
std::string redondeaCadena(std::string_view origen, int precision);

// A number rounded to `precision` decimals and written as a plain decimal with
// a point, without trailing zeros ("447123.4568", "12.5", "0"). A value within a
// hair of half a unit is decided on its shortest text, as redondeaCadena does.
// Throws ErrorConversion for a value that has no plain decimal text (not finite,
// 15 or more integer digits).
std::string textoRedondeado(double valor, int precision = 4);

// The text without the blanks (spaces, tabs) around it.
std::string_view quitaBlancos(std::string_view texto);

// A value quoted in a message: at most `maximo` bytes of it, then "…"; a NUL
// byte is written "\0", so that the message is not cut short where it is shown.
std::string citaTexto(std::string_view texto, std::size_t maximo = 40);

// Letters A-Z and a-z, digits, "-" and "_" only; "" is accepted.
bool compruebaCaracteres(std::string_view cadena);

// The EPSG code of a UTM zone typed in the zone box.
std::string codigoEPSG(std::string_view huso);

// Tidies the surface field before a GML file is written: the first comma becomes
// a point and a number is rounded to 4 decimals. Returns whether it is a number.
bool normalizaSuperficie(std::string& superficie, char separador);

// The general number text: at most 15 significant digits, trailing zeros dropped,
// the given separator, exponent notation below 0.00001 and past 15 integer digits.
std::string textoNumero(double valor, char separador);

// The same with a point as separator, whatever the user's settings (for files).
inline std::string textoNumeroPunto(double valor) { return textoNumero(valor, '.'); }

}  // namespace gml
