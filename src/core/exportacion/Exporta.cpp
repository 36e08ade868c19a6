#include "exportacion/Exporta.h"

#include "coords/Numeros.h"
#include "exportacion/Exportadores.h"
#include "exportacion/Figuras.h"
#include "xml/Documento.h"

namespace gml::exportacion {

namespace {

bool guarda(const Exportacion& e, const std::string& nombre, Prompts& prompts) {
    const auto ruta = prompts.chooseSaveFile(dialogoExportar(nombre));
    if (!ruta) return false;
    // The map formats need the zone: refused before anything is written.
    if (formatoDe(*ruta) != Formato::Dxf && formatoDe(*ruta)) epsgExportacion(e);
    guardaExportacion(e, *ruta);
    return true;
}

// The reference as the proposed file name, when it is one the cadastre takes
// (letters, digits, "-" and "_"): a text read from a file never names a path.
std::string nombrePropuesto(const std::string& referencia) {
    return !referencia.empty() && compruebaCaracteres(referencia) ? referencia + ".dxf" : "";
}

}  // namespace

bool exportaParcela(const FormParcela& f, char separador, Prompts& prompts) {
    return guarda(deParcelas({f}, separador), nombrePropuesto(f.ERefCatas), prompts);
}

bool exportaEdificio(const FormEdificio& f, const Edificaciones& lista, int elemActual, char separador,
                     Prompts& prompts) {
    return guarda(deEdificio(f, lista, elemActual, separador), nombrePropuesto(f.ERefCatas), prompts);
}

void exportaArchivo(const std::string& entrada, const std::string& salida) {
    pugi::xml_document doc;
    cargaDocumento(doc, entrada);
    guardaExportacion(deDocumento(doc), salida);
}

}  // namespace gml::exportacion
