// The help window: the maker's logo and notice, a link to the product's site
// and a full-width accept bar that closes it. It keeps no state of its own:
// the accept bar's look and the link's underline live in its controls.
#pragma once

#include "sys/forms/form_class.h"

namespace ui {

const sys::forms::FormClass& Ayuda();

} // namespace ui
