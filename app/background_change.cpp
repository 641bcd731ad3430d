#include "app/background_change.h"

#include "app/velmora.h"
#include "image/gif_walk.h"

#include <utility>

namespace app {

namespace {

// The GIF the gate walked and decoded, copied from the file still held,
// readers only since then, and put in the picture's place.
void PutGif(Velmora& v, const std::string& chosen, std::unique_ptr<sys::HeldFile> gif,
            const std::string& background) {
    const std::uint64_t length = gif->size();
    const std::unique_ptr<sys::PendingCopy> copy = v.services.files.copyBeside(
        chosen, std::move(gif), background, [length](const sys::NextPiece& next) {
            return image::ExamineGifPieces(length, next).verdict == image::PictureVerdict::Picture;
        });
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

std::optional<Refusal> ReplaceBackground(Velmora& v, const std::string& chosen,
                                         DecidedPicture picture) {
    const std::string background = v.messenger.backgroundPath();
    if (!v.messenger.keepOriginal(background))
        return std::nullopt;
    try {
        if (picture.isGif())
            PutGif(v, chosen, std::move(picture.gif), background);
        else
            v.services.files.replaceFile(chosen, picture.made, background);
    } catch (const sys::FileError& e) {
        if (e.operation == sys::FileError::Operation::Copy)
            return NotReplaced{e};
        return FileFailed{e};
    }
    return std::nullopt;
}

std::optional<Refusal> ChangeBackground(Velmora& v, const std::string& path,
                                        const std::function<bool()>& confirm) {
    Decision decision = DecideBackground(v, path);
    if (auto* refusal = std::get_if<Refusal>(&decision))
        return std::move(*refusal);
    auto* picture = std::get_if<DecidedPicture>(&decision);
    if (!picture || (confirm && !confirm()))
        return std::nullopt;
    return ReplaceBackground(v, path, std::move(*picture));
}

} // namespace app
