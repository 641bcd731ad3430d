// The runtime's own exception: operations a user can make fail (loading a
// picture, copying a file) throw it with a message fit to show.
#pragma once

#include <stdexcept>
#include <string>

namespace sys::forms {

class FormsError : public std::runtime_error {
  public:
    explicit FormsError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace sys::forms
