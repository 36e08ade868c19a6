/*
 * Makes the buttons that run a check and show its findings in the report window. A click reads the
 * editor's form or asks for files, hands that to the matching gml check, and passes the report
 * with a title to muestraInforme. Nothing is kept between clicks.
 */
#include "validacion/BotonesValidar.h"

#include <QPushButton>

#include "app/Controles.h"
#include "app/Entorno.h"
#include "building/EditorEdif.h"
#include "building/FGMLEdif.h"
#include "parcel/FQuelvar.h"
#include "validacion/FValidacion.h"
#include "building/ValidaEdificio.h"
#include "parcel/ValidaParcela.h"
#include "validacion/Validacion.h"

namespace gui {

QPushButton* botonValidarParcela(TFQuelvar& v, QWidget* padre) {
    // The handler holds the window by reference, so a click checks what the form contains at that
    // moment; the window has to live as long as the button can be clicked.
    return botonAccion(padre, "BBValidar", "Validar",
                 "Comprueba el contorno, el huso y la superficie antes de crear el GML", [&v] {
                     muestraInforme(gml::validaParcela(v.leeForm(), v.separador), "Validación de la parcela");
                 });
}

QPushButton* botonValidarEdificio(TFGMLEdif& v, QWidget* padre) {
    return botonAccion(padre, "BBValidar", "Validar", "Comprueba las edificaciones y el huso antes de crear el GML", [&v] {
        muestraInforme(gml::validaEdificio(leeFormEdificio(v), v.Edificaciones, v.elemActual, v.separador),
                       "Validación del edificio");
    });
}

QPushButton* botonValidarGML(QWidget* padre) {
    return botonAccion(padre, "BBValidarGML", "Validar GML…", "Comprueba uno o varios archivos GML de parcela o de edificio",
                 [] {
                     gml::Dialogo d{"Archivos GML|*.gml|Todos los archivos|*.*", "gml"};
                     d.titulo = "Validar GML: elija los archivos GML que desea comprobar";
                     const auto archivos = prompts().chooseOpenFiles(d);
                     // With no file chosen there is nothing to check, so no report opens.
                     if (archivos.empty()) return;
                     muestraInforme(gml::validaArchivos(archivos, prompts()), "Validación de GML");
                 });
}

}  // namespace gui
