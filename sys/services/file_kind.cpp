#include "sys/services/file_kind.h"

#include "sys/services/text.h"

namespace sys {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// ASCII only, whatever the locale: the names compared here are the system's.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The path's parts between separators, from `from` on; empty parts skipped.
std::string_view NextPart(std::string_view path, std::size_t& from) {
    while (from < path.size() && IsSeparator(path[from]))
        ++from;
    const std::size_t start = from;
    while (from < path.size() && !IsSeparator(path[from]))
        ++from;
    return path.substr(start, from - start);
}

bool IsDrive(std::string_view part) {
    return part.size() == 2 && part[1] == ':' && Lower(part[0]) >= 'a' && Lower(part[0]) <= 'z';
}

// A UNC path's computer and share, from `from` on: pipe is the share every
// Windows computer serves its named pipes through.
FileKind KindOfShare(std::string_view path, std::size_t from) {
    const std::string_view computer = NextPart(path, from);
    const std::string_view share = NextPart(path, from);
    return !computer.empty() && SameName(share, "pipe") ? FileKind::Pipe : FileKind::Regular;
}

} // namespace

FileKind KindByPathForm(std::string_view fullPath) {
    if (fullPath.size() < 2 || !IsSeparator(fullPath[0]) || !IsSeparator(fullPath[1]))
        return FileKind::Regular; // a drive's path, or a relative one
    // \\.\ and \\?\ lead into the system's own namespace, where ordinary
    // paths go on only as a drive or UNC\computer\share.
    if (fullPath.size() >= 4 && (fullPath[2] == '.' || fullPath[2] == '?') &&
        IsSeparator(fullPath[3])) {
        std::size_t at = 4;
        const std::string_view first = NextPart(fullPath, at);
        if (IsDrive(first) || first.starts_with("Volume{"))
            return FileKind::Regular;
        if (SameName(first, "UNC"))
            return KindOfShare(fullPath, at);
        return SameName(first, "pipe") ? FileKind::Pipe : FileKind::Device;
    }
    return KindOfShare(fullPath, 2);
}

} // namespace sys
