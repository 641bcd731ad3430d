// The few questions the program asks of the file system besides copying:
// reading a file handed to it, whether a file is there, making a folder.
// Failures throw FormsError with a Spanish message fit to show.
#pragma once

#include <cstddef>
#include <string>

namespace sys::win32 {

std::string ReadFileStart(const std::string& path, std::size_t maxBytes);
bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);
void MakeFolder(const std::string& path);

} // namespace sys::win32
