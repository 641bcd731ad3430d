#include "app/background_change.h"

#include "app/messenger_background.h"

#include <utility>

namespace app {

namespace {

// The GIF the gate walked and decoded, copied from the file held since,
// readers only, so that nobody changed it: the bytes copied are the bytes
// checked.
void PutGif(sys::FileOps& files, const std::string& chosen, std::unique_ptr<sys::HeldFile> gif,
            const std::string& background) {
    files.copyBeside(chosen, std::move(gif), background)->commit();
}

} // namespace

void RemoveLeftoverCopy(sys::forms::Forms& forms, MessengerBackground& messenger) {
    forms.whenIdle([&messenger] {
        try {
            messenger.removeLeftovers();
        } catch (const sys::FileError&) {
            // left for the next change, which removes it before it writes
        }
    });
}

std::optional<Refusal> ReplaceBackground(MessengerBackground& messenger, sys::FileOps& files,
                                         const std::string& chosen, DecidedPicture picture) {
    const std::string background = messenger.backgroundPath();
    if (!messenger.keepOriginal(background))
        return std::nullopt;
    try {
        if (picture.isGif())
            PutGif(files, chosen, std::move(picture.gif), background);
        else
            files.replaceFile(chosen, picture.made, background);
    } catch (const sys::FileError& e) {
        if (e.operation == sys::FileError::Operation::Copy)
            return NotReplaced{e};
        return FileFailed{e};
    }
    return std::nullopt;
}

std::optional<Refusal> ChangeBackground(const ChangeParts& parts, const std::string& path,
                                        const std::function<bool()>& confirm) {
    Decision decision = DecideBackground(parts, path);
    if (auto* refusal = std::get_if<Refusal>(&decision))
        return std::move(*refusal);
    auto* picture = std::get_if<DecidedPicture>(&decision);
    if (!picture || (confirm && !confirm()))
        return std::nullopt;
    return ReplaceBackground(parts.messenger, parts.files, path, std::move(*picture));
}

} // namespace app
