#include "informe/Listado.h"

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

}  // namespace

std::string textoListado(const DatosInforme& d) {
    std::string r = "\xEF\xBB\xBF";
    const char* elemento = d.clase == ClaseInforme::Edificio ? "Edificio" : "Parcela";
    r += std::string(elemento) + ";Anillo;Nº;X;Y;Distancia (m);Azimut\r\n";
    for (const SeccionInforme& s : d.secciones) {
        const std::string nombre = campo(s.referencia.empty() ? s.titulo : s.referencia);
        for (const AnilloInforme& a : s.anillos) {
            const std::string anillo = campo(a.nombre);
            for (std::size_t i = 0; i < a.vertices.size(); ++i) {
                const VerticeInforme& v = a.vertices[i];
                r += nombre + ';' + anillo + ';' + std::to_string(i + 1) + ';' + campo(v.x) + ';' + campo(v.y) + ';' +
                     dosDecimales(v.distancia) + ';' + textoAzimut(v.azimut) + "\r\n";
            }
        }
    }
    return r;
}

void guardaListado(const DatosInforme& datos, const std::string& ruta) { guardaAtomico(ruta, textoListado(datos)); }

}  // namespace gml::informe
