// The decoders of still pictures (PNG, JPEG, BMP, WebP), for turning a
// user's picture into the GIF the messenger draws: well-kept libraries, the
// same on every Windows and under Wine, never the system's. A seam and not
// a plain call because the unit tests fake it: their pictures are whole in
// structure only (sys/testing/picture_bytes.h), and they choose what the
// decoder answers (damage, a rare variant, an animation, no memory left).
#pragma once

#include "image/decode/decode.h"

#include <string_view>

namespace sys {

class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    // The picture of the bytes the gate found to be of this format, to be
    // made to fit a fitSide x fitSide box: rows top to bottom as the file
    // stores them (no orientation applied), no larger than needed to fill
    // the box where the format can be decoded smaller. Called off the
    // windows' thread.
    virtual image::decode::Decoded decode(std::string_view bytes, image::decode::Format format,
                                          int fitSide) = 0;
};

} // namespace sys
