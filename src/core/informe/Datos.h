#pragma once
// What the coordinate and area report says, before it is laid out: each ring
// with its vertices as written, the side to the next vertex and its azimuth,
// its area and perimeter; the parcels or the building they make up; and the
// data of the file and of the surveyor that head it.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "app/Prompts.h"
#include "building/EdifProp.h"
#include "building/FormEdificio.h"
#include "coords/Lineas.h"
#include "parcel/FormParcela.h"

namespace gml::informe {

struct VerticeInforme {
    std::string x, y;        // as written, with the decimal comma
    double X = 0, Y = 0;     // their values
    double distancia = 0;    // to the next vertex (the last one: to the first), metres
    double azimut = 0;       // of that side, from grid north clockwise, degrees [0, 360)
};

enum class ClaseAnillo { Exterior, Hueco, Piscina };

struct AnilloInforme {
    std::string nombre;      // "Exterior", "Hueco 1", a construction's name
    std::string detalle;     // a construction's type and mark; empty for a parcel
    ClaseAnillo clase = ClaseAnillo::Exterior;
    std::vector<VerticeInforme> vertices;  // without the closing repetition
    double area = 0;         // never negative
    double perimetro = 0;
};

// A parcel, or the whole building: what one drawing shows.
struct SeccionInforme {
    std::string titulo;      // "Parcela 1234567VK1234S", "Edificio …"
    std::string referencia;  // written in the drawing
    std::vector<AnilloInforme> anillos;  // a parcel: the exterior first, then its holes
};

// A GML file the report goes with: its name (without folder) and the SHA-256
// of its bytes.
struct ArchivoInforme {
    std::string nombre;
    std::string sha256;
};
// The file at `ruta`, read now.
ArchivoInforme archivoInforme(const std::string& ruta);

enum class ClaseInforme { Parcela, Coleccion, Edificio };

// The lines the surveyor fills once and the program remembers.
struct Firmante {
    std::string tecnico;
    std::string encargo;
    std::string municipio;
};

struct DatosInforme {
    ClaseInforme clase = ClaseInforme::Parcela;
    std::string referencia;
    std::string huso;
    std::string epsg;           // "25830"
    std::string nombreSistema;  // "ETRS89 / UTM zona 30N"
    std::string fecha;          // "19/12/2026"
    std::string programa;       // "Generador de Ficheros GML 2.0"
    std::vector<ArchivoInforme> archivos;  // the GML files it goes with; none: not saved yet
    Firmante firmante;
    std::vector<SeccionInforme> secciones;
    std::string supConstruida;  // a building: the built area typed in the editor
};

// The ring of two columns: empty lines are left out, the closing repetition
// of the first vertex too; the texts are kept as written (blanks dropped, the
// decimal point as a comma). Throws the editors' messages for columns of
// different lengths or fewer than three vertices, and ErrorConversion for a
// text that is not a number.
AnilloInforme anilloInforme(const Lineas& MX, const Lineas& MY, char separador, std::string nombre,
                            ClaseAnillo clase = ClaseAnillo::Exterior);

// Area of the exterior less its holes; of a building, its footprint: exterior
// constructions less the interior ones (courtyards), pools apart.
double superficieNeta(const SeccionInforme& s);
double superficiePiscinas(const SeccionInforme& s);

// The report of the parcel editor's outline with its holes.
DatosInforme datosParcela(const FormParcela& f, char separador);
// Of every parcel of a file: one is a parcel report, several a collection.
DatosInforme datosParcelas(const std::vector<FormParcela>& parcelas);
// Of the building editor: its fields and its constructions, the one at
// `elemActual` as the construction editor shows it (a construction without
// vertices is left out).
DatosInforme datosEdificio(const FormEdificio& f, const Edificaciones& lista, int elemActual, char separador);
// Of a loaded GML file, parcel, grouped parcels, collection or building; the
// file's name and the SHA-256 of `bytes` head it.
DatosInforme datosDocumento(const pugi::xml_document& doc, std::string_view nombreArchivo, std::string_view bytes,
                            Prompts& prompts);
// Reads the file and makes its report.
DatosInforme datosArchivo(const std::string& ruta, Prompts& prompts);
// The parcels of several files, in order, as one collection (the grouping
// tab's list); a building file among them throws, naming it.
DatosInforme datosArchivos(const std::vector<std::string>& rutas);

// The name of the reference system of an EPSG code ("ETRS89 / UTM zona 30N").
std::string nombreSistema(std::string_view epsg);
// Today's date, "dd/mm/aaaa".
std::string fechaHoy();
// "Generador de Ficheros GML" and the version.
std::string nombrePrograma();

// Numbers as the report writes them, with the decimal comma.
std::string dosDecimales(double v);
std::string textoAzimut(double grados);  // "123° 45′ 06″"
std::string conComa(std::string_view numero);

}  // namespace gml::informe
