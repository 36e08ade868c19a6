#pragma once
// What kind of file the user hands the program (on the command line or by
// dropping it on a window), so that it opens where it belongs.
#include <string>

namespace gml {

enum class TipoArchivo {
    Desconocido,   // none the program opens
    GmlParcela,    // a parcel GML file (cp:CadastralParcel members)
    GmlEdificio,   // a building GML file (bu-ext2d:Building / OtherConstruction members)
    Dxf,           // a drawing
    Coordenadas,   // a coordinate text file
};

// By the name's extension (".gml", ".dxf", ".txt", capitals or not); a GML
// file is told by the names of its members' elements, whatever their prefix.
// A GML file that cannot be read, or holds neither kind, counts as a parcel
// file: the parcel reader then says what is wrong with it, as "Cargar GML" does.
TipoArchivo tipoArchivo(const std::string& ruta);

// The kind of a GML document given as text (used by tipoArchivo).
TipoArchivo tipoGml(const std::string& contenido);

}  // namespace gml
