// The steps every way of changing the background shares: the "Cambiar fondo"
// tile and entry, a file dropped on the main window, and a file the program
// is opened with. The messenger must be installed; the change is decided
// whole, then asked when the way it came asks, then written; the picture the
// messenger came with is kept before it is first replaced; the copy replaces
// the picture whole or not at all. What stops a change is returned, for the
// command to tell.
#pragma once

#include "app/picture_gate.h"
#include "app/refusal.h"

#include <functional>
#include <optional>
#include <string>

namespace app {

// Once the program is idle after its start, deletes what a change killed
// half-way (the program or the session ended) left beside the picture or
// the kept copy of the messenger's own, so that nothing lingers in the
// messenger's folder or the user's documents until the next change.
void RemoveLeftoverCopy(sys::forms::Forms& forms, MessengerBackground& messenger);

// Replaces the messenger's picture with what the gate decided of the file at
// chosen: the GIF copied as it is, or the GIF made from the picture. The
// messenger's own picture is kept first. Nothing is written beside the
// picture before then. Nothing to tell on success, nor when the user chose
// not to go on without the kept copy.
std::optional<Refusal> ReplaceBackground(MessengerBackground& messenger, sys::FileOps& files,
                                         const std::string& chosen, DecidedPicture picture);

// The file at path decided on, then, once it is decided and when `confirm`
// is given, confirmed (false: the user said no, and nothing changes), then
// written: what stopped it, if anything did.
std::optional<Refusal> ChangeBackground(const ChangeParts& parts, const std::string& path,
                                        const std::function<bool()>& confirm = {});

} // namespace app
