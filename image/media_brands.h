// Pictures of the ISO base media format (HEIF, AVIF), which the program
// does not read, told apart by the brands of the file's first box, so that
// the user is told what they are rather than that they are damaged.
#pragma once

#include "image/picture_check.h"

#include <string_view>

namespace image {

// Heic or Avif when the bytes say so, else None. Whatever the file is
// called, the brands say what it is.
PictureKind MediaFileKind(std::string_view bytes);

} // namespace image
