// The Win32 side of the platform services: factories for the ops that the
// portable web page opener, special folder lookup, open-file dialog and the
// program's file handling run on.
// WinMain makes them once; they live for the process.
#pragma once

#include "sys/common_dialog.h"
#include "sys/files.h"
#include "sys/screen_metrics.h"
#include "sys/special_folder.h"
#include "sys/web_page.h"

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
