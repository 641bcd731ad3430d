// The main window: frameless, drawn by its skin, in the taskbar with the icon.
// It is dragged by its background, minimised and closed by its own buttons,
// opens the popup menu, runs the four background commands from its tiles and
// opens the three recommended sites; its buttons light up under the pointer.
#pragma once

#include "sys/forms/form_kind.h"
#include "ui/raton_sobre_bas.h"

#include <cstdint>

namespace ui {

class WindowContext;

// The form-level variables of each load.
struct PrincipalVariables {
    // Where the last press on the background was, in whole twips from the
    // client area's corner: the point a drag keeps under the pointer.
    int32_t ArrastreX = 0;
    int32_t ArrastreY = 0;
    // The hover tracker's state: what the pointer or the focus last lit up.
    RatonSobreBas ratonSobreBas;
};

using PrincipalKind = sys::forms::FormKind<WindowContext, PrincipalVariables>;

PrincipalKind MakePrincipal(WindowContext& context);

} // namespace ui
