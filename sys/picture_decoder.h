// The system's decoders of still pictures (PNG, JPEG, BMP), for turning a
// user's picture into the GIF the messenger draws. Loaded the first time a
// picture is decoded, never at start-up.
#pragma once

#include "image/image.h"

#include <optional>
#include <string_view>

namespace sys {

class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    // The picture's pixels as its file stores them, top row first (no
    // orientation applied); empty when the decoder refuses the bytes. Called
    // off the windows' thread. Throws forms::SystemPartMissing when this
    // system has no decoder, std::bad_alloc when the pixels do not fit.
    virtual std::optional<image::Picture> decode(std::string_view bytes) = 0;
};

} // namespace sys
