#pragma once
// The program's own texts that more than one part of it shows.
#include <cstddef>
#include <string>

namespace gml::textos {

// A count with its noun in singular or plural: "1 error", "3 errores".
inline std::string cuenta(std::size_t n, const char* uno, const char* varios) {
    return std::to_string(n) + " " + (n == 1 ? uno : varios);
}

inline constexpr const char* tituloAplicacion = "Generador de Ficheros GML";
inline constexpr const char* comasSustituidas =
    "Se han sustituido las comas por puntos. (Formato de coordenada correcto)";
inline constexpr const char* minimoTresCoordenadas = "Error. Debe haber al menos tres coordenadas X e Y.";
inline constexpr const char* mismoNumeroCoordenadas = "Error. Debe haber el mismo número de coordenadas X que Y";
inline constexpr const char* poligonoCerrado = "Se ha cerrado el polígono añadiendo la primera coordenada.";
inline constexpr const char* superficieNoNumero =
    "Debe rellenar la superficie con un número. Asegúrese de no haber escrito letras ni símbolos.";
inline constexpr const char* caracteresReferencia =
    "Error. No puede haber espacios o caracteres especiales en la referencia.";

inline constexpr const char* guardarConErrores = "¿Desea guardar el archivo de todos modos?";
// Asked by "Cargar GML" before it replaces what the editor shows.
inline constexpr const char* preguntaSobreescribir =
    "Al cargar un nuevo GML se van a sobreescribir los datos que se muestran actualmente. ¿Desea continuar?";

}  // namespace gml::textos
