// What a path names, beside ordinary files: a program reads only a regular
// file on disk. A device (a serial port, the printer, NUL) or a named pipe
// can keep a reader waiting for ever, and a folder has nothing to read; none
// of them is ever opened for reading. The Win32 side finds the kind from the
// path's full form and the file system's attributes; this part is the
// portable logic.
#pragma once

#include <string_view>

namespace sys {

enum class FileKind { Regular, Folder, Device, Pipe };

// What a full path names by its form alone: the device namespace (\\.\COM1,
// \\?\GLOBALROOT\...) names a device, and \\.\pipe\ or a computer's pipe
// share (\\servidor\pipe\) a pipe. Regular for every other path, which may
// still turn out a folder or a device on disk. Both slashes separate.
FileKind KindByPathForm(std::string_view fullPath);

} // namespace sys
