#include "app/background_change.h"

#include "app/velmora.h"

#include <utility>

namespace app {

namespace {

// The GIF the gate walked and decoded, copied from the file held since,
// readers only, so that nobody changed it: the bytes copied are the bytes
// checked, and are not walked again.
void PutGif(Velmora& v, const std::string& chosen, std::unique_ptr<sys::HeldFile> gif,
            const std::string& background) {
    v.services.files.copyBeside(chosen, std::move(gif), background)->commit();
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
