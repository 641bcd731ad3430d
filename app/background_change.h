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

// Without the messenger, tells the user so, opens the product's site and
// answers false.
bool MessengerInstalled(Velmora& v);

// The messenger's picture: its folder and the picture's name, joined by
// exactly one backslash whatever the folder ends with.
std::string BackgroundPath(const Velmora& v);

// The user's documents folder, asked of the shell once and then remembered:
// each question costs the shell's registry a few milliseconds, and a
// program running while the folder is moved keeps the old place anyway.
// Empty while the shell names none.
std::string DocumentsFolder(Velmora& v);

// Where the picture the messenger came with is kept: a folder of its own in
// the user's documents, where the open-file dialog starts. Empty when the
// documents folder is unknown.
std::string KeptOriginalPath(Velmora& v);

// Once the program is idle after its start, deletes what a change killed
// half-way (the program or the session ended) left beside the picture, so
// that no copy lingers in the messenger's folder until the next change.
void RemoveLeftoverCopy(Velmora& v);

// Replaces the messenger's picture with the file at chosen, as the gate read
// it: a GIF copied as it is; any other picture made into a GIF first (the
// windows paint and take no input meanwhile, and the session does not end).
// The messenger's own picture is kept first. Nothing is written beside the
// picture before then, and nothing is shown on success.
void ReplaceBackground(Velmora& v, const std::string& chosen, UsablePicture picture);

} // namespace app
