// The zones of the files to group: the first srsName of each file in document
// order, as the XML parser reads it, whatever else in the text looks like one.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Ejecuta.h"
#include "validacion/Validacion.h"

using namespace gml;

namespace {

std::string srs(const std::string& codigo) { return "http://www.opengis.net/def/crs/EPSG/0/" + codigo; }

// A plain file whose first srsName names `codigo`.
std::string conCodigo(const std::string& codigo) {
    return "<?xml version=\"1.0\"?>\n<r><g srsName=\"" + srs(codigo) + "\"/></r>\n";
}

// The refusal for these files, the same whether they are read from disk or
// given already read (a file that cannot be read is given as none).
std::optional<std::string> husos(const std::vector<std::string>& rutas) {
    std::vector<std::string> leidos;
    leidos.reserve(rutas.size());
    std::vector<std::optional<std::string_view>> textos;
    for (const std::string& r : rutas)
        if (std::filesystem::is_regular_file(r)) textos.push_back(leidos.emplace_back(prueba::leeTodo(r)));
        else textos.push_back(std::nullopt);
    const auto deDisco = husosDistintos(rutas);
    EXPECT_EQ(husosDistintos(rutas, textos), deDisco);
    return deDisco;
}

struct Caso {
    const char* nombre;
    std::string texto;
    std::string verdadero;  // the code of its first srsName
    std::string senuelo;    // a code its text shows elsewhere
};

std::vector<Caso> casos() {
    const std::string relleno(70000, 'x');  // longer than the start of a file that is looked at first
    return {
        {"comentario", "<r><!-- <a srsName=\"25830\"/> --><b srsName=\"" + srs("25831") + "\"/></r>", "25831", "25830"},
        {"comentario con -->", "<r><!--> <a srsName='25830'/> --><b srsName='25831'/></r>", "25831", "25830"},
        {"CDATA", "<r><![CDATA[<a srsName=\"25830\">]]><b srsName=\"25831\"/></r>", "25831", "25830"},
        {"instrucción", "<?xml version=\"1.0\"?><?pi <a srsName=\"25830\"/> ?><r srsName=\"25831\"/>", "25831", "25830"},
        {"dentro de otro valor", "<r nota='srsName=\"25830\" >' srsName=\"25831\"/>", "25831", "25830"},
        {"con prefijo", "<r gml:srsName=\"25830\" srsNameX=\"25830\" srsName=\"25831\"/>", "25831", "25830"},
        {"en el texto", "<r><t>srsName=\"25830\" &lt;a srsName=\"25830\"/></t><b srsName=\"25831\"/></r>", "25831",
         "25830"},
        {"blancos y comillas simples", "<r\n  srsName \n=\r\n '" + srs("25831") + "\t\r\n' />", "25831", "25830"},
        {"el primero de dos", "<r srsName=\"25831\" srsName=\"25830\"><a srsName=\"25830\"/></r>", "25831", "25830"},
        {"valor con referencias", "<r srsName=\"EPSG:2583&#49;\"/>", "25831", ""},
        {"valor con entidad", "<r srsName=\"EPSG:25830&amp;\"/>", "", "25830"},
        {"declaración de tipo",
         "<!DOCTYPE r [<!ENTITY e \"<a srsName='25830'/>\"> <!ATTLIST r srsName CDATA '25830'>]><r><b srsName=\"25831\"/></r>",
         "25831", "25830"},
        {"marca de orden UTF-8", "\xEF\xBB\xBF<r srsName=\"25831\"/>", "25831", "25830"},
        {"Windows-1252", "<r t\xEDtulo=\"Pe\xF1\xF3n\" srsName=\"25831\"/>", "25831", "25830"},
        {"lejos del principio", "<r><t>" + relleno + "</t><b srsName=\"25831\"/></r>", "25831", "25830"},
        {"comentario largo", "<r><!--" + relleno + "<a srsName=\"25830\"/>--><b srsName=\"25831\"/></r>", "25831",
         "25830"},
        {"nulo después", std::string("<r srsName=\"25831\"/>\0<a srsName=\"25830\"/>", 41), "25831", "25830"},
        {"valor largo", "<r a=\"" + relleno + " srsName='25830'\" srsName=\"25831\"/>", "25831", "25830"},
    };
}

}  // namespace

// Each file beside one that names the true code is not refused; beside one
// that names the decoy it is, and the message gives each file its true code.
TEST(HusosDistintos, ElPrimerSrsNameDelDocumento) {
    const auto dir = prueba::carpetaNueva("husos");
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nombre);
        const std::string ruta = (dir / "caso.gml").string(), otro = (dir / "otro.gml").string();
        prueba::escribe(ruta, c.texto);
        prueba::escribe(otro, conCodigo(c.verdadero));
        EXPECT_EQ(husos({ruta, otro}), std::nullopt);
        prueba::escribe(otro, conCodigo(c.senuelo));
        const std::string mensaje = husos({ruta, otro}).value_or("");
        const std::string huso = c.verdadero.empty() ? "" : "huso 31, ";
        EXPECT_NE(mensaje.find("caso.gml (" + huso + "EPSG " + c.verdadero + "), otro.gml"), std::string::npos) << mensaje;
    }
    std::filesystem::remove_all(dir);
}

// A file the parser refuses, or that names no system, or cannot be read,
// takes no part, however its text looks.
TEST(HusosDistintos, SoloCuentanLosArchivosQueSeLeen) {
    const auto dir = prueba::carpetaNueva("husos_sin");
    const std::string otro = (dir / "otro.gml").string();
    prueba::escribe(otro, conCodigo("25830"));
    const std::vector<std::pair<const char*, std::string>> textos = {
        {"mal formado", "<r srsName=\"25831\"><a></r>"},
        {"nulo antes", std::string("<r><a/>\0<b srsName=\"25831\"/></r>", 32)},
        {"sin srsName", "<r><a srs=\"25831\"/><!-- srsName=\"25831\" --></r>"},
        {"vacío", ""},
    };
    for (const auto& [nombre, texto] : textos) {
        SCOPED_TRACE(nombre);
        const std::string ruta = (dir / "caso.gml").string();
        prueba::escribe(ruta, texto);
        EXPECT_EQ(husos({ruta, otro}), std::nullopt);
        EXPECT_EQ(husos({otro, ruta, otro}), std::nullopt);
    }
    EXPECT_EQ(husos({otro, (dir / "no-existe.gml").string(), dir.string()}), std::nullopt);
    std::filesystem::remove_all(dir);
}
