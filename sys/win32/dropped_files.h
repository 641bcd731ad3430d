// Files dropped on a window (WM_DROPFILES): their full paths, in UTF-8. The
// shell, which owns the drop, is loaded on the first drop rather than at
// start-up: most runs see none.
#pragma once

#include <windows.h>

#include <shellapi.h> // the HDROP type only: the functions are loaded on the first drop

#include <string>
#include <vector>

namespace sys::win32 {

// Reads the paths and gives the drop back to the system.
std::vector<std::string> DroppedFiles(HDROP drop);

} // namespace sys::win32
