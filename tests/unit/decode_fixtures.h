// Pictures for the decoders' tests, made here with the very libraries the
// decoders use (libjpeg-turbo's and libpng's encoders), a small WebP, and
// the byte surgery that damages them.
#pragma once

#include "image/image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace decode_fixtures {

// A picture of width x height whose pixel at (x, y) is colour(x, y).
image::Picture Make(int width, int height, const std::function<std::uint32_t(int, int)>& colour);

// Something like a photo: smooth gradients with fine noise, so that the
// compressed data is spread over the whole file.
image::Picture Photo(int width, int height);

// One scan of a JPEG's script: coefficients first to last of one component
// (or of all, -1), their bits from ah down to al.
struct JpegScan {
    int component = -1;
    int first = 0, last = 63;
    int ah = 0, al = 0;
};

struct JpegOptions {
    int quality = 90;
    bool progressive = false;
    bool grey = false;
    int restartRows = 0;         // a restart marker every this many MCU rows, 0 for none
    std::vector<JpegScan> scans; // the scan script, when not libjpeg's own
    std::string iccProfile;      // written in APP2 markers, when not empty
};
std::string EncodeJpeg(const image::Picture& picture, const JpegOptions& options = {});

struct PngOptions {
    bool interlaced = false;
    // Each 8-bit sample v written as v * 256 + 128, its high byte first, so
    // that libpng's reduction gives back v and the bytes' order shows;
    // alpha as v * 257, opaque still.
    bool sixteenBits = false;
    // The colour chunks, each written when set: iCCP, sRGB, gAMA (the
    // encoding's power, 1/2.2 for most files) and cHRM (white, red, green,
    // blue, x then y of each).
    std::string iccProfile;
    bool srgb = false;
    double gamma = 0;
    std::vector<double> chromaticities;
};
std::string EncodePng(const image::Picture& picture, const PngOptions& options = {});

// The offset of the first (or last) chunk of this type in a PNG, or npos.
std::size_t FindChunk(const std::string& png, const char* type, bool last = false);
// Writes the right CRC over the chunk that starts at `offset`.
void FixChunkCrc(std::string& png, std::size_t offset);

// The offset of the first byte of the scan data of a JPEG (after its first
// SOS segment), or npos.
std::size_t ScanStart(const std::string& jpeg);

// Where each scan's data ends in a JPEG: the offset of the marker after it
// (the next scan's tables or header, or the end marker for the last).
std::vector<std::size_t> ScanEnds(const std::string& jpeg);

// A progressive script of 3 components that codes each coefficient of each
// component alone, all but their last `refinements` bits (up to 10), then
// each of those bits in a scan of its own: 3 x 64 x (refinements + 1) scans.
std::vector<JpegScan> EachCoefficientAlone(int refinements);

// A lossless WebP of 3 x 2: red, green at alpha 0x80, transparent; blue,
// white, black at alpha 0x40 (made as decode_webp_test.cpp tells).
std::string LosslessWebp();

} // namespace decode_fixtures
