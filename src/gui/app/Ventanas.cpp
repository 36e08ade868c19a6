#include "app/Ventanas.h"

#include <exception>

#include "app/Entorno.h"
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

template <typename T>
void crea(T*& ventana, const char* nombre) {
    try {
        ventana = new T();
        orden << nombre;
    } catch (const std::exception& e) {
        prompts().error(e.what());
    }
}
}  // namespace

void creaVentanas() {
    orden.clear();
    crea(FMenu, "FMenu");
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

}  // namespace gui
