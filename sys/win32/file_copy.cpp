#include "sys/win32/file_copy.h"

#include "sys/forms/errors.h"
#include "sys/text.h"
#include "sys/win32/file_system.h"
#include "sys/win32/wide.h"

#include <windows.h>

#include <vector>

namespace sys::win32 {

namespace {

using forms::FormsError;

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

// The folder part of a path, without its trailing backslash unless it is a root.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return ".";
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string Unexpected(DWORD error, const std::string& from, const std::string& to) {
    return "No se ha podido copiar " + QuotedPath(from) + " en " + QuotedPath(to) +
           " (error de Windows " + std::to_string(error) +
           "). Vuelve a probar; si vuelve a pasar, elige otra imagen.";
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Why the source could not be opened or read.
std::string SourceProblem(DWORD error, const std::string& from, const std::string& to) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
        return "No se encuentra el archivo " + QuotedPath(from) +
               ". Comprueba su nombre y elige una imagen que exista.";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "Otro programa está usando el archivo " + QuotedPath(from) +
               " y no deja leerlo. Ciérralo y vuelve a probar.";
    case ERROR_ACCESS_DENIED:
        return "No tienes permiso para leer el archivo " + QuotedPath(from) +
               ". Elige otra imagen, o pide permiso de lectura a quien administra el equipo.";
    case ERROR_NOT_READY:
    case ERROR_READ_FAULT:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_DEV_NOT_EXIST:
        return "No se ha podido leer el archivo " + QuotedPath(from) +
               " entero: puede que el disco esté dañado o se haya retirado. Elige otra imagen.";
    default:
        return Unexpected(error, from, to);
    }
}

std::string WriteRefused(const std::string& to) {
    return "Windows no deja escribir en la carpeta " + QuotedPath(FolderOf(to)) +
           ". Pide permiso de escritura a quien administra el equipo, o abre Velmora con el botón "
           "derecho del ratón y «Ejecutar como administrador».";
}

// Why nothing could be written beside the destination.
std::string FolderProblem(DWORD error, const std::string& from, const std::string& to) {
    switch (error) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return "No existe la carpeta " + QuotedPath(FolderOf(to)) +
               ". Si has desinstalado o movido el programa que la usa, vuelve a instalarlo y "
               "prueba otra vez.";
    case ERROR_ACCESS_DENIED:
        return WriteRefused(to);
    case ERROR_WRITE_PROTECT:
        return "El disco de la carpeta " + QuotedPath(FolderOf(to)) +
               " está protegido contra escritura. Quita la protección y vuelve a probar.";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "No queda espacio en el disco de la carpeta " + QuotedPath(FolderOf(to)) +
               ". Libera espacio y vuelve a probar.";
    default:
        return Unexpected(error, from, to);
    }
}

std::string FolderInPlace(const std::string& to) {
    return "En el lugar del archivo " + QuotedPath(to) +
           " hay una carpeta. Cámbiale el nombre o bórrala y vuelve a probar.";
}

std::string ReadOnly(const std::string& to) {
    return "El archivo " + QuotedPath(to) +
           " es de solo lectura. Quítale esa marca (botón derecho del ratón, Propiedades, "
           "«Solo lectura») y vuelve a probar.";
}

bool IsReadOnly(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Why the finished copy could not take the destination's place.
std::string ReplaceProblem(DWORD error, const std::wstring& target, const std::string& from,
                           const std::string& to) {
    if (error == ERROR_ACCESS_DENIED) {
        if (IsReadOnly(target))
            return ReadOnly(to);
        if (IsFolder(target))
            return FolderInPlace(to);
        // A file open without delete sharing refuses the rename the same way.
        const Handle probe(CreateFileW(target.c_str(), DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
        if (probe.valid() || GetLastError() != ERROR_SHARING_VIOLATION)
            return WriteRefused(to);
        error = ERROR_SHARING_VIOLATION;
    }
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return "Otro programa está usando el archivo " + QuotedPath(to) +
               ". Ciérralo y vuelve a probar.";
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

// Copies everything source holds into copy; on failure, the message.
std::string CopyContents(HANDLE source, HANDLE copy, const std::string& from,
                         const std::string& to) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr))
            return SourceProblem(GetLastError(), from, to);
        if (read == 0)
            break;
        DWORD written = 0;
        if (!WriteFile(copy, buffer.data(), read, &written, nullptr))
            return FolderProblem(GetLastError(), from, to);
        if (written != read)
            return FolderProblem(ERROR_DISK_FULL, from, to);
    }
    // On the disk before it takes the destination's place.
    if (!FlushFileBuffers(copy))
        return FolderProblem(GetLastError(), from, to);
    return {};
}

// Writes the copy beside `to` and renames it there: over an existing file
// when replace says so, else only where no file is.
void CopyWhole(const std::string& from, const std::string& to, bool replace) {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    const std::wstring temporary = target + L".velmora-tmp";
    // What a copy killed half-way left behind goes first, whatever happens next.
    DeleteFileW(temporary.c_str());

    // The destination's own problem comes before anything about the source.
    if (IsFolder(target))
        throw FormsError(FolderInPlace(to));
    // Nothing but a regular file is read: a device or a pipe could keep the
    // copy waiting for ever.
    RequireRegularFile(source, from);
    // Reading shared with readers only: a file being written is not copied half-way.
    const Handle in(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in.valid())
        throw FormsError(SourceProblem(GetLastError(), from, to));
    RequireOpenDiskFile(in.get(), from);
    if (SameFile(in.get(), target))
        return;
    // Windows refuses to replace a read-only file, and Wine would not: say so
    // before anything is written.
    if (IsReadOnly(target))
        throw FormsError(ReadOnly(to));

    // Written afresh rather than with CopyFile, which would carry a read-only
    // source's attribute over to the destination and block the next change.
    Handle out(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid())
        throw FormsError(FolderProblem(GetLastError(), from, to));
    const std::string problem = CopyContents(in.get(), out.get(), from, to);
    out.close();
    if (!problem.empty()) {
        DeleteFileW(temporary.c_str());
        throw FormsError(problem);
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     (replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            throw FormsError("Ya existe el archivo " + QuotedPath(to) + ", y no se toca.");
        throw FormsError(ReplaceProblem(error, target, from, to));
    }
}

} // namespace

void ReplaceFileWithCopy(const std::string& from, const std::string& to) {
    CopyWhole(from, to, true);
}

void CopyToNewFile(const std::string& from, const std::string& to) {
    CopyWhole(from, to, false);
}

} // namespace sys::win32
