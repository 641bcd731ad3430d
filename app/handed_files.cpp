#include "app/handed_files.h"

#include "app/background_change.h"
#include "app/failure_messages.h"
#include "app/velmora.h"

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

void SoltarArchivos(Velmora& v, std::span<const std::string> paths) {
    if (!v.messenger.installed())
        return;
    std::optional<Refusal> refusal = NotOne(paths, HandedWay::Dropped);
    if (!refusal)
        refusal = ChangeBackground(v, paths.front());
    TellUnchanged(v.forms, refusal);
}

void AbrirArchivos(Velmora& v, const std::vector<std::string>& paths) {
    if (paths.empty() || v.forms.ending())
        return; // nothing asked, or the program is ending
    if (!v.messenger.installed())
        return;
    std::optional<Refusal> refusal = NotOne(paths, HandedWay::OpenedWith);
    // Decided first: no question is asked whose Yes could end in a refusal.
    if (!refusal)
        refusal = ChangeBackground(v, paths.front(),
                                   [&] { return AskToPutAsBackground(v.forms, paths.front()); });
    TellUnchanged(v.forms, refusal);
}

} // namespace app
