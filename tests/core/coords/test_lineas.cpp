// The column keeps its lines in one text: every change must leave each line
// where a list of strings would have it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LineasPrueba.h"
#include "coords/Lineas.h"

using namespace gml;

namespace {
std::vector<std::string> comoLista(const Lineas& l) { return {l.begin(), l.end()}; }
}  // namespace

TEST(Lineas, CadaCambioDejaLasLineasComoUnaLista) {
    // Random changes made to a column and to a list of strings side by side.
    std::mt19937 azar(7);
    const std::vector<std::string> textos = {"", "1", "447000.25", "4078000,5", "  x ", std::string(300, '9')};
    Lineas c;
    std::vector<std::string> v;
    for (int paso = 0; paso < 4000; ++paso) {
        const std::string& t = textos[azar() % textos.size()];
        switch (azar() % 7) {
            case 0:
            case 1: c.push_back(t); v.push_back(t); break;
            case 2:
                if (!v.empty()) {  // one of its own lines, while the text grows
                    const std::size_t i = azar() % v.size();
                    c.push_back(c[i]);
                    v.push_back(std::string(v[i]));
                }
                break;
            case 3:
                if (!v.empty()) {
                    const std::size_t i = azar() % v.size();
                    c.cambia(i, t);
                    v[i] = t;
                }
                break;
            case 4:
                if (!v.empty()) { c.pop_back(); v.pop_back(); }
                break;
            case 5:
                if (azar() % 20 == 0) {
                    c.quitaSi([](std::string_view l) { return l.empty() || l[0] == '4'; });
                    std::erase_if(v, [](const std::string& l) { return l.empty() || l[0] == '4'; });
                }
                break;
            case 6:
                if (azar() % 50 == 0 && v.size() < 100) {
                    c.anade(c);
                    const std::vector<std::string> copia = v;
                    v.insert(v.end(), copia.begin(), copia.end());
                }
                break;
        }
        ASSERT_EQ(c, v) << "paso " << paso;
    }
    EXPECT_EQ(Lineas(comoLista(c)), c);
    EXPECT_EQ(c.at(0), c.front());
    EXPECT_THROW((void)c.at(c.size()), std::out_of_range);
}

TEST(Lineas, CambioEnSuSitioYLineasConTexto) {
    Lineas l{"1,5", "", "2"};
    l.editable(0)[1] = '.';
    EXPECT_EQ(l, (std::vector<std::string>{"1.5", "", "2"}));
    EXPECT_EQ(lineasNoVacias(l), 2u);
}
