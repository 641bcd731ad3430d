#include "app/background_change.h"

#include "app/background_unchanged.h"
#include "app/failure_messages.h"
#include "app/velmora.h"
#include "sys/forms/errors.h"
#include "sys/services/text.h"

namespace app {

using namespace sys::forms;

namespace {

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
    v.forms.whenIdle([&v] {
        try {
            v.messenger.removeLeftovers();
        } catch (const sys::FileError&) {
            // left for the next change, which removes it before it writes
        }
    });
}

void ReplaceBackground(Velmora& v, const std::string& chosen, DecidedPicture picture) {
    const std::string background = v.messenger.backgroundPath();
    if (!v.messenger.keepOriginal(background))
        return;
    try {
        if (picture.isGif())
            PutGif(v, chosen, std::move(picture.gif), background);
        else
            v.services.files.replaceFile(chosen, picture.made, background);
    } catch (const sys::FileError& e) {
        if (e.operation == sys::FileError::Operation::Copy)
            TellNotReplaced(v.forms, e);
        else
            TellUnchanged(v.forms, FileMessage(e));
    }
}

} // namespace app
