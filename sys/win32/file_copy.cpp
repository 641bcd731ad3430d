#include "sys/win32/file_copy.h"

#include "sys/win32/file_system.h"
#include "sys/win32/wide.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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
    void reset(HANDLE h) {
        close();
        h_ = h;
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

// Whether another program has the file open, whatever it shares: opened
// sharing nothing, it would have to be the only one. The system renames
// nothing over a file open anywhere, even one open with every sharing.
bool HeldOpen(const std::wstring& target) {
    const Handle probe(CreateFileW(target.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (probe.valid())
        return false;
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Why the finished copy could not take the destination's place.
FileError ReplaceProblem(DWORD error, const std::wstring& target, const std::string& from,
                         const std::string& to) {
    if (error == ERROR_ACCESS_DENIED) {
        if (IsReadOnly(target))
            return Failure(Kind::ReadOnly, At::Target, from, to, error);
        if (IsFolder(target))
            return Failure(Kind::Folder, At::Target, from, to, error);
        // The copy was written in the folder, so the folder is not what refused.
        if (!HeldOpen(target))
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

// Copies the pieces next reads into copy, all of them; on failure, why.
// next answers how many it read, or why it could not.
template <class Next>
std::optional<FileError> CopyPieces(Next next, HANDLE copy, const std::string& from,
                                    const std::string& to) {
    // Pieces of the system's own copy: a larger buffer is fresh memory to
    // fill page by page, which costs more than the extra trips save.
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        std::variant<DWORD, FileError> piece =
            next(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (auto* problem = std::get_if<FileError>(&piece))
            return *problem;
        const DWORD read = std::get<DWORD>(piece);
        if (read == 0)
            return std::nullopt;
        DWORD written = 0;
        if (!WriteFile(copy, buffer.data(), read, &written, nullptr))
            return FolderProblem(GetLastError(), from, to);
        if (written != read)
            return FolderProblem(ERROR_DISK_FULL, from, to);
    }
}

std::wstring TemporaryBeside(const std::wstring& target) {
    return target + L".velmora-tmp";
}

// Renames the file written beside `to` there: over an existing file when
// replace says so, else only where no file is. On failure the written file
// is gone and `to` is as it was. The system renames nothing over a file held
// open: when the rename fails and sourceIsTarget says the file written from
// is `to` itself, `to` already holds what it was to be given.
void RenameOver(const std::wstring& temporary, const std::wstring& target, bool replace,
                const std::string& from, const std::string& to,
                const std::function<bool()>& sourceIsTarget = {}) {
    if (MoveFileExW(temporary.c_str(), target.c_str(),
                    (replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH))
        return;
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    if (sourceIsTarget && sourceIsTarget())
        return;
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        throw Failure(Kind::Exists, At::Target, from, to, error);
    throw ReplaceProblem(error, target, from, to);
}

// Puts what was written on the disk before it takes the destination's place.
std::optional<FileError> Finish(Handle& out, const std::string& from, const std::string& to) {
    std::optional<FileError> problem;
    if (!FlushFileBuffers(out.get()))
        problem = FolderProblem(GetLastError(), from, to);
    out.close();
    return problem;
}

// The file a copy is written in beside its destination, made afresh rather
// than with CopyFile, which would carry a read-only source's attribute over
// to the destination and block the next change.
HANDLE CreateTemporary(const std::wstring& temporary) {
    return CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Writes what write puts in a new file beside `to`, then renames that file
// there (RenameOver). Whatever fails, `to` is as it was and the new file is
// gone.
template <class Write>
void WriteBesideAndRename(const std::wstring& target, bool replace, const std::string& from,
                          const std::string& to, Write write) {
    const std::wstring temporary = TemporaryBeside(target);
    Handle out(CreateTemporary(temporary));
    if (!out.valid())
        throw FolderProblem(GetLastError(), from, to);
    std::optional<FileError> problem = write(out.get());
    if (!problem)
        problem = Finish(out, from, to);
    out.close(); // when write failed
    if (problem) {
        DeleteFileW(temporary.c_str());
        throw *problem;
    }
    RenameOver(temporary, target, replace, from, to);
}

// What a write killed half-way left behind goes first, whatever happens next
// (looked at before it is deleted: the look costs the system less than a
// deletion of nothing); then the destination's own problems, before anything
// is read or written: a folder in its place, or a file that a replacing
// copy cannot replace. attributes, when asked, are the destination's.
std::optional<FileError> ClearTheWay(const std::wstring& target, bool replacing,
                                     const std::string& from, const std::string& to,
                                     DWORD* attributes = nullptr) {
    RemoveLeftover(to);
    const DWORD found = GetFileAttributesW(target.c_str());
    if (attributes)
        *attributes = found;
    if (found == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    if (found & FILE_ATTRIBUTE_DIRECTORY)
        return Failure(Kind::Folder, At::Target, from, to);
    // Windows refuses to replace a read-only file, and Wine would not: say so
    // before anything is written.
    if (replacing && (found & FILE_ATTRIBUTE_READONLY))
        return Failure(Kind::ReadOnly, At::Target, from, to);
    return std::nullopt;
}

// A held file's copy beside its destination. Until it is committed, the
// copy is deleted when this goes, however it goes: a failed read or write,
// a rename that failed.
class Win32PendingCopy final : public PendingCopy {
  public:
    Win32PendingCopy(std::string from, std::unique_ptr<HeldFile> source, std::string to)
        : from_(std::move(from)), to_(std::move(to)), target_(Wide(to_)),
          temporary_(TemporaryBeside(target_)), source_(std::move(source)) {}
    Win32PendingCopy(const Win32PendingCopy&) = delete;
    Win32PendingCopy& operator=(const Win32PendingCopy&) = delete;
    ~Win32PendingCopy() override {
        out_.close();
        if (written_)
            DeleteFileW(temporary_.c_str());
    }

    // Reads the next piece of the held file into `into`, and writes it to
    // the copy unless a problem with the destination already stopped the
    // writing.
    std::size_t next(std::span<char> into) {
        const std::size_t read = source_->read(into);
        read_ += read;
        if (!problem_ && read > 0)
            write(into.first(read));
        return read;
    }

    // The copy completed up to the held file's size() and on the disk; the
    // first problem with the destination, thrown.
    void finish() {
        std::vector<char> buffer;
        while (!problem_ && read_ < source_->size()) {
            if (buffer.empty())
                buffer.resize(kPiece);
            const auto wanted =
                static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, source_->size() - read_));
            if (next({buffer.data(), wanted}) == 0) // shorter than it was when it was held
                throw Failure(Kind::Unreadable, At::Source, from_, to_);
        }
        if (!problem_ && !written_)
            write({}); // an empty file is copied as it is
        if (!problem_)
            problem_ = Finish(out_, from_, to_);
        if (problem_)
            throw *problem_;
    }

    void commit() override {
        written_ = false; // renamed into place, or deleted by RenameOver
        RenameOver(temporary_, target_, true, from_, to_, [this] {
            // Asked only when the rename failed: the question costs the system
            // a look at the volume of each file.
            HANDLE held = HandleOf(*source_);
            return held && SameFile(held, target_);
        });
    }

  private:
    static constexpr std::size_t kPiece = 64 * 1024;

    void write(std::span<const char> piece) {
        if (!written_) {
            if ((problem_ = ClearTheWay(target_, true, from_, to_)))
                return;
            out_.reset(CreateTemporary(temporary_));
            if (!out_.valid()) {
                problem_ = FolderProblem(GetLastError(), from_, to_);
                return;
            }
            written_ = true;
        }
        DWORD written = 0;
        if (!WriteFile(out_.get(), piece.data(), static_cast<DWORD>(piece.size()), &written,
                       nullptr))
            problem_ = FolderProblem(GetLastError(), from_, to_);
        else if (written != piece.size())
            problem_ = FolderProblem(ERROR_DISK_FULL, from_, to_);
    }

    std::string from_, to_;
    std::wstring target_, temporary_;
    std::unique_ptr<HeldFile> source_;
    Handle out_{INVALID_HANDLE_VALUE};
    bool written_ = false; // the copy exists beside the destination
    std::uint64_t read_ = 0;
    std::optional<FileError> problem_;
};

} // namespace

void CopyToNewFile(const std::string& from, const std::string& to) {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    if (auto problem = ClearTheWay(target, false, from, to, &attributes))
        throw *problem;
    const bool taken = attributes != INVALID_FILE_ATTRIBUTES;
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
    if (taken) {
        // A file there already is the copy when it is the source itself;
        // else it is never replaced, read-only or not.
        if (SameFile(in.get(), target))
            return;
        throw Failure(IsReadOnly(target) ? Kind::ReadOnly : Kind::Exists, At::Target, from, to);
    }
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

std::unique_ptr<PendingCopy> CopyBeside(const std::string& from, std::unique_ptr<HeldFile> source,
                                        const std::string& to) {
    source->rewind();
    auto copy = std::make_unique<Win32PendingCopy>(from, std::move(source), to);
    copy->finish();
    return copy;
}

void CheckReplaceable(const std::string& from, const std::string& to) {
    RemoveLeftover(to); // ours, from a write killed half-way: never in the way
    const std::wstring target = Wide(to);
    const std::size_t slash = target.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        // A drive's root keeps its backslash: "C:" alone is the drive's current folder.
        const std::wstring folder = target.substr(0, slash == 2 && target[1] == L':' ? 3 : slash);
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            throw FolderProblem(attributes == INVALID_FILE_ATTRIBUTES ? GetLastError()
                                                                      : ERROR_PATH_NOT_FOUND,
                                from, to);
    }
    const DWORD found = GetFileAttributesW(target.c_str());
    if (found == INVALID_FILE_ATTRIBUTES)
        return; // nothing there yet: nothing in the way
    if (found & FILE_ATTRIBUTE_DIRECTORY)
        throw Failure(Kind::Folder, At::Target, from, to);
    if (found & FILE_ATTRIBUTE_READONLY)
        throw Failure(Kind::ReadOnly, At::Target, from, to);
    // A program that holds the file open (the running messenger, a viewer)
    // keeps the rename from replacing it, whatever it shares.
    if (HeldOpen(target))
        throw Failure(Kind::SharingViolation, At::Target, from, to, ERROR_SHARING_VIOLATION);
}

void RemoveLeftover(const std::string& to) {
    const std::wstring temporary = TemporaryBeside(Wide(to));
    // Looked at first: the look costs the system less than a deletion of nothing.
    if (GetFileAttributesW(temporary.c_str()) != INVALID_FILE_ATTRIBUTES)
        DeleteFileW(temporary.c_str());
}

void ReplaceFileWithContents(const std::string& madeFrom, std::string_view contents,
                             const std::string& to) {
    const std::wstring target = Wide(to);
    if (auto problem = ClearTheWay(target, true, madeFrom, to))
        throw *problem;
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
