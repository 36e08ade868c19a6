#pragma once
// The program's own texts that more than one part of it shows.
namespace gml::textos {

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

}  // namespace gml::textos
