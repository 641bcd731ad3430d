// Which way up a camera held the picture: a phone stores a photo as the
// sensor read it and says in its Exif data how to turn it. A JPEG holds the
// Exif data in an APP1 segment, a WebP in its EXIF chunk; both hold the same
// TIFF structure, read here by one walk. The segments and chunks are found
// by the walks the gate uses (jpeg_markers, riff_chunks).
#pragma once

#include "image/picture_check.h"

#include <string_view>

namespace image {

// The Exif orientation of a file's bytes, 1 to 8 as Exif numbers them (1:
// as stored); 1 when the file says nothing, or nothing that makes sense.
int JpegOrientation(std::string_view bytes);
// A WebP's is in its EXIF chunk, which only the extended kind (VP8X, with
// its Exif flag set) has.
int WebpOrientation(std::string_view bytes);
// The orientation of a picture of that kind: 1 for a kind that has none.
int ExifOrientation(std::string_view bytes, PictureKind kind);

} // namespace image
