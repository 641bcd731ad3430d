// The one gate a file passes before it becomes the messenger's background,
// whichever way it came: chosen in "Cambiar fondo", dropped on the main
// window, or handed to the program ("Open with", a second start). Only a
// regular file on disk is read, and it passes only as a whole picture: a GIF
// within the viewer's bounds, which is copied as it is, or a still PNG, JPEG
// or BMP within the converter's, which is made into a GIF. A GIF is examined
// as it is copied beside the messenger's picture, read once; the copy takes
// the picture's place only when the change goes ahead. Every path tells the
// user why not in the same words.
#pragma once

#include "sys/files.h"
#include "sys/picture_check.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

class Velmora;

// A file that passed. A GIF as its copy beside the messenger's picture,
// dropped with this unless committed; a picture to be made into a GIF, as it
// was read.
struct UsablePicture {
    sys::PictureKind kind = sys::PictureKind::None;
    std::unique_ptr<sys::PendingCopy> gifCopy;
    sys::FileBytes bytes;
    bool gif() const { return kind == sys::PictureKind::Gif; }
};

// The file at path, when it may become the messenger's picture; when not
// (or when its copy cannot be written beside the picture), the user has been
// told why and that the old picture stays.
std::optional<UsablePicture> UsableBackground(Velmora& v, const std::string& path);

} // namespace app
