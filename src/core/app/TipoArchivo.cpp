#include "app/TipoArchivo.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string_view>

namespace gml {

namespace {

// How much of a GML file tells its kind.
constexpr std::size_t kInicioMirado = std::size_t(1) << 20;

std::string_view nombreLocal(const char* nombre) {
    std::string_view n(nombre);
    const auto p = n.find(':');
    return p == std::string_view::npos ? n : n.substr(p + 1);
}

std::string minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : char(c); });
    return s;
}

// The first feature element below the root and its member elements decides.
TipoArchivo tipoDe(pugi::xml_node raiz) {
    for (pugi::xml_node miembro : raiz.children()) {
        if (miembro.type() != pugi::node_element) continue;
        for (pugi::xml_node objeto : miembro.children()) {
            if (objeto.type() != pugi::node_element) continue;
            const std::string_view n = nombreLocal(objeto.name());
            if (n == "CadastralParcel") return TipoArchivo::GmlParcela;
            if (n == "Building" || n == "OtherConstruction") return TipoArchivo::GmlEdificio;
        }
    }
    return TipoArchivo::Desconocido;
}

}  // namespace

TipoArchivo tipoGml(const std::string& contenido) {
    pugi::xml_document doc;
    if (!doc.load_buffer(contenido.data(), contenido.size())) return TipoArchivo::GmlParcela;
    const TipoArchivo t = tipoDe(doc.document_element());
    return t == TipoArchivo::Desconocido ? TipoArchivo::GmlParcela : t;
}

TipoArchivo tipoArchivo(const std::string& ruta) {
    const std::string ext = minusculas(std::filesystem::path(ruta).extension().string());
    if (ext == ".dxf") return TipoArchivo::Dxf;
    if (ext == ".txt") return TipoArchivo::Coordenadas;
    if (ext != ".gml") return TipoArchivo::Desconocido;
    // Only the start of a file on disk is looked at: the first feature lies
    // near the top, a huge file is not read twice, and a pipe or a device is
    // left whole for the editor that reads it (as a parcel file).
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(ruta), ec)) return TipoArchivo::GmlParcela;
    std::ifstream f(std::filesystem::u8path(ruta), std::ios::binary);
    std::string inicio(kInicioMirado, '\0');
    f.read(inicio.data(), static_cast<std::streamsize>(inicio.size()));
    inicio.resize(static_cast<std::size_t>(f.gcount()));
    if (inicio.size() < kInicioMirado) return tipoGml(inicio);
    // Cut short: the elements read before the cut still tell the kind.
    pugi::xml_document doc;
    doc.load_buffer(inicio.data(), inicio.size());
    const TipoArchivo t = tipoDe(doc.document_element());
    return t == TipoArchivo::Desconocido ? TipoArchivo::GmlParcela : t;
}

}  // namespace gml
