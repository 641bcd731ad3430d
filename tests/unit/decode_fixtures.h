// Pictures for the decoders' tests, made here with the very libraries the
// decoders use (libjpeg-turbo's and libpng's encoders), and the byte
// surgery that damages them.
#pragma once

#include "image/image.h"

#include <cstdint>
#include <functional>
#include <string>

namespace decode_fixtures {

// A picture of width x height whose pixel at (x, y) is colour(x, y).
image::Picture Make(int width, int height, const std::function<std::uint32_t(int, int)>& colour);

// Something like a photo: smooth gradients with fine noise, so that the
// compressed data is spread over the whole file.
image::Picture Photo(int width, int height);

struct JpegOptions {
    int quality = 90;
    bool progressive = false;
    bool grey = false;
    int restartRows = 0; // a restart marker every this many MCU rows, 0 for none
};
std::string EncodeJpeg(const image::Picture& picture, const JpegOptions& options = {});

struct PngOptions {
    bool interlaced = false;
};
std::string EncodePng(const image::Picture& picture, const PngOptions& options = {});

// The offset of the first (or last) chunk of this type in a PNG, or npos.
std::size_t FindChunk(const std::string& png, const char* type, bool last = false);
// Writes the right CRC over the chunk that starts at `offset`.
void FixChunkCrc(std::string& png, std::size_t offset);

// The offset of the first byte of the scan data of a JPEG (after its first
// SOS segment), or npos.
std::size_t ScanStart(const std::string& jpeg);

} // namespace decode_fixtures
