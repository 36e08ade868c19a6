#pragma once
// The rings of a parcel as the editor holds them: the exterior ("Contorno
// exterior") in MX/MY and its holes ("Hueco 1", "Hueco 2", …). Every ring is
// tidied and checked as the single outline always was; when the parcel has
// holes, each message says which ring it is about.
#include <cstddef>
#include <string>
#include <vector>

#include "app/Prompts.h"
#include "coords/Lineas.h"
#include "coords/Medidas.h"
#include "parcel/FormParcela.h"

namespace gml {

// The name of ring `i` (0 the exterior, k the k-th hole) as the ring box shows it.
std::string nombreAnillo(std::size_t i);

// The columns of ring `i` of the form; throws gml::Error past the last hole.
struct ColumnasAnillo {
    Lineas& MX;
    Lineas& MY;
};
ColumnasAnillo columnasAnillo(FormParcela& f, std::size_t i);

// A message about ring `i`: as it is when the parcel has no holes, else the
// ring's name before it ("Hueco 2: Error. Debe haber…").
std::string mensajeAnillo(const FormParcela& f, std::size_t i, const std::string& mensaje);

// Passes everything on to `destino`, every message (and error) with the name
// of ring `i` before it when the parcel has holes (`nombrar`).
class PromptsAnillo : public Prompts {
public:
    PromptsAnillo(Prompts& destino, const FormParcela& f, std::size_t i)
        : PromptsAnillo(destino, i, !f.huecos.empty()) {}
    PromptsAnillo(Prompts& destino, std::size_t i, bool nombrar) : d_(destino), i_(i), nombrar_(nombrar) {}
    void message(const std::string& texto) override { d_.message(con(texto)); }
    void error(const std::string& texto) override { d_.error(con(texto)); }
    bool confirm(const std::string& texto) override { return d_.confirm(con(texto)); }
    std::optional<bool> confirmOrCancel(const std::string& texto) override { return d_.confirmOrCancel(con(texto)); }
    std::optional<std::string> chooseOpenFile(const Dialogo& d) override { return d_.chooseOpenFile(d); }
    std::vector<std::string> chooseOpenFiles(const Dialogo& d) override { return d_.chooseOpenFiles(d); }
    std::optional<std::string> chooseSaveFile(const Dialogo& d) override { return d_.chooseSaveFile(d); }
    bool revisaHallazgos(const InformeValidacion& informe) override { return d_.revisaHallazgos(informe); }
    bool progreso(const std::string& tarea, double hecho) override { return d_.progreso(tarea, hecho); }
    void finProgreso() override { d_.finProgreso(); }

private:
    std::string con(const std::string& texto) const { return nombrar_ ? nombreAnillo(i_) + ": " + texto : texto; }
    Prompts& d_;
    std::size_t i_;
    bool nombrar_;
};

// The look at every ring's texts before anything is tidied (compruebaNumerosColumnas),
// the ring named in the error when the parcel has holes.
void compruebaNumerosAnillos(const FormParcela& f);

// The tidying of every ring in place: first comma to a point (one message per
// ring that changed), empty lines removed.
void limpiaAnillos(FormParcela& f, Prompts& prompts);

// The two checks of every ring, exterior first (at least three vertices, as
// many Y as X); the first that fails shows its message and gives false.
bool compruebaAnillos(const FormParcela& f, Prompts& prompts);

// Closes every hole that is open, each with its message (the exterior is
// closed by the caller, who may hold its vertices).
void cierraHuecos(FormParcela& f, Prompts& prompts);

// The holes' vertices in numbers, as the writers read them (leeVertices).
std::vector<std::vector<Punto>> verticesHuecos(const FormParcela& f, char separador);

// The parcel's area: the exterior's less its holes'.
double areaParcela(const std::vector<Punto>& exterior, const std::vector<std::vector<Punto>>& huecos);

// The centroid of the surface the exterior and holes enclose. Throws
// ErrorAritmetico when it has no area.
Punto centroideParcela(const std::vector<Punto>& exterior, const std::vector<std::vector<Punto>>& huecos);

// "Cal. Área" of the parcel editor: every ring tidied and checked, then the
// exterior's area less the holes' written into ESup (4 decimals, the
// window's separator). Returns the exterior's vertices (none when a check failed).
std::vector<Punto> calculaSuperficieParcela(FormParcela& f, char separador, Prompts& prompts);

}  // namespace gml
