#include "app/background_change.h"

#include "app/commands.h"
#include "app/failure_messages.h"
#include "app/picture_conversion.h"
#include "app/velmora.h"
#include "sys/forms/errors.h"
#include "sys/text.h"

#include <new>
#include <optional>

#include <string_view>

namespace app {

using namespace sys::forms;

namespace {

constexpr std::string_view kMessengerMissing =
    "Para utilizar esta opción debes\r\ntener el MSN Messenger instalado";
constexpr std::string_view kKeptFolder = "Velmora";
constexpr std::string_view kKeptName = "Fondo original del Messenger.gif";

// Why the messenger's own picture cannot be kept; empty once it is kept.
std::string KeepingProblem(Velmora& v, const std::string& background) {
    const std::string kept = KeptOriginalPath(v);
    if (kept.empty())
        return "Velmora no encuentra tu carpeta de documentos.";
    sys::FileOps& files = v.services.files;
    if (files.isFolder(kept))
        return "Donde Velmora la guarda, " + sys::QuotedPath(kept) +
               ", hay una carpeta con ese nombre. Cámbiale el nombre si quieres que Velmora "
               "guarde la copia.";
    if (files.fileExists(kept))
        return {};
    try {
        files.makeFolder(kept.substr(0, kept.size() - kKeptName.size() - 1));
        files.copyFileNew(background, kept);
    } catch (const sys::FileError& e) {
        if (files.fileExists(kept) && !files.isFolder(kept))
            return {}; // kept meanwhile: it is never replaced
        return FileMessage(e);
    }
    return {};
}

// The first replacement keeps the messenger's own picture, and nothing ever
// overwrites that copy. When it cannot be kept, the user decides whether to
// go on without it; No, the default, changes nothing. Once the user has gone
// on, the picture the messenger came with is gone, and this run asks no more.
bool KeepOriginal(Velmora& v, const std::string& background) {
    if (v.keptOriginalWaived || !v.services.files.fileExists(background))
        return true; // nothing (left) to keep
    const std::string problem = KeepingProblem(v, background);
    if (problem.empty())
        return true;
    const int answer = v.forms.messageBox(
        "Antes de cambiar el fondo por primera vez, Velmora guarda una copia del que traía el "
        "Messenger, y no ha podido hacerlo.\r\n\r\n" +
            problem +
            "\r\n\r\nSi cambias el fondo de todos modos, el que traía el Messenger se perderá. "
            "¿Quieres cambiarlo?",
        kMbYesNo + kMbIconExclamation + kMbDefButton2, "Velmora");
    if (answer != kIdYes)
        return false;
    v.keptOriginalWaived = true;
    return true;
}

// Made before anything is kept or replaced: a picture the decoder refuses
// changes nothing at all.
bool MakeGif(Velmora& v, const std::string& chosen, const UsablePicture& picture,
             std::optional<std::string>& made) {
    try {
        if (!v.forms.runWorking(
                [&] { made = MadeIntoGif(v.services.pictures, picture.bytes, picture.kind); }))
            return false;
    } catch (const std::bad_alloc&) {
        TellUnchanged(v, "La imagen " + sys::QuotedPath(chosen) +
                             " es demasiado grande para la memoria libre del equipo. Cierra otros "
                             "programas, o elige una imagen más pequeña.");
        return false;
    } catch (const sys::forms::SystemPartMissing& e) {
        TellUnchanged(v, FailureMessage(e));
        return false;
    }
    if (!made)
        TellUnchanged(v, "Windows no ha podido leer la imagen " + sys::QuotedPath(chosen) +
                             ": está dañada, o es de una clase que no conoce.");
    return made.has_value();
}

} // namespace

void TellUnchanged(Velmora& v, const std::string& why) {
    v.forms.messageBox(why + "\r\n\r\nEl fondo que tenías sigue como estaba.",
                       kMbOk + kMbIconExclamation, "Velmora");
}

void TellNotReplaced(Velmora& v, const sys::FileError& e) {
    // The copy never leaves a half-written picture, so the old one is still there.
    TellUnchanged(v, "No se ha podido cambiar el fondo.\r\n\r\n" + FileMessage(e));
}

bool MessengerInstalled(Velmora& v) {
    if (!v.mod1.DirMessenger.empty())
        return true;
    v.forms.messageBox(kMessengerMissing, kMbOk + kMbIconQuestion, "Velmora");
    AbrirWebPrograma(v);
    return false;
}

// The messenger's installer ends the folder with a backslash, but the value
// is anyone's to write: with none, or with several, or with a slash, the
// picture is still the one in that folder.
std::string BackgroundPath(const Velmora& v) {
    std::string folder = v.mod1.DirMessenger;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder + '\\' + v.mod1.ArchivoFondo;
}

std::string DocumentsFolder(Velmora& v) {
    if (v.documentsFolder.empty())
        v.documentsFolder = sys::ObtenerCarpetaEspecial(v.services.folders, sys::kCsidlPersonal);
    return v.documentsFolder;
}

std::string KeptOriginalPath(Velmora& v) {
    std::string folder = DocumentsFolder(v);
    if (folder.empty())
        return {};
    if (folder.back() != '\\')
        folder += '\\';
    return folder + std::string(kKeptFolder) + '\\' + std::string(kKeptName);
}

void ReplaceBackground(Velmora& v, const std::string& chosen, const UsablePicture& picture) {
    std::optional<std::string> made;
    if (!picture.gif() && !MakeGif(v, chosen, picture, made))
        return;
    const std::string background = BackgroundPath(v);
    if (!KeepOriginal(v, background))
        return;
    try {
        // A GIF goes in as the gate checked it and copied it beside the picture.
        if (picture.gifCopy)
            picture.gifCopy->commit();
        else
            v.services.files.replaceFile(chosen, *made, background);
    } catch (const sys::FileError& e) {
        TellNotReplaced(v, e);
    }
}

} // namespace app
