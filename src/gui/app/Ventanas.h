#pragma once
#include <functional>
// The program's ten windows: created once at start-up, in this order, and kept
// until the end. Every one but the launcher is shown modally and only hidden
// when closed, so its controls keep their contents between openings.
#include <QStringList>

class TFMenu;
class TFQuelvar;
class TFAcercade;
class TFVPrev;
class TFVPrevMulti;
class TFRef;
class TFGMLEdif;
class TFVPrevWeb;
class TFVPrevTotal;
class TFList;

extern TFMenu* FMenu;
extern TFQuelvar* FQuelvar;
extern TFAcercade* FAcercade;
extern TFVPrev* FVPrev;
extern TFVPrevMulti* FVPrevMulti;
extern TFRef* FRef;
extern TFGMLEdif* FGMLEdif;
extern TFVPrevWeb* FVPrevWeb;
extern TFVPrevTotal* FVPrevTotal;
extern TFList* FList;

namespace gui {
// Creates the windows in order; an error while one is made is shown in an
// error box and start-up goes on with the next.
void creaVentanas();
// The same in two steps: the launcher, and then the others (once).
void creaLanzador();
void creaResto();
// At start-up the launcher is put on screen first: the other windows are made
// right after its first paint (or before the first key or click, whichever
// comes first), and then `luego` runs.
void creaRestoTrasPintarLanzador(std::function<void()> luego);
void destruyeVentanas();
// The objectName of each window in the order it was created.
const QStringList& ordenCreacion();
}  // namespace gui
