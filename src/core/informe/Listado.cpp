#include "informe/Listado.h"

#include <string_view>

#include "app/Archivos.h"

namespace gml::informe {

namespace {

// A field quoted when it holds the separator, a quote or a line break.
std::string campo(const std::string& t) {
    if (t.find_first_of(";\"\r\n") == std::string::npos) return t;
    std::string r = "\"";
    for (char c : t) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + '"';
}

// A name from the file (a reference, a construction's name): one that a
// spreadsheet would take for a formula ("=…", "+…", "-…", "@…") is written
// after an apostrophe, so that opening the listing runs nothing.
std::string nombre(const std::string& t) {
    if (!t.empty() && std::string_view("=+-@\t\r").find(t[0]) != std::string_view::npos) return campo("'" + t);
    return campo(t);
}

}  // namespace

std::string textoListado(const DatosInforme& d) {
    std::string r = "\xEF\xBB\xBF";
    r += std::string(d.clase == ClaseInforme::Edificio ? "Edificio" : "Parcela") + ";Anillo;Nº;X;Y;Distancia (m);Azimut\r\n";
    for (const SeccionInforme& s : d.secciones) {
        const std::string elemento = nombre(s.referencia.empty() ? s.titulo : s.referencia);
        for (const AnilloInforme& a : s.anillos) {
            const std::string anillo = nombre(a.nombre);
            for (std::size_t i = 0; i < a.vertices.size(); ++i) {
                const VerticeInforme& v = a.vertices[i];
                r += elemento + ';' + anillo + ';' + std::to_string(i + 1) + ';' + campo(v.x) + ';' + campo(v.y) + ';' +
                     dosDecimales(v.distancia) + ';' + textoAzimut(v.azimut) + "\r\n";
            }
        }
    }
    return r;
}

void guardaListado(const DatosInforme& datos, const std::string& ruta) { guardaAtomico(ruta, textoListado(datos)); }

}  // namespace gml::informe
