#pragma once
// Numbers as the user types them: a comma or a point as decimal separator,
// read and written with the window's own separator, whatever the process locale.
#include <optional>
#include <string>
#include <string_view>

namespace gml {

// Reads a text in the regional number format: optional blanks before and after,
// optional sign, digits with at most one decimal separator (which must be
// `separador`), optional exponent. No thousands separator.
std::optional<double> leeNumeroRegional(std::string_view texto, char separador);

// Reads a coordinate or a surface: a point or a comma both serve as decimal
// separator; "" gives 0. Throws ErrorConversion quoting the text otherwise.
double MiStrToFloat(std::string_view cadena, char separador);

// Rounds a number written as text to `precision` decimals without converting it,
// so that the kept digits are exactly those of the text (a dropped 5 does not
// round up). Throws ErrorConversion naming a character that is not a digit.
std::string redondeaCadena(std::string_view origen, int precision);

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
