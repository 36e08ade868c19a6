#pragma once
// Area and centroid of the polygon held in two coordinate columns.
#include <string>
#include <vector>

#include "app/Prompts.h"
#include "coords/Lineas.h"

namespace gml {

struct Punto {
    double x = 0;
    double y = 0;
};

// Vertex i from line i of each column, read with MiStrToFloat. Throws when MY
// has fewer lines than MX or a line is not a number.
std::vector<Punto> leeVertices(const Lineas& MX, const Lineas& MY, char separador);

// Shoelace area, never negative; the ring is closed implicitly.
double CalculaArea(const std::vector<Punto>& vertices);
double CalculaArea(const Lineas& MX, const Lineas& MY, char separador);

// Appends to `vertices`, read from the columns, the vertex of the line the
// columns gained at their end (the closing vertex).
void anadeUltimoVertice(std::vector<Punto>& vertices, const Lineas& MX, const Lineas& MY, char separador);

// Area centroid. Throws ErrorAritmetico for a polygon of area 0.
Punto CalculaCentroide(const std::vector<Punto>& vertices);
Punto CalculaCentroide(const Lineas& MX, const Lineas& MY, char separador);

// "Cal. Área": deletes empty lines, checks the counts and writes the area into
// the surface field as text with the given separator, rounded to 4 decimals.
// Returns the vertices it read, for a caller that goes on with the same
// polygon (none when a check failed).
std::vector<Punto> calculaSuperficie(Lineas& MX, Lineas& MY, std::string& ESup, char separador, Prompts& prompts);

}  // namespace gml
