#include "app/picture_gate.h"

#include "app/background_change.h"

#include "app/failure_messages.h"
#include "app/velmora.h"
#include "sys/text.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace app {

namespace {

bool StartsAsGif(sys::HeldFile& file) {
    std::array<char, 6> start;
    const std::size_t read = file.read(start);
    file.rewind();
    return sys::IsGifStart(std::string_view(start.data(), read));
}

} // namespace

std::optional<UsablePicture> UsableBackground(Velmora& v, const std::string& path) {
    UsablePicture picture;
    sys::PictureCheck check;
    std::uint64_t length = 0;
    try {
        // The file service reads nothing but a regular file.
        std::unique_ptr<sys::HeldFile> file = v.services.files.holdFile(path);
        length = file->size();
        if (StartsAsGif(*file)) {
            // Walked in pieces as they are copied beside the picture: the
            // bytes checked are the bytes written, read once, and no more
            // than a piece of them is ever in memory.
            check.kind = sys::PictureKind::Gif;
            picture.gifCopy = v.services.files.copyBeside(
                path, std::move(file), BackgroundPath(v), [&](const sys::NextPiece& next) {
                    if (length > sys::kMaxPictureFileBytes)
                        return false;
                    check = sys::ExamineGifPieces(length, next);
                    return check.verdict == sys::PictureVerdict::Picture;
                });
        } else {
            // A picture to be made into a GIF is decoded from memory; one
            // byte past the bound tells a file too large.
            file.reset();
            picture.bytes = v.services.files.readFile(path, sys::kMaxPictureFileBytes + 1);
            length = picture.bytes.size();
            check = sys::ExaminePicture(picture.bytes, sys::PictureUse::Convert);
        }
    } catch (const sys::FileError& e) {
        if (e.operation == sys::FileError::Operation::Copy)
            TellNotReplaced(v, e);
        else
            TellUnchanged(v, FileMessage(e));
        return std::nullopt;
    }
    if (length > sys::kMaxPictureFileBytes)
        check.verdict = sys::PictureVerdict::TooLarge;
    if (check.verdict == sys::PictureVerdict::Picture) {
        picture.kind = check.kind;
        return picture;
    }
    const std::string name = sys::QuotedPath(path);
    if (check.verdict == sys::PictureVerdict::NotAPicture)
        TellUnchanged(v, name + " no es una imagen, o está dañada. Velmora admite imágenes GIF, "
                                "PNG, JPEG y BMP.");
    else if (check.kind == sys::PictureKind::Gif)
        TellUnchanged(v, name + " es una imagen GIF demasiado grande, o con demasiados "
                                "fotogramas: tardaría mucho en mostrarse. Elige una imagen más "
                                "pequeña.");
    else
        TellUnchanged(v, name + " es una imagen demasiado grande: Velmora admite fotos de hasta "
                                "50 megapíxeles. Elige una imagen más pequeña.");
    return std::nullopt;
}

} // namespace app
