// What the user reads when a file cannot be read, copied or made a place
// for: the one place of the program that puts the file service's failures
// into words. Each says what went wrong, about which file or folder, and what
// the user can do about it.
#pragma once

#include "sys/files.h"

#include <string>

namespace app {

std::string FileMessage(const sys::FileError& error);

} // namespace app
