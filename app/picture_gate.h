// The one gate a file passes before it becomes the messenger's background,
// whichever way it came: chosen in "Cambiar fondo", dropped on the main
// window, or handed to the program ("Open with", a second start). A change
// is decided whole before anything is asked or written. The messenger's
// picture is looked at first: a change that could not be written is
// refused before anything is read. Then, off the windows' thread, only a regular
// file on disk is read, and it passes only as a whole picture: a GIF within
// the viewer's bounds whose every frame decodes, which is copied as it is,
// or a still PNG, JPEG, BMP or WebP within the converter's, which is made
// into its GIF there and then. What passes is exactly what will be written;
// what does not is a Refusal (app/refusal.h), which the command tells in the
// same words whichever way the file came.
#pragma once

#include "app/refusal.h"
#include "sys/forms/forms.h"
#include "sys/services/files.h"
#include "sys/services/picture_decoder.h"

#include <memory>
#include <string>
#include <variant>

namespace app {

class MessengerBackground;

// What a change of background reaches, whichever way the file came: the
// runtime, which runs the work off the windows' thread and asks and tells;
// the messenger and its picture; the disk; the decoder of still pictures.
struct ChangeParts {
    sys::forms::Forms& forms;
    MessengerBackground& messenger;
    sys::FileOps& files;
    sys::PictureDecoder& pictures;
    base::Parallel& parallel;
};

// What will take the messenger's picture's place, decided.
struct DecidedPicture {
    // A GIF to copy as it is, held open as it was checked, readers only, so
    // that the bytes copied are the bytes checked.
    std::unique_ptr<sys::HeldFile> gif;
    // Else the GIF made from the picture, whole.
    std::string made;
    bool isGif() const { return gif != nullptr; }
};

// Nothing was done: another modal state is up, and the work could not start.
struct NotStarted {};

// What became of a file offered as the background, decided.
using Decision = std::variant<DecidedPicture, Refusal, NotStarted>;

// The file at path decided on: the picture, when it may become the
// messenger's and that picture may be replaced; else why not. Asks nothing
// and tells nothing.
Decision DecideBackground(const ChangeParts& parts, const std::string& path);

} // namespace app
