// The words for a picture beyond one of the program's bounds: which bound it
// met, with the picture's own figure beside the bound's, so that the user
// knows what to change. Shared by the gate before a change and the viewer.
#pragma once

#include "image/picture_check.h"

#include <cstdint>
#include <string>

namespace app {

// What went beyond which bound, as the rest of a sentence that names the
// picture: "mide 16385 × 100 píxeles, y Velmora admite hasta 16384 píxeles
// de lado". fileBytes is the file's length, for PictureLimit::FileBytes.
std::string LimitMet(const image::PictureCheck& check, image::PictureUse use,
                     std::uint64_t fileBytes);

// The whole sentence for a picture at path that the gate finds beyond a
// bound: which, with the figures, and what the user can do.
std::string BeyondBounds(const image::PictureCheck& check, std::uint64_t fileBytes,
                         const std::string& path);

// A count of pixels in megapixels to a tenth, Spanish style ("8", "8,4"):
// a picture's rounded up, a bound's down, so that a picture beyond a bound
// never reads as within it.
std::string Megapixels(std::uint64_t pixels, bool roundUp);

} // namespace app
