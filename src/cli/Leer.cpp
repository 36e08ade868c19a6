// "leer": what "Cargar GML" of the parcel editor or of the building editor
// reads from a file, printed as text. The file is loaded once; the output is
// gathered in large pieces, not written value by value.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>
#include <string_view>

#include <pugixml.hpp>

#include "Cli.h"
#include "building/LeeEdificio.h"
#include "parcel/LectorParcela.h"
#include "xml/Documento.h"
#include "xml/Geometria.h"

namespace cli {

namespace {

// Standard output through a large buffer of its own.
class SalidaTexto {
public:
    ~SalidaTexto() { vacia(); }
    SalidaTexto& operator<<(std::string_view t) {
        if (usado_ + t.size() > tamano) {
            vacia();
            if (t.size() > tamano) {
                std::fwrite(t.data(), 1, t.size(), stdout);
                return *this;
            }
        }
        std::memcpy(buffer_.data() + usado_, t.data(), t.size());
        usado_ += t.size();
        return *this;
    }
    SalidaTexto& operator<<(char c) {
        if (usado_ == tamano) vacia();
        buffer_[usado_++] = c;
        return *this;
    }
    SalidaTexto& operator<<(std::size_t n) {
        char b[24];
        return *this << std::string_view(b, static_cast<std::size_t>(std::to_chars(b, b + sizeof b, n).ptr - b));
    }
    void vacia() {
        std::fwrite(buffer_.data(), 1, usado_, stdout);
        usado_ = 0;
    }

private:
    static constexpr std::size_t tamano = 1 << 16;
    std::vector<char> buffer_ = std::vector<char>(tamano);
    std::size_t usado_ = 0;
};

// The columns as "X Y" lines, with the given indentation.
void columnas(SalidaTexto& s, const gml::Lineas& X, const gml::Lineas& Y, std::string_view sangria) {
    for (std::size_t i = 0; i < std::max(X.size(), Y.size()); ++i) {
        const std::string_view x = i < X.size() ? X[i] : std::string_view();
        const std::string_view y = i < Y.size() ? Y[i] : std::string_view();
        s << sangria << x << ' ' << y << '\n';
    }
}

// The fields "Cargar GML" fills, then the outline as "X Y" lines.
int leerParcela(const pugi::xml_document& doc, PromptsTerminal& p) {
    gml::FormParcela f;
    f.CBHuso.clear();  // no zone unless the file gives one
    // A plain position list is printed from the document's text, without
    // making columns of it.
    std::optional<std::string_view> lista;
    gml::leeParcela(doc, f, p, lista);
    SalidaTexto s;
    s << "referencia: " << f.ERefCatas << '\n'
      << "tipo: " << (f.RBRefCatas ? "catastral" : "otra") << '\n'
      << "superficie: " << f.ESup << '\n'
      << "huso: " << f.CBHuso << '\n';
    if (lista)
        gml::recorreVertices(*lista, [&s](std::string_view x, std::string_view y) { s << x << ' ' << y << '\n'; });
    else
        columnas(s, f.MX, f.MY, "");
    // Each hole after the exterior, under its number.
    for (std::size_t k = 0; k < f.huecos.size(); ++k) {
        s << "hueco: " << k + 1 << '\n';
        columnas(s, f.huecos[k].MX, f.huecos[k].MY, "");
    }
    return Exito;
}

// The constructions are printed one by one as they are read again from the
// document: a large building is never held twice.
int leerEdificio(const pugi::xml_document& doc, const gml::ContenidoGml& contenido, PromptsTerminal& p) {
    gml::FormEdificio f;
    const gml::ConstruccionesEdificio lista(doc, contenido, f, p);

    SalidaTexto s;
    s << "Referencia: " << f.ERefCatas << '\n'
      << "Tipo de referencia: " << (f.RBRefCatas ? "Referencia Catastral" : "Nueva/Otra Referencia") << '\n'
      << "Huso: " << f.CBHuso << '\n'
      << "Estado: " << f.CBEstado << '\n'
      << "Uso principal: " << f.CBUso << '\n'
      << "Fecha construcción: " << f.EFechaConstruc << '\n'
      << "Nº Inmuebles: " << f.ENInmueble << '\n'
      << "Nº Viviendas: " << f.ENViv << '\n'
      << "Plantas sobre rasante: " << f.ENSobreRas << '\n'
      << "Sup. Construida Total: " << f.ESuptot << '\n'
      << "Edificaciones: " << lista.size() << '\n';
    gml::EdifProp e;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        lista.lee(i, e);
        s << "Edificación " << i + 1 << ": " << e.nombre << '\n'
          << "  Tipo: " << e.tipo << '\n'
          << "  Int. / Ext.: " << e.e_i << '\n'
          << "  Vértices: " << std::max(e.coorx.size(), e.coory.size()) << '\n';
        columnas(s, e.coorx, e.coory, "    ");
    }
    return Exito;
}

}  // namespace

// A building file holds a building or a pool; a cadastral file of another kind
// (zoning, building parts) is refused; anything else is read as a parcel.
int cmdLeer(Argumentos& a, PromptsTerminal& p) {
    auto resto = a.resto();
    if (resto.size() != 1) throw ErrorUso{"leer necesita un único ARCHIVO.gml."};
    pugi::xml_document d;
    gml::cargaDocumento(d, resto[0]);
    const gml::ContenidoGml contenido = gml::contenidoGml(d);
    if (gml::esOtroArchivoCatastral(contenido.tipo)) {
        p.error(gml::mensajeOtroTipo(contenido.tipo));
        return Fallo;
    }
    return contenido.tipo == gml::TipoGml::Edificio ? leerEdificio(d, contenido, p) : leerParcela(d, p);
}

}  // namespace cli
