// The program's windows as the commands reach them: the main window, the
// viewer and the help window.
#pragma once

#include "app/command_windows.h"

namespace ui {

const app::CommandWindows& Windows();

} // namespace ui
