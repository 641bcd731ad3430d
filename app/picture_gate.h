// The one gate a file passes before it becomes the messenger's background,
// whichever way it came: chosen in "Cambiar fondo", dropped on the main
// window, or handed to the program ("Open with", a second start). The
// messenger's picture is looked at first: a change that could not be written
// is told before anything is read. Then only a regular file on disk is read,
// and it passes only as a whole picture: a GIF within the viewer's bounds,
// which is copied as it is, or a still PNG, JPEG or BMP within the
// converter's, which is made into a GIF. Nothing is written until the change
// goes ahead. Every path tells the user why not in the same words.
#pragma once

#include "sys/services/files.h"
#include "sys/services/picture_check.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

class Velmora;

// A file that passed. A GIF held open as it was walked, readers only, so
// that the bytes copied are the bytes checked; a picture to be made into a
// GIF, as it was read.
struct UsablePicture {
    sys::PictureKind kind = sys::PictureKind::None;
    std::unique_ptr<sys::HeldFile> gif;
    sys::FileBytes bytes;
    bool isGif() const { return kind == sys::PictureKind::Gif; }
};

// The file at path, when it may become the messenger's picture and the
// picture may be replaced; when not, the user has been told why and that the
// old picture stays.
std::optional<UsablePicture> UsableBackground(Velmora& v, const std::string& path);

// Walks a GIF of `length` bytes as it is read, for copyBeside: whether it is
// still the picture the gate passed.
bool StillAGif(std::uint64_t length, const sys::NextPiece& next);

} // namespace app
