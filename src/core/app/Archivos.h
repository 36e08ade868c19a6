#pragma once
// Reading and saving whole files.
#include <fstream>
#include <string>

namespace gml {

// A file opened for reading as bytes; throws ErrorArchivo with the reason
// (missing, a folder, no permission).
std::ifstream abreLectura(const std::string& ruta);

// The bytes of a file; throws ErrorArchivo with the reason.
std::string leeArchivo(const std::string& ruta);

// Text as UTF-8: valid UTF-8 is kept (a byte-order mark is dropped), anything
// else is taken as Windows-1252 and converted, so no character is lost.
std::string aUtf8(std::string bytes);

// The reason of a failed system call, in Spanish.
std::string motivoSistema(int codigo);

// Writes to a temporary file in the target folder and renames it over the
// target: a failed save never leaves a half-written file nor destroys the old one.
void guardaAtomico(const std::string& ruta, const std::string& contenido);

}  // namespace gml
