#pragma once
// Where the program finds the files it ships with (templates, help document,
// the map page's scripts) wherever it is started from: the working directory
// first, as always, then the program's own folder, then the installed data
// folder (<prefix>/share/generador-gml).
#include <optional>
#include <string>
#include <vector>

namespace gml {

// The folder of the running program; "." when it cannot be known.
std::string carpetaPrograma();

// The folders looked in, in order and without repeats: `trabajo` (the working
// directory when empty), `programa`, `programa`/../share/generador-gml and the
// data folder configured when building.
std::vector<std::string> carpetasRecursos(const std::string& trabajo, const std::string& programa);
std::vector<std::string> carpetasRecursos(const std::string& trabajo = "");

// The full path of `nombre` in the first of `carpetas` that holds it.
std::optional<std::string> buscaRecurso(const std::string& nombre, const std::vector<std::string>& carpetas);

// The same over carpetasRecursos(trabajo); when no folder holds it, throws
// ErrorArchivo beginning with `accion` ("No se ha podido cargar la plantilla")
// and naming every folder looked in.
std::string rutaRecurso(const std::string& nombre, const std::string& accion, const std::string& trabajo = "");

// The folder among carpetasRecursos() that holds `nombre`; empty when none
// does (the loader then reports where it looked).
std::string carpetaRecurso(const std::string& nombre);

// Where map page `nombre` is written so that the scripts it loads from its
// own folder are beside it: in `trabajo` (the working directory when empty)
// when that folder holds them; otherwise in `carpetaUsuario`, into which they
// are copied from the first folder of carpetasRecursos that holds them (only
// what is missing or older there); in `trabajo` when none holds them.
// Returns the page's full path.
std::string rutaPaginaMapa(const std::string& nombre, const std::string& carpetaUsuario, const std::string& trabajo = "");
// The same, taking the scripts from the first of `origenes` that holds them.
std::string rutaPaginaMapa(const std::string& nombre, const std::string& carpetaUsuario, const std::string& trabajo,
                           const std::vector<std::string>& origenes);

}  // namespace gml
