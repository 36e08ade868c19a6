// "Descargar de Catastro" of the tab "GML" and "Descargar vecinas" of the tab
// "Agrupar GMLs".
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include "app/Controles.h"
#include "app/Entorno.h"
#include "app/Errores.h"
#include "parcel/DescargaParcela.h"
#include "parcel/FQuelvar.h"

void TFQuelvar::BBDescargarClick() {
    bool descargada = false;
    conForm([&](gml::FormParcela& f) {
        try {
            descargada = gml::descargaParcela(f, gui::prompts());
        } catch (const gml::Cancelado&) {
            // the user stopped it: nothing changed, nothing to say
        }
    });
    // As a parcel file loaded: what the cadastre has is no work to lose.
    trasImportar(descargada);
}

void TFQuelvar::BBDescargarVecinasClick() {
    gui::runAction([this] {
        std::optional<std::string> ruta;
        try {
            ruta = gml::descargaVecinas(gui::texto(ERefCatas->text()), gui::texto(CBHuso->currentText()),
                                        SDArchivoGML, gui::prompts());
        } catch (const gml::Cancelado&) {
            return;
        }
        if (!ruta) return;
        // Listed on the right as a file chosen there: its name, its path kept.
        const QString q = gui::qtexto(*ruta);
        auto* item = new QListWidgetItem(QFileInfo(q).fileName());
        item->setData(Qt::UserRole, q);
        LBDestino->addItem(item);
        gui::muestraGuardado(LEstado, true);
    });
}
