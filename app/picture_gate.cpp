#include "app/picture_gate.h"

#include "app/background_unchanged.h"
#include "app/failure_messages.h"
#include "app/picture_conversion.h"
#include "app/picture_limits.h"
#include "app/velmora.h"
#include "image/decode/gif.h"
#include "image/gif_walk.h"
#include "sys/services/text.h"

#include <array>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>

namespace app {

namespace {

constexpr std::string_view kPreparing =
    "Velmora está preparando la imagen que has elegido como fondo del MSN Messenger.";

// What the work off the windows' thread decided: the picture, or why not.
struct Decision {
    std::optional<DecidedPicture> picture;
    std::string refusal; // in the user's words, when there is no picture
};

Decision Refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

std::string DamagedMessage(const std::string& path) {
    return "La imagen " + sys::QuotedPath(path) +
           " está dañada: le falta una parte, o tiene datos que no cuadran. Elige otra imagen.";
}

// Why a file the gate walked is not taken.
std::string CheckRefusal(const image::PictureCheck& check, std::uint64_t length,
                         const std::string& path) {
    if (check.verdict == image::PictureVerdict::TooLarge)
        return BeyondBounds(check, length, path);
    if (check.kind == image::PictureKind::Heic)
        return sys::QuotedPath(path) +
               " es una foto HEIC, el formato en que el iPhone y otros móviles guardan sus fotos, "
               "y "
               "Velmora no sabe leerlo. Ábrela y guárdala como JPEG, y elige esa copia. Para que "
               "el iPhone guarde en JPEG las próximas, elige «Más compatible» en Ajustes, Cámara, "
               "Formatos.";
    if (check.kind == image::PictureKind::Avif)
        return sys::QuotedPath(path) +
               " es una imagen AVIF, y Velmora no sabe leer ese formato. Ábrela con un editor de "
               "imágenes o un navegador, guárdala como JPEG o PNG y elige esa copia.";
    return sys::QuotedPath(path) +
           " no es una imagen, o está dañada. Velmora admite imágenes GIF, PNG, JPEG, BMP y WebP.";
}

// Why a picture that passed the walk could not be made into a GIF.
std::string NotMade(const MadeGif& made, image::PictureKind kind, const std::string& path) {
    const std::string name = sys::QuotedPath(path);
    if (made.animated)
        return name + " es una imagen " +
               (kind == image::PictureKind::Png ? "PNG animada (APNG)" : "WebP animada") +
               ", y el Messenger solo anima imágenes GIF. Elige una imagen fija, o la animación "
               "guardada como GIF.";
    switch (made.outcome) {
    case image::decode::Outcome::Unsupported:
        return "Velmora no sabe leer " + name +
               ": es de una variante poco común de su formato. Ábrela con un editor de imágenes, "
               "guárdala como PNG o JPEG y elige esa copia.";
    default:
        return DamagedMessage(path);
    }
}

bool StartsAsGif(sys::HeldFile& file) {
    std::array<char, 6> start;
    const std::size_t read = file.read(start);
    file.rewind();
    return image::IsGifStart(std::string_view(start.data(), read));
}

// A GIF, walked and then decoded frame by frame in pieces, never more than a
// piece of it in memory; kept held for the copy.
Decision DecideGif(std::unique_ptr<sys::HeldFile> file, const std::string& path) {
    const std::uint64_t length = file->size();
    const sys::NextPiece next = [&file](std::span<char> into) { return file->read(into); };
    const image::PictureCheck check = image::ExamineGifPieces(length, next);
    if (check.verdict != image::PictureVerdict::Picture)
        return Refused(CheckRefusal(check, length, path));
    file->rewind();
    // A file that cannot be read is told as such, not as damaged.
    std::optional<sys::FileError> unread;
    const sys::NextPiece reading = [&file, &unread](std::span<char> into) {
        try {
            return file->read(into);
        } catch (const sys::FileError& e) {
            unread = e;
            throw;
        }
    };
    const image::decode::Outcome decoded = image::decode::DecodeGifWhole(reading);
    if (unread)
        throw *unread;
    switch (decoded) {
    case image::decode::Outcome::Picture:
        break;
    case image::decode::Outcome::OutOfMemory:
        throw std::bad_alloc();
    default:
        return Refused(DamagedMessage(path));
    }
    file->rewind();
    return {DecidedPicture{std::move(file), {}}, {}};
}

// Any other picture, read into memory and made into its GIF.
Decision DecideStill(const sys::Services& services, const std::string& path) {
    const sys::FileBytes bytes = services.files.readFile(path, image::kMaxPictureFileBytes);
    const image::PictureCheck check = image::ExaminePicture(bytes, image::PictureUse::Convert);
    if (check.verdict != image::PictureVerdict::Picture)
        return Refused(CheckRefusal(check, bytes.size(), path));
    MadeGif made = MadeIntoGif(services.pictures, bytes, check.kind);
    if (made.outcome != image::decode::Outcome::Picture)
        return Refused(NotMade(made, check.kind, path));
    return {DecidedPicture{nullptr, std::move(made.bytes)}, {}};
}

// Touches no window: it runs off the windows' thread.
Decision Decide(const sys::Services& services, const std::string& path) {
    try {
        // The file service reads nothing but a regular file.
        std::unique_ptr<sys::HeldFile> file = services.files.holdFile(path);
        const std::uint64_t length = file->size();
        if (length > image::kMaxPictureFileBytes) {
            image::PictureCheck check;
            check.verdict = image::PictureVerdict::TooLarge;
            check.limit = image::PictureLimit::FileBytes;
            return Refused(CheckRefusal(check, length, path));
        }
        if (StartsAsGif(*file))
            return DecideGif(std::move(file), path);
        file.reset();
        return DecideStill(services, path);
    } catch (const sys::FileError& e) {
        return Refused(FileMessage(e));
    } catch (const std::bad_alloc&) {
        return Refused(OutOfMemoryMessage(path));
    }
}

} // namespace

bool StillAGif(std::uint64_t length, const sys::NextPiece& next) {
    return image::ExamineGifPieces(length, next).verdict == image::PictureVerdict::Picture;
}

std::optional<DecidedPicture> DecideBackground(Velmora& v, const std::string& path) {
    try {
        v.services.files.checkReplaceable(path, v.messenger.backgroundPath());
    } catch (const sys::FileError& e) {
        TellNotReplaced(v.forms, e);
        return std::nullopt;
    }
    std::optional<Decision> decision;
    try {
        decision = v.forms.runWorking([&] { return Decide(v.services, path); }, kPreparing);
    } catch (const std::bad_alloc&) {
        TellUnchanged(v.forms, OutOfMemoryMessage(path));
        return std::nullopt;
    }
    if (!decision)
        return std::nullopt; // another modal state is up: nothing was done
    if (!decision->picture) {
        TellUnchanged(v.forms, decision->refusal);
        return std::nullopt;
    }
    return std::move(decision->picture);
}

} // namespace app
