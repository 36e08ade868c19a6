#pragma once
// What the report's tests share: parcel files made on the spot (with holes,
// several parcels), the report read back with poppler's tools, and the test's
// own sums of what each vertex row must say.
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Ejecuta.h"

namespace prueba {

struct P {
    double x, y;
};
using Anillo = std::vector<P>;

// A ring's posList, closed, with the coordinates written with `decimales` decimals.
inline std::string posList(const Anillo& a, int decimales = 2) {
    std::string r;
    char b[64];
    for (std::size_t i = 0; i <= a.size(); ++i) {
        const P& p = a[i % a.size()];
        std::snprintf(b, sizeof b, "%s%.*f %.*f", i ? " " : "", decimales, p.x, decimales, p.y);
        r += b;
    }
    return r;
}

// One parcel member: its exterior and holes.
struct ParcelaPrueba {
    std::string ref;
    Anillo exterior;
    std::vector<Anillo> huecos;
};

// A parcel file (INSPIRE CP 4.0 in a WFS FeatureCollection) of one or several parcels.
inline std::string gmlParcelas(const std::vector<ParcelaPrueba>& parcelas, const std::string& epsg = "25830") {
    std::string r =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<FeatureCollection xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" xmlns=\"http://www.opengis.net/wfs/2.0\">\n";
    for (const ParcelaPrueba& p : parcelas) {
        r += "<member><cp:CadastralParcel gml:id=\"ES.LOCAL.CP." + p.ref + "\"><cp:areaValue uom=\"m2\">1</cp:areaValue>"
             "<cp:geometry><gml:MultiSurface gml:id=\"MS." + p.ref + "\" srsName=\"http://www.opengis.net/def/crs/EPSG/0/" +
             epsg + "\"><gml:surfaceMember><gml:Surface gml:id=\"S." + p.ref + "\" srsName=\"http://www.opengis.net/def/crs/EPSG/0/" +
             epsg + "\"><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList srsDimension=\"2\">" +
             posList(p.exterior) + "</gml:posList></gml:LinearRing></gml:exterior>";
        for (const Anillo& h : p.huecos)
            r += "<gml:interior><gml:LinearRing><gml:posList srsDimension=\"2\">" + posList(h) +
                 "</gml:posList></gml:LinearRing></gml:interior>";
        r += "</gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember></gml:MultiSurface></cp:geometry>"
             "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\"><localId>" + p.ref +
             "</localId><namespace>ES.LOCAL.CP</namespace></Identifier></cp:inspireId>"
             "<cp:label/><cp:nationalCadastralReference>" + p.ref + "</cp:nationalCadastralReference>"
             "</cp:CadastralParcel></member>\n";
    }
    return r + "</FeatureCollection>\n";
}

// An irregular ring of n vertices around (cx, cy), counter-clockwise, at whole centimetres.
inline Anillo anilloIrregular(int n, double cx, double cy, double radio) {
    Anillo a;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * 3.14159265358979 * i / n;
        const double r = radio * (1 + 0.25 * std::sin(3 * t) + 0.1 * std::cos(5 * t));
        a.push_back({std::round((cx + r * std::cos(t)) * 100) / 100, std::round((cy + r * std::sin(t)) * 100) / 100});
    }
    return a;
}

// The test's own numbers, as the report writes them.
inline std::string coma(std::string t) {
    for (char& c : t)
        if (c == '.') c = ',';
    return t;
}
inline std::string dos(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    return coma(b);
}
inline std::string azimut(double dx, double dy) {
    double g = std::atan2(dx, dy) * 180 / 3.14159265358979323846;
    if (g < 0) g += 360;
    long s = std::lround(g * 3600) % (360 * 3600);
    char b[64];
    std::snprintf(b, sizeof b, "%ld° %02ld′ %02ld″", s / 3600, (s / 60) % 60, s % 60);
    return b;
}
inline double areaDe(const Anillo& a) {
    double s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const P &p = a[i], &q = a[(i + 1) % a.size()];
        s += (p.x - a[0].x) * (q.y - a[0].y) - (q.x - a[0].x) * (p.y - a[0].y);
    }
    return std::fabs(s) / 2;
}
inline double perimetroDe(const Anillo& a) {
    double s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) s += std::hypot(a[(i + 1) % a.size()].x - a[i].x, a[(i + 1) % a.size()].y - a[i].y);
    return s;
}

// The rows a vertex table of `a` must have: number, X, Y, distance, azimuth,
// with the texts as written (`decimales`) and the decimal comma.
struct FilaVertice {
    std::string n, x, y, distancia, azimut;
    bool operator==(const FilaVertice&) const = default;
};
inline std::vector<FilaVertice> filasEsperadas(const Anillo& a, int decimales = 2) {
    std::vector<FilaVertice> r;
    char bx[64], by[64];
    for (std::size_t i = 0; i < a.size(); ++i) {
        const P &p = a[i], &q = a[(i + 1) % a.size()];
        std::snprintf(bx, sizeof bx, "%.*f", decimales, p.x);
        std::snprintf(by, sizeof by, "%.*f", decimales, p.y);
        r.push_back({std::to_string(i + 1), coma(bx), coma(by), dos(std::hypot(q.x - p.x, q.y - p.y)),
                     azimut(q.x - p.x, q.y - p.y)});
    }
    return r;
}

// The text of each page of a PDF, as pdftotext lays it out.
inline std::vector<std::string> paginasPdf(const std::filesystem::path& pdf) {
    const Resultado r = ejecuta("pdftotext -layout -enc UTF-8 " + comillas(pdf.string()) + " -");
    std::vector<std::string> paginas;
    std::string::size_type inicio = 0;
    for (auto fin = r.salida.find('\f'); fin != std::string::npos; fin = r.salida.find('\f', inicio)) {
        paginas.push_back(r.salida.substr(inicio, fin - inicio));
        inicio = fin + 1;
    }
    if (inicio < r.salida.size() && r.salida.find_first_not_of(" \n", inicio) != std::string::npos)
        paginas.push_back(r.salida.substr(inicio));
    return paginas;
}

// Every vertex row of the report's tables, in order, over all its pages.
inline std::vector<FilaVertice> filasPdf(const std::vector<std::string>& paginas) {
    static const std::regex fila(
        R"(^\s*(\d+)\s+(-?\d+(?:,\d+)?)\s+(-?\d+(?:,\d+)?)\s+(\d+,\d\d)\s+(\d+° \d\d′ \d\d″)\s*$)");
    std::vector<FilaVertice> r;
    for (const std::string& p : paginas) {
        std::istringstream s(p);
        for (std::string l; std::getline(s, l);) {
            std::smatch m;
            if (std::regex_match(l, m, fila)) r.push_back({m[1], m[2], m[3], m[4], m[5]});
        }
    }
    return r;
}

// The words of each page, in reading order.
inline std::vector<std::vector<std::string>> palabrasPorPagina(const std::vector<std::string>& paginas) {
    std::vector<std::vector<std::string>> r;
    for (const std::string& p : paginas) {
        std::istringstream s(p);
        std::vector<std::string> palabras;
        for (std::string w; s >> w;) palabras.push_back(w);
        r.push_back(std::move(palabras));
    }
    return r;
}

}  // namespace prueba
