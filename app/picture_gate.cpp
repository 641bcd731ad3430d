#include "app/picture_gate.h"

#include "app/background_unchanged.h"
#include "app/failure_messages.h"
#include "app/picture_limits.h"
#include "app/velmora.h"
#include "sys/services/text.h"

#include <array>
#include <cstdint>
#include <new>
#include <string_view>

namespace app {

namespace {

bool StartsAsGif(sys::HeldFile& file) {
    std::array<char, 6> start;
    const std::size_t read = file.read(start);
    file.rewind();
    return sys::IsGifStart(std::string_view(start.data(), read));
}

// What the file at path is, read: a GIF walked in pieces and kept held, any
// other picture read into memory. Throws what reading throws.
sys::PictureCheck Examine(Velmora& v, const std::string& path, UsablePicture& picture,
                          std::uint64_t& length) {
    // The file service reads nothing but a regular file.
    std::unique_ptr<sys::HeldFile> file = v.services.files.holdFile(path);
    length = file->size();
    sys::PictureCheck check;
    if (length > sys::kMaxPictureFileBytes) {
        check.verdict = sys::PictureVerdict::TooLarge;
        check.limit = sys::PictureLimit::FileBytes;
    } else if (StartsAsGif(*file)) {
        // No more than a piece of it in memory at once.
        check =
            sys::ExamineGifPieces(length, [&](std::span<char> into) { return file->read(into); });
        file->rewind();
        picture.gif = std::move(file);
    } else {
        // A picture to be made into a GIF is decoded from memory.
        file.reset();
        picture.bytes = v.services.files.readFile(path, sys::kMaxPictureFileBytes);
        check = sys::ExaminePicture(picture.bytes, sys::PictureUse::Convert);
    }
    return check;
}

} // namespace

bool StillAGif(std::uint64_t length, const sys::NextPiece& next) {
    return sys::ExamineGifPieces(length, next).verdict == sys::PictureVerdict::Picture;
}

std::optional<UsablePicture> UsableBackground(Velmora& v, const std::string& path) {
    try {
        v.services.files.checkReplaceable(path, v.messenger.backgroundPath());
    } catch (const sys::FileError& e) {
        TellNotReplaced(v.forms, e);
        return std::nullopt;
    }
    UsablePicture picture;
    sys::PictureCheck check;
    std::uint64_t length = 0;
    try {
        check = Examine(v, path, picture, length);
    } catch (const sys::FileError& e) {
        TellUnchanged(v.forms, FileMessage(e));
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        TellUnchanged(v.forms, OutOfMemoryMessage(path));
        return std::nullopt;
    }
    if (check.verdict == sys::PictureVerdict::Picture) {
        picture.kind = check.kind;
        return picture;
    }
    const std::string name = sys::QuotedPath(path);
    if (check.verdict == sys::PictureVerdict::NotAPicture)
        TellUnchanged(v.forms, name +
                                   " no es una imagen, o está dañada. Velmora admite imágenes GIF, "
                                   "PNG, JPEG, BMP y WebP.");
    else
        TellUnchanged(v.forms, name + " es demasiado grande: " +
                                   LimitMet(check, sys::PictureUse::Convert, length) +
                                   ". Elige una imagen más pequeña.");
    return std::nullopt;
}

} // namespace app
