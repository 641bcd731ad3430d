#include "sys/win32/file_system.h"

#include "sys/forms/errors.h"
#include "sys/win32/wide.h"

#include <windows.h>

namespace sys::win32 {

namespace {

using forms::FormsError;

std::string Quoted(const std::string& path) {
    return "«" + path + "»";
}

} // namespace

std::string ReadFileStart(const std::string& path, std::size_t maxBytes) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw FormsError(Quoted(path) + " es una carpeta, no una imagen. Elige un archivo GIF.");
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            throw FormsError("No se encuentra el archivo " + Quoted(path) + ".");
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            throw FormsError("Otro programa está usando el archivo " + Quoted(path) +
                             " y no deja leerlo. Ciérralo y vuelve a probar.");
        throw FormsError("No se puede leer el archivo " + Quoted(path) + " (error de Windows " +
                         std::to_string(error) + ").");
    }
    std::string bytes;
    char buffer[64 * 1024];
    DWORD read = 0;
    bool ok = true;
    while (bytes.size() < maxBytes &&
           (ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr)) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    if (!ok)
        throw FormsError("No se ha podido leer entero el archivo " + Quoted(path) + ".");
    if (bytes.size() > maxBytes)
        bytes.resize(maxBytes);
    return bytes;
}

bool FileExists(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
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
        throw FormsError("En el lugar de la carpeta " + Quoted(path) +
                         " hay un archivo. Cámbiale el nombre y vuelve a probar.");
    }
    if (error == ERROR_ACCESS_DENIED)
        throw FormsError("Windows no deja crear la carpeta " + Quoted(path) + ".");
    throw FormsError("No se ha podido crear la carpeta " + Quoted(path) + " (error de Windows " +
                     std::to_string(error) + ").");
}

} // namespace sys::win32
