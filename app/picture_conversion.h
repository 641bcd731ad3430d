// A still picture (PNG, JPEG, BMP) made into the GIF the messenger draws: the
// system decodes it, a picture larger than 1024 pixels on either side is
// scaled down to fit 1024 x 1024 (a size any contact list shows, that the
// messenger loads at once and the viewer shows whole), a photo is turned the
// way its camera was held, and the pixels become at most 256 colours. It
// takes seconds for a large photo, so it runs off the windows' thread.
#pragma once

#include "sys/picture_check.h"
#include "sys/picture_decoder.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The GIF file's bytes; empty when the decoder refuses the picture. Throws
// what the decoder throws (no decoder; no memory for the pixels). Touches no
// window: safe off the windows' thread.
std::optional<std::string> MadeIntoGif(sys::PictureDecoder& decoder, std::string_view bytes,
                                       sys::PictureKind kind);

} // namespace app
