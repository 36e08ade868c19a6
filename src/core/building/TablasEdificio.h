#pragma once
// The building file's code lists as the editor names them, and the
// construction date in the editor's form (day/month/year) and the file's.
#include <optional>
#include <string>
#include <string_view>

namespace gml {

// Condition of construction: "Funcional" <-> "functional", ... Unknown: none.
std::optional<std::string> codigoEstado(std::string_view CBEstado);
std::optional<std::string> estadoDeCodigo(std::string_view codigo);

// Current use: "Residencial" <-> "1_residential", ... Unknown: none.
std::optional<std::string> codigoUso(std::string_view CBUso);
std::optional<std::string> usoDeCodigo(std::string_view codigo);

// A date typed as day/month/year ("1/3/2005", "01-03-2005" or "01.03.2005",
// four-digit year) as the file's date and time, "2005-03-01T00:00:00".
// Throws ErrorConversion quoting the text when it is not such a date.
std::string fechaHoraArchivo(std::string_view fecha);

// A file's date ("2010-05-20T00:00:00" or "2010-05-20") as day/month/year,
// "20/05/2010"; a value that does not begin with year-month-day is returned as it is.
std::string fechaEditor(std::string_view valor);

}  // namespace gml
