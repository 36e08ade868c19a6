#include "app/Entorno.h"
#include "parcel/EscritorParcela.h"
#include "parcel/FQuelvar.h"
#include "parcel/LectorParcela.h"

void TFQuelvar::BBgmlClick() {
    conForm([this](gml::FormParcela& f) { gml::creaGmlParcela(f, XMLDocument1, separador, gui::prompts(), SDArchivoGML); });
}

void TFQuelvar::BBCargarXMLClick() {
    conForm([this](gml::FormParcela& f) { gml::cargaGmlParcela(f, XMLCarga, gui::prompts(), ODArchivoGML); });
}
