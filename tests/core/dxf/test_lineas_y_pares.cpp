// The line reader under the DXF reader (line ends found 64 bytes at a time,
// across the 256 KB blocks) against a plain split of the same text, and the
// numbers of the pairs against std::from_chars.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "coords/LectorLineas.h"
#include "coords/Numeros.h"
#include "dxf/Pares.h"

using namespace gml;

namespace {

// Lines of every length that matters: empty, short, around a mask's 64 bytes,
// across a block of 256 KB and of exactly 1 MB (with the first seed); some
// with a carriage return before the line feed, some with one inside.
std::string textoVariado(unsigned semilla, bool saltoFinal) {
    std::mt19937 azar(semilla);
    const std::size_t largos[] = {0, 1, 2, 3, 7, 62, 63, 64, 65, 127, 128, 129, 300, 4000, 70000, 300000};
    std::string t = "primera";
    for (int i = 0; i < 4000; ++i) {
        if (i == 200 && semilla == 1) t += std::string(kLineaMaxima, 'm') + "\r\n";  // exactly 1 MB, with its CR
        std::size_t n = largos[azar() % std::size(largos)];
        // Mostly short lines, as in a drawing; long ones with the first seed only.
        if (n > 1000 && (semilla != 1 || azar() % 20)) n = azar() % 200;
        for (std::size_t k = 0; k < n; ++k) t += static_cast<char>(k % 97 == 5 ? '\r' : 'a' + (k + i) % 26);
        if (azar() % 2) t += '\r';
        t += '\n';
    }
    t += "ultima";
    if (saltoFinal) t += "\r\n";
    return t;
}

std::vector<std::string> partidaSencilla(const std::string& t) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t f = t.find('\n', i);
        if (f == std::string::npos) f = t.size();
        std::string l = t.substr(i, f - i);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(l);
        i = f + 1;
    }
    return r;
}

}  // namespace

TEST(LectorLineas, IgualQueUnaPartidaSencilla) {
    for (unsigned semilla : {1u, 2u, 3u}) {
        for (bool saltoFinal : {true, false}) {
            SCOPED_TRACE("semilla " + std::to_string(semilla) + (saltoFinal ? " con" : " sin") + " salto final");
            const std::string t = textoVariado(semilla, saltoFinal);
            const std::vector<std::string> esperadas = partidaSencilla(t);
            std::istringstream entrada(t);
            LectorLineas lector(entrada, "archivo");
            std::string_view l;
            std::size_t n = 0;
            while (lector.siguiente(l)) {
                ASSERT_LT(n, esperadas.size());
                ASSERT_EQ(l, esperadas[n]) << "línea " << n + 1;
                ++n;
                ASSERT_EQ(lector.numero(), n);
            }
            EXPECT_EQ(n, esperadas.size());
            EXPECT_FALSE(lector.siguiente(l));
        }
    }
    // A line one byte past 1 MB, after others that filled part of a block, is
    // refused with its number.
    std::string t;
    for (int i = 0; i < 5000; ++i) t += "linea corta\n";
    t += std::string(kLineaMaxima + 1, 'x') + "\n";
    std::istringstream entrada(t);
    LectorLineas lector(entrada, "dibujo");
    std::string_view l;
    try {
        while (lector.siguiente(l)) {
        }
        ADD_FAILURE() << "sin rechazo";
    } catch (const ErrorLineaLarga& e) {
        EXPECT_EQ(std::string(e.what()).rfind("La línea 5001 del dibujo tiene más de 1 MB", 0), 0u) << e.what();
    }
}

TEST(LectorPares, NumerosComoFromChars) {
    // Plain decimals of every length go by the quick path when it is exact and
    // by std::from_chars otherwise: the double must be the same.
    std::mt19937 azar(7);
    std::vector<std::string> valores = {"0", "-0", "5.", ".5", "+12.25", "0000000000000000001.5", "9007199254740993",
                                        "9007199254740992", "1234567890123456789", "12345678901234567890",
                                        "0.1", "4078000.0000499999999999999999", "447000.123456789", "1e3", "  -3.5  "};
    for (int i = 0; i < 20000; ++i) {
        std::string v = azar() % 3 == 0 ? "-" : "";
        const int enteros = static_cast<int>(azar() % 11), decimales = static_cast<int>(azar() % 14);
        for (int k = 0; k < enteros; ++k) v += static_cast<char>('0' + azar() % 10);
        if (decimales > 0 || enteros == 0) v += '.';
        for (int k = 0; k < decimales || (enteros == 0 && k == 0); ++k) v += static_cast<char>('0' + azar() % 10);
        valores.push_back(v);
    }
    std::string dibujo;
    for (const std::string& v : valores) dibujo += " 10\r\n" + v + "\r\n";
    std::istringstream entrada(dibujo);
    dxf::LectorPares pares(entrada);
    for (const std::string& v : valores) {
        ASSERT_TRUE(pares.siguiente());
        std::string_view s = v;
        while (s.front() == ' ') s.remove_prefix(1);
        while (s.back() == ' ') s.remove_suffix(1);
        if (s.front() == '+') s.remove_prefix(1);
        double esperado = 0;
        std::from_chars(s.data(), s.data() + s.size(), esperado);
        ASSERT_EQ(pares.numero(), esperado) << v;
    }
    EXPECT_FALSE(pares.siguiente());

    for (const char* malo : {".", "-", "+", "", "1.2.3", "1,5", "0x10", "- 1", "1e", "12345678901234567890x"}) {
        std::istringstream e(std::string(" 10\n") + malo + "\n");
        dxf::LectorPares p(e);
        ASSERT_TRUE(p.siguiente());
        EXPECT_THROW(p.numero(), dxf::ErrorDibujo) << "'" << malo << "'";
    }
}

TEST(LectorPares, TextoRedondeadoDesdeLasCifras) {
    // The text made from the digits of a vertex's coordinate must be the one
    // textoRedondeado makes from its value, and the value the one numero()
    // reads. The digits past the fourth decimal are drawn often close to half
    // a unit ("5", "49999…", "50000…1"), where the two roundings could part,
    // and the integers often all nines (a carry that adds a digit).
    std::mt19937 azar(11);
    std::vector<std::string> valores = {"0", "-0", "+0.0", "-0.00004", "-0.00005", "-0.00006", "0.00015",
                                        "447000.12345", "4078000.12345", "99999999.99995", "99999999.99996",
                                        "9.99996", "-9.99996", "0099.5", "5.", ".5", "1e3", " 447001.5 ",
                                        "\t-12.34567\t", "123456789.5", "12345678.5", "1234567890123456",
                                        "0.000000000000001", "447001.73456", "447001.7345500001", "2.50000",
                                        "4078000.5000000", "-1.00005", "-1.000051", "-1.000049"};
    const char* colas[] = {"5", "50", "500001", "49999", "4999999", "50001", "0", "9999", "0001", ""};
    for (int i = 0; i < 60000; ++i) {
        std::string v = azar() % 3 == 0 ? "-" : (azar() % 10 == 0 ? "+" : "");
        const int enteros = static_cast<int>(azar() % 10), decimales = static_cast<int>(azar() % 9);
        const bool nueves = azar() % 8 == 0;
        if (azar() % 10 == 0) v += "0";
        for (int k = 0; k < std::max(enteros, 1); ++k) v += static_cast<char>(nueves ? '9' : '0' + azar() % 10);
        if (decimales > 0) {
            v += '.';
            for (int k = 0; k < std::min(decimales, 4); ++k) v += static_cast<char>(nueves ? '9' : '0' + azar() % 10);
            if (decimales > 4) v += colas[azar() % std::size(colas)];
        }
        valores.push_back(v);
    }
    std::string dibujo;
    for (const std::string& v : valores) dibujo += " 10\r\n" + v + "\r\n";
    std::istringstream entrada(dibujo);
    dxf::LectorPares pares(entrada);
    std::size_t dichos = 0;
    for (const std::string& v : valores) {
        ASSERT_TRUE(pares.siguiente());
        dxf::Redondeado r;
        const double valor = pares.numero(r);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(valor), std::bit_cast<std::uint64_t>(pares.numero())) << v;
        if (r.largo == 0) continue;
        ++dichos;
        ASSERT_EQ(r.vista(), textoRedondeado(valor, 4)) << v;
    }
    EXPECT_FALSE(pares.siguiente());
    // Most texts are told by their digits.
    EXPECT_GT(dichos, valores.size() / 2);
}
