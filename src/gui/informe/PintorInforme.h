#pragma once
// The report's pages drawn with QPainter, for the printer: the same pages as
// the PDF, measured and drawn in the same font.
#include <memory>

#include "informe/Paginas.h"

class QPagedPaintDevice;
class QPrinter;

namespace gui {

// Measures text as the printer draws it.
std::unique_ptr<gml::informe::MideTexto> mideQt();

// Sets A4 upright with the whole sheet as the page, then draws every page,
// telling how it goes; a cancel stops the job (Cancelado).
void imprimePaginas(const gml::informe::Paginas& paginas, QPrinter& impresora);

}  // namespace gui
