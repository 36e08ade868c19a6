#pragma once
// The building editor: the building-wide attributes, and the list of its
// constructions (exterior and interior rings, pools) with the construction
// editor that shows the current one. Each button's action lives in the file
// named beside it.
#include <QDialog>
#include <functional>
#include <pugixml.hpp>
#include <string>

#include "app/Prompts.h"
#include "building/EdifProp.h"
#include "building/FormEdificio.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

class TFGMLEdif : public QDialog {
    Q_OBJECT
public:
    explicit TFGMLEdif(QWidget* padre = nullptr);

    // Header
    QLabel* Image1;
    QLabel* Label9;
    QLabel* Label1;
    QLabel* Label10;
    // Building part
    QLineEdit* ERefCatas;
    QRadioButton* RBRefCatas;
    QRadioButton* RBRefOtra;
    QComboBox* CBHuso;
    QComboBox* CBEstado;
    QComboBox* CBUso;
    QLineEdit* EFechaConstruc;
    QLineEdit* ENInmueble;
    QLineEdit* ENViv;
    QLineEdit* ENSobreRas;
    QLineEdit* ESuptot;
    // Button column
    QPushButton* BBgml;
    QPushButton* BBCargarXML;
    QPushButton* BBImprimir;
    QPushButton* BBLimpiarTodo;
    QPushButton* BBVistaTotal;
    QPushButton* BBMapaTotal;
    QPushButton* BBAyuda;
    QPushButton* BBAcercade;
    QPushButton* BBDescargar;  // "Descargar de Catastro"
    // Construction editor ("Datos Edificación")
    QLineEdit* EArchivoDXF;  // the construction's name ("Denominación")
    QComboBox* CBTipo;
    QComboBox* CBIE;
    QPlainTextEdit* MX;
    QPlainTextEdit* MY;
    QPushButton* BBCargaDXF;
    QPushButton* BBGuardar;
    QPushButton* BBCargar;
    QPushButton* BBLimpiar;
    QPushButton* BBList;
    QPushButton* BBVista;
    QPushButton* BBVerMapa;
    QPushButton* BBCalcular;  // hidden: "Cal. Área" for the preview
    QLineEdit* ESup;          // hidden: its result
    // List panel
    QToolButton* SBNuevo;
    QToolButton* SBBorrar;
    QToolButton* SBSubir;
    QToolButton* SBBajar;
    QListWidget* LBElementos;

    // The constructions, in list order, and the position of the current one.
    gml::Edificaciones Edificaciones;
    int elemActual = 0;

    // Status line: the path of the last file saved from the window.
    QLabel* LEstado;

    // Components without a shape
    pugi::xml_document XMLDocument1;  // BASE_EDIFICIOS.XML
    pugi::xml_document XMlPiscina;    // BASE_PISCINAS.XML
    pugi::xml_document XMLCarga;      // files read back
    const gml::Dialogo ODArchivoGML{"Archivos GML|*.gml", "", "gml"};
    const gml::Dialogo SDArchivoGML{"Archivos GML|*.gml", "gml", "gml"};
    const gml::Dialogo ODCoord{"Archivos de Texto|*.txt", "", "coordenadas"};
    const gml::Dialogo SDCoord{"Archivos de Texto|*.txt", "txt", "coordenadas"};
    const gml::Dialogo ODArchivoDXF{"Archivos DXF|*.dxf", "", "dxf"};

    char separador = '.';

    // Unsaved work: the fields and the list differ from what they were after
    // the last "Crear GML", "Guardar", "Cargar GML" or import (an
    // editor without any field typed or any coordinate holds none).
    struct Estado {
        gml::FormEdificio form;
        gml::Edificaciones lista;
        bool operator==(const Estado&) const = default;
    };
    Estado estadoGuardado;
    Estado estado() const;
    void marcaGuardado();
    bool hayCambios() const;
    // After an import: marks it saved and clears the status line when it imported.
    void trasImportar(bool importado);

public slots:
    void FormCreate();
    void BBAyudaClick();
    void BBAcercadeClick();
    void BBCalcularClick();
    // FGMLEdifLista.cpp
    void GuardaElem();
    void MuestraElem();
    void ActualizaElem();
    void MXExit();
    void MYExit();
    void LBElementosClick();
    void SBNuevoClick();
    void SBBorrarClick();
    void SBSubirClick();
    void SBBajarClick();
    void BBLimpiarClick();
    void BBLimpiarTodoClick();
    // FGMLEdifGml.cpp
    void BBgmlClick();
    void BBCargarXMLClick();
    // FGMLEdifCatastro.cpp
    void BBDescargarClick();
    // FGMLEdifImport.cpp
    void BBGuardarClick();
    void BBCargarClick();
    void BBCargaDXFClick();
    void BBListClick();
    // FGMLEdifVista.cpp
    void DibujaGML();
    void BBVistaClick();
    void BBVistaTotalClick();
    // FGMLEdifMapa.cpp
    void BBVerMapaClick();
    void BBMapaTotalClick();
    // FGMLEdifImprimir.cpp
    void BBImprimirClick();
};
