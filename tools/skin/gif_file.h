// Writes an indexed picture as a GIF89a file through giflib: one frame, the
// global colour table only, not interlaced, with no extension blocks (so no
// transparent colour).
#pragma once

#include "palette.h"

#include <string>

namespace skin {

// Throws std::runtime_error when the file cannot be written.
void WriteGif(const std::string& path, const IndexedPicture& picture);

} // namespace skin
