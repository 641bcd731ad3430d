// The words the user reads that the program makes, in one place: what the
// system underneath failed at (the file service's failures, and those of
// Windows that a command meets), why a file did not become the background
// (a Refusal) or why the viewer shows nothing (NotShown), the questions a
// change asks, and the text shown while a picture is prepared. Each failure
// says what went wrong, about which file, folder or part of Windows, and
// what the user can do about it. The message boxes of app/ are all here too.
#pragma once

#include "app/refusal.h"
#include "sys/forms/errors.h"
#include "sys/forms/forms.h"
#include "sys/services/files.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Shown while a chosen picture is read and made into its GIF.
inline constexpr std::string_view kPreparingPicture =
    "Velmora está preparando la imagen que has elegido como fondo del MSN Messenger.";

// The open-file dialog's filter: the GIF entry first, as the dialog opens;
// then every kind of picture the program makes into a GIF; then the empty
// entry that ends the list.
std::string_view PictureFilter();

// A file that cannot be read, copied or made a place for.
std::string FileMessage(const sys::FileError& error);

// The memory free for the program ran out while it read or decoded the
// picture at path: not the picture's fault, and said so.
std::string OutOfMemoryMessage(const std::string& path);

// Why the background was not changed, and that the old one stays as it was.
std::string RefusalMessage(const Refusal& refusal);

// Tells the user so, when there is a refusal; nothing when there is none.
// The one way every command that changes the background tells what stopped it.
void TellUnchanged(sys::forms::Forms& forms, const std::optional<Refusal>& refusal);

// Tells the user why the viewer shows nothing.
void TellNotShown(sys::forms::Forms& forms, const NotShown& notShown);

// Asks whether the file at path, handed to the program, becomes the
// messenger's background: true for Yes.
bool AskToPutAsBackground(sys::forms::Forms& forms, const std::string& path);

// Tells the user the messenger is not installed.
void TellMessengerMissing(sys::forms::Forms& forms);

// Asks whether a change goes on though the messenger's own picture could not
// be kept: true for Yes; No is the default.
bool AskToGoOnWithoutKeeping(sys::forms::Forms& forms, const KeepingProblem& problem);

// Any failure a command let escape, for the runtime to show: the words of
// those above and below, else the failure's own what().
std::string FailureMessage(const std::exception& failure);

// What the runtime shows of a failure that a handler let escape (null: not
// a std::exception): that it was unexpected, what it was, and that the
// program carries on.
sys::forms::FailureNotice UnexpectedFailureNotice(const std::exception* failure);

} // namespace app
