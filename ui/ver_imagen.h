// The viewer: a small tool window fitted exactly to the picture it is given.
#pragma once

#include "sys/forms/form_kind.h"

namespace ui {

using VerImagenKind = sys::forms::FormKind<>;

const VerImagenKind& VerImagen();

// Sizes a loaded viewer so that its client area is exactly its picture, as
// each activation does: done once before it is shown, the window appears at
// its size instead of being resized as it comes up.
void FitToPicture(sys::forms::Form& viewer);

} // namespace ui
