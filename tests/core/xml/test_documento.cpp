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

// A long text written straight into the file where the element's text goes:
// the same bytes as the document holding it, in either encoding, also when
// another text holds the mark the save cuts at; the element is left empty,
// and a text that fails leaves no file behind.
TEST(Documento, TextoAparteSeGuardaDondeIria) {
    const std::string marca = "@@texto-aparte@@";
    const std::string casos[] = {
        R"(<?xml version="1.0" encoding="UTF-8"?><r><a>Peñón</a><gml:posList srsDimension="2"/><b/></r>)",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a>Pe\xF1\xF3n</a><l>viejo</l></r>",
        "<r><a>" + marca + "</a><l/><b>" + marca + "</b></r>",
    };
    const auto dir = prueba::carpetaNueva("texto_aparte");
    const std::string ruta = (dir / "salida.gml").string(), esperada = (dir / "esperada.gml").string();
    for (const std::string& texto : casos) {
        SCOPED_TRACE(texto);
        pugi::xml_document d;
        cargaDocumentoTexto(d, texto, "prueba");
        pugi::xml_node elemento = d.document_element().child("a").next_sibling();
        const std::string largo = " 447000.5 4078000.25" + std::string(200000, '7');
        ponTexto(elemento, largo);
        guardaDocumento(d, esperada);
        ponTexto(elemento, "");
        guardaDocumentoConTexto(d, ruta, elemento, [&](const EscribeBytes& escribe) {
            for (std::size_t i = 0; i < largo.size(); i += 65536) escribe(std::string_view(largo).substr(i, 65536));
        });
        EXPECT_EQ(leeArchivo(ruta), leeArchivo(esperada));
        EXPECT_FALSE(elemento.first_child());
        std::filesystem::remove(ruta);
        EXPECT_THROW(guardaDocumentoConTexto(d, ruta, elemento,
                                             [](const EscribeBytes& escribe) {
                                                 escribe(" 1 2");
                                                 throw Error("sin memoria");
                                             }),
                     Error);
        EXPECT_FALSE(std::filesystem::exists(ruta));
        EXPECT_FALSE(elemento.first_child());
    }
    std::filesystem::remove_all(dir);
}

// Children written apart while they stood in the document, then taken out,
// come back in the saved file as the document holding them saves them: at
// any depth, after other children or as the only ones, in Latin-1, past a
// comment that holds the mark the save uses.
TEST(Documento, HijosApartesSeGuardanComoEnSuSitio) {
    struct Caso {
        const char* nombre;
        std::string texto;
        const char* padre;  // the first element of that name
    };
    const Caso casos[] = {
        {"tras otros hijos", R"(<?xml version="1.0" encoding="UTF-8"?><r xmlns:g="x"><a>uno</a></r>)", "r"},
        {"sin otros hijos", R"(<?xml version="1.0" encoding="UTF-8"?><!--c--><r n="0"/>)", "r"},
        {"más adentro", R"(<r><s><t><u/></t></s><v/></r>)", "t"},
        {"latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a>Pe\xF1\xF3n</a></r>", "r"},
        {"la marca en un comentario", "<r><!--<@@hijos-aparte-0@@ />--><a/></r><!--<@@hijos-aparte-1@@ />-->", "r"},
    };
    const std::string hijos[] = {R"(<m id="1"><g:p>Peñón &amp; 1 2</g:p><q/></m>)", R"(<m id="2">texto</m>)",
                                 R"(<m id="3"><n><o a="&lt;"/></n></m>)"};
    const auto dir = prueba::carpetaNueva("hijos_aparte");
    const std::string ruta = (dir / "salida.gml").string(), esperada = (dir / "esperada.gml").string();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pugi::xml_document d;
        cargaDocumentoTexto(d, c.texto, "prueba");
        pugi::xml_node padre = d.select_node(("//" + std::string(c.padre)).c_str()).node();
        ASSERT_TRUE(padre);
        const std::string antes = textoDocumento(d);
        std::vector<std::string> textos;
        std::vector<pugi::xml_node> puestos;
        for (const std::string& h : hijos) {
            pugi::xml_document hijo;
            cargaDocumentoTexto(hijo, "<r xmlns:g=\"x\">" + h + "</r>", "hijo");
            puestos.push_back(padre.append_copy(hijo.document_element().first_child()));
            textos.emplace_back();
            anadeTextoNodo(puestos.back(), [&](std::string_view t) { textos.back().append(t); });
        }
        guardaDocumento(d, esperada);
        for (pugi::xml_node n : puestos) padre.remove_child(n);
        // The text may come in any number of pieces.
        const std::string junto = textos[0] + textos[1];
        const std::vector<std::string_view> trozos = {std::string_view(junto).substr(0, 5),
                                                      std::string_view(junto).substr(5), textos[2]};
        guardaDocumentoConHijos(d, ruta, padre, trozos);
        EXPECT_EQ(leeArchivo(ruta), leeArchivo(esperada));
        EXPECT_EQ(textoDocumento(d), antes);
        // With no children the document is saved as it is.
        guardaDocumentoConHijos(d, ruta, padre, {});
        EXPECT_EQ(leeArchivo(ruta), antes);
    }
    std::filesystem::remove_all(dir);
}

namespace {
// A parcel whose ring lies `niveles` elements deep, as the reproducers of
// repro/genera-anidados.py are made.
std::string anidado(int niveles) {
    std::string t = "<FeatureCollection xmlns:gml=\"g\" xmlns:cp=\"c\"><member><cp:CadastralParcel><cp:areaValue>10"
                    "</cp:areaValue><gml:MultiSurface><gml:surfaceMember><gml:Surface srsName=\"EPSG::25830\">";
    for (int i = 0; i < niveles; ++i) t += "<a>";
    t += "<gml:posList>0 0 10 0 10 10 0 0</gml:posList>";
    for (int i = 0; i < niveles; ++i) t += "</a>";
    return t + "</gml:Surface></gml:surfaceMember></gml:MultiSurface><localId>A</localId></cp:CadastralParcel>"
               "</member></FeatureCollection>";
}
}  // namespace

// Documents deeper than the limit are refused on loading, naming their depth,
// in the program and in every command of the batch tool; up to it they load.
TEST(Documento, ProfundidadLimitada) {
    pugi::xml_document d;
    // the ring's list is 7 levels below the root element, inside the <a> elements
    EXPECT_NO_THROW(cargaDocumentoTexto(d, anidado(profundidadLimite - 7), "justo.gml"));
    try {
        cargaDocumentoTexto(d, anidado(profundidadLimite - 6), "hondo.gml");
        ADD_FAILURE() << "se ha cargado";
    } catch (const ErrorArchivo& e) {
        EXPECT_NE(std::string(e.what()).find("anidados a 257 niveles"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(d.document_element());

    const auto dir = prueba::carpetaNueva("profundidad");
    for (const char* n : {"1.gml", "2.gml"}) prueba::escribe(dir / n, anidado(100000));
    const std::string cli = prueba::comillas(GML_CLI);
    const std::string uno = prueba::comillas((dir / "1.gml").string());
    for (const std::string& orden :
         {cli + " leer " + uno, cli + " vista " + uno + " -o " + prueba::comillas((dir / "v.svg").string()),
          cli + " mapa " + uno + " -o " + prueba::comillas((dir / "m.html").string()),
          cli + " agrupar --unica R -o " + prueba::comillas((dir / "g.gml").string()) + " " + uno + " " +
              prueba::comillas((dir / "2.gml").string())}) {
        SCOPED_TRACE(orden);
        const prueba::Resultado r = prueba::ejecutaJuntos(orden);
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_NE(r.salida.find("anidados a 100007 niveles de profundidad"), std::string::npos) << r.salida;
    }
    for (const char* n : {"v.svg", "m.html", "g.gml"}) EXPECT_FALSE(std::filesystem::exists(dir / n));
    std::filesystem::remove_all(dir);
}

// A save names its temporary file after the target; one left by a save that
// was killed is removed when the next save of that target starts, while one of
// a program still running is left alone.
TEST(Documento, TemporalesDeGuardadosInterrumpidos) {
    const auto dir = prueba::carpetaNueva("temporales");
    const std::string ruta = (dir / "salida.gml").string();
    EXPECT_EQ(prefijoTemporal(ruta), ".salida.gml.guardando-");
    // pid 1 always runs; a pid past the system's maximum never does
    const auto vivo = dir / ".salida.gml.guardando-1";
    const auto muerto = dir / ".salida.gml.guardando-999999999";
    const auto otro = dir / ".otra.gml.guardando-999999999";
    for (const auto& f : {vivo, muerto, otro}) prueba::escribe(f, "a medias");
    guardaAtomico(ruta, std::string("<a/>"));
    EXPECT_EQ(prueba::leeTodo(ruta), "<a/>");
    EXPECT_TRUE(std::filesystem::exists(vivo));
    EXPECT_FALSE(std::filesystem::exists(muerto));
    EXPECT_TRUE(std::filesystem::exists(otro));
    std::filesystem::remove_all(dir);
}
