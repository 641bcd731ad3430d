#include "sys/win32/file_system.h"

#include "sys/win32/wide.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace sys::win32 {

std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return path;
    full.resize(length);
    return full;
}

FileKind KindOfFile(const std::wstring& path) {
    const std::wstring full = FullPath(path);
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
    default:
        return FileError::Kind::Device;
    }
}

std::string ReadFileStart(const std::string& path, std::size_t maxBytes) {
    const auto fail = [&](FileError::Kind kind, DWORD error = 0) {
        return FileError(FileError::Operation::Read, kind, FileError::At::Source, path, {}, error);
    };
    const std::wstring wide = Wide(path);
    if (const auto notAFile = NotARegularFile(wide))
        throw fail(*notAFile);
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
    const std::unique_ptr<void, decltype(&CloseHandle)> closer(file, &CloseHandle);
    if (const auto notAFile = NotADiskFile(file))
        throw fail(*notAFile);
    // Large reads into room for the whole file: each read is a trip through
    // the system, and under Wine through its server too.
    std::string bytes;
    LARGE_INTEGER size = {};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
        bytes.reserve(static_cast<std::size_t>(
            std::min<ULONGLONG>(static_cast<ULONGLONG>(size.QuadPart), maxBytes) + 1));
    std::vector<char> buffer(1024 * 1024);
    DWORD read = 0;
    bool ok = true;
    while (
        bytes.size() < maxBytes &&
        (ok = ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) &&
        read > 0)
        bytes.append(buffer.data(), read);
    if (!ok)
        throw fail(FileError::Kind::Unreadable, GetLastError());
    if (bytes.size() > maxBytes)
        bytes.resize(maxBytes);
    return bytes;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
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
    if (error == ERROR_ALREADY_EXISTS) {
        if (IsFolder(path))
            return;
        throw fail(FileError::Kind::File, error);
    }
    if (error == ERROR_ACCESS_DENIED)
        throw fail(FileError::Kind::AccessDenied, error);
    throw fail(FileError::Kind::Other, error);
}

} // namespace sys::win32
