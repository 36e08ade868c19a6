#pragma once
// The validator's buttons: "Validar" of each editor (the outline or building
// on screen) and "Validar GML…" of the launcher (one or several files).
class QPushButton;
class QWidget;
class TFQuelvar;
class TFGMLEdif;

namespace gui {

QPushButton* botonValidarParcela(TFQuelvar& ventana, QWidget* padre);
QPushButton* botonValidarEdificio(TFGMLEdif& ventana, QWidget* padre);
QPushButton* botonValidarGML(QWidget* padre);

}  // namespace gui
