// The decoders of still pictures (PNG, JPEG, BMP, WebP), for turning a
// user's picture into the GIF the messenger draws: well-kept libraries, the
// same on every Windows and under Wine, never the system's.
#pragma once

#include "image/image.h"
#include "sys/services/picture_check.h"

#include <string_view>

namespace sys {

struct DecodedPicture {
    enum class Outcome {
        Picture,     // the pixels are in picture
        Damaged,     // not whole or not sound: any warning of the decoder
        Unsupported, // sound, of a variant not decoded (a 12-bit JPEG, an RLE BMP...)
        Animated,    // a WebP of several frames
    };
    Outcome outcome = Outcome::Damaged;
    // Rows top to bottom as the file stores them (no orientation applied);
    // no larger than needed to fill a fitSide x fitSide box, where the
    // format can be decoded smaller.
    image::Picture picture;
};

class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    // The picture of the bytes the gate found to be of this kind, to be made
    // to fit a fitSide x fitSide box. Called off the windows' thread. Throws
    // std::bad_alloc when the pixels do not fit in the memory left.
    virtual DecodedPicture decode(std::string_view bytes, PictureKind kind, int fitSide) = 0;
};

} // namespace sys
