// The schema check the file tests rely on: it must not take a schema it could
// not find for a pass.
#include <gtest/gtest.h>

#include <filesystem>

#include "Ejecuta.h"

namespace fs = std::filesystem;

TEST(QuejasEsquema, UnEsquemaQueNoSeEncuentraEsUnaQueja) {
    const fs::path dir = prueba::carpetaNueva("quejas_esquema");
    prueba::escribe(dir / "roto.xsd",
                    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:a\" "
                    "elementFormDefault=\"qualified\">\n"
                    "  <xs:import namespace=\"urn:b\" schemaLocation=\"falta.xsd\"/>\n"
                    "  <xs:element name=\"r\" type=\"xs:string\"/>\n"
                    "</xs:schema>\n");
    prueba::escribe(dir / "r.xml", "<r xmlns=\"urn:a\">x</r>\n");
    // xmllint still says the file validates, and exits with 0.
    const auto quejas = prueba::quejasEsquema(dir / "roto.xsd", {dir / "r.xml"});
    bool falta = false;
    for (const std::string& q : quejas) falta = falta || q.find("Failed to locate a schema") != std::string::npos;
    EXPECT_TRUE(falta) << ::testing::PrintToString(quejas);

    // A cadastre's own file: the building schema's notes of skipped imports are no complaint.
    EXPECT_EQ(prueba::quejasEsquema("bu2.xsd", {GML_SHARED_DIR "/samples/building/bu2_single_9642901VK3794B_25830.gml"}),
              std::vector<std::string>{});
    fs::remove_all(dir);
}
