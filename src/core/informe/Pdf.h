#pragma once
// The report's pages written as PDF with cairo and pango, the fonts embedded.
#include <memory>
#include <string>

#include "app/Prompts.h"
#include "informe/Datos.h"
#include "informe/Paginas.h"

namespace gml::informe {

// Measures text as the PDF writer draws it.
std::unique_ptr<MideTexto> midePdf();

// The bytes of the PDF of `paginas`. With `prompts`, tells how it goes page
// by page and throws Cancelado when the user cancels.
std::string pdfDePaginas(const Paginas& paginas, Prompts* prompts = nullptr);

// Lays out the report with the PDF's measures and writes it to `ruta` (a
// failed or cancelled save leaves any earlier file as it was).
void guardaInformePdf(const DatosInforme& datos, const std::string& ruta, Prompts* prompts = nullptr);

}  // namespace gml::informe
