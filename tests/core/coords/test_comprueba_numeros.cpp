// The look at the columns before an action tidies them: the first text that is
// not a number, named by its column and its line on screen.
#include <gtest/gtest.h>

#include "app/Errores.h"
#include "coords/CompruebaNumeros.h"

using namespace gml;

TEST(CompruebaNumeros, ColumnaYLineaDelPrimerError) {
    struct Caso { Lineas x, y; const char* error; };
    const Caso casos[] = {
        {{"447180,10", "447190.5", "", "447185"}, {"1", "2", "", "3"}, nullptr},  // commas, points, empty lines
        {{"1", "2", "44718O,10"}, {"1", "2", "3"}, "Coord. X, línea 3: '44718O,10' no es un valor numérico válido."},
        {{"1", "", "x"}, {"1"}, "Coord. X, línea 3: 'x' no es un valor numérico válido."},  // empty lines count
        {{"1", "2"}, {"1", "4078000,5,2"}, "Coord. Y, línea 2: '4078000,5,2' no es un valor numérico válido."},
        {{"a"}, {"b"}, "Coord. X, línea 1: 'a' no es un valor numérico válido."},  // X first
        {{" "}, {}, "Coord. X, línea 1: ' ' no es un valor numérico válido."},
    };
    for (const Caso& c : casos) {
        if (!c.error) {
            EXPECT_NO_THROW(compruebaNumerosColumnas(c.x, c.y));
            continue;
        }
        try {
            compruebaNumerosColumnas(c.x, c.y);
            ADD_FAILURE() << "sin error: " << c.error;
        } catch (const ErrorConversion& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}
