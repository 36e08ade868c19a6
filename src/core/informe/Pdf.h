#pragma once
// The report's pages written as PDF with cairo and pango, the fonts embedded.
#include <memory>
#include <string>

#include "informe/Datos.h"
#include "informe/Paginas.h"

namespace gml::informe {

// Measures text as the PDF writer draws it.
std::unique_ptr<MideTexto> midePdf();

// The bytes of the PDF of `paginas`.
std::string pdfDePaginas(const Paginas& paginas);

// Lays out the report with the PDF's measures and writes it to `ruta` (a
// failed save leaves any earlier file as it was).
void guardaInformePdf(const DatosInforme& datos, const std::string& ruta);

}  // namespace gml::informe
