#pragma once
// The lines with the issuing organisation's name, shown in the headers.
namespace gui {
inline constexpr const char* organizacionLinea1 = "Oficina Técnica de Topografía";
inline constexpr const char* organizacionLinea2 = "Herramientas libres para el Catastro";
}  // namespace gui
