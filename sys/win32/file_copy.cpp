#include "sys/win32/file_copy.h"

#include "sys/forms/errors.h"
#include "sys/win32/wide.h"

#include <windows.h>

namespace sys::win32 {

namespace {

std::string Explain(DWORD error, const std::string& from, const std::string& to) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return "No se encuentra el archivo " + from + ".";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return "No tienes permiso para escribir en " + to + ".";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "El archivo " + to + " está en uso por otro programa. Ciérralo y vuelve a probar.";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "No queda espacio en el disco para copiar " + from + ".";
    default:
        return "No se ha podido copiar " + from + " en " + to + " (error " + std::to_string(error) +
               ").";
    }
}

} // namespace

void ReplaceFileWithCopy(const std::string& from, const std::string& to) {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    const std::wstring temporary = target + L".velmora-tmp";
    if (!CopyFileW(source.c_str(), temporary.c_str(), FALSE)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        // A missing source reads better than a refused temporary name.
        const bool sourceMissing = GetFileAttributesW(source.c_str()) == INVALID_FILE_ATTRIBUTES;
        throw forms::FormsError(Explain(sourceMissing ? ERROR_FILE_NOT_FOUND : error, from, to));
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        throw forms::FormsError(Explain(error, from, to));
    }
}

} // namespace sys::win32
