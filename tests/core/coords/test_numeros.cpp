#include <gtest/gtest.h>

#include "app/Errores.h"
#include "coords/Numeros.h"

using namespace gml;

TEST(MiStrToFloat, LeeComaYPuntoConAmbosSeparadores) {
    struct Caso { const char* texto; double valor; };
    for (char sep : {',', '.'}) {
        for (Caso c : {Caso{"447123.45", 447123.45}, {"447123,45", 447123.45}, {"", 0}, {" 12,5 ", 12.5},
                       {"-3", -3}, {"+3.5", 3.5}, {"1e3", 1000}, {"1,5E-2", 0.015}, {"7", 7}}) {
            SCOPED_TRACE(std::string(1, sep) + " " + c.texto);
            EXPECT_DOUBLE_EQ(MiStrToFloat(c.texto, sep), c.valor);
        }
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

TEST(RedondeaCadena, CasosDelTexto) {
    struct Caso { const char* origen; int precision; const char* resultado; };
    for (Caso c : {Caso{"1234,56789", 4, "1234,5679"}, {"1234.56785", 4, "1234.5678"}, {"1234.5", 4, "1234.5"},
                   {"1234", 4, "1234"}, {"447123.45996", 4, "447123.46"}, {"1234,99996", 4, "1235"},
                   {"1299,99996", 4, "1300"}, {"99,99996", 4, "100"}, {"-99.99996", 4, "-100"},
                   {"447123.45678", 4, "447123.4568"}, {"0.99999", 4, "1"}, {"12.3456", 4, "12.3456"},
                   {"4078123.1,2", 4, "4078123.1,2"}, {"5.5", 0, "5."}, {"5.6", 0, "6"}}) {
        SCOPED_TRACE(c.origen);
        EXPECT_EQ(redondeaCadena(c.origen, c.precision), c.resultado);
    }
}

TEST(RedondeaCadena, CaracterNoDigitoEsErrorQueLoNombra) {
    for (const char* malo : {"12.3456x", "1a.99996"}) {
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
    EXPECT_FALSE(normalizaSuperficie(s, ','));
    EXPECT_EQ(s, "1.234.5");
}

TEST(TextoNumero, QuinceCifrasYSeparador) {
    struct Caso { double v; const char* punto; };
    for (Caso c : {Caso{1234.567891, "1234.567891"}, {0, "0"}, {200, "200"}, {200.75, "200.75"}, {-2.5, "-2.5"},
                   {447123.4567890123, "447123.456789012"}, {0.1 + 0.2, "0.3"}, {0.00001, "0.00001"},
                   {0.000001, "1E-6"}, {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {1.5e20, "1.5E20"}}) {
        EXPECT_EQ(textoNumero(c.v, '.'), c.punto);
        std::string coma = c.punto;
        if (auto p = coma.find('.'); p != std::string::npos) coma[p] = ',';
        EXPECT_EQ(textoNumero(c.v, ','), coma);
    }
}
