// Anything whose properties can be set by name at run time: a window or any of
// its controls. Code that does not know the type of what it holds (the hover
// tracker) sets "Visible", "BorderStyle", "BackColor" and "FontUnderline"
// through this.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace sys::forms {

using PropertyValue = std::variant<int32_t, bool>;

// A number stands for a boolean as nonzero; true stands for a number as -1.
inline bool PropertyAsBool(const PropertyValue& value) {
    if (const bool* b = std::get_if<bool>(&value))
        return *b;
    return std::get<int32_t>(value) != 0;
}

inline int32_t PropertyAsInt(const PropertyValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value))
        return *i;
    return std::get<bool>(value) ? -1 : 0;
}

class PropertyTarget {
  public:
    virtual ~PropertyTarget() = default;
    // Throws FormsError when the object has no such settable property.
    virtual void setByName(std::string_view property, const PropertyValue& value) = 0;
};

} // namespace sys::forms
