// "Comparar con Catastro": the parcel on screen (tab "GML") or the files of
// the right-hand list (tab "Agrupar GMLs") against the cadastral parcels the
// user chooses; the report in the validator's window.
#include <QLineEdit>

#include "app/Entorno.h"
#include "parcel/ComparaParcela.h"
#include "parcel/FQuelvar.h"
#include "validacion/FComparacion.h"

namespace {

const gml::Dialogo kArchivosCatastro{"Archivos GML|*.gml|Todos los archivos|*.*", "gml", "catastro"};

// The cadastral files, chosen; empty when the user cancels.
std::vector<gml::ParcelaComparada> catastroElegido() {
    const auto archivos = gui::prompts().chooseOpenFiles(kArchivosCatastro);
    if (archivos.empty()) return {};
    return gml::leeParcelasComparadas(archivos);
}

}  // namespace

void TFQuelvar::BBCompararClick() {
    gui::runAction([this] {
        const gml::ParcelaComparada nueva = gml::parcelaComparadaDe(leeForm(), separador);
        const auto catastro = catastroElegido();
        if (catastro.empty()) return;
        const auto r = gml::comparaConCatastro({nueva}, catastro, {}, &gui::prompts());
        // One parcel of a split: the others are compared together from the grouping tab.
        if (r.areaPerdida > 0.05 * r.sumaAfectadas)
            gui::prompts().message(
                "¡Atención! La parcela del editor cubre solo una parte de las parcelas catastrales afectadas. Si es "
                "una segregación o una división, pase todas las parcelas nuevas a la columna de la derecha de "
                "\"Agrupar GMLs\" y compárelas juntas con \"Comparar con Catastro\".");
        gui::muestraComparacion(r, "Comparación con Catastro");
    });
}

void TFQuelvar::BBCompararAgruparClick() {
    gui::runAction([this] {
        const std::vector<std::string> archivos = archivosDestino();
        if (archivos.empty()) {
            gui::prompts().message("Error. Pase a la columna de la derecha los GML de las parcelas nuevas para "
                                   "compararlos con el catastro.");
            return;
        }
        const auto nuevas = gml::leeParcelasComparadas(archivos);
        const auto catastro = catastroElegido();
        if (catastro.empty()) return;
        const auto r = gml::comparaConCatastro(nuevas, catastro, gml::listaReferencias(gui::texto(EAfectadas->text())),
                                               &gui::prompts());
        gui::muestraComparacion(r, "Comparación con Catastro");
    });
}
