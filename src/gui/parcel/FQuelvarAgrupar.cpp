// Tab "Agrupar GMLs": the two lists of files and the grouping.
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include "app/Controles.h"
#include "app/Entorno.h"
#include "app/Ventanas.h"
#include "parcel/Agrupacion.h"
#include "parcel/FQuelvar.h"
#include "parcel/FRef.h"

namespace {

// A listed file: its bare name on screen, its full path in Qt::UserRole. In the
// sorted left list the names go in alphabetical order, capitals or not.
class ItemArchivo : public QListWidgetItem {
public:
    explicit ItemArchivo(const QString& ruta) : QListWidgetItem(QFileInfo(ruta).fileName()) {
        setData(Qt::UserRole, ruta);
    }
    bool operator<(const QListWidgetItem& otro) const override {
        const int c = text().compare(otro.text(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : text() < otro.text();
    }
};

// Moves the selected items of `origen`, in its order, to `destino`.
void mueveSeleccionados(QListWidget* origen, QListWidget* destino) {
    QList<QListWidgetItem*> elegidos;
    for (int i = 0; i < origen->count(); ++i)
        if (origen->item(i)->isSelected()) elegidos << origen->item(i);
    for (QListWidgetItem* item : elegidos) {
        origen->takeItem(origen->row(item));
        item->setSelected(false);
        destino->addItem(item);
    }
}

}  // namespace

void TFQuelvar::BitBtn1Click() {
    gui::runAction([this] {
        for (const std::string& ruta : gui::prompts().chooseOpenFiles(ODAbrir))
            LBOrigen->addItem(new ItemArchivo(gui::qtexto(ruta)));
    });
}

void TFQuelvar::SpeedButton1Click() {
    gui::runAction([this] { mueveSeleccionados(LBOrigen, LBDestino); });
}

void TFQuelvar::SpeedButton2Click() {
    gui::runAction([this] { mueveSeleccionados(LBDestino, LBOrigen); });
}

void TFQuelvar::SpeedButton3Click() {
    gui::runAction([this] {
        LBOrigen->clear();
        LBDestino->clear();
    });
}

void TFQuelvar::BitBtn2Click() {
    bool guardado = false;
    gui::runAction([&] {
        const gml::Agrupacion agrupacion{archivosDestino(), XMLCarga, XMLMultiple, "", SDArchivoGML,
                                         []() -> std::optional<std::string> {
                                             if (gui::mostrarModal(*FRef) != QDialog::Accepted) return std::nullopt;
                                             return gui::texto(FRef->ERef->text());
                                         }};
        guardado = gml::agrupaGML(agrupacion, gui::prompts());
    });
    gui::muestraGuardado(LEstado, guardado);
}
