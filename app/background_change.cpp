#include "app/background_change.h"

#include "app/background_unchanged.h"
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

constexpr std::string_view kConverting =
    "Velmora está convirtiendo la imagen que has elegido en el fondo del MSN Messenger.";

// Why a picture that passed the gate could not be made into a GIF.
std::string NotMade(sys::DecodedPicture::Outcome outcome, const std::string& chosen) {
    const std::string name = sys::QuotedPath(chosen);
    switch (outcome) {
    case sys::DecodedPicture::Outcome::Animated:
        return name + " es una imagen WebP animada, y el Messenger solo anima imágenes GIF. Elige "
                      "una imagen fija, o la animación guardada como GIF.";
    case sys::DecodedPicture::Outcome::Unsupported:
        return "Velmora no sabe leer " + name +
               ": es de una variante poco común de su formato. Ábrela con un editor de imágenes, "
               "guárdala como PNG o JPEG y elige esa copia.";
    default:
        return "La imagen " + name +
               " está dañada: le falta una parte, o tiene datos que no cuadran. Elige otra "
               "imagen.";
    }
}

// Made before anything is kept or replaced: a picture the decoder refuses
// changes nothing at all. The GIF's bytes; none when the user has been told
// why not.
std::optional<std::string> MakeGif(Velmora& v, const std::string& chosen,
                                   const UsablePicture& picture) {
    MadeGif made;
    try {
        if (!v.forms.runWorking(
                [&] { made = MadeIntoGif(v.services.pictures, picture.bytes, picture.kind); },
                kConverting))
            return std::nullopt;
    } catch (const std::bad_alloc&) {
        TellUnchanged(v.forms, OutOfMemoryMessage(chosen));
        return std::nullopt;
    }
    if (made.outcome != sys::DecodedPicture::Outcome::Picture) {
        TellUnchanged(v.forms, NotMade(made.outcome, chosen));
        return std::nullopt;
    }
    return std::move(made.bytes);
}

// The GIF the gate walked, copied beside the picture from the file still
// held, walked again as it is written, and put in the picture's place.
void PutGif(Velmora& v, const std::string& chosen, std::unique_ptr<sys::HeldFile> gif,
            const std::string& background) {
    const std::uint64_t length = gif->size();
    const std::unique_ptr<sys::PendingCopy> copy = v.services.files.copyBeside(
        chosen, std::move(gif), background,
        [length](const sys::NextPiece& next) { return StillAGif(length, next); });
    if (!copy) // never, for a file nobody could change since it was walked
        throw sys::FileError(sys::FileError::Operation::Read, sys::FileError::Kind::Unreadable,
                             sys::FileError::At::Source, chosen, {});
    copy->commit();
}

} // namespace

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

void RemoveLeftoverCopy(Velmora& v) {
    if (v.mod1.DirMessenger.empty())
        return;
    v.forms.whenIdle([&v] {
        try {
            v.services.files.removeLeftover(BackgroundPath(v));
        } catch (const sys::FileError&) {
            // left for the next change, which removes it before it writes
        }
    });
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

void ReplaceBackground(Velmora& v, const std::string& chosen, UsablePicture picture) {
    std::optional<std::string> made;
    if (!picture.isGif() && !(made = MakeGif(v, chosen, picture)))
        return;
    const std::string background = BackgroundPath(v);
    if (!KeepOriginal(v, background))
        return;
    try {
        if (picture.isGif())
            PutGif(v, chosen, std::move(picture.gif), background);
        else
            v.services.files.replaceFile(chosen, *made, background);
    } catch (const sys::FileError& e) {
        if (e.operation == sys::FileError::Operation::Copy)
            TellNotReplaced(v.forms, e);
        else
            TellUnchanged(v.forms, FileMessage(e));
    }
}

} // namespace app
