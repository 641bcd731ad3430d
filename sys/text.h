// Text conversions at the platform's edge. Inside the program texts are UTF-8
// (std::string); Windows takes UTF-16, and the registry and dialog buffers are
// read as UTF-16 code units.
#pragma once

#include <string>
#include <string_view>

namespace sys {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace sys
