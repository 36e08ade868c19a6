#pragma once
// What the validator found, as plain data: each finding with its severity,
// where it is (construction, ring, vertex and a label for people), its
// coordinates and its message; and the whole report. Shared by the writers,
// the prompts and the windows, so it holds nothing but data.
#include <string>
#include <vector>

namespace gml {

// Nota: a line of a report that is neither (the comparison's figures).
enum class Gravedad { Error, Aviso, Nota };

// Where a finding is. Indexes count from 0; -1 means "not about that".
struct Lugar {
    std::string archivo;    // the file, when a file was checked
    int construccion = -1;  // list position in the building editor; member of a file
    int anillo = -1;        // 0 the exterior ring, 1... the interior rings of a surface
    int vertice = -1;       // vertex of the ring (line of the columns)
    std::string etiqueta;   // the same for people: "Edificación 2 (Patio), vértice 3"
};

struct Hallazgo {
    Gravedad gravedad = Gravedad::Error;
    Lugar lugar;
    bool hayPunto = false;  // whether x, y hold the place's coordinates
    double x = 0;
    double y = 0;
    std::string mensaje;
};

// Whether the file was checked against the cadastre's schemas.
enum class EstadoEsquema {
    NoPedido,     // not asked for (the writers' checks)
    SinEsquemas,  // asked for, but no schema folder was found: NOT checked
    Hecho,        // checked; its complaints are among the findings
    Fallido       // the schemas could not be loaded: NOT checked (an error finding says why)
};

struct InformeValidacion {
    std::vector<Hallazgo> hallazgos;
    EstadoEsquema esquema = EstadoEsquema::NoPedido;
    std::string notaEsquema;  // what was done about the schemas, for people

    int errores() const {
        int n = 0;
        for (const Hallazgo& h : hallazgos) n += h.gravedad == Gravedad::Error;
        return n;
    }
    int avisos() const {
        int n = 0;
        for (const Hallazgo& h : hallazgos) n += h.gravedad == Gravedad::Aviso;
        return n;
    }
    bool hayErrores() const { return errores() > 0; }
};

}  // namespace gml
