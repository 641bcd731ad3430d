// Text conversions at the platform's edge. Inside the program texts are UTF-8
// (std::string); Windows takes UTF-16, and the registry and dialog buffers are
// read as UTF-16 code units. And the one way a message quotes a path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sys {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// A message box is as wide as its longest line, and a path has no spaces to
// break at: a path of thousands of characters made a box wider than any
// screen. Longer paths lose characters from the middle, where the folders
// the user knows least are, keeping the drive and the file's name.
inline constexpr std::size_t kMaxShownPathCharacters = 72;

// The path as it fits in a message: at most maxCharacters characters (not
// bytes: no character is cut), the missing middle shown as "…".
std::string ShortenedPath(std::string_view path,
                          std::size_t maxCharacters = kMaxShownPathCharacters);

// «C:\carpeta\archivo.gif», shortened: how every message quotes a path.
std::string QuotedPath(std::string_view path);

// Whether two of the system's names are the same, as Windows compares them:
// ASCII letters in either case, whatever the locale.
bool SameName(std::string_view a, std::string_view b);

} // namespace sys
