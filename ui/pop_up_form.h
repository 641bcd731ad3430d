// The popup menu that drops down from the main window's menu button: five
// entries that run the four background commands and ask to end the program.
// The entry under the pointer is shaded; the menu never closes itself, the
// main window closes it when it is active again.
#pragma once

#include "sys/forms/colour.h"
#include "sys/forms/form_class.h"

namespace ui {

const sys::forms::FormClass& PopUpForm();

// The entries' background at rest and under the pointer.
constexpr sys::forms::Colour kEntradaEnReposo = 0x00F9F9F9;
constexpr sys::forms::Colour kEntradaSombreada = 0x00DEDEDE;

} // namespace ui
