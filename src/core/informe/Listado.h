#pragma once
// The vertex table as a listing a spreadsheet opens as it is: ";" between
// fields, the decimal comma, UTF-8 with a byte-order mark, one row per vertex
// with the report's numbers.
#include <string>

#include "informe/Datos.h"

namespace gml::informe {

std::string textoListado(const DatosInforme& datos);
void guardaListado(const DatosInforme& datos, const std::string& ruta);

}  // namespace gml::informe
