#include "app/picture_gate.h"

#include "app/background_change.h"

#include "app/failure_messages.h"
#include "app/velmora.h"
#include "sys/text.h"

namespace app {

std::optional<UsablePicture> UsableBackground(Velmora& v, const std::string& path) {
    sys::FileBytes bytes;
    try {
        // The file service reads nothing but a regular file, and one byte past
        // the bound tells a file too large.
        bytes = v.services.files.readFile(path, sys::kMaxPictureFileBytes + 1);
    } catch (const sys::FileError& e) {
        TellUnchanged(v, FileMessage(e));
        return std::nullopt;
    }
    sys::PictureCheck check = sys::ExaminePicture(bytes, sys::PictureUse::Convert);
    if (bytes.size() > sys::kMaxPictureFileBytes)
        check.verdict = sys::PictureVerdict::TooLarge;
    if (check.verdict == sys::PictureVerdict::Picture)
        return UsablePicture{check.kind, std::move(bytes)};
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
