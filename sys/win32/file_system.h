// The few questions the program asks of the file system besides copying:
// what a path names, reading a file or holding it open, whether a file is
// there, making a folder. Failures throw FileError.
#pragma once

#include "sys/services/file_kind.h"
#include "sys/services/files.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace sys::win32 {

// The full path of a file, against the current folder; the path as it was
// when the system cannot make it whole.
std::wstring FullPath(const std::wstring& path);

// What path names, found without opening it: opening a device or a pipe can
// wait for ever. Its full form shows what a DOS name really is ("COM1",
// "C:\Fotos\nul.gif" are devices). A path that names nothing is Regular:
// opening it tells what is wrong.
FileKind KindOfFile(const std::wstring& path);

// What path names when that is no regular file, as a failure; none for a
// regular file.
std::optional<FileError::Kind> NotARegularFile(const std::wstring& path);

// Checked again once the file is open, before anything is read: what the
// name led to may not be what its form and attributes said (a device or a
// pipe of the Unix side under Wine has no attributes at all).
std::optional<FileError::Kind> NotADiskFile(void* handle);

// At most maxBytes of a regular file: a large one on a local disk as the
// system's view of it, anything else read into memory.
FileBytes ReadFileStart(const std::string& path, std::size_t maxBytes);
// A regular file held open to be read in pieces.
std::unique_ptr<HeldFile> HoldFile(const std::string& path);
// The system's handle of a file HoldFile holds; null for any other.
void* HandleOf(HeldFile& file);
// Whether a file, not a folder, is at path.
bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);
void MakeFolder(const std::string& path);
// An empty folder at path, deleted; anything else stays.
void RemoveEmptyFolder(const std::string& path);

} // namespace sys::win32
