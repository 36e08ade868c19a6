#pragma once
// "Exportar…" of each editor (the parcel or the building on screen as a DXF
// drawing, a KML or a GeoJSON file) and "Convertir a GML 4.0…" of the
// launcher (one or several parcel files into a folder).
class QPushButton;
class QWidget;
class TFQuelvar;
class TFGMLEdif;

namespace gui {

QPushButton* botonExportarParcela(TFQuelvar& ventana, QWidget* padre);
QPushButton* botonExportarEdificio(TFGMLEdif& ventana, QWidget* padre);
QPushButton* botonConvertirGML(QWidget* padre);

}  // namespace gui
