// The viewer: a small tool window fitted exactly to the picture it is given.
#pragma once

#include "sys/forms/form_class.h"

namespace ui {

const sys::forms::FormClass& VerImagen();

} // namespace ui
