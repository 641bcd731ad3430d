// UTF-8 texts of the program as the UTF-16 strings the W functions take.
#pragma once

#include "sys/services/text.h"

#include <string>
#include <string_view>

namespace sys::win32 {

inline std::wstring Wide(std::string_view text) {
    const std::u16string u = Utf8ToUtf16(text);
    return std::wstring(u.begin(), u.end());
}

inline std::string Narrow(std::wstring_view text) {
    return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

} // namespace sys::win32
