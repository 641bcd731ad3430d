/*
 * Tells what a path names, and opens regular files either to be read at once or to be held and
 * read in pieces. Both ways of reading start in OpenToRead, which checks the name before opening
 * and the handle after it. The open handle then has one owner at a time: a held file, the reading
 * function, or the view that the returned bytes keep alive. Folder and existence questions go by
 * attributes alone and open nothing.
 */
#include "sys/win32/file_system.h"

#include "sys/win32/wide.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace sys::win32 {

std::wstring FullPath(const std::wstring& path) {
    // With no buffer the call returns the room needed, terminator included; the second call
    // returns the length without it. For "C:\a" that is 5, then 4.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // A length that does not fit means the answer grew between the two calls, as when the current
    // folder changed; the buffer is no use then.
    if (length == 0 || length >= needed)
        return path;
    full.resize(length);
    return full;
}

FileKind KindOfFile(const std::wstring& path) {
    const std::wstring full = FullPath(path);
    // The form is judged first, so a name it already settles never reaches the attribute query.
    const FileKind byForm = KindByPathForm(Narrow(full));
    if (byForm != FileKind::Regular)
        return byForm;
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileKind::Regular;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return FileKind::Device;
    return FileKind::Regular;
}

std::optional<FileError::Kind> NotARegularFile(const std::wstring& path) {
    switch (KindOfFile(path)) {
    case FileKind::Regular:
        return std::nullopt;
    case FileKind::Folder:
        return FileError::Kind::Folder;
    case FileKind::Device:
        return FileError::Kind::Device;
    case FileKind::Pipe:
        return FileError::Kind::Pipe;
    }
    return std::nullopt;
}

std::optional<FileError::Kind> NotADiskFile(void* handle) {
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return std::nullopt;
    case FILE_TYPE_PIPE:
        return FileError::Kind::Pipe;
    // Character devices land here, and so does a handle whose type the system cannot tell.
    default:
        return FileError::Kind::Device;
    }
}

namespace {

// Below this size a copy in memory costs less than a view of the file does.
constexpr ULONGLONG kSmallestView = 256 * 1024;

// Asks for the volume's root because GetDriveTypeW judges a root, not a file. When no root is
// found the answer is false, which only sends the reader to the copy in memory.
bool OnLocalDisk(const std::wstring& path) {
    wchar_t root[MAX_PATH + 1];
    return GetVolumePathNameW(path.c_str(), root, MAX_PATH + 1) &&
           GetDriveTypeW(root) == DRIVE_FIXED;
}

// The file's handle, its mapping and the view of it, let go together.
class FileView {
  public:
    FileView(HANDLE file, HANDLE mapping, const void* bytes)
        : file_(file), mapping_(mapping), bytes_(bytes) {}
    // A copy would unmap the view and close both handles a second time.
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    ~FileView() {
        UnmapViewOfFile(bytes_);
        CloseHandle(mapping_);
        CloseHandle(file_);
    }

  private:
    HANDLE file_;
    HANDLE mapping_;
    const void* bytes_;
};

// The first `length` bytes of the open file as a view: no copy, and no fresh
// memory to fill page by page. Only of a local disk, where no network or
// removed medium can fail a page once it is read. Empty when the system gives
// no view; the file stays the caller's then.
FileBytes ViewOf(HANDLE file, ULONGLONG length) {
    // Two zero sizes make the mapping as large as the file. This fails for an empty file, but the
    // caller asks only from kSmallestView up.
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping)
        return {};
    const void* bytes = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, static_cast<SIZE_T>(length));
    if (!bytes) {
        CloseHandle(mapping);
        return {};
    }
    // The shared owner travels with the bytes, so they stay mapped for as long as a FileBytes
    // holds it.
    auto view = std::make_shared<const FileView>(file, mapping, bytes);
    return FileBytes(
        std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(length)),
        std::move(view));
}

} // namespace

namespace {

// A regular file opened to be read from its start, shared with readers
// only; a FileError of the read when it cannot be.
HANDLE OpenToRead(const std::string& path) {
    const auto fail = [&](FileError::Kind kind, DWORD error = 0) {
        return FileError(FileError::Operation::Read, kind, FileError::At::Source, path, {}, error);
    };
    const std::wstring wide = Wide(path);
    if (const auto notAFile = NotARegularFile(wide))
        throw fail(*notAFile);
    // Sharing with readers only means that a file already open for writing fails here with a
    // sharing violation, and that nobody can open it to write or delete while this handle lives.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            throw fail(FileError::Kind::NotFound, error);
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            throw fail(FileError::Kind::SharingViolation, error);
        case ERROR_ACCESS_DENIED:
            throw fail(FileError::Kind::AccessDenied, error);
        default:
            throw fail(FileError::Kind::Other, error);
        }
    }
    if (const auto notAFile = NotADiskFile(file)) {
        // No owner has the handle yet, so it must be closed before the throw.
        CloseHandle(file);
        throw fail(*notAFile);
    }
    return file;
}

class Win32HeldFile final : public HeldFile {
  public:
    Win32HeldFile(HANDLE file, std::string path) : file_(file), path_(std::move(path)) {
        LARGE_INTEGER size = {};
        // The size is taken once, at opening; 0 stands for an empty file and also for a size that
        // could not be had.
        if (GetFileSizeEx(file_, &size) && size.QuadPart > 0)
            size_ = static_cast<std::uint64_t>(size.QuadPart);
    }
    Win32HeldFile(const Win32HeldFile&) = delete;
    Win32HeldFile& operator=(const Win32HeldFile&) = delete;
    ~Win32HeldFile() override { CloseHandle(file_); }

    HANDLE handle() const { return file_; }
    std::uint64_t size() const override { return size_; }
    std::size_t read(std::span<char> into) override {
        DWORD read = 0;
        // ReadFile counts in a DWORD, so one call asks for at most 1 GiB. A caller must go by the
        // count returned, which may be less than the span; 0 for a non-empty span is the end of
        // the file.
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1 << 30));
        if (!ReadFile(file_, into.data(), wanted, &read, nullptr))
            throw FileError(FileError::Operation::Read, FileError::Kind::Unreadable,
                            FileError::At::Source, path_, {}, GetLastError());
        return read;
    }
    // The position belongs to the handle, so reads made through HandleOf move it too.
    void rewind() override {
        LARGE_INTEGER start = {};
        SetFilePointerEx(file_, start, nullptr, FILE_BEGIN);
    }

  private:
    HANDLE file_;
    std::string path_;
    std::uint64_t size_ = 0;
};

} // namespace

std::unique_ptr<HeldFile> HoldFile(const std::string& path) {
    // Never null: a file that cannot be opened throws before the object is made.
    return std::make_unique<Win32HeldFile>(OpenToRead(path), path);
}

// The handle is lent: the held file still closes it, so it must not be closed or used beyond that
// object's life.
void* HandleOf(HeldFile& file) {
    auto* held = dynamic_cast<Win32HeldFile*>(&file);
    return held ? held->handle() : nullptr;
}

FileBytes ReadFileStart(const std::string& path, std::size_t maxBytes) {
    const auto fail = [&](FileError::Kind kind, DWORD error = 0) {
        return FileError(FileError::Operation::Read, kind, FileError::At::Source, path, {}, error);
    };
    HANDLE file = OpenToRead(path);
    // Closes the file on every way out, throws included, until a view takes it over.
    std::unique_ptr<void, decltype(&CloseHandle)> closer(file, &CloseHandle);
    LARGE_INTEGER size = {};
    const bool sized = GetFileSizeEx(file, &size) && size.QuadPart > 0;
    const ULONGLONG length =
        sized ? std::min<ULONGLONG>(static_cast<ULONGLONG>(size.QuadPart), maxBytes) : 0;
    // The capped length decides, not the file's size: 4096 bytes asked of a 10 MiB file are read
    // into memory.
    if (length >= kSmallestView && OnLocalDisk(FullPath(Wide(path)))) {
        if (FileBytes view = ViewOf(file, length); view.size() > 0) {
            closer.release(); // the view holds the file now
            return view;
        }
    }
    // Straight into room for the whole file, in large reads: each read is a
    // trip through the system, and under Wine through its server too.
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t at = 0;
    while (at < bytes.size()) {
        // At most 1 MiB a time: a length of 2.5 MiB takes reads of 1, 1 and 0.5 MiB when each is
        // filled.
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1 << 20));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + at, piece, &read, nullptr))
            throw fail(FileError::Kind::Unreadable, GetLastError());
        // The file ended before the expected length; without this the loop would never finish.
        if (read == 0)
            break;
        at += read;
    }
    // Cuts off the zeros that no read filled.
    bytes.resize(at);
    return FileBytes(std::move(bytes));
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    // Attributes that cannot be read, for whatever reason, count as no file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void MakeFolder(const std::string& path) {
    if (CreateDirectoryW(Wide(path).c_str(), nullptr))
        return;
    const auto fail = [&](FileError::Kind kind, DWORD error) {
        return FileError(FileError::Operation::MakeFolder, kind, FileError::At::Target, {}, path,
                         error);
    };
    const DWORD error = GetLastError();
    // The system gives this error for a file of that name as well as for a folder. A folder
    // already there is success, so the call can be repeated.
    if (error == ERROR_ALREADY_EXISTS) {
        if (IsFolder(path))
            return;
        throw fail(FileError::Kind::File, error);
    }
    if (error == ERROR_ACCESS_DENIED)
        throw fail(FileError::Kind::AccessDenied, error);
    // A missing parent ends here too, since only the last folder of the path is created.
    throw fail(FileError::Kind::Other, error);
}

void RemoveEmptyFolder(const std::string& path) {
    // The system removes only an empty folder, and nothing that is no folder.
    RemoveDirectoryW(Wide(path).c_str());
}

} // namespace sys::win32
