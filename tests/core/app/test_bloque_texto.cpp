#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/BloqueTexto.h"

using namespace gml;

namespace {
std::string texto(std::size_t n, int semilla) {
    std::string t(n, ' ');
    for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<char>('a' + (i * 7 + static_cast<std::size_t>(semilla)) % 26);
    return t;
}
}  // namespace

// Texts made a piece at a time never move once ended, whether they fit in the
// reservation, outgrow it while being made (the part made moves along), are
// larger than a whole piece of ordinary memory, or there is no reservation;
// giving back the memory of some spares the ones after them.
TEST(BloqueTexto, LosTextosNoSeMueven) {
    for (const std::size_t reserva : {std::size_t{0}, std::size_t{4096}, std::size_t{1} << 30}) {
        SCOPED_TRACE(reserva);
        BloqueTexto bloque(reserva);
        std::vector<std::string> esperados;
        std::vector<std::string_view> vistos;
        const std::size_t tamanos[] = {0, 1000, 1000, 1000, 3000, 5, 3u << 20, 700, 1u << 20};
        int semilla = 0;
        for (const std::size_t n : tamanos) {
            const std::string t = texto(n, ++semilla);
            // In pieces of 333 bytes, each asking for more room than it uses.
            for (std::size_t i = 0; i < n; i += 333) {
                const std::size_t trozo = std::min<std::size_t>(333, n - i);
                const std::span<char> hueco = bloque.hueco(trozo + 100);
                ASSERT_GE(hueco.size(), trozo + 100);
                std::memcpy(hueco.data(), t.data() + i, trozo);
                bloque.usa(trozo);
            }
            esperados.push_back(t);
            vistos.push_back(bloque.termina());
            esperados.push_back(t.substr(0, 10));
            vistos.push_back(bloque.anade(esperados.back()));
        }
        for (std::size_t i = 0; i < vistos.size(); ++i) EXPECT_EQ(vistos[i], esperados[i]) << i;
        // Texts given back leave those after them as they were.
        for (std::size_t k = 0; k < vistos.size(); k += 3) {
            bloque.sueltaHasta(vistos[k]);
            for (std::size_t i = k + 1; i < vistos.size(); ++i) ASSERT_EQ(vistos[i], esperados[i]) << k << " " << i;
        }
    }
}
