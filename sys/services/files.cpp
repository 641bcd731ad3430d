#include "sys/services/files.h"

#include <utility>

namespace sys {
namespace {

// For the log of a failure nobody caught; the user reads the program's words.
std::string Diagnostic(FileError::At at, const std::string& from, const std::string& to,
                       std::uint32_t windowsCode) {
    std::string text = "file operation failed on ";
    text += at == FileError::At::Source ? from : to;
    if (windowsCode != 0)
        text += " (Windows error " + std::to_string(windowsCode) + ")";
    return text;
}

} // namespace

FileError::FileError(Operation operation, Kind kind, At at, std::string from, std::string to,
                     std::uint32_t windowsCode)
    : std::runtime_error(Diagnostic(at, from, to, windowsCode)), operation(operation), kind(kind),
      at(at), from(std::move(from)), to(std::move(to)), windowsCode(windowsCode) {}

} // namespace sys
