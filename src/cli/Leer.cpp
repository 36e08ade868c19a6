#include <pugixml.hpp>

#include "Cli.h"
#include "xml/Documento.h"

namespace cli {

// A building file holds a building or a pool; anything else is read as a parcel.
int cmdLeer(Argumentos& a, PromptsTerminal& p) {
    auto resto = a.resto();
    if (resto.size() != 1) throw ErrorUso{"leer necesita un único ARCHIVO.gml."};
    pugi::xml_document d;
    gml::cargaDocumento(d, resto[0]);
    const bool edificio = gml::buscaNodo("bu-ext2d:Building", d) || gml::buscaNodo("bu-ext2d:OtherConstruction", d);
    return edificio ? leerEdificio(resto[0], p) : leerParcela(resto[0], p);
}

}  // namespace cli
