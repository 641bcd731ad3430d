#include "sys/win32/file_copy.h"

#include "sys/win32/file_system.h"
#include "sys/win32/wide.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace sys::win32 {

namespace {

class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    void close() {
        if (valid())
            CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE h_;
};

using Kind = FileError::Kind;
using At = FileError::At;

FileError Failure(Kind kind, At at, const std::string& from, const std::string& to,
                  DWORD error = 0) {
    return FileError(FileError::Operation::Copy, kind, at, from, to, error);
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Why the source could not be opened or read.
FileError SourceProblem(DWORD error, const std::string& from, const std::string& to) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
        return Failure(Kind::NotFound, At::Source, from, to, error);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return Failure(Kind::SharingViolation, At::Source, from, to, error);
    case ERROR_ACCESS_DENIED:
        return Failure(Kind::AccessDenied, At::Source, from, to, error);
    case ERROR_NOT_READY:
    case ERROR_READ_FAULT:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_DEV_NOT_EXIST:
        return Failure(Kind::Unreadable, At::Source, from, to, error);
    default:
        return Failure(Kind::Other, At::Source, from, to, error);
    }
}

// Why nothing could be written beside the destination.
FileError FolderProblem(DWORD error, const std::string& from, const std::string& to) {
    switch (error) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return Failure(Kind::NotFound, At::TargetFolder, from, to, error);
    case ERROR_ACCESS_DENIED:
        return Failure(Kind::AccessDenied, At::TargetFolder, from, to, error);
    case ERROR_WRITE_PROTECT:
        return Failure(Kind::WriteProtected, At::TargetFolder, from, to, error);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Failure(Kind::DiskFull, At::TargetFolder, from, to, error);
    default:
        return Failure(Kind::Other, At::TargetFolder, from, to, error);
    }
}

bool IsReadOnly(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Why the finished copy could not take the destination's place.
FileError ReplaceProblem(DWORD error, const std::wstring& target, const std::string& from,
                         const std::string& to) {
    if (error == ERROR_ACCESS_DENIED) {
        if (IsReadOnly(target))
            return Failure(Kind::ReadOnly, At::Target, from, to, error);
        if (IsFolder(target))
            return Failure(Kind::Folder, At::Target, from, to, error);
        // A file open without delete sharing refuses the rename the same way.
        const Handle probe(CreateFileW(target.c_str(), DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
        if (probe.valid() || GetLastError() != ERROR_SHARING_VIOLATION)
            return Failure(Kind::AccessDenied, At::TargetFolder, from, to, error);
        error = ERROR_SHARING_VIOLATION;
    }
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return Failure(Kind::SharingViolation, At::Target, from, to, error);
    return FolderProblem(error, from, to);
}

// Whether two open files are the same file, whatever names led to them.
bool SameFile(HANDLE source, const std::wstring& target) {
    const Handle other(CreateFileW(target.c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION a, b;
    return other.valid() && GetFileInformationByHandle(source, &a) &&
           GetFileInformationByHandle(other.get(), &b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

// Copies the pieces next reads into copy: all of them, or exactly `length`
// bytes when it is given, a source that ends sooner being unreadable; on
// failure, why. next answers how many it read, or why it could not.
template <class Next>
std::optional<FileError> CopyPieces(Next next, HANDLE copy, const std::string& from,
                                    const std::string& to,
                                    std::optional<std::uint64_t> length = std::nullopt) {
    // Pieces of the system's own copy: a larger buffer is fresh memory to
    // fill page by page, which costs more than the extra trips save.
    std::vector<char> buffer(64 * 1024);
    std::uint64_t left = length.value_or(UINT64_MAX);
    while (left > 0) {
        const auto wanted = static_cast<DWORD>(std::min<std::uint64_t>(buffer.size(), left));
        std::variant<DWORD, FileError> piece = next(buffer.data(), wanted);
        if (auto* problem = std::get_if<FileError>(&piece))
            return *problem;
        const DWORD read = std::get<DWORD>(piece);
        if (read == 0 && length) // shorter than it was when it was checked
            return Failure(Kind::Unreadable, At::Source, from, to);
        if (read == 0)
            break;
        DWORD written = 0;
        if (!WriteFile(copy, buffer.data(), read, &written, nullptr))
            return FolderProblem(GetLastError(), from, to);
        if (written != read)
            return FolderProblem(ERROR_DISK_FULL, from, to);
        left -= read;
    }
    return std::nullopt;
}

// Writes what write puts in a new file beside `to`, then renames that file
// there: over an existing file when replace says so, else only where no file
// is. Whatever fails, `to` is as it was and the new file is gone. The system
// renames nothing over a file held open: when the rename fails and
// sourceIsTarget says the file written from is `to` itself, `to` already
// holds what it was to be given.
template <class Write>
void WriteBesideAndRename(const std::wstring& target, bool replace, const std::string& from,
                          const std::string& to, Write write,
                          const std::function<bool()>& sourceIsTarget = {}) {
    const std::wstring temporary = target + L".velmora-tmp";
    // Written afresh rather than with CopyFile, which would carry a read-only
    // source's attribute over to the destination and block the next change.
    Handle out(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid())
        throw FolderProblem(GetLastError(), from, to);
    std::optional<FileError> problem = write(out.get());
    // On the disk before it takes the destination's place.
    if (!problem && !FlushFileBuffers(out.get()))
        problem = FolderProblem(GetLastError(), from, to);
    out.close();
    if (problem) {
        DeleteFileW(temporary.c_str());
        throw *problem;
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     (replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        if (sourceIsTarget && sourceIsTarget())
            return;
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            throw Failure(Kind::Exists, At::Target, from, to, error);
        throw ReplaceProblem(error, target, from, to);
    }
}

// What a write killed half-way left behind goes first, whatever happens next;
// then the destination's own problems, before anything is read or written.
void ClearTheWay(const std::wstring& target, const std::string& from, const std::string& to) {
    DeleteFileW((target + L".velmora-tmp").c_str());
    if (IsFolder(target))
        throw Failure(Kind::Folder, At::Target, from, to);
}

} // namespace

void CopyToNewFile(const std::string& from, const std::string& to) {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    ClearTheWay(target, from, to);
    // Nothing but a regular file is read: a device or a pipe could keep the
    // copy waiting for ever.
    if (const auto notAFile = NotARegularFile(source))
        throw Failure(*notAFile, At::Source, from, to);
    // Reading shared with readers only: a file being written is not copied half-way.
    const Handle in(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in.valid())
        throw SourceProblem(GetLastError(), from, to);
    if (const auto notAFile = NotADiskFile(in.get()))
        throw Failure(*notAFile, At::Source, from, to);
    if (SameFile(in.get(), target))
        return;
    // Windows refuses to replace a read-only file, and Wine would not: say so
    // before anything is written.
    if (IsReadOnly(target))
        throw Failure(Kind::ReadOnly, At::Target, from, to);
    WriteBesideAndRename(target, false, from, to, [&](HANDLE copy) {
        return CopyPieces(
            [&](char* into, DWORD wanted) -> std::variant<DWORD, FileError> {
                DWORD read = 0;
                if (!ReadFile(in.get(), into, wanted, &read, nullptr))
                    return SourceProblem(GetLastError(), from, to);
                return read;
            },
            copy, from, to);
    });
}

void ReplaceFileWithCopy(const std::string& from, HeldFile& source, const std::string& to) {
    const std::wstring target = Wide(to);
    ClearTheWay(target, from, to);
    if (IsReadOnly(target))
        throw Failure(Kind::ReadOnly, At::Target, from, to);
    source.rewind();
    WriteBesideAndRename(
        target, true, from, to,
        [&](HANDLE copy) {
            return CopyPieces(
                [&](char* into, DWORD wanted) -> std::variant<DWORD, FileError> {
                    try {
                        return static_cast<DWORD>(source.read({into, wanted}));
                    } catch (const FileError& e) {
                        return Failure(Kind::Unreadable, At::Source, from, to, e.windowsCode);
                    }
                },
                copy, from, to, source.size());
        },
        [&] {
            // Asked only when the rename failed: the question costs the system a
            // look at the volume of each file.
            HANDLE held = HandleOf(source);
            return held && SameFile(held, target);
        });
}

void ReplaceFileWithContents(const std::string& madeFrom, std::string_view contents,
                             const std::string& to) {
    const std::wstring target = Wide(to);
    ClearTheWay(target, madeFrom, to);
    if (IsReadOnly(target))
        throw Failure(Kind::ReadOnly, At::Target, madeFrom, to);
    WriteBesideAndRename(target, true, madeFrom, to, [&](HANDLE file) -> std::optional<FileError> {
        constexpr std::size_t kChunk = 1 << 20;
        for (std::size_t at = 0; at < contents.size(); at += kChunk) {
            const auto size = static_cast<DWORD>(std::min(kChunk, contents.size() - at));
            DWORD written = 0;
            if (!WriteFile(file, contents.data() + at, size, &written, nullptr))
                return FolderProblem(GetLastError(), madeFrom, to);
            if (written != size)
                return FolderProblem(ERROR_DISK_FULL, madeFrom, to);
        }
        return std::nullopt;
    });
}

} // namespace sys::win32
