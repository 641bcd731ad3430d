// Start-up and shut-down: the main window's load, activate and unload handlers.
#pragma once

#include "sys/forms/form.h"

namespace app {

// Learns where the messenger lives; silent when it is not installed.
void Principal_Form_Load(sys::forms::Form& self, const sys::forms::EventArgs& args);
// Closes the popup menu whenever the main window is active again.
void Principal_Form_Activate(sys::forms::Form& self, const sys::forms::EventArgs& args);
// Asks before ending; on anything but No unloads every window.
void Principal_Form_Unload(sys::forms::Form& self, const sys::forms::EventArgs& args);

} // namespace app
