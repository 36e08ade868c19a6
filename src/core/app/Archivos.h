#pragma once
// Reading and saving whole files.
#include <functional>
#include <string>
#include <string_view>

namespace gml {

// The bytes of a file; throws ErrorArchivo with the reason.
std::string leeArchivo(const std::string& ruta);

// Text as UTF-8: valid UTF-8 is kept (a byte-order mark is dropped), anything
// else is taken as Windows-1252 and converted, so no character is lost.
std::string aUtf8(std::string bytes);

// The reason of a failed system call, in Spanish.
std::string motivoSistema(int codigo);

// Writes to a temporary file in the target folder, flushes it to the disk and
// renames it over the target: a failed save (a full disk, a kill, a power cut)
// never leaves a half-written file nor destroys the old one. The temporary file
// is named after the target, ".NOMBRE.guardando-PID"; one left behind by a save
// that was killed is removed when the next save of that target starts.
// A full disk is reported as "No queda espacio en el disco".
void guardaAtomico(const std::string& ruta, std::string_view contenido);

// The same, with the text handed over in pieces by `produce` as it makes them.
using EscribeBytes = std::function<void(std::string_view)>;
void guardaAtomico(const std::string& ruta, const std::function<void(const EscribeBytes&)>& produce);

// The name prefix of the temporary files of saves of `ruta` (no folder).
std::string prefijoTemporal(const std::string& ruta);

}  // namespace gml
