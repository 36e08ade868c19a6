#pragma once
// The parcel editor: one cadastral parcel (reference, surface, zone, outline)
// on the tab "GML", and the grouping of parcel files on the tab "Agrupar GMLs".
// Each button's action lives in the file named beside it.
#include <QDialog>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/Prompts.h"
#include "parcel/FormParcela.h"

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

class TFQuelvar : public QDialog {
    Q_OBJECT
public:
    explicit TFQuelvar(QWidget* padre = nullptr);

    // Header
    QLabel* Image1;
    QLabel* Label9;
    QLabel* Label1;
    QLabel* Label10;
    QTabWidget* PageControl1;
    QWidget* TSGML;
    QWidget* TSAgrupar;
    // Tab "GML", upper group
    QLabel* Label3;
    QLineEdit* ERefCatas;
    QRadioButton* RBRefCatas;
    QRadioButton* RBRefOtra;
    QLabel* Label4;
    QLineEdit* ESup;
    QLabel* Label5;
    QComboBox* CBHuso;
    QPushButton* BBgml;
    QPushButton* BBCargarXML;
    QPushButton* BBImprimir;
    QPushButton* BBLimpiarTodo;
    QPushButton* BBDescargar;  // "Descargar de Catastro"
    // Tab "GML", coordinates
    QLabel* Label2;
    QLabel* Label6;
    QLineEdit* EArchivoDXF;
    QToolButton* SBCargarDXF;
    // The ring shown in the columns: "Contorno exterior", "Hueco 1", …
    QLabel* LAnillo;
    QComboBox* CBAnillo;
    QToolButton* SBNuevoHueco;
    QToolButton* SBQuitarHueco;
    QLabel* Label7;
    QLabel* Label8;
    QPlainTextEdit* MX;
    QPlainTextEdit* MY;
    QPushButton* BBGuardar;
    QPushButton* BBCargar;
    QPushButton* BBLimpiar;
    QPushButton* BBList;  // "List Autocad": the CAD LIST text pasted in FList
    QPushButton* BBCalcular;
    QPushButton* BBVista;
    QPushButton* BBAyuda;
    QPushButton* BBAcercade;
    // Tab "Agrupar GMLs"
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QListWidget* LBOrigen;
    QListWidget* LBDestino;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QPushButton* BBVPrevMulti;
    QPushButton* BBDescargarVecinas;  // "Descargar vecinas"
    // "Comparar con Catastro" (FQuelvarComparar.cpp): on the tab "GML" and on
    // the tab "Agrupar GMLs", with the list of affected parcels the user adds.
    QPushButton* BBComparar;
    QPushButton* BBCompararAgrupar;
    QLineEdit* EAfectadas;

    // Status line: the path of the last file saved from the window.
    QLabel* LEstado;

    // Components without a shape
    pugi::xml_document XMLDocument1;  // BASE_PARCELAS.XML, written in place by "Crear GML"
    pugi::xml_document XMLCarga;      // files read back
    pugi::xml_document XMLMultiple;   // BASE_MULTIPLE.XML, the grouped document
    const gml::Dialogo ODArchivoGML{"Archivos GML|*.gml", "", "gml"};
    const gml::Dialogo SDArchivoGML{"Archivos GML|*.gml", "gml", "gml"};
    const gml::Dialogo ODCoord{"Archivos de Texto|*.txt", "", "coordenadas"};
    const gml::Dialogo SDCoord{"Archivos de Texto|*.txt", "txt", "coordenadas"};
    const gml::Dialogo ODArchivoDXF{"Archivos DXF|*.dxf", "", "dxf"};
    const gml::Dialogo ODAbrir{"Archivos GML|*.gml|Todos los archivos|*.*", "gml", "gml"};

    // The parcel's rings, the exterior first and then each hole, as last
    // stored: the one shown in MX/MY (`anilloActual`) is stored on changing
    // ring, on leaving a column and at the start of every action.
    std::vector<gml::HuecoParcela> Anillos{1};
    int anilloActual = 0;

    // Taken at creation: the start directory and the user's decimal separator.
    std::string directorioInicio;
    char separador = '.';

    // The fields as a form (every ring, the one shown as the columns hold
    // it), and back (every ring stored, the ring box refilled, the current
    // ring shown, or the exterior when that ring is gone).
    gml::FormParcela leeForm() const;
    void escribeForm(const gml::FormParcela& f);
    // Runs a core action on the form; what it changed is written back to the
    // controls, also when it fails.
    void conForm(const std::function<void(gml::FormParcela&)>& accion);

    // Unsaved work: the fields and columns differ from what they were after
    // the last "Crear GML", "Guardar", "Cargar GML" or import (an
    // editor without any field typed or any coordinate holds none).
    gml::FormParcela formGuardado;
    void marcaGuardado();
    bool hayCambios() const;
    void trasImportar(bool importado);

    // The full paths of the files listed on the right, in order (each item
    // keeps its own folder in Qt::UserRole).
    std::vector<std::string> archivosDestino() const;

public slots:
    void FormCreate();
    void ERefCatasExit();
    void BBLimpiarClick();
    void BBLimpiarTodoClick();
    void BBCalcularClick();
    void BBAyudaClick();
    void BBAcercadeClick();
    void Image1DblClick();
    // FQuelvarAnillos.cpp
    void GuardaAnillo();
    void MuestraAnillo(int i);
    void CBAnilloChange(int i);
    void SBNuevoHuecoClick();
    void SBQuitarHuecoClick();
    void MXExit();
    void MYExit();
    // FQuelvarGml.cpp
    void BBgmlClick();
    void BBCargarXMLClick();
    // FQuelvarImport.cpp
    void BBGuardarClick();
    void BBCargarClick();
    void SBCargarDXFClick();
    void BBListClick();
    // FQuelvarVista.cpp
    void DibujaGML();
    void BBVistaClick();
    void BBVPrevMultiClick();
    // FQuelvarImprimir.cpp
    void BBImprimirClick();
    // FQuelvarAgrupar.cpp
    void BitBtn1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BitBtn2Click();
    // FQuelvarCatastro.cpp
    void BBDescargarClick();
    void BBDescargarVecinasClick();
    // FQuelvarComparar.cpp
    void BBCompararClick();
    void BBCompararAgruparClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
