#include "app/handed_files.h"

#include "app/background_change.h"
#include "app/failure_messages.h"
#include "app/messenger_background.h"

#include <optional>

namespace app {

namespace {

// One file is what the program takes; anything else is refused.
std::optional<Refusal> NotOne(std::span<const std::string> paths, HandedWay way) {
    if (paths.size() == 1)
        return std::nullopt;
    return NotOneFile{way, paths.size()};
}

} // namespace

void SoltarArchivos(const ChangeParts& parts, std::span<const std::string> paths) {
    if (!parts.messenger.installed())
        return;
    std::optional<Refusal> refusal = NotOne(paths, HandedWay::Dropped);
    if (!refusal)
        refusal = ChangeBackground(parts, paths.front());
    TellUnchanged(parts.forms, refusal);
}

void AbrirArchivos(const ChangeParts& parts, const std::vector<std::string>& paths) {
    if (paths.empty() || parts.forms.ending())
        return; // nothing asked, or the program is ending
    if (!parts.messenger.installed())
        return;
    std::optional<Refusal> refusal = NotOne(paths, HandedWay::OpenedWith);
    // Decided first: no question is asked whose Yes could end in a refusal.
    if (!refusal)
        refusal = ChangeBackground(
            parts, paths.front(), [&] { return AskToPutAsBackground(parts.forms, paths.front()); });
    TellUnchanged(parts.forms, refusal);
}

} // namespace app
