// A still picture (PNG, JPEG, BMP, WebP) made into the GIF the messenger
// draws: the decoder reads it (a large JPEG at a reduced scale), a picture
// larger than 1024 pixels on either side is scaled down to fit 1024 x 1024
// (a size any contact list shows, that the messenger loads at once and the
// viewer shows whole), a photo is turned the way its camera was held, and
// the pixels become at most 256 colours. It takes a second or more for a
// large photo, so it runs off the windows' thread.
#pragma once

#include "image/decode/decode.h"
#include "image/picture_check.h"
#include "sys/services/picture_decoder.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// A GIF made, or why none was: what the decoder said of the picture.
struct MadeGif {
    image::decode::Outcome outcome = image::decode::Outcome::Damaged;
    bool animated = false; // Unsupported, as an animation (an APNG, an animated WebP)
    std::string bytes;     // the GIF file, when outcome is Picture
};

// The decoder's format of a picture of that kind; none for a kind no
// decoder of ours reads still (a GIF is copied as it is).
std::optional<image::decode::Format> DecodeFormat(image::PictureKind kind);

// The GIF of a picture the gate passed as kind. Throws std::bad_alloc when
// the pixels do not fit in the memory left. Touches no window: safe off the
// windows' thread.
MadeGif MadeIntoGif(sys::PictureDecoder& decoder, base::Parallel& parallel, std::string_view bytes,
                    image::PictureKind kind);

} // namespace app
