// The program's windows as the commands reach them: the main window, the
// viewer and the help window.
#pragma once

#include "app/windows.h"

namespace ui {

const app::Windows& Windows();

} // namespace ui
