#pragma once
// Errors that an action does not foresee. Each carries a Spanish message that
// quotes the offending text; the windows show it in an error box and go on.
#include <stdexcept>
#include <string>

namespace gml {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text that is not a number, or a character that is not a digit.
struct ErrorConversion : Error {
    using Error::Error;
};

// A computation that has no result (a centroid of a polygon without area).
struct ErrorAritmetico : Error {
    using Error::Error;
};

// A file or document that cannot be read or written.
struct ErrorArchivo : Error {
    using Error::Error;
};

// The user cancelled long work (`Prompts::progreso` answered false): nothing
// was changed, and nothing more is said.
struct Cancelado : Error {
    Cancelado() : Error("Cancelado por el usuario.") {}
};

// The one message of an allocation failure; `que` is what was being done
// ("agrupar los archivos"). Nothing was saved: a save writes a temporary
// file first and drops it when the work fails.
inline std::string sinMemoria(const std::string& que) {
    return "No hay memoria suficiente para " + que +
           ": no se ha guardado nada. Cierre otros programas o pruebe con archivos más pequeños.";
}

}  // namespace gml
