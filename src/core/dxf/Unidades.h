#pragma once
// The units a drawing declares ($INSUNITS in its header) and what they change.
// Surveyors' drawings are in metres whatever their header says (GDAL writes
// "inches" into every drawing it makes, and so do many CAD templates), so the
// header counts only where the coordinates tell that it is right: when they
// are no UTM metres of Spain but become such once scaled by the declared unit.
#include <string>

namespace gml::dxf {

struct Dibujo;

// The plural Spanish name of a $INSUNITS code ("milímetros"); empty for 0
// (no unit declared) and for codes that are no unit.
std::string nombreUnidades(int codigo);

// Metres in one of those units; 0 when the code names no unit.
double metrosPorUnidad(int codigo);

// Whether a point may be UTM metres of Spain (peninsula, Balearic Islands,
// Ceuta and Melilla in zones 29 to 31 and their neighbours, the Canary
// Islands in zone 28), loosely: the zone check itself is the validator's.
bool pareceUtmEspana(double x, double y);

// Takes the drawing's units into account: nothing when it declares none or
// metres, or when any of its points may already be UTM metres; otherwise,
// when scaled by the declared unit some point may be, every point is scaled
// and `dibujo.avisoUnidades` says so ("El dibujo está en milímetros: se han
// pasado las coordenadas a metros."). Throws ErrorDibujo naming the declared
// unit when neither reading gives UTM metres.
void pasaAMetros(Dibujo& dibujo);

}  // namespace gml::dxf
