// Writing a file whole or not at all, a copy of another or contents made in
// memory: it is written in full under a temporary name beside the
// destination, then renamed into place in one step. Whatever fails, the
// destination is as it was and the temporary file is gone (one left by a
// write killed half-way goes at the start of the next); the FileError says
// what went wrong and where. Only a regular file on disk is read.
#pragma once

#include "sys/services/files.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sys::win32 {

// Copies from to a name where no file is yet; an existing file there is
// never replaced. Throws FileError on failure.
void CopyToNewFile(const std::string& from, const std::string& to);

// Writes a copy of the held file's first size() bytes beside `to`, to
// replace `to` once committed (FileOps::copyBeside).
std::unique_ptr<PendingCopy> CopyBeside(const std::string& from, std::unique_ptr<HeldFile> source,
                                        const std::string& to);

// FileOps::checkReplaceable: the destination's own problems, found without
// writing anything.
void CheckReplaceable(const std::string& from, const std::string& to);

// FileOps::removeLeftover: the temporary file a killed write left beside `to`.
void RemoveLeftover(const std::string& to);

// Replaces `to` with contents made from the file at madeFrom (named in the
// FileError, as a copy's source is), the same whole-or-nothing way.
void ReplaceFileWithContents(const std::string& madeFrom, std::string_view contents,
                             const std::string& to);

} // namespace sys::win32
