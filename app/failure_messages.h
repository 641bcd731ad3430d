// What the user reads when the system underneath fails: the one place of the
// program that puts the file service's failures, and those of Windows that a
// command meets, into words. Each says what went wrong, about which file,
// folder or part of Windows, and what the user can do about it.
#pragma once

#include "sys/services/files.h"
#include "sys/forms/errors.h"

#include <exception>
#include <string>

namespace app {

// A file that cannot be read, copied or made a place for.
std::string FileMessage(const sys::FileError& error);

// The memory free for the program ran out while it read or decoded the
// picture at path: not the picture's fault, and said so.
std::string OutOfMemoryMessage(const std::string& path);

// Any failure a command let escape, for the runtime to show: the words of
// those above and below, else the failure's own what().
std::string FailureMessage(const std::exception& failure);

// What the runtime shows of a failure that a handler let escape (null: not
// a std::exception): that it was unexpected, what it was, and that the
// program carries on.
sys::forms::FailureNotice UnexpectedFailureNotice(const std::exception* failure);

} // namespace app
