#pragma once
// "Cargar GML" of the building editor: the building's fields and one
// construction per ring of its patches and per pool, from a building file.
#include <cstddef>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "app/Prompts.h"
#include "building/FormEdificio.h"
#include "building/ListaEdif.h"
#include "xml/Geometria.h"
#include "xml/PosList.h"

namespace gml {

// Asks before replacing what is shown, lets the user choose the file, and fills
// the fields, the list of constructions, the list box and the construction
// editor from it. Returns whether a file was read. A file that cannot be read
// as XML changes nothing.
bool cargaEdificio(FormEdificio& f, Edificaciones& lista, int& elemActual, ListaElementos& LBElementos,
                   pugi::xml_document& XMLCarga, const Dialogo& ODArchivoGML, Prompts& prompts);

// Fills the fields, the list of constructions and the list box from a loaded
// building document, with the load's messages; the first construction is shown
// in the editor (a document without any leaves one empty construction).
void leeEdificio(const pugi::xml_document& XMLCarga, FormEdificio& f, Edificaciones& lista,
                 ListaElementos& LBElementos, Prompts& prompts);

// The same reading for a reader that goes through the constructions once and
// keeps none of them (the batch tool's "leer" and "mapa" of a large building).
// Made from a loaded document, it does every check and gives every message of
// leeEdificio and fills the same building fields of `f` (not its construction
// editor); a file that cannot be read throws here. Each construction is then
// read again from the document when asked for (from its position list's text
// where it has one, without walking the tree), so the document must stay
// loaded and unchanged while this is used.
class ConstruccionesEdificio {
public:
    ConstruccionesEdificio(const pugi::xml_document& XMLCarga, FormEdificio& f, Prompts& prompts);
    // The same, with what contenidoGml gives for the document already known.
    ConstruccionesEdificio(const pugi::xml_document& XMLCarga, const ContenidoGml& contenido, FormEdificio& f,
                           Prompts& prompts);
    ~ConstruccionesEdificio();
    // How many constructions the list of leeEdificio holds (a file without any gives one, empty).
    std::size_t size() const;
    // Construction `i` (from 0) as that list holds it, written into `e`, whose storage is reused.
    void lee(std::size_t i, EdifProp& e) const;

    struct Anillo;

private:
    std::vector<Anillo> anillos_;
};

}  // namespace gml
