/*
 * Holds the pointers to the program's windows, makes the windows in a fixed order and deletes them
 * in reverse. The launcher can be made alone; TrasPintarLanzador then waits for its first paint, a
 * key, a click or two seconds, and runs creaResto followed by the caller's function.
 */
#include "app/Ventanas.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <exception>
#include <functional>
#include <new>
#include <string>

#include "app/Entorno.h"
#include "app/Errores.h"
#include "app/FAcercade.h"
#include "app/FMenu.h"
#include "building/FGMLEdif.h"
#include "building/FList.h"
#include "parcel/FQuelvar.h"
#include "parcel/FRef.h"
#include "preview/FVPrev.h"
#include "preview/FVPrevMulti.h"
#include "preview/FVPrevTotal.h"
#include "preview/FVPrevWeb.h"

TFMenu* FMenu = nullptr;
TFQuelvar* FQuelvar = nullptr;
TFAcercade* FAcercade = nullptr;
TFVPrev* FVPrev = nullptr;
TFVPrevMulti* FVPrevMulti = nullptr;
TFRef* FRef = nullptr;
TFGMLEdif* FGMLEdif = nullptr;
TFVPrevWeb* FVPrevWeb = nullptr;
TFVPrevTotal* FVPrevTotal = nullptr;
TFList* FList = nullptr;

namespace gui {

namespace {
QStringList orden;

// The name is added once the constructor has returned, so a window that fails keeps a null pointer
// and is missing from orden.
template <typename T>
void crea(T*& ventana, const char* nombre) {
    try {
        ventana = new T();
        orden << nombre;
    } catch (const std::bad_alloc&) {
        prompts().error(gml::sinMemoria(std::string("crear la ventana ") + nombre));
    } catch (const std::exception& e) {
        prompts().error(e.what());
    }
}
}  // namespace

void creaVentanas() {
    creaLanzador();
    creaResto();
}

void creaLanzador() {
    orden.clear();
    crea(FMenu, "FMenu");
}

void creaResto() {
    // Makes a repeated call do nothing, even when FQuelvar failed but later windows were made. The
    // names outlive destruyeVentanas, so creaLanzador must clear them before a new round.
    if (FQuelvar || orden.size() > 1) return;
    crea(FQuelvar, "FQuelvar");
    crea(FAcercade, "FAcercade");
    crea(FVPrev, "FVPrev");
    crea(FVPrevMulti, "FVPrevMulti");
    crea(FRef, "FRef");
    crea(FGMLEdif, "FGMLEdif");
    crea(FVPrevWeb, "FVPrevWeb");
    crea(FVPrevTotal, "FVPrevTotal");
    crea(FList, "FList");
}

template <typename T>
static void borra(T*& v) {
    delete v;
    v = nullptr;
}

void destruyeVentanas() {
    borra(FList);
    borra(FVPrevTotal);
    borra(FVPrevWeb);
    borra(FGMLEdif);
    borra(FRef);
    borra(FVPrevMulti);
    borra(FVPrev);
    borra(FAcercade);
    borra(FQuelvar);
    borra(FMenu);
}

const QStringList& ordenCreacion() { return orden; }

namespace {
// Watches the whole program until the launcher is first painted: then the
// other windows are made as soon as that paint has reached the screen. Any
// key or click before that makes them first, so no action finds them missing.
class TrasPintarLanzador : public QObject {
public:
    explicit TrasPintarLanzador(std::function<void()> luego) : luego_(std::move(luego)) {
        qApp->installEventFilter(this);
        // Should the launcher never be painted (no screen), the rest comes anyway.
        QTimer::singleShot(2000, this, [this] { termina(); });
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Paint:
            // The filter sees the event before the launcher paints; the zero timer puts the work
            // off until control is back in the event loop.
            if (objeto == FMenu) QTimer::singleShot(0, this, [this] { termina(); });
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            termina();
            break;
        default:
            break;
        }
        // Nothing is swallowed: the key or click goes on to its target.
        return false;
    }

private:
    // Several timers and events can lead here. hecho_ is set before luego_ runs, since an error
    // box there processes events and could come back in. deleteLater is used because eventFilter
    // may still be running.
    void termina() {
        if (hecho_) return;
        hecho_ = true;
        qApp->removeEventFilter(this);
        luego_();
        deleteLater();
    }
    std::function<void()> luego_;
    bool hecho_ = false;
};
}  // namespace

void creaRestoTrasPintarLanzador(std::function<void()> luego) {
    new TrasPintarLanzador([luego = std::move(luego)] {
        creaResto();
        if (luego) luego();
    });
}

}  // namespace gui
