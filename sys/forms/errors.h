// The runtime's own exceptions: operations a user can make fail throw
// FormsError. Failures of the system underneath that the program words for
// the user come as the types below; what() is a diagnostic, not their words.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace sys::forms {

class FormsError : public std::runtime_error {
  public:
    explicit FormsError(const std::string& message) : std::runtime_error(message) {}
};

// A library of Windows that a command needs, or one of its functions, is not
// there.
class SystemPartMissing : public FormsError {
  public:
    SystemPartMissing(std::string library, std::string function) // function empty: the library
        : FormsError(library + (function.empty() ? "" : ": " + function) + " not found"),
          library(std::move(library)), function(std::move(function)) {}
    std::string library;
    std::string function;
};

// One of the program's own skin pictures is missing or damaged: a broken build.
class SkinPictureMissing : public FormsError {
  public:
    explicit SkinPictureMissing(std::string name)
        : FormsError("skin picture " + name + " missing or damaged"), name(std::move(name)) {}
    std::string name;
};

// What the user is told of a failure, in the program's words.
struct FailureNotice {
    std::string prompt;
    std::string title;
};

// The system made no window for a design: out of its resources, most likely.
class WindowNotCreated : public FormsError {
  public:
    explicit WindowNotCreated(std::string caption)
        : FormsError("window " + caption + " not created"), caption(std::move(caption)) {}
    std::string caption;
};

} // namespace sys::forms
