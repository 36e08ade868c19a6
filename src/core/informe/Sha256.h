#pragma once
// SHA-256 of a run of bytes, in lower-case hexadecimal, to name in the report
// exactly which file it goes with.
#include <string>
#include <string_view>

namespace gml::informe {

std::string sha256Hex(std::string_view bytes);

}  // namespace gml::informe
