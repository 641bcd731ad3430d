// Pictures handed to the program from outside rather than chosen in its
// dialog: files dropped on the main window, and the file the program was
// opened with ("Open with", a shortcut, a script, or a second copy of the
// program handing its file over). Each becomes the messenger's background
// exactly as "Cambiar fondo" makes it, decided whole first.
#pragma once

#include "app/picture_gate.h"

#include <span>
#include <string>
#include <vector>

namespace app {

// Files let go over the main window: exactly one file, a picture the gate
// takes, replaces the background.
void SoltarArchivos(const ChangeParts& parts, std::span<const std::string> paths);

// The program was asked to open these (full paths): one file is decided
// first, then offered, in a Yes/No question naming it, as the messenger's
// background.
void AbrirArchivos(const ChangeParts& parts, const std::vector<std::string>& paths);

} // namespace app
