// The Win32 side of the platform services: factories for the ops that the
// portable web page opener, special folder lookup, open-file dialog and the
// program's file handling run on.
// WinMain makes them once; they live for the process.
#pragma once

#include "base/screen_metrics.h"
#include "sys/services/common_dialog.h"
#include "sys/services/files.h"
#include "sys/services/special_folder.h"
#include "sys/services/web_page.h"

#include <functional>
#include <memory>

namespace sys::win32 {

// ShellExecuteW "Open" with SW_SHOWNORMAL.
std::unique_ptr<WebOps> MakeWin32WebOps();

// SHGetSpecialFolderLocation, SHGetPathFromIDListW, CoTaskMemFree.
std::unique_ptr<FolderOps> MakeWin32FolderOps();

// GetOpenFileNameW, a WH_CBT thread hook, GetWindowRect and SetWindowPos.
std::unique_ptr<DialogOps> MakeWin32DialogOps();

// CreateFileW, ReadFile, WriteFile, MoveFileExW, CreateDirectoryW and
// GetFileAttributesW.
std::unique_ptr<FileOps> MakeWin32FileOps();

} // namespace sys::win32
