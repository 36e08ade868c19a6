// The DXF drawing: the few tables and objects an AutoCAD 2000 file must hold,
// then one LWPOLYLINE per ring and one TEXT per reference.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "coords/Numeros.h"
#include "exportacion/Exportadores.h"

namespace gml::exportacion {

namespace {

// Layer colours (AutoCAD colour index).
int colorCapa(std::string_view capa) {
    // The last return also serves layer "0", which the LAYER table puts in front of the layers in
    // use.
    if (capa == "PARCELA") return 7;
    if (capa == "HUECO") return 1;
    if (capa == "EDIFICACION") return 5;
    if (capa == "PATIO") return 3;
    if (capa == "PISCINA") return 4;
    if (capa == "REFERENCIA") return 2;
    return 7;
}

// Builds the drawing as one growing text of code and value pairs and numbers its objects. Every
// handle, written at once by asa or kept for later by reserva, comes from the same counter, so no
// two objects share one.
class Dxf {
public:
    // A group: its code right-aligned on three columns, then its value.
    void par(int codigo, std::string_view valor) {
        // Three columns give "  0", " 10" and "330". The final replacement of $HANDSEED in
        // textoDxf relies on this exact layout.
        char b[8];
        std::snprintf(b, sizeof b, "%3d", codigo);
        t_.append(b).append("\n").append(valor).append("\n");
    }
    // Callers write whole numbers as 70, 1L: a plain int converts equally well to long and to
    // double, and the call would not compile.
    void par(int codigo, long valor) { par(codigo, std::to_string(valor)); }
    void par(int codigo, double valor) { par(codigo, textoDecimal(valor)); }
    // A new handle, written as group 5 (105 for a dimension style).
    std::string asa(int codigo = 5) {
        // Handles are hexadecimal without a prefix. The text is returned so that records written
        // later can name this object as their owner.
        char b[16];
        std::snprintf(b, sizeof b, "%X", siguiente_++);
        par(codigo, b);
        return b;
    }
    // Takes a handle without writing it, for an object that others must name before it appears
    // itself. The caller writes it later with par(5, ...).
    std::string reserva() {
        char b[16];
        std::snprintf(b, sizeof b, "%X", siguiente_++);
        return b;
    }
    // Read once the last object is written: whatever is numbered after that would fall outside the
    // seed in the header.
    unsigned siguiente() const { return siguiente_; }
    std::string& texto() { return t_; }

    // A real value keeps a decimal point even when it is whole: a rounded text "12" goes out as
    // "12.0".
    static std::string textoDecimal(double v) {
        std::string s = textoRedondeado(v, 6);
        if (s.find('.') == std::string::npos) s += ".0";
        return s;
    }

private:
    std::string t_;
    // The first handle is "10". In textoDxf the block record table takes 10, the two spaces 11 and
    // 12, and the first table written 13.
    unsigned siguiente_ = 0x10;
};

// A text for a DXF value: characters beyond ASCII as \U+XXXX, as AutoCAD
// writes them whatever the code page; line breaks as blanks.
std::string textoDxfValor(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            // A line break inside a value would end it early, and every code and value after it
            // would be read out of step.
            r += c < ' ' ? ' ' : static_cast<char>(c);
            ++i;
            continue;
        }
        // How many bytes must follow this leading byte in UTF-8. A continuation byte found on its
        // own gives 0 and ends as "?" below.
        const int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        unsigned cp = n == 3 ? c & 0x07 : n == 2 ? c & 0x0F : c & 0x1F;
        // A sequence cut off by the end of the text. Just one byte is skipped, so whatever follows
        // is looked at again on its own.
        if (n == 0 || i + n >= s.size()) {
            r += '?';
            ++i;
            continue;
        }
        bool bien = true;
        // Each following byte must have the form 10xxxxxx and adds six bits. For "é", bytes C3 A9,
        // cp starts as 3 and becomes 3 * 64 + 0x29 = 0xE9, written \U+00E9.
        for (int k = 1; k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) bien = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!bien) {
            r += '?';
            ++i;
            continue;
        }
        char b[16];
        std::snprintf(b, sizeof b, "\\U+%04X", cp);
        r += b;
        i += static_cast<std::size_t>(n) + 1;
    }
    return r;
}

// A ring's vertices without the closing one (the flag closes it).
std::size_t verticesAbiertos(const Anillo& a) {
    // Repeated closing vertices all go: A B C A A gives 3. The count is also valid for the texts x
    // and y, since anilloDe fills them in step with puntos. At least one vertex of a ring that has
    // any is kept.
    std::size_t n = a.puntos.size();
    while (n > 1 && a.puntos[n - 1].x == a.puntos.front().x && a.puntos[n - 1].y == a.puntos.front().y) --n;
    return n;
}

}  // namespace

// Measures the figures and gathers their layers first, because the header and the tables come
// before the entities that use them. The sections then follow in the order HEADER, CLASSES,
// TABLES, BLOCKS, ENTITIES, OBJECTS. The zone is not consulted, so a drawing can be made without
// one.
std::string textoDxf(const Exportacion& e) {
    // The layers in use, in a fixed order.
    std::vector<std::string> capas;
    auto usa = [&capas](const std::string& c) {
        if (std::find(capas.begin(), capas.end(), c) == capas.end()) capas.push_back(c);
    };
    // Infinite limits let the first vertex replace them without a special case. Just the exterior
    // rings are measured.
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (const Figura& f : e.figuras) {
        usa(nombreCapa(f.exterior.capa));
        for (const Anillo& a : f.interiores) usa(nombreCapa(a.capa));
        for (const Punto& p : f.exterior.puntos) {
            xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
        }
    }
    if (!e.rotulos.empty()) usa(capaReferencia);
    // The layers were gathered in the order of the figures. Sorting by position in this list makes
    // the table independent of that order; a name missing from the list would go last.
    std::sort(capas.begin(), capas.end(), [](const std::string& a, const std::string& b) {
        static const std::vector<std::string> orden = {"PARCELA", "HUECO", "EDIFICACION", "PATIO", "PISCINA", "REFERENCIA"};
        return std::find(orden.begin(), orden.end(), a) < std::find(orden.begin(), orden.end(), b);
    });
    // With no vertex the limits are still infinite and could not be written as numbers. Testing
    // xMin is enough, as the four are updated together.
    if (!std::isfinite(xMin)) xMin = xMax = yMin = yMax = 0;

    Dxf d;
    // Handles known ahead: the block records of the two spaces, which the
    // entities name as their owner.
    const std::string tablaBloques = d.reserva(), modelo = d.reserva(), papel = d.reserva();

    // HEADER
    d.par(0, "SECTION");
    d.par(2, "HEADER");
    d.par(9, "$ACADVER");
    d.par(1, "AC1015");
    d.par(9, "$DWGCODEPAGE");
    // Layer names are plain ASCII and textoDxfValor escapes the rest, so the texts read the same
    // under another code page.
    d.par(3, "ANSI_1252");
    d.par(9, "$INSBASE");
    d.par(10, 0.0), d.par(20, 0.0), d.par(30, 0.0);
    d.par(9, "$EXTMIN");
    d.par(10, xMin), d.par(20, yMin), d.par(30, 0.0);
    d.par(9, "$EXTMAX");
    d.par(10, xMax), d.par(20, yMax), d.par(30, 0.0);
    d.par(9, "$INSUNITS");
    d.par(70, 6L);
    d.par(9, "$MEASUREMENT");
    d.par(70, 1L);
    d.par(9, "$HANDSEED");
    // A position and not a pointer, because the text is reallocated as it grows. The seed must be
    // above every handle used, which is known when the last object has been written.
    const std::size_t semilla = d.texto().size();  // filled in at the end
    d.par(5, "0");
    d.par(0, "ENDSEC");

    d.par(0, "SECTION");
    d.par(2, "CLASSES");
    d.par(0, "ENDSEC");

    // TABLES
    d.par(0, "SECTION");
    d.par(2, "TABLES");
    // Opens a table and returns its handle, which its records need as owner. `cuantos` is the
    // number of records announced, so it must follow the records actually written; the caller also
    // closes the table with ENDTAB.
    auto tabla = [&](const char* nombre, long cuantos) {
        d.par(0, "TABLE");
        d.par(2, nombre);
        std::string h = d.asa();
        d.par(330, "0");
        d.par(100, "AcDbSymbolTable");
        d.par(70, cuantos);
        return h;
    };
    // Writes what table records have in common; the caller goes on with the name and the values of
    // that type. The handle's group is a parameter because a dimension style carries it in 105.
    auto registro = [&](const char* tipo, const std::string& tablaAsa, const char* subclase, int codigoAsa = 5) {
        d.par(0, tipo);
        d.asa(codigoAsa);
        d.par(330, tablaAsa);
        d.par(100, "AcDbSymbolTableRecord");
        d.par(100, subclase);
    };
    {
        const std::string t = tabla("VPORT", 1);
        registro("VPORT", t, "AcDbViewportTableRecord");
        d.par(2, "*Active");
        d.par(70, 0L);
        d.par(10, 0.0), d.par(20, 0.0), d.par(11, 1.0), d.par(21, 1.0);
        // The opening view is centred on the drawing. Its height is the longer side plus a tenth,
        // at least 1 so that an empty drawing still has a view: 200 by 100 metres gives 220. With
        // the ratio of 1.5 below, the width is 330, so the longer side fits whichever way it lies.
        d.par(12, (xMin + xMax) / 2), d.par(22, (yMin + yMax) / 2);
        d.par(40, std::max(1.0, std::max(xMax - xMin, yMax - yMin) * 1.1));
        d.par(41, 1.5);
        d.par(0, "ENDTAB");
    }
    {
        const std::string t = tabla("LTYPE", 3);
        for (const char* tipo : {"ByBlock", "ByLayer", "Continuous"}) {
            registro("LTYPE", t, "AcDbLinetypeTableRecord");
            d.par(2, tipo);
            d.par(70, 0L);
            d.par(3, std::string_view(tipo) == "Continuous" ? "Solid line" : "");
            d.par(72, 65L);
            d.par(73, 0L);
            d.par(40, 0.0);
        }
        d.par(0, "ENDTAB");
    }
    {
        // One more than the layers in use, for layer "0", which the blocks below are placed on.
        const std::string t = tabla("LAYER", static_cast<long>(capas.size() + 1));
        std::vector<std::string> todas = {"0"};
        todas.insert(todas.end(), capas.begin(), capas.end());
        for (const std::string& c : todas) {
            registro("LAYER", t, "AcDbLayerTableRecord");
            d.par(2, c);
            d.par(70, 0L);
            d.par(62, static_cast<long>(colorCapa(c)));
            d.par(6, "Continuous");
        }
        d.par(0, "ENDTAB");
    }
    {
        const std::string t = tabla("STYLE", 1);
        registro("STYLE", t, "AcDbTextStyleTableRecord");
        d.par(2, "Standard");
        d.par(70, 0L);
        // A fixed height of 0 leaves each TEXT to give its own in group 40.
        d.par(40, 0.0), d.par(41, 1.0), d.par(50, 0.0);
        d.par(71, 0L);
        d.par(42, 2.5);
        d.par(3, "txt");
        d.par(4, "");
        d.par(0, "ENDTAB");
    }
    // Tables without records are still opened and closed.
    tabla("VIEW", 0);
    d.par(0, "ENDTAB");
    tabla("UCS", 0);
    d.par(0, "ENDTAB");
    {
        const std::string t = tabla("APPID", 1);
        registro("APPID", t, "AcDbRegAppTableRecord");
        d.par(2, "ACAD");
        d.par(70, 0L);
        d.par(0, "ENDTAB");
    }
    {
        const std::string t = tabla("DIMSTYLE", 1);
        d.par(100, "AcDbDimStyleTable");
        registro("DIMSTYLE", t, "AcDbDimStyleTableRecord", 105);
        d.par(2, "Standard");
        d.par(70, 0L);
        d.par(0, "ENDTAB");
    }
    {
        // Not opened through tabla, which would take a new handle: this table's handle was
        // reserved at the start.
        d.par(0, "TABLE");
        d.par(2, "BLOCK_RECORD");
        d.par(5, tablaBloques);
        d.par(330, "0");
        d.par(100, "AcDbSymbolTable");
        d.par(70, 2L);
        for (const auto& [asa, nombre] : {std::pair{modelo, "*Model_Space"}, std::pair{papel, "*Paper_Space"}}) {
            d.par(0, "BLOCK_RECORD");
            d.par(5, asa);
            d.par(330, tablaBloques);
            d.par(100, "AcDbSymbolTableRecord");
            d.par(100, "AcDbBlockTableRecord");
            d.par(2, nombre);
        }
        d.par(0, "ENDTAB");
    }
    d.par(0, "ENDSEC");

    // BLOCKS: the two spaces, empty.
    d.par(0, "SECTION");
    d.par(2, "BLOCKS");
    // Each space needs a BLOCK and an ENDBLK, each with its own handle and both owned by the
    // space's block record. Group 67 marks those of the paper space.
    for (const auto& [asa, nombre] : {std::pair{modelo, "*Model_Space"}, std::pair{papel, "*Paper_Space"}}) {
        d.par(0, "BLOCK");
        d.asa();
        d.par(330, asa);
        d.par(100, "AcDbEntity");
        if (asa == papel) d.par(67, 1L);
        d.par(8, "0");
        d.par(100, "AcDbBlockBegin");
        d.par(2, nombre);
        d.par(70, 0L);
        d.par(10, 0.0), d.par(20, 0.0), d.par(30, 0.0);
        d.par(3, nombre);
        d.par(1, "");
        d.par(0, "ENDBLK");
        d.asa();
        d.par(330, asa);
        d.par(100, "AcDbEntity");
        if (asa == papel) d.par(67, 1L);
        d.par(8, "0");
        d.par(100, "AcDbBlockEnd");
    }
    d.par(0, "ENDSEC");

    // ENTITIES
    d.par(0, "SECTION");
    d.par(2, "ENTITIES");
    // The count in group 90 must equal the vertex pairs that follow, so both use the same n.
    auto polilinea = [&](const Anillo& a) {
        const std::size_t n = verticesAbiertos(a);
        d.par(0, "LWPOLYLINE");
        d.asa();
        d.par(330, modelo);
        d.par(100, "AcDbEntity");
        d.par(8, nombreCapa(a.capa));
        d.par(100, "AcDbPolyline");
        d.par(90, static_cast<long>(n));
        d.par(70, 1L);  // closed
        d.par(43, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            // These are the ring's texts and not its numbers, so the decimals reach the drawing as
            // written, without the rounding of textoDecimal.
            d.par(10, a.x[i]);
            d.par(20, a.y[i]);
        }
    };
    for (const Figura& f : e.figuras) {
        // Nothing ties a hole to its outline in the drawing but its position and its layer.
        polilinea(f.exterior);
        for (const Anillo& a : f.interiores) polilinea(a);
    }
    for (const Rotulo& r : e.rotulos) {
        d.par(0, "TEXT");
        d.asa();
        d.par(330, modelo);
        d.par(100, "AcDbEntity");
        d.par(8, capaReferencia);
        d.par(100, "AcDbText");
        d.par(10, r.punto.x), d.par(20, r.punto.y), d.par(30, 0.0);
        // To the centimetre: 3.456 becomes 3.46. rotuloDe keeps the height at 0.2 or more, so it
        // is not rounded down to zero.
        d.par(40, std::round(r.altura * 100) / 100);
        d.par(1, textoDxfValor(r.texto));
        d.par(72, 1L);  // centred
        // With the text centred and in the middle, this second point is the one that places it;
        // the first is written with the same values.
        d.par(11, r.punto.x), d.par(21, r.punto.y), d.par(31, 0.0);
        // The marker is repeated because group 73 belongs to the second AcDbText part of a TEXT
        // and must come after it.
        d.par(100, "AcDbText");
        d.par(73, 2L);  // middle
    }
    d.par(0, "ENDSEC");

    // OBJECTS: the root dictionary with its group dictionary.
    d.par(0, "SECTION");
    d.par(2, "OBJECTS");
    // Both are reserved first because each names the other: the root lists the groups' dictionary,
    // which names the root as its owner.
    const std::string raiz = d.reserva(), grupos = d.reserva();
    d.par(0, "DICTIONARY");
    d.par(5, raiz);
    d.par(330, "0");
    d.par(100, "AcDbDictionary");
    d.par(281, 1L);
    d.par(3, "ACAD_GROUP");
    d.par(350, grupos);
    d.par(0, "DICTIONARY");
    d.par(5, grupos);
    d.par(330, raiz);
    d.par(100, "AcDbDictionary");
    d.par(281, 1L);
    d.par(0, "ENDSEC");
    d.par(0, "EOF");

    // The next free handle.
    char b[16];
    std::snprintf(b, sizeof b, "%X", d.siguiente());
    std::string& t = d.texto();
    // The text has grown only behind this position, so it still points at the placeholder "
    // 5\n0\n", whose six characters make way for the real seed.
    t.replace(semilla, std::string("  5\n0\n").size(), std::string("  5\n") + b + "\n");
    return t;
}

}  // namespace gml::exportacion
