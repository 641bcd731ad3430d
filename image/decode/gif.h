// Every frame of a GIF decoded by giflib, to know that a GIF is whole before
// it is copied as it is: the system's picture loader shows nothing of a GIF
// whose LZW data is damaged, though every block of it is in its place.
// Portable: no OS calls, so that it is tested and fuzzed natively.
//
// What it keeps true:
// - Picture only when giflib reads the whole file without an error (screen,
//   colour tables, extensions, every frame, the trailer), at least one frame
//   is there, and each frame's LZW codes are all in the code table and give
//   exactly its width x height pixels: none missing, none past its end.
// - Forgiven, as giflib itself and the system's loader forgive them: a
//   frame's data that ends right after its last pixel without the end code;
//   bytes after the end code inside the frame's data; a file that ends right
//   after a whole frame without its trailer (which the gate lets through).
// - No pixel is kept and nothing grows with the count of frames: memory is a
//   few kilobytes for any file.
#pragma once

#include "image/byte_reader.h"
#include "image/decode/decode.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace image::decode {

// Every frame of the GIF read from its first byte decoded by giflib: Picture
// when each is whole, Damaged when not, OutOfMemory when giflib's memory ran
// out. A read that throws makes the file Damaged (OutOfMemory for
// std::bad_alloc). Never throws.
Outcome DecodeGifWhole(const NextPiece& read);

// The same over bytes in memory.
Outcome DecodeGifWhole(std::string_view bytes);

} // namespace image::decode
