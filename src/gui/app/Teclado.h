#pragma once
// The keyboard in the editors, as desktop users expect it: Tab and Shift+Tab
// move between fields (also out of the coordinate columns), Enter in a
// one-line field does nothing and in a column starts a new line. No button is
// pressed by Enter: a file is only written when its button is pressed.
class QDialog;

namespace gui {

// Applies those rules to every column and button the editor holds now.
void tecladoDeEditor(QDialog* editor);

}  // namespace gui
