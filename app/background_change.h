// The steps every way of changing the background shares: the "Cambiar fondo"
// tile and entry, a file dropped on the main window, and a file the program
// is opened with. The messenger must be installed; the picture the messenger
// came with is kept before it is first replaced; the copy replaces the
// picture whole or not at all, and every failure is told to the user.
#pragma once

#include "app/picture_gate.h"

#include <string>

namespace app {

class Velmora;

// Once the program is idle after its start, deletes what a change killed
// half-way (the program or the session ended) left beside the picture or
// the kept copy of the messenger's own, so that nothing lingers in the
// messenger's folder or the user's documents until the next change.
void RemoveLeftoverCopy(Velmora& v);

// Replaces the messenger's picture with what the gate decided of the file at
// chosen: the GIF copied as it is, or the GIF made from the picture. The
// messenger's own picture is kept first. Nothing is written beside the
// picture before then, and nothing is shown on success.
void ReplaceBackground(Velmora& v, const std::string& chosen, DecidedPicture picture);

} // namespace app
