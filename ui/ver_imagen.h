// The viewer: a small tool window fitted exactly to the picture it is given.
// It is made at the picture's size (Forms::load with a client size), and
// each activation, the first before it is painted, puts the picture at its
// corner and sizes the frame around it.
#pragma once

#include "sys/forms/form_kind.h"

namespace ui {

using VerImagenKind = sys::forms::FormKind<>;

const VerImagenKind& VerImagen();

} // namespace ui
