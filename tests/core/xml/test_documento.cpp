#include <gtest/gtest.h>

#include <filesystem>

#include "Ejecuta.h"
#include "app/Archivos.h"
#include "app/Errores.h"
#include "xml/Documento.h"

using namespace gml;

namespace {
pugi::xml_document doc(const char* texto) {
    pugi::xml_document d;
    cargaDocumentoTexto(d, texto, "prueba");
    return d;
}
const char* kDosMiembros = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- comentario -->
<r xmlns:gml="g" xmlns:base="b" xmlns="d">
  <gml:surfaceMember id="m1"><gml:posList id="ext1">1 2</gml:posList><gml:posList id="int1">3 4</gml:posList></gml:surfaceMember>
  <gml:surfaceMember id="m2"><gml:posList id="ext2">5 6</gml:posList></gml:surfaceMember>
  <base:localId>A</base:localId><localId>B</localId>
  <x id="x1"><x id="x2"/></x>
</r>)";
}  // namespace

TEST(BuscaNodo, OrdenDelDocumentoYNombresExactos) {
    auto d = doc(kDosMiembros);
    EXPECT_EQ(CuentaOcurrencias("gml:posList", d), 3);
    const char* esperados[] = {"ext1", "int1", "ext2"};
    for (int k = 1; k <= 3; ++k)
        EXPECT_STREQ(buscaOcurrencia("gml:posList", d, k).attribute("id").value(), esperados[k - 1]);
    EXPECT_STREQ(buscaOcurrencia("gml:posList", d, 5).attribute("id").value(), "ext2");  // past the end: the last
    EXPECT_FALSE(buscaOcurrencia("gml:posList", d, 0));
    EXPECT_FALSE(buscaOcurrencia("nada", d, 1));
    EXPECT_EQ(textoNodo(buscaNodo("localId", d)), "B");
    EXPECT_EQ(textoNodo(buscaNodo("base:localId", d)), "A");
    EXPECT_FALSE(buscaNodo("gml:poslist", d));
    EXPECT_EQ(CuentaOcurrencias("gml:poslist", d), 0);
    // below one element only
    auto m2 = buscaOcurrencia("gml:surfaceMember", d, 2);
    EXPECT_STREQ(buscaNodo("gml:posList", m2).attribute("id").value(), "ext2");
    EXPECT_EQ(CuentaOcurrencias("gml:posList", m2), 1);
    // the walk below an element never goes on into the elements after it
    auto m1 = buscaNodo("gml:surfaceMember", d);
    EXPECT_STREQ(buscaOcurrencia("gml:posList", m1, 3).attribute("id").value(), "int1");
    EXPECT_FALSE(buscaOcurrencia("base:localId", m1, 1));
    // nested matches are found and counted at their own position
    EXPECT_EQ(CuentaOcurrencias("x", d), 2);
    EXPECT_STREQ(buscaOcurrencia("x", d, 2).attribute("id").value(), "x2");
}

TEST(Documento, TextoAtributosYMovimientos) {
    auto d = doc(kDosMiembros);
    auto loc = buscaNodo("localId", d);
    ponTexto(loc, "nuevo");
    EXPECT_EQ(textoNodo(loc), "nuevo");
    ponTexto(loc, "");
    EXPECT_EQ(textoNodo(loc), "");
    EXPECT_THROW(ponTexto(buscaNodo("gml:surfaceMember", d), "x"), Error);
    ponAtributo(loc, "gml:id", "ID1");
    ponAtributo(loc, "gml:id", "ID2");
    EXPECT_STREQ(loc.attribute("gml:id").value(), "ID2");

    pugi::xml_document otro = doc("<FeatureCollection/>");
    mueveNodo(buscaNodo("gml:surfaceMember", d), otro.document_element());
    EXPECT_EQ(CuentaOcurrencias("gml:surfaceMember", d), 1);
    EXPECT_EQ(CuentaOcurrencias("gml:posList", otro), 2);
}

TEST(Documento, ErroresDeCargaYGuardadoAtomico) {
    pugi::xml_document d;
    EXPECT_THROW(cargaDocumentoTexto(d, "<a><b></a>", "roto.gml"), ErrorArchivo);
    EXPECT_FALSE(d.document_element());
    EXPECT_THROW(cargaDocumento(d, "/no/existe.gml"), ErrorArchivo);
    EXPECT_THROW(exigeContenido(d, "BASE_PARCELAS.XML"), Error);

    const auto dir = prueba::carpetaNueva("documento");
    const std::string ruta = (dir / "salida.gml").string();
    d = doc(kDosMiembros);
    guardaDocumento(d, ruta);
    pugi::xml_document leido;
    cargaDocumento(leido, ruta);
    EXPECT_EQ(textoDocumento(leido), textoDocumento(d));
    EXPECT_THROW(guardaDocumento(d, (dir / "no_hay/x.gml").string()), ErrorArchivo);
    // a failed save leaves no temporary file behind
    int archivos = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) archivos += e.is_regular_file();
    EXPECT_EQ(archivos, 1);
    std::filesystem::remove_all(dir);
}

TEST(Documento, Latin1SeLeeYSeGuardaSinPerderLetras) {
    pugi::xml_document d;
    cargaDocumentoTexto(d, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Edificaci\xF3n</a>", "latin1.gml");
    EXPECT_EQ(textoNodo(d.document_element()), "Edificación");
    EXPECT_NE(textoDocumento(d).find("Edificaci\xF3n"), std::string::npos);
    EXPECT_EQ(aUtf8("Pe\xF1\xF3n \x80"), "Peñón €");
    EXPECT_EQ(aUtf8("\xEF\xBB\xBFPeñón"), "Peñón");
}
