#pragma once
// The standard dialogs and buttons of Qt (Save, Open, Yes, No, Cancel...)
// speak Spanish, like the rest of the program, whatever the machine's locale.
namespace gui {

// Loads Qt's own Spanish translation (qtbase_es, from Qt's translations
// folder) into the application; false when it is not installed.
bool instalaTraducciones();

}  // namespace gui
