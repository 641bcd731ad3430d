#include "sys/win32/file_system.h"

#include "sys/forms/errors.h"
#include "sys/text.h"
#include "sys/win32/wide.h"

#include <windows.h>

#include <memory>

namespace sys::win32 {

namespace {

using forms::FormsError;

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

} // namespace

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

void RequireRegularFile(const std::wstring& widePath, const std::string& path) {
    const FileKind kind = KindOfFile(widePath);
    if (kind != FileKind::Regular)
        throw FormsError(NotAFile(kind, path));
}

void RequireOpenDiskFile(void* handle, const std::string& path) {
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return;
    case FILE_TYPE_PIPE:
        throw FormsError(NotAFile(FileKind::Pipe, path));
    default:
        throw FormsError(NotAFile(FileKind::Device, path));
    }
}

std::string ReadFileStart(const std::string& path, std::size_t maxBytes) {
    const std::wstring wide = Wide(path);
    RequireRegularFile(wide, path);
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            throw FormsError("No se encuentra el archivo " + QuotedPath(path) + ".");
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            throw FormsError("Otro programa está usando el archivo " + QuotedPath(path) +
                             " y no deja leerlo. Ciérralo y vuelve a probar.");
        throw FormsError("No se puede leer el archivo " + QuotedPath(path) + " (error de Windows " +
                         std::to_string(error) + ").");
    }
    const std::unique_ptr<void, decltype(&CloseHandle)> closer(file, &CloseHandle);
    RequireOpenDiskFile(file, path);
    std::string bytes;
    char buffer[64 * 1024];
    DWORD read = 0;
    bool ok = true;
    while (bytes.size() < maxBytes &&
           (ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr)) && read > 0)
        bytes.append(buffer, read);
    if (!ok)
        throw FormsError("No se ha podido leer entero el archivo " + QuotedPath(path) + ".");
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
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return;
        throw FormsError("En el lugar de la carpeta " + QuotedPath(path) +
                         " hay un archivo. Cámbiale el nombre y vuelve a probar.");
    }
    if (error == ERROR_ACCESS_DENIED)
        throw FormsError("Windows no deja crear la carpeta " + QuotedPath(path) + ".");
    throw FormsError("No se ha podido crear la carpeta " + QuotedPath(path) +
                     " (error de Windows " + std::to_string(error) + ").");
}

} // namespace sys::win32
