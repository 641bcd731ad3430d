// Which way up a camera held the picture: a phone stores a photo as the
// sensor read it and says in the JPEG's Exif data how to turn it.
#pragma once

#include <string_view>

namespace sys {

// The Exif orientation of a JPEG's bytes, 1 to 8 as Exif numbers them (1:
// as stored); 1 when the file says nothing, or nothing that makes sense.
int JpegOrientation(std::string_view bytes);

} // namespace sys
