/*
 * Pins the rules for turning coordinate text into numbers and back. Reading comes in two forms:
 * MiStrToFloat takes comma or point and throws on bad text, while leeNumeroRegional takes just the
 * separator it is given and returns an empty result otherwise. Writing goes through textoNumero,
 * with up to 15 significant digits, or through the rounding functions, which write numbers as
 * decimals without an exponent. normalizaSuperficie joins both sides, checking a text and rounding
 * it in place.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>
#include <limits>

#include "app/Errores.h"
#include "coords/Numeros.h"

using namespace gml;

TEST(MiStrToFloat, LeeComaYPuntoConAmbosSeparadores) {
    struct Caso { const char* texto; double valor; };
    for (char sep : {',', '.'}) {
        // An empty text reads as 0 instead of failing, and blanks around a number are ignored. sep
        // does not change which of these texts are accepted.
        for (Caso c : {Caso{"447123.45", 447123.45}, {"447123,45", 447123.45}, {"", 0}, {" 12,5 ", 12.5},
                       {"-3", -3}, {"+3.5", 3.5}, {"1e3", 1000}, {"1,5E-2", 0.015}, {"7", 7}}) {
            SCOPED_TRACE(std::string(1, sep) + " " + c.texto);
            EXPECT_DOUBLE_EQ(MiStrToFloat(c.texto, sep), c.valor);
        }
        // inf, nan and 0x10 are listed because common library conversions accept them, while here
        // they must be refused. A blank inside the number or a second separator also fails.
        for (const char* malo : {"1.234,5", "abc", "12a", "1 2", "--1", "1e", "1,2,3", ".", "inf", "nan", "0x10"}) {
            SCOPED_TRACE(std::string(1, sep) + " " + malo);
            try {
                MiStrToFloat(malo, sep);
                ADD_FAILURE() << "se esperaba un error de conversión";
            } catch (const ErrorConversion& e) {
                EXPECT_NE(std::string(e.what()).find(malo), std::string::npos) << "el mensaje cita el texto";
            }
        }
    }
}

TEST(LeeNumeroRegional, SoloElSeparadorDeLaRegion) {
    EXPECT_TRUE(leeNumeroRegional("12,5", ','));
    EXPECT_FALSE(leeNumeroRegional("12.5", ','));
    EXPECT_TRUE(leeNumeroRegional("12.5", '.'));
    EXPECT_FALSE(leeNumeroRegional("12,5", '.'));
    EXPECT_FALSE(leeNumeroRegional("1.000,5", ','));
    EXPECT_FALSE(leeNumeroRegional("   ", ','));
}

// Every decimal, however many digits, reads to the same double as the full
// conversion of the standard library gives (the nearest one).
TEST(LeeNumeroRegional, ElMismoValorQueLaConversionCompleta) {
    std::mt19937_64 azar(7);
    // 9007199254740993 is 2^53 + 1, which no double can hold, so the reader must still end on the
    // nearest value. The list also covers a negative zero, a trailing point and a leading plus.
    std::vector<std::string> textos = {"0",    "-0",   "0.1",  "0.3",   "9007199254740993", "9007199254740992.5",
                                       "1.7976931348623157", "123456789012345678", "0.0000000000000000000001",
                                       "447123.4567890123456", "-4078000.000", "5.", "+12.25"};
    for (int i = 0; i < 20000; ++i) {
        // One to nine integer digits and up to eleven decimals reach 20 digits, more than a double
        // carries, so long inputs are covered too.
        const int enteras = static_cast<int>(azar() % 9), decimales = static_cast<int>(azar() % 12);
        std::string t = (azar() % 4 == 0) ? "-" : "";
        for (int k = 0; k < enteras + 1; ++k) t += static_cast<char>('0' + azar() % 10);
        if (decimales) t += '.';
        for (int k = 0; k < decimales; ++k) t += static_cast<char>('0' + azar() % 10);
        textos.push_back(t);
    }
    for (const std::string& t : textos) {
        SCOPED_TRACE(t);
        // std::from_chars rejects a leading plus, so it is cut off for the reference value.
        const std::string_view cuerpo = std::string_view(t).substr(t[0] == '+' ? 1 : 0);
        double esperado = 0;
        std::from_chars(cuerpo.data(), cuerpo.data() + cuerpo.size(), esperado);
        const auto leido = leeNumeroRegional(t, '.');
        ASSERT_TRUE(leido);
        // -0 and 0 compare equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(*leido), std::signbit(esperado));
        EXPECT_EQ(*leido, esperado);
        std::string conComa = t;
        if (auto p = conComa.find('.'); p != std::string::npos) conComa[p] = ',';
        EXPECT_EQ(leeNumeroRegional(conComa, ','), leido);
    }
}

TEST(RedondeaCadena, CasosDelTexto) {
    struct Caso { const char* origen; int precision; const char* resultado; };
    // Carries run through the integer part, so 1299,99996 becomes 1300, and trailing zeros go:
    // 447123.45996 rounds to 447123.4600 and is written 447123.46. The separator of the input is
    // kept. An exact half is dropped: 1234.56785 gives 1234.5678.
    for (Caso c : {Caso{"1234,56789", 4, "1234,5679"}, {"1234.56785", 4, "1234.5678"}, {"1234.5", 4, "1234.5"},
                   {"1234", 4, "1234"}, {"447123.45996", 4, "447123.46"}, {"1234,99996", 4, "1235"},
                   {"1299,99996", 4, "1300"}, {"99,99996", 4, "100"}, {"-99.99996", 4, "-100"},
                   {"447123.45678", 4, "447123.4568"}, {"0.99999", 4, "1"}, {"12.3456", 4, "12.3456"},
                   {"5.5", 0, "5."}, {"5.6", 0, "6"}}) {
        SCOPED_TRACE(c.origen);
        EXPECT_EQ(redondeaCadena(c.origen, c.precision), c.resultado);
    }
}

TEST(RedondeaCadena, CaracterNoDigitoEsErrorQueLoNombra) {
    // 1E20 and -2.5e+15 are valid numbers but too large to write without an exponent; the others
    // are malformed.
    for (const char* malo : {"12.3456x", "1a.99996", "4078123.1,2", "1.5e", "1E20", "-2.5e+15"}) {
        SCOPED_TRACE(malo);
        try {
            redondeaCadena(malo, 4);
            ADD_FAILURE();
        } catch (const ErrorConversion& e) {
            EXPECT_NE(std::string(e.what()).find("'"), std::string::npos);
        }
    }
    EXPECT_EQ(redondeaCadena("abc", 4), "abc");  // without a separator: unchanged
}

TEST(CompruebaCaracteres, SoloLetrasDigitosGuiones) {
    EXPECT_TRUE(compruebaCaracteres("REF-001_A"));
    EXPECT_TRUE(compruebaCaracteres("8429105VK1882N"));
    EXPECT_TRUE(compruebaCaracteres(""));
    for (const char* malo : {"REF 001", "Parcela.1", "a/b", "Peñón", "x\ty"}) EXPECT_FALSE(compruebaCaracteres(malo)) << malo;
}

TEST(CodigoEPSG, TablaDeHusos) {
    EXPECT_EQ(codigoEPSG("28"), "32628");
    EXPECT_EQ(codigoEPSG("29"), "25829");
    EXPECT_EQ(codigoEPSG("30"), "25830");
    EXPECT_EQ(codigoEPSG("31"), "25831");
    // Matching is on the exact text: 028 does not count as 28 and gets the 25830 used for unknown
    // zones.
    for (const char* otro : {"30 ", "27", "", "028"}) EXPECT_EQ(codigoEPSG(otro), "25830") << otro;
}

TEST(NormalizaSuperficie, ConAmbosSeparadores) {
    struct Caso { const char* entrada; bool numero; const char* queda; };
    for (char sep : {',', '.'}) {
        for (Caso c : {Caso{"1234,56789", true, "1234.5679"}, {"1234.56789", true, "1234.5679"}, {"", false, ""},
                       {"abc", false, "abc"}, {"200", true, "200"}, {"  ", false, "  "}}) {
            SCOPED_TRACE(std::string(1, sep) + " " + c.entrada);
            std::string s = c.entrada;
            EXPECT_EQ(normalizaSuperficie(s, sep), c.numero);
            EXPECT_EQ(s, c.queda);
        }
    }
    std::string s = "1.234,5";
    // The comma becomes a point even though the text is then refused, so a false result does not
    // mean the text is unchanged.
    EXPECT_FALSE(normalizaSuperficie(s, ','));
    EXPECT_EQ(s, "1.234.5");
}

TEST(TextoNumero, QuinceCifrasYSeparador) {
    struct Caso { double v; const char* punto; };
    // Fifteen digits hide binary noise: 0.1 + 0.2 is stored as about 0.30000000000000004 and shows
    // 0.3. The exponent form appears at 1e15 and, for small values, at 0.000001 but not at
    // 0.00001.
    for (Caso c : {Caso{1234.567891, "1234.567891"}, {0, "0"}, {200, "200"}, {200.75, "200.75"}, {-2.5, "-2.5"},
                   {447123.4567890123, "447123.456789012"}, {0.1 + 0.2, "0.3"}, {0.00001, "0.00001"},
                   {0.000001, "1E-6"}, {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {1.5e20, "1.5E20"}}) {
        EXPECT_EQ(textoNumero(c.v, '.'), c.punto);
        std::string coma = c.punto;
        if (auto p = coma.find('.'); p != std::string::npos) coma[p] = ',';
        EXPECT_EQ(textoNumero(c.v, ','), coma);
    }
}

// The rounding rounds the number, never the digits of its text: an exponent is
// part of the number, every dropped digit counts, blanks around it are dropped.
TEST(RedondeaCadena, RedondeaElNumeroNoSusCifras) {
    struct Caso { const char* origen; int precision; const char* resultado; };
    // 2.5e-4 is 0.00025, an exact half, and gives 0.0002, while 2.50001e-4 passes the half and
    // gives 0.0003. A result of zero loses its minus sign, but a plus is kept in +10.
    for (Caso c : {Caso{"3.06e-7", 4, "0"}, {"2e-6", 4, "0"}, {"440172.84996", 4, "440172.85"},
                   {"3.0574E-7", 4, "0"}, {"-3.06e-7", 4, "0"}, {"4.401728E+05", 4, "440172.8"},
                   {"4,401728E+05", 4, "440172,8"}, {"1.5E-2", 4, "0.015"}, {"2.5e-4", 4, "0.0002"},
                   {"2.50001e-4", 4, "0.0003"}, {"9.9999996E2", 4, "1000"}, {"123456789012345e0", 4, "123456789012345"},
                   {"1234.567851", 4, "1234.5679"}, {"447100.123456", 4, "447100.1235"},
                   {"1234.56785000", 4, "1234.5678"}, {"1234.5678500001", 4, "1234.5679"},
                   {" 1.2345 ", 4, "1.2345"}, {" -.96", 1, "-1"}, {" -9.99999", 4, "-10"}, {"\t12,34567\t", 4, "12,3457"},
                   {" 1234 ", 4, "1234"}, {"+9.99999", 4, "+10"}}) {
        SCOPED_TRACE(c.origen);
        EXPECT_EQ(redondeaCadena(c.origen, c.precision), c.resultado);
    }
    try {
        redondeaCadena("4.5E20", 4);
        ADD_FAILURE();
    } catch (const ErrorConversion& e) {
        EXPECT_STREQ(e.what(), "El número '4.5E20' es demasiado grande para escribirlo como número decimal sin exponente.");
    }
}

TEST(TextoRedondeado, CuatroDecimalesComoDecimalSimple) {
    struct Caso { double v; const char* texto; };
    // 1e14 + 0.25 needs 17 digits, more than textoNumero writes, and must keep its decimals.
    // Doubles of that size are 1/64 apart, so the value is held exactly.
    for (Caso c : {Caso{447123.45678, "447123.4568"}, {447050.12345, "447050.1234"}, {4078050.98765, "4078050.9876"},
                   {-0.00001, "0"}, {12.00005, "12"}, {0.99995, "0.9999"}, {0.99996, "1"}, {3.06e-7, "0"},
                   {-447123.5, "-447123.5"}, {440181, "440181"}, {1e14 + 0.25, "100000000000000.25"}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(textoRedondeado(c.v), c.texto);
    }
    // 1e15 is already refused, one step beyond the sizes accepted above; infinity and NaN have no
    // decimal text at all.
    for (double malo : {1e15, -2e15, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_THROW(textoRedondeado(malo), ErrorConversion);
}

// The surface field: the check and the rounding take the same view of blanks.
TEST(NormalizaSuperficie, BlancosAlrededor) {
    struct Caso { const char* entrada; bool numero; const char* queda; };
    for (char sep : {',', '.'}) {
        // Blanks disappear when the text is a number; a refused text such as " 12a " keeps them.
        for (Caso c : {Caso{"1.2345 ", true, "1.2345"}, {" 1234,56789 ", true, "1234.5679"}, {"\t200\t", true, "200"},
                       {" -9.99999", true, "-10"}, {" 3.06e-7 ", true, "0"}, {" 12a ", false, " 12a "},
                       {" ", false, " "}, {"1 2", false, "1 2"}}) {
            SCOPED_TRACE(std::string(1, sep) + " [" + c.entrada + "]");
            std::string s = c.entrada;
            EXPECT_EQ(normalizaSuperficie(s, sep), c.numero);
            EXPECT_EQ(s, c.queda);
        }
    }
}

TEST(MiStrToFloat, CitaComoMuchoCuarentaCaracteres) {
    const std::string largo = "12" + std::string(100000, '3') + "x";
    try {
        MiStrToFloat(largo, '.');
        ADD_FAILURE();
    } catch (const ErrorConversion& e) {
        // The quote holds 40 characters, 12 and 38 threes, and then an ellipsis, so a huge paste
        // cannot swell the message.
        EXPECT_EQ(std::string(e.what()), "'12" + std::string(38, '3') + "…' no es un valor numérico válido.");
    }
    // The limit of 2 counts bytes: ñ takes two in UTF-8, so the cut would fall inside it and moves
    // back to just after the a.
    EXPECT_EQ(citaTexto("añadido", 2), "a…");  // never inside a character
}
