// The map formats, GeoJSON and KML: the same rings in longitude and latitude,
// oriented as RFC 7946 asks (exteriors counter-clockwise, holes clockwise).
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <pugixml.hpp>

#include "app/Archivos.h"
#include "app/Errores.h"
#include "exportacion/Exportadores.h"
#include "validacion/Geograficas.h"

namespace gml::exportacion {

namespace {

// Twice the signed area of a ring (x east, y north): positive counter-clockwise.
double areaConSigno(const std::vector<Punto>& p) {
    // Measured from the first vertex, because products of full projected coordinates, with
    // northings in the millions, would lose the digits a small ring depends on. The square (0,0)
    // (1,0) (1,1) (0,1) gives 2; an empty ring gives 0.
    double s = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Punto &a = p[i], &b = p[(i + 1) % n];
        s += (a.x - p[0].x) * (b.y - p[0].y) - (b.x - p[0].x) * (a.y - p[0].y);
    }
    return s;
}

// A ring for the maps: closed, turning the way it should, from its first vertex.
std::vector<Punto> orientado(const Anillo& a, bool exterior) {
    // Open first (a closing vertex written twice goes too), then turned and closed.
    std::vector<Punto> p = a.puntos;
    while (p.size() > 1 && p.back().x == p.front().x && p.back().y == p.front().y) p.pop_back();
    const double s = areaConSigno(p);
    // The reversal starts at the second vertex, so A B C D becomes A D C B and still begins at A.
    // A ring of zero area stays as it is. The ring needs at least one vertex here, which anilloDe
    // ensures by refusing fewer than three.
    if (exterior ? s < 0 : s > 0) std::reverse(p.begin() + 1, p.end());
    p.push_back(p.front());
    return p;
}

// Every figure's rings, exterior first, in longitude and latitude.
std::vector<std::vector<std::vector<Punto>>> poligonos(const Exportacion& e) {
    // A zone that is not valid throws here, before any ring is converted.
    const Geograficas geo(epsgExportacion(e));
    // Result k belongs to e.figuras[k] and its ring 0 is the exterior. Both writers index it that
    // way, so no figure may be skipped here.
    std::vector<std::vector<std::vector<Punto>>> r;
    for (const Figura& f : e.figuras) {
        std::vector<std::vector<Punto>> anillos;
        // The turn is settled in projected metres, before the conversion to degrees.
        anillos.push_back(geo.convierte(orientado(f.exterior, true)));
        for (const Anillo& a : f.interiores) anillos.push_back(geo.convierte(orientado(a, false)));
        r.push_back(std::move(anillos));
    }
    return r;
}

// Degrees with 9 decimals: a ten-thousandth of a metre or less.
void grados(std::string& s, double v) {
    // to_chars ignores the locale, so the separator is a point whatever the system's language. The
    // longest longitude, such as -179.123456789, takes 14 characters.
    char b[40];
    const auto fin = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 9).ptr;
    s.append(b, fin);
}

// The fallback number is the place in the whole export, not within the class: a nameless pool that
// is the third figure becomes "Piscina 3".
std::string nombreFigura(const Figura& f, std::size_t k) {
    if (!f.nombre.empty()) return f.nombre;
    switch (f.clase) {
        case Figura::Parcela: return "Parcela " + std::to_string(k + 1);
        case Figura::Edificacion: return "Edificación " + std::to_string(k + 1);
        case Figura::Piscina: return "Piscina " + std::to_string(k + 1);
    }
    return {};
}

// These words go into the files, as "tipo" in GeoJSON and as the description in KML.
const char* tipoFigura(const Figura& f) {
    switch (f.clase) {
        case Figura::Parcela: return "parcela";
        case Figura::Edificacion: return "edificacion";
        case Figura::Piscina: return "piscina";
    }
    return "";
}

void cadenaJson(std::string& s, std::string_view t) {
    s += '"';
    for (const char c : t) {
        switch (c) {
            case '"': s += "\\\""; break;
            case '\\': s += "\\\\"; break;
            case '\n': s += "\\n"; break;
            case '\r': s += "\\r"; break;
            case '\t': s += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned char>(c));
                    s += b;
                } else {
                    s += c;
                }
        }
    }
    s += '"';
}

}  // namespace

// Written by hand, piece by piece. Separators go before each item except the first, so none is
// left trailing and an export without figures still gives a valid empty collection.
std::string textoGeoJson(const Exportacion& e) {
    const auto geo = poligonos(e);
    std::string s = "{\"type\":\"FeatureCollection\",\"features\":[";
    for (std::size_t k = 0; k < e.figuras.size(); ++k) {
        const Figura& f = e.figuras[k];
        s += k ? ",\n" : "\n";
        s += "{\"type\":\"Feature\",\"properties\":{\"nombre\":";
        cadenaJson(s, nombreFigura(f, k));
        s += ",\"tipo\":\"";
        s += tipoFigura(f);
        s += "\"},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[";
        for (std::size_t a = 0; a < geo[k].size(); ++a) {
            s += a ? ",[" : "[";
            for (std::size_t i = 0; i < geo[k][a].size(); ++i) {
                s += i ? ",[" : "[";
                // Longitude first and then latitude, the order both map formats ask for.
                grados(s, geo[k][a][i].x);
                s += ',';
                grados(s, geo[k][a][i].y);
                s += ']';
            }
            s += ']';
        }
        s += "]}}";
    }
    s += "\n]}\n";
    return s;
}

std::string textoKml(const Exportacion& e, const std::string& titulo) {
    const auto geo = poligonos(e);
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node kml = doc.append_child("kml");
    kml.append_attribute("xmlns") = "http://www.opengis.net/kml/2.2";
    pugi::xml_node documento = kml.append_child("Document");
    documento.append_child("name").text() = titulo.c_str();
    // Points are parted by blanks and the two values of a point by a comma alone, since a blank
    // inside a point would split it in two.
    auto anillo = [](pugi::xml_node padre, const char* borde, const std::vector<Punto>& p) {
        std::string c;
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (i) c += ' ';
            grados(c, p[i].x);
            c += ',';
            grados(c, p[i].y);
        }
        padre.append_child(borde).append_child("LinearRing").append_child("coordinates").text() = c.c_str();
    };
    for (std::size_t k = 0; k < e.figuras.size(); ++k) {
        const Figura& f = e.figuras[k];
        pugi::xml_node marca = documento.append_child("Placemark");
        marca.append_child("name").text() = nombreFigura(f, k).c_str();
        marca.append_child("description").text() = tipoFigura(f);
        pugi::xml_node pol = marca.append_child("Polygon");
        anillo(pol, "outerBoundaryIs", geo[k][0]);
        // Each hole has its own innerBoundaryIs; ring 0 has already been written as the outer one.
        for (std::size_t a = 1; a < geo[k].size(); ++a) anillo(pol, "innerBoundaryIs", geo[k][a]);
    }
    std::ostringstream o;
    doc.save(o, "  ", pugi::format_default, pugi::encoding_utf8);
    return o.str();
}

// Just the last extension counts, so "plano.v2.DXF" is a drawing. A name without one, or one that
// is nothing but ".kml", gives nullopt.
std::optional<Formato> formatoDe(const std::string& ruta) {
    std::string ext = std::filesystem::path(ruta).extension().string();
    // tolower is undefined for negative values, which accented letters would give where char is
    // signed.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".dxf") return Formato::Dxf;
    if (ext == ".kml") return Formato::Kml;
    if (ext == ".geojson" || ext == ".json") return Formato::GeoJson;
    return std::nullopt;
}

Dialogo dialogoExportar(const std::string& nombre) {
    return {"Dibujo DXF|*.dxf|KML (Google Earth)|*.kml|GeoJSON|*.geojson", "dxf", "exportacion", nombre, "", "Exportar"};
}

// The format is settled first, and each text is complete before guardaAtomico is called, so an
// error thrown by a writer leaves the destination untouched.
void guardaExportacion(const Exportacion& e, const std::string& ruta) {
    const auto formato = formatoDe(ruta);
    if (!formato)
        throw Error("Error. No se puede exportar a \"" + ruta +
                    "\": el nombre debe acabar en .dxf (dibujo), .kml o .geojson.");
    switch (*formato) {
        case Formato::Dxf: guardaAtomico(ruta, textoDxf(e)); break;
        // The document's title is the file's name without folder or extension.
        case Formato::Kml: guardaAtomico(ruta, textoKml(e, std::filesystem::path(ruta).stem().string())); break;
        case Formato::GeoJson: guardaAtomico(ruta, textoGeoJson(e)); break;
    }
}

}  // namespace gml::exportacion
