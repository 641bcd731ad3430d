// The picture decoder of every build: libjpeg-turbo, libpng and libwebp,
// and stb_image for BMP (image/decode), behind the program's interface.
#pragma once

#include "sys/services/picture_decoder.h"

#include <memory>

namespace sys {

std::unique_ptr<PictureDecoder> MakeLibraryDecoder();

} // namespace sys
