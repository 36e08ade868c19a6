/*
 * Routes file paths to the editor button that would open them, chosen by the kind gml::tipoArchivo
 * gives. The button's own click method runs while an ArchivoDado holding the path is alive, so the
 * path answers its open dialog. abreArchivos sorts its paths by editor first, then uses the same
 * two loading functions as a drop and shows the editors that got files. The current tab decides
 * what cargaEnParcela does, so abreArchivos sets the tab before calling it.
 */
#include "app/AbreArchivos.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "app/Entorno.h"
#include "app/TipoArchivo.h"
#include "app/Ventanas.h"
#include "building/FGMLEdif.h"
#include "parcel/FQuelvar.h"

namespace gui {

namespace {

void archivoDesconocido(const QString& ruta) {
    prompts().error(texto("Error. No se puede abrir el archivo " + QDir::toNativeSeparators(ruta) +
                          ": el programa abre archivos GML de parcela o de edificio, dibujos DXF y archivos de "
                          "coordenadas (.txt)."));
}

// The button's action with the open dialog answered by `ruta`.
void conArchivo(const QString& ruta, const std::function<void()>& boton) {
    // Named so that it lives until `boton` returns; an unnamed temporary would be gone before the
    // button ran.
    ArchivoDado dado({ruta});
    boton();
}

QStringList archivosLocales(const QMimeData* datos) {
    QStringList r;
    if (!datos || !datos->hasUrls()) return r;
    for (const QUrl& u : datos->urls())
        if (u.isLocalFile()) r << u.toLocalFile();
    return r;
}

class FiltroSoltar : public QObject {
public:
    FiltroSoltar(QObject* padre, std::function<void(const QStringList&)> alSoltar)
        : QObject(padre), alSoltar_(std::move(alSoltar)) {}
    // Returning true ends the event here, so a text field never sees the file drop; false lets it
    // go on, which keeps dropped text working. A drop that mixes local files and web links takes
    // the files only.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // In Qt the enter and move events both derive from QDropEvent, so this one cast
                // serves either type.
                auto* d = static_cast<QDropEvent*>(e);
                if (archivosLocales(d->mimeData()).isEmpty()) return false;
                d->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* d = static_cast<QDropEvent*>(e);
                // Read now because the mime data need not outlive the event. The delayed call
                // holds its own copies of the paths and the callback, and is dropped if the window
                // is destroyed first.
                const QStringList rutas = archivosLocales(d->mimeData());
                if (rutas.isEmpty()) return false;
                d->acceptProposedAction();
                // Opened once the drop is over: the actions may show modal windows.
                QTimer::singleShot(0, parent(), [f = alSoltar_, rutas] { f(rutas); });
                return true;
            }
            default:
                return false;
        }
    }

private:
    std::function<void(const QStringList&)> alSoltar_;
};

}  // namespace

namespace {

// The buttons of an editor that open a file of each kind.
struct BotonesCarga {
    std::function<void()> cargarGml, importarDxf, cargarCoordenadas;
};

void cargaPorTipo(const QStringList& rutas, const BotonesCarga& b) {
    for (const QString& ruta : rutas) {
        switch (gml::tipoArchivo(texto(ruta))) {
            case gml::TipoArchivo::GmlParcela:
            case gml::TipoArchivo::GmlEdificio: conArchivo(ruta, b.cargarGml); break;
            case gml::TipoArchivo::Dxf: conArchivo(ruta, b.importarDxf); break;
            case gml::TipoArchivo::Coordenadas: conArchivo(ruta, b.cargarCoordenadas); break;
            case gml::TipoArchivo::Desconocido: archivoDesconocido(ruta); break;
        }
    }
}

}  // namespace

void cargaEnParcela(const QStringList& rutas) {
    if (!FQuelvar) return;
    // On this tab the whole list is handed over for a single click, whatever the kind of each
    // file; on the others, each file gets its own click.
    if (FQuelvar->PageControl1->currentWidget() == FQuelvar->TSAgrupar) {
        ArchivoDado dados(rutas);
        FQuelvar->BitBtn1Click();
        return;
    }
    cargaPorTipo(rutas, {[] { FQuelvar->BBCargarXMLClick(); }, [] { FQuelvar->SBCargarDXFClick(); },
                         [] { FQuelvar->BBCargarClick(); }});
}

void cargaEnEdificio(const QStringList& rutas) {
    if (!FGMLEdif) return;
    cargaPorTipo(rutas, {[] { FGMLEdif->BBCargarXMLClick(); }, [] { FGMLEdif->BBCargaDXFClick(); },
                         [] { FGMLEdif->BBCargarClick(); }});
}

void abreArchivos(const QStringList& rutas) {
    QStringList agrupar, parcela, edificio;
    for (const QString& ruta : rutas) {
        switch (gml::tipoArchivo(texto(ruta))) {
            case gml::TipoArchivo::GmlParcela: agrupar << ruta; break;
            case gml::TipoArchivo::Dxf:
            case gml::TipoArchivo::Coordenadas: parcela << ruta; break;
            case gml::TipoArchivo::GmlEdificio: edificio << ruta; break;
            case gml::TipoArchivo::Desconocido: archivoDesconocido(ruta); break;
        }
    }
    // One parcel file is loaded; several are listed for grouping.
    if (agrupar.size() == 1) parcela.prepend(agrupar.takeFirst());
    // With a.gml and b.gml (parcels) and c.dxf, the drawing is loaded on TSGML, then both parcels
    // are listed on TSAgrupar, the tab left in view. With a.gml alone, `agrupar` is now empty, so
    // only the first branch runs, and a.gml goes ahead of the drawings and coordinate files.
    if (FQuelvar && !(agrupar.isEmpty() && parcela.isEmpty())) {
        if (!parcela.isEmpty()) {
            FQuelvar->PageControl1->setCurrentWidget(FQuelvar->TSGML);
            cargaEnParcela(parcela);
        }
        if (!agrupar.isEmpty()) {
            FQuelvar->PageControl1->setCurrentWidget(FQuelvar->TSAgrupar);
            cargaEnParcela(agrupar);
        }
        runAction([] { mostrarModal(*FQuelvar); });
    }
    if (FGMLEdif && !edificio.isEmpty()) {
        cargaEnEdificio(edificio);
        runAction([] { mostrarModal(*FGMLEdif); });
    }
}

void aceptaArchivos(QWidget* ventana, std::function<void(const QStringList&)> alSoltar) {
    ventana->setAcceptDrops(true);
    // Owned by the window, which is also the context of the delayed call.
    auto* filtro = new FiltroSoltar(ventana, std::move(alSoltar));
    ventana->installEventFilter(filtro);
    // A drag event goes first to the widget under the pointer, so each child needs the filter too.
    // Only children that exist now get it: call this once the window's controls are built.
    for (QWidget* w : ventana->findChildren<QWidget*>()) w->installEventFilter(filtro);
}

}  // namespace gui
