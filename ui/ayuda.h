// The help window: the maker's logo and notice, a link to the product's site
// and a full-width accept bar that closes it. It keeps no state of its own
// beyond its hover tracker: the accept bar's look and the link's underline
// live in its controls.
#pragma once

#include "sys/forms/form_kind.h"
#include "ui/raton_sobre_bas.h"

namespace ui {

class WindowContext;

// The form-level variables of each load.
struct AyudaVariables {
    RatonSobreBas ratonSobreBas{.Apila = true}; // the lit link and accept bar
};

using AyudaKind = sys::forms::FormKind<WindowContext, AyudaVariables>;

AyudaKind MakeAyuda(WindowContext& context);

} // namespace ui
