#include "app/failure_messages.h"

#include "sys/forms/errors.h"
#include "sys/services/text.h"

#include <new>

namespace app {

namespace {

using sys::FileError;
using sys::QuotedPath;
using Kind = FileError::Kind;
using At = FileError::At;

// The folder part of a path, without its trailing backslash unless it is a root.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return ".";
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string Code(const FileError& e) {
    return "error de Windows " + std::to_string(e.windowsCode);
}

// A path that names something other than a file, handed over as a picture.
std::string NotAFile(Kind kind, const std::string& path) {
    switch (kind) {
    case Kind::Folder:
        return QuotedPath(path) + " es una carpeta, no una imagen. Elige una imagen.";
    case Kind::Device:
        return QuotedPath(path) +
               " no es un archivo sino un dispositivo del equipo (un puerto, una impresora...). "
               "Elige una imagen.";
    default:
        return QuotedPath(path) +
               " no es un archivo sino una canalización entre programas. Elige una imagen.";
    }
}

bool IsNotAFile(Kind kind) {
    return kind == Kind::Folder || kind == Kind::Device || kind == Kind::Pipe;
}

std::string ReadMessage(const FileError& e) {
    if (IsNotAFile(e.kind))
        return NotAFile(e.kind, e.from);
    switch (e.kind) {
    case Kind::NotFound:
        return "No se encuentra el archivo " + QuotedPath(e.from) + ".";
    case Kind::SharingViolation:
        return "Otro programa está usando el archivo " + QuotedPath(e.from) +
               " y no deja leerlo. Ciérralo y vuelve a probar.";
    case Kind::Unreadable:
        return "No se ha podido leer entero el archivo " + QuotedPath(e.from) + ".";
    default:
        return "No se puede leer el archivo " + QuotedPath(e.from) + " (" + Code(e) + ").";
    }
}

std::string Unexpected(const FileError& e) {
    return "No se ha podido copiar " + QuotedPath(e.from) + " en " + QuotedPath(e.to) + " (" +
           Code(e) + "). Vuelve a probar; si vuelve a pasar, elige otra imagen.";
}

std::string CopySourceMessage(const FileError& e) {
    if (IsNotAFile(e.kind))
        return NotAFile(e.kind, e.from);
    switch (e.kind) {
    case Kind::NotFound:
        return "No se encuentra el archivo " + QuotedPath(e.from) +
               ". Comprueba su nombre y elige una imagen que exista.";
    case Kind::SharingViolation:
        return "Otro programa está usando el archivo " + QuotedPath(e.from) +
               " y no deja leerlo. Ciérralo y vuelve a probar.";
    case Kind::AccessDenied:
        return "No tienes permiso para leer el archivo " + QuotedPath(e.from) +
               ". Elige otra imagen, o pide permiso de lectura a quien administra el equipo.";
    case Kind::Unreadable:
        return "No se ha podido leer el archivo " + QuotedPath(e.from) +
               " entero: puede que el disco esté dañado o se haya retirado. Elige otra imagen.";
    default:
        return Unexpected(e);
    }
}

std::string CopyTargetMessage(const FileError& e) {
    switch (e.kind) {
    case Kind::Folder:
        return "En el lugar del archivo " + QuotedPath(e.to) +
               " hay una carpeta. Cámbiale el nombre o bórrala y vuelve a probar.";
    case Kind::ReadOnly:
        return "El archivo " + QuotedPath(e.to) +
               " es de solo lectura. Quítale esa marca (botón derecho del ratón, Propiedades, "
               "«Solo lectura») y vuelve a probar.";
    case Kind::SharingViolation:
        return "Otro programa está usando el archivo " + QuotedPath(e.to) +
               ". Ciérralo y vuelve a probar.";
    case Kind::Exists:
        return "Ya existe el archivo " + QuotedPath(e.to) + ", y no se toca.";
    default:
        return Unexpected(e);
    }
}

// Nothing could be written beside the destination, in its folder.
std::string CopyFolderMessage(const FileError& e) {
    const std::string folder = QuotedPath(FolderOf(e.to));
    switch (e.kind) {
    case Kind::NotFound:
        return "No existe la carpeta " + folder +
               ". Si has desinstalado o movido el programa que la usa, vuelve a instalarlo y "
               "prueba otra vez.";
    case Kind::AccessDenied:
        return "Windows no deja escribir en la carpeta " + folder +
               ". Pide permiso de escritura a quien administra el equipo, o abre Velmora con el "
               "botón derecho del ratón y «Ejecutar como administrador».";
    case Kind::WriteProtected:
        return "El disco de la carpeta " + folder +
               " está protegido contra escritura. Quita la protección y vuelve a probar.";
    case Kind::DiskFull:
        return "No queda espacio en el disco de la carpeta " + folder +
               ". Libera espacio y vuelve a probar.";
    default:
        return Unexpected(e);
    }
}

std::string CopyMessage(const FileError& e) {
    switch (e.at) {
    case At::Source:
        return CopySourceMessage(e);
    case At::Target:
        return CopyTargetMessage(e);
    case At::TargetFolder:
        return CopyFolderMessage(e);
    }
    return Unexpected(e);
}

std::string MakeFolderMessage(const FileError& e) {
    switch (e.kind) {
    case Kind::File:
        return "En el lugar de la carpeta " + QuotedPath(e.to) +
               " hay un archivo. Cámbiale el nombre y vuelve a probar.";
    case Kind::AccessDenied:
        return "Windows no deja crear la carpeta " + QuotedPath(e.to) + ".";
    default:
        return "No se ha podido crear la carpeta " + QuotedPath(e.to) + " (" + Code(e) + ").";
    }
}

} // namespace

std::string FileMessage(const FileError& error) {
    switch (error.operation) {
    case FileError::Operation::Read:
        return ReadMessage(error);
    case FileError::Operation::Copy:
        return CopyMessage(error);
    case FileError::Operation::MakeFolder:
        return MakeFolderMessage(error);
    }
    return Unexpected(error);
}

std::string OutOfMemoryMessage(const std::string& path) {
    return "No queda memoria libre para leer la imagen " + QuotedPath(path) +
           ". La imagen no tiene nada de malo: cierra otros programas y vuelve a probar, o elige "
           "una imagen más pequeña.";
}

std::string FailureMessage(const std::exception& failure) {
    if (const auto* file = dynamic_cast<const FileError*>(&failure))
        return FileMessage(*file);
    if (const auto* missing = dynamic_cast<const sys::forms::SystemPartMissing*>(&failure)) {
        if (missing->function.empty())
            return "Windows no ha podido cargar " + missing->library +
                   ", que esta orden necesita. Puede que falte o esté dañado.";
        return "Esta versión de Windows no tiene la función " + missing->function + " de " +
               missing->library + ", que esta orden necesita.";
    }
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return "No queda memoria libre para terminar esta orden. Cierra otros programas y vuelve "
               "a probar.";
    if (const auto* skin = dynamic_cast<const sys::forms::SkinPictureMissing*>(&failure))
        return "Falta la imagen " + skin->name + " de la piel del programa, o está dañada.";
    if (const auto* window = dynamic_cast<const sys::forms::WindowNotCreated*>(&failure))
        return "No se puede crear la ventana " + window->caption + ".";
    return failure.what();
}

sys::forms::FailureNotice UnexpectedFailureNotice(const std::exception* failure) {
    std::string prompt = "Se ha producido un error inesperado.";
    if (failure) {
        std::string what;
        try {
            what = FailureMessage(*failure);
        } catch (...) {
            what = failure->what();
        }
        if (!what.empty())
            prompt += "\r\n\r\n" + what;
    }
    return {prompt + "\r\n\r\nVelmora sigue funcionando.", "Velmora"};
}

} // namespace app
