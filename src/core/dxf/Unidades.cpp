/*
 * Scales a drawing's coordinates to metres in place when the points themselves bear out the
 * declared unit. One table lookup gives both the name and the factor, and pasaAMetros tests the
 * points as they stand, then scaled, and throws when neither fits. A single fitting point decides
 * for the whole drawing. The unit code is left as it was after scaling, yet a second call changes
 * nothing, because a point then already fits.
 */
#include "dxf/Unidades.h"

#include <cmath>

#include "dxf/Dibujo.h"

namespace gml::dxf {

namespace {

struct Unidad {
    int codigo;
    double metros;
    const char* nombre;
};

// The units of $INSUNITS that a plan may be drawn in.
constexpr Unidad kUnidades[] = {
    {1, 0.0254, "pulgadas"},     {2, 0.3048, "pies"},       {3, 1609.344, "millas"},
    {4, 0.001, "milímetros"},    {5, 0.01, "centímetros"},  {6, 1, "metros"},
    {7, 1000, "kilómetros"},     {8, 2.54e-8, "micropulgadas"}, {9, 2.54e-5, "milésimas de pulgada"},
    {10, 0.9144, "yardas"},      {13, 1e-6, "micras"},      {14, 0.1, "decímetros"},
    {15, 10, "decámetros"},      {16, 100, "hectómetros"},  {21, 1200.0 / 3937.0, "pies topográficos de EE. UU."},
};

const Unidad* unidad(int codigo) {
    for (const Unidad& u : kUnidades)
        if (u.codigo == codigo) return &u;
    return nullptr;
}

// Visits hatch contours first, then polylines, and cannot stop early, so callers gather their
// answer in a captured flag.
template <class F>
void cadaPunto(const Dibujo& d, F&& f) {
    for (const Sombreado& s : d.sombreados)
        for (const Contorno& c : s.contornos)
            for (const P2& p : c) f(p);
    for (const Contorno& c : d.polilineas)
        for (const P2& p : c) f(p);
}

bool algunoParece(const Dibujo& d, double escala) {
    bool parece = false;
    cadaPunto(d, [&](const P2& p) { parece = parece || pareceUtmEspana(p.x * escala, p.y * escala); });
    return parece;
}

}  // namespace

std::string nombreUnidades(int codigo) {
    const Unidad* u = unidad(codigo);
    return u ? u->nombre : "";
}

double metrosPorUnidad(int codigo) {
    const Unidad* u = unidad(codigo);
    return u ? u->metros : 0;
}

bool pareceUtmEspana(double x, double y) {
    // The Canary Islands in zone 28 (27.6° to 29.5° N, 18.2° to 13.4° W).
    if (x >= 150'000 && x <= 700'000 && y >= 3'000'000 && y <= 3'300'000) return true;
    // Ceuta and Melilla to the Pyrenees (35.2° to 43.8° N), in any of zones
    // 29 to 31 or the zone next to them, as drawings sometimes stretch a zone.
    return x >= -700'000 && x <= 1'700'000 && y >= 3'880'000 && y <= 4'900'000;
}

void pasaAMetros(Dibujo& d) {
    // An unknown code gives 0 here and is not let through below: unless the points already fit, it
    // ends in the exception.
    const double escala = metrosPorUnidad(d.unidades);
    // Columns written as read: their first vertex was found UTM metres.
    if (d.unidades == 0 || escala == 1 || !d.columnas.empty()) return;
    bool hayPuntos = false;
    cadaPunto(d, [&](const P2&) { hayPuntos = true; });
    // Without points neither test could succeed, so an empty drawing must leave here or it would
    // be refused.
    if (!hayPuntos || algunoParece(d, 1)) return;
    const std::string nombre = escala > 0 ? nombreUnidades(d.unidades) : "";
    // For example, in millimetres (440000000, 4474000000) times 0.001 gives (440000, 4474000),
    // which is inside the mainland box.
    if (escala > 0 && algunoParece(d, escala)) {
        for (Sombreado& s : d.sombreados)
            for (Contorno& c : s.contornos)
                for (P2& p : c) p = {p.x * escala, p.y * escala};
        for (Contorno& c : d.polilineas)
            for (P2& p : c) p = {p.x * escala, p.y * escala};
        d.avisoUnidades = "El dibujo está en " + nombre + ": se han pasado las coordenadas a metros.";
        return;
    }
    // Only chooses the wording of the error: one point outside ±180 by ±90 rules degrees out.
    bool grados = true;
    cadaPunto(d, [&](const P2& p) { grados = grados && std::fabs(p.x) <= 180 && std::fabs(p.y) <= 90; });
    const std::string declaradas =
        nombre.empty() ? "unas unidades de código " + std::to_string(d.unidades) : nombre;
    throw ErrorDibujo("El dibujo dice estar en " + declaradas + " ($INSUNITS " + std::to_string(d.unidades) +
                      "), pero sus coordenadas no son metros UTM de España ni lo son pasadas de " +
                      (nombre.empty() ? std::string("esas unidades") : nombre) +
                      " a metros: " +
                      (grados ? std::string("parecen grados de longitud y latitud; el catastro pide metros UTM del huso.")
                              : std::string("revise las unidades y las coordenadas del dibujo.")));
}

}  // namespace gml::dxf
