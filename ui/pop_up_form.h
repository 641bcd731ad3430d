// The popup menu that drops down from the main window's menu button: five
// entries that run the four background commands and ask to end the program.
// The entry under the pointer is shaded; the menu never closes itself, the
// main window closes it when it is active again.
#pragma once

#include "sys/forms/form_kind.h"
#include "ui/raton_sobre_bas.h" // the entries' shades

namespace ui {

class WindowContext;

// The form-level variables of each load.
struct PopUpVariables {
    RatonSobreBas ratonSobreBas{.Apila = true}; // the shaded entries
};

using PopUpKind = sys::forms::FormKind<WindowContext, PopUpVariables>;

PopUpKind MakePopUpForm(WindowContext& context);

} // namespace ui
