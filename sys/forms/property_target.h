// Anything whose properties can be set by name at run time: a window or any of
// its controls. Code that does not know the type of what it holds (the hover
// tracker) sets "Visible" and "BorderStyle" through this.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace sys::forms {

using PropertyValue = std::variant<int32_t, bool>;

class PropertyTarget {
  public:
    virtual ~PropertyTarget() = default;
    // Throws FormsError when the object has no such settable property.
    virtual void setByName(std::string_view property, const PropertyValue& value) = 0;
};

} // namespace sys::forms
