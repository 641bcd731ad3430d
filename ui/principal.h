// The main window: frameless, drawn by its skin, in the taskbar with the icon.
#pragma once

#include "sys/forms/form_class.h"

namespace ui {

const sys::forms::FormClass& Principal();

} // namespace ui
