// Replacing a file with a copy of another, never leaving it half-written.
#pragma once

#include <string>

namespace sys::win32 {

// Copies from next to `to` under a temporary name, then puts the copy in
// place in one step. On failure `to` is as it was and FormsError says why.
void ReplaceFileWithCopy(const std::string& from, const std::string& to);

} // namespace sys::win32
