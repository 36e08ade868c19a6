/*
 * Sends text gathered in a buffer to stdout in a single block, and writes two columns side by side
 * as indented lines.
 */
#include <algorithm>
#include <cstdio>

#include "Cli.h"

namespace cli {

void SalidaEstandar::vacia() {
    std::cout.flush();  // whatever was printed through std::cout goes first
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    std::fflush(stdout);
    buffer_.clear();
}

void escribeColumnas(SalidaEstandar& s, const gml::Lineas& MX, const gml::Lineas& MY, std::string_view sangria) {
    // The longer column decides: with 3 and 2 values, the third line ends after its space.
    const std::size_t n = std::max(MX.size(), MY.size());
    for (std::size_t i = 0; i < n; ++i)
        s << sangria << (i < MX.size() ? std::string_view(MX[i]) : std::string_view()) << ' '
          << (i < MY.size() ? std::string_view(MY[i]) : std::string_view()) << '\n';
}

}  // namespace cli
