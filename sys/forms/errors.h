// The runtime's own exceptions: operations a user can make fail throw
// FormsError. Failures of the system underneath that the program words for
// the user come as the types below; what() is a diagnostic, not their words.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace sys::forms {

// What went wrong, for code that tells one failure from another.
enum class FormsFailure {
    Other,
    SystemPartMissing,
    SkinPictureMissing,
    WindowNotCreated,
    NoSuchControl,   // a window was asked for a control its design lacks
    NoSuchLook,      // a window was asked for a border, a colour or a font
    QuestionOverBox, // a question asked while a box, a dialog or work is up
};

class FormsError : public std::runtime_error {
  public:
    explicit FormsError(const std::string& message) : FormsError(FormsFailure::Other, message) {}
    FormsError(FormsFailure kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    FormsFailure kind() const { return kind_; }

  private:
    FormsFailure kind_;
};

// A library of Windows that a command needs, or one of its functions, is not
// there.
class SystemPartMissing : public FormsError {
  public:
    SystemPartMissing(std::string library, std::string function) // function empty: the library
        : FormsError(FormsFailure::SystemPartMissing,
                     library + (function.empty() ? "" : ": " + function) + " not found"),
          library(std::move(library)), function(std::move(function)) {}
    std::string library;
    std::string function;
};

// One of the program's own skin pictures is missing or damaged: a broken build.
class SkinPictureMissing : public FormsError {
  public:
    explicit SkinPictureMissing(std::string name)
        : FormsError(FormsFailure::SkinPictureMissing,
                     "skin picture " + name + " missing or damaged"),
          name(std::move(name)) {}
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
        : FormsError(FormsFailure::WindowNotCreated, "window " + caption + " not created"),
          caption(std::move(caption)) {}
    std::string caption;
};

} // namespace sys::forms
