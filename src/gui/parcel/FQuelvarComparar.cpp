// "Comparar con Catastro": the parcel on screen (tab "GML") or the files of
// the right-hand list (tab "Agrupar GMLs") against the cadastral parcels the
// user chooses (or, in the editor, downloads with its neighbours); the report
// in the validator's window.
#include <QLineEdit>

#include "app/Entorno.h"
#include "app/Errores.h"
#include "catastro/Catastro.h"
#include "coords/Numeros.h"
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
        const gml::FormParcela f = leeForm();
        const gml::ParcelaComparada nueva = gml::parcelaComparadaDe(f, separador);
        // With a cadastral reference typed, its parcel and neighbours can come
        // from the cadastre; otherwise (or on No) the files are chosen.
        std::vector<gml::ParcelaComparada> catastro;
        if (f.RBRefCatas && !gml::quitaBlancos(f.ERefCatas).empty()) {
            const std::string ref = gml::catastro::referencia(f.ERefCatas);
            const auto descargar = gui::prompts().confirmOrCancel(
                "¿Desea descargar del Catastro la parcela " + ref +
                " y sus vecinas para compararla con ellas? Pulse No para elegir los archivos del catastro.");
            if (!descargar) return;
            if (*descargar) {
                const gml::catastro::Descarga d = gml::catastro::vecinas(ref, f.CBHuso, gui::prompts());
                catastro = gml::parcelasComparadas(d.doc, "Catastro");
                if (catastro.empty()) throw gml::Error("Error. La descarga del Catastro no trae ninguna parcela.");
            }
        }
        if (catastro.empty()) catastro = catastroElegido();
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
