#include "app/Entorno.h"
#include "coords/CompruebaNumeros.h"
#include "parcel/AnillosParcela.h"
#include "parcel/EscritorParcela.h"
#include "parcel/FQuelvar.h"
#include "parcel/LectorParcela.h"

void TFQuelvar::BBgmlClick() {
    conForm([this](gml::FormParcela& f) {
        gml::compruebaNumerosAnillos(f);
        gml::Dialogo d = SDArchivoGML;
        if (!f.ERefCatas.empty()) d.nombre = f.ERefCatas + ".gml";  // the reference as the file's name
        gml::creaGmlParcela(f, XMLDocument1, separador, gui::prompts(), d);
    });
}

void TFQuelvar::BBCargarXMLClick() {
    conForm([this](gml::FormParcela& f) { gml::cargaGmlParcela(f, XMLCarga, gui::prompts(), ODArchivoGML); });
}
