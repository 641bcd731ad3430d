// The popup menu that drops down from the main window's menu button.
#pragma once

#include "sys/forms/form_class.h"

namespace ui {

const sys::forms::FormClass& PopUpForm();

} // namespace ui
