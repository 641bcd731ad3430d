#include "app/picture_gate.h"

#include "app/background_change.h"

#include "app/failure_messages.h"
#include "app/velmora.h"
#include "sys/picture_check.h"
#include "sys/text.h"

#include <string_view>

namespace app {

using namespace sys::forms;

bool IsUsableBackground(Velmora& v, const std::string& path) {
    std::string bytes;
    try {
        // The file service reads nothing but a regular file, and one byte past
        // the bound tells a file too large.
        bytes = v.services.files.readFile(path, sys::kMaxPictureFileBytes + 1);
    } catch (const sys::FileError& e) {
        TellUnchanged(v, FileMessage(e));
        return false;
    }
    const bool gif = bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a");
    const sys::PictureVerdict verdict = bytes.size() > sys::kMaxPictureFileBytes
                                            ? sys::PictureVerdict::TooLarge
                                            : sys::ExaminePicture(bytes).verdict;
    if (gif && verdict == sys::PictureVerdict::Picture)
        return true;
    if (gif && verdict == sys::PictureVerdict::TooLarge)
        TellUnchanged(v, sys::QuotedPath(path) +
                             " es una imagen GIF demasiado grande, o con demasiados fotogramas: "
                             "tardaría mucho en mostrarse. Elige una imagen más pequeña.");
    else
        TellUnchanged(
            v, sys::QuotedPath(path) +
                   " no es una imagen GIF, o está dañada. El fondo del Messenger tiene que ser "
                   "un archivo GIF.");
    return false;
}

} // namespace app
