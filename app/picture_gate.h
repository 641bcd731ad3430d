// The one gate a file passes before it becomes the messenger's background,
// whichever way it came: chosen in "Cambiar fondo", dropped on the main
// window, or handed to the program ("Open with", a second start). Only a
// regular file on disk is read, and it passes only as a whole GIF within the
// picture gate's bounds, so that the messenger, and the viewer, can show it.
// Every path tells the user why not in the same words.
#pragma once

#include <string>

namespace app {

class Velmora;

// Whether the file at path may replace the messenger's picture; when not,
// the user has been told why and that the old picture stays.
bool IsUsableBackground(Velmora& v, const std::string& path);

} // namespace app
