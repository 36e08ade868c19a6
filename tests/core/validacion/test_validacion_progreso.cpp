// The checks of several files tell how they go, step by step, and stop when
// the user cancels.
#include <gtest/gtest.h>

#include <string>

#include "ScriptedPrompts.h"
#include "app/Errores.h"
#include "validacion/Validacion.h"

using namespace gml;

namespace {
const std::string kMuestras = std::string(GML_SHARED_DIR) + "/samples/";
const std::vector<std::string> kArchivos = {kMuestras + "parcel/wfs_cp4_single_8429105VK1882N_25830.gml",
                                            kMuestras + "building/bu2_single_with_pool_25830.gml"};
}  // namespace

TEST(ValidacionProgreso, CadaPasoDeCadaArchivoYCancelar) {
    ScriptedPrompts p;
    const InformeValidacion conProgreso = validaArchivos(kArchivos, p, "/no/hay/esquemas");
    EXPECT_EQ(p.progresos, 8);  // four steps a file
    EXPECT_TRUE(p.registro.empty());
    // the same report as without anyone to tell
    EXPECT_EQ(textoInforme(conProgreso), textoInforme(validaArchivos(kArchivos, "/no/hay/esquemas")));

    for (int en : {1, 3, 6}) {
        ScriptedPrompts q;
        q.cancelarEn = en;
        EXPECT_THROW(validaArchivos(kArchivos, q, "/no/hay/esquemas"), Cancelado) << en;
        EXPECT_EQ(q.progresos, en);
    }
}
