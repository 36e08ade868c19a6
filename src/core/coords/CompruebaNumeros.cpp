/*
 * Tries the number parser on every line that is not empty, X column first, and stops at the first
 * failure.
 */
#include "coords/CompruebaNumeros.h"

#include "app/Errores.h"
#include "coords/Numeros.h"

namespace gml {

void compruebaNumerosColumnas(const Lineas& MX, const Lineas& MY) {
    for (const auto& [columna, lineas] : {std::pair{"Coord. X", &MX}, {"Coord. Y", &MY}}) {
        for (std::size_t i = 0; i < lineas->size(); ++i) {
            const std::string_view texto = (*lineas)[i];
            if (texto.empty()) continue;  // the tidying removes it
            try {
                // The value is dropped; only the exception matters, rethrown below with column and
                // line in front of its message.
                MiStrToFloat(texto, '.');
            } catch (const ErrorConversion& e) {
                throw ErrorConversion(std::string(columna) + ", línea " + std::to_string(i + 1) + ": " + e.what());
            }
        }
    }
}

}  // namespace gml
