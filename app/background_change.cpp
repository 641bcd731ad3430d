#include "app/background_change.h"

#include "app/background_unchanged.h"
#include "app/failure_messages.h"
#include "app/picture_conversion.h"
#include "app/velmora.h"
#include "sys/forms/errors.h"
#include "sys/services/text.h"

#include <new>
#include <optional>

#include <string_view>

namespace app {

using namespace sys::forms;

namespace {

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
    std::optional<MadeGif> made;
    try {
        made = v.forms.runWorking(
            [&] { return MadeIntoGif(v.services.pictures, picture.bytes, picture.kind); },
            kConverting);
        if (!made)
            return std::nullopt;
    } catch (const std::bad_alloc&) {
        TellUnchanged(v.forms, OutOfMemoryMessage(chosen));
        return std::nullopt;
    }
    if (made->outcome != sys::DecodedPicture::Outcome::Picture) {
        TellUnchanged(v.forms, NotMade(made->outcome, chosen));
        return std::nullopt;
    }
    return std::move(made->bytes);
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

void RemoveLeftoverCopy(Velmora& v) {
    if (v.messenger.mod1().DirMessenger.empty())
        return;
    v.forms.whenIdle([&v] {
        try {
            v.services.files.removeLeftover(v.messenger.backgroundPath());
        } catch (const sys::FileError&) {
            // left for the next change, which removes it before it writes
        }
    });
}

void ReplaceBackground(Velmora& v, const std::string& chosen, UsablePicture picture) {
    std::optional<std::string> made;
    if (!picture.isGif() && !(made = MakeGif(v, chosen, picture)))
        return;
    const std::string background = v.messenger.backgroundPath();
    if (!v.messenger.keepOriginal(background))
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
